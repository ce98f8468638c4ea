#pragma once

#include "project/KeyedTree.h"
#include "project/ui/ProjectTreeView.h"
#include "project/ui/TreeHost.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace velumo {

class TreeClass;
class clsPLC;
class MCClass;

// The project tree of the main window's left panel with its handlers: applying the selected
// node, the mouse, keys and focus, drag and drop with autoscroll, label editing, the node's
// context menu, opening the window behind a node, and the two caption views. The main window
// constructs one, puts view() into its panel, and implements TreeHost; the open project is
// velumo::currentProject().
class TreeController : public QObject, public TreeViewEvents
{
    Q_OBJECT

public:
    explicit TreeController(TreeHost &host, QWidget *parent = nullptr);
    ~TreeController() override;

    KeyedTree &tree() { return m_tree; }
    ProjectTreeView *view() const { return m_view; }
    NodeWindowOpeners &openers() { return m_openers; }

    // The node commands of the selected node (12 ways in; see the handlers below).
    void ApplySelectedNode();
    void TreeView1_NodeClick();
    void OpenNodeWindow();
    void ShowNodeMenu(const QString &key);
    // Writes every node's text for a view (1 "Files", anything else "Project").
    void SetTreeCaptions(int view);
    bool bFilesView() const { return m_filesView; }

    // Form-level state other commands of the main window read or set.
    bool bMenuShowing = false;
    bool bIgnoreFocus = false;
    bool bCommitting = false;
    bool bTreeFocused = false;
    int nDragState = 0;
    QString sLastClickedKey;
    QTimer *autoscrollTimer() const { return m_autoscroll; }
    // The main window's own drag-over: the pointer left the tree while dragging.
    void MDIForm_DragOver() { m_autoscroll->stop(); }

    // TreeViewEvents
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int button, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void DblClick() override;
    void NodeClick() override { TreeView1_NodeClick(); }
    void KeyDown(int &keyCode, int &shift) override;
    void KeyUp(int &keyCode, int &shift) override;
    void KeyPress(int &charCode) override;
    void GotFocus() override;
    void LostFocus() override;
    void Expand(const QString &key) override;
    void Collapse(const QString &key) override;
    bool BeforeLabelEdit() override;
    bool AfterLabelEdit(QString &newText) override;
    void DragOver(int x, int y) override;
    void DragLeftTree() override;
    void DragDrop(int x, int y) override;

    // The drag of a node (mouse handling calls these).
    void ArmNodeDrag(int x, int y);
    void BeginNodeDrag();
    void EndNodeDrag();
    void tmrTreeviewAutoscroll_Timer();

private:
    // Applying (TreeController_Apply.cpp)
    template<typename T>
    bool makeCurrent(const QString &ownerKey, const QString &lookupTag);
    void applyProject();
    bool applyPLC(const QString &key);
    bool applyUnit(const QString &key);
    bool applyParameters(const QString &key);
    bool applyProgram(const QString &key);
    bool applyPositions(const QString &key);
    void applyScriptNodes(const QString &key, int image);
    void applyJobs(const QString &key);
    void setTool(const char *name, bool enabled);
    void setDocumentTools();
    void setUnitAddress(bool unitNode);
    bool ofJob(const QString &key) const;
    std::optional<QString> tagOf(const QString &key) const;

    // Keys (TreeController_Events.cpp)
    void deleteSelectedNode();
    void startLabelEdit();
    bool isJobOrInterval(const QString &key) const;

    // Drag and drop (TreeController_Drag.cpp)
    void movePositions(const QString &target);
    void moveProgram(const QString &target);
    void moveUnit(const QString &target);
    bool makeDraggedOwnersCurrent();
    void refreshAfterMove(const QString &selectKey);

    // Windows (TreeController_Windows.cpp)
    bool makeDocumentOwnersCurrent(const QString &key, std::shared_ptr<class clsJobs> &job);
    void notAvailable();

    TreeClass *project() const;

    TreeHost &m_host;
    KeyedTree m_tree;
    QPointer<ProjectTreeView> m_view;
    NodeWindowOpeners m_openers;
    QTimer *m_autoscroll = nullptr;
    bool m_filesView = false;
    bool m_nodeHit = false;
    bool m_dblClicked = false;
    QString m_dragNode;
    QString m_dragParent;
    int m_autoscrollDirection = 1;
};

} // namespace velumo
