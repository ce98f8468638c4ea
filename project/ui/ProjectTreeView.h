#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>

namespace velumo {

class KeyedTree;

// The tree's events in the terms its handlers are written in: mouse button 1 left, 2 right;
// shift state 1 Shift, 2 Ctrl, 4 Alt; coordinates in twips within the tree; key codes as
// virtual-key numbers, and characters as codes (Ctrl+C arrives as 3). A handler consumes a key
// by setting its code to 0.
class TreeViewEvents
{
public:
    virtual ~TreeViewEvents() = default;
    virtual void MouseDown(int button, int shift, int x, int y) = 0;
    virtual void MouseMove(int button, int shift, int x, int y) = 0;
    virtual void MouseUp(int button, int shift, int x, int y) = 0;
    virtual void DblClick() = 0;
    // A left click on a node, after its mouse-down.
    virtual void NodeClick() = 0;
    virtual void KeyDown(int &keyCode, int &shift) = 0;
    virtual void KeyUp(int &keyCode, int &shift) = 0;
    virtual void KeyPress(int &charCode) = 0;
    virtual void GotFocus() = 0;
    virtual void LostFocus() = 0;
    virtual void Expand(const QString &key) = 0;
    virtual void Collapse(const QString &key) = 0;
    // False refuses the edit.
    virtual bool BeforeLabelEdit() = 0;
    // False keeps the old label; the handler may rewrite the new text.
    virtual bool AfterLabelEdit(QString &newText) = 0;
    // While a manual drag runs: the pointer moves over the tree, leaves it, or is released on it.
    virtual void DragOver(int x, int y) = 0;
    virtual void DragLeftTree() = 0;
    virtual void DragDrop(int x, int y) = 0;
};

// The widget that shows a KeyedTree: it mirrors the nodes (text, picture, expanded state,
// selection, drop highlight), reports the user's selection and expanding back to it, and turns
// Qt's events into the tree's own events. Label editing starts only on request, and a drag is
// the tree's own manual drag: while it runs, moves and the release over the tree arrive as
// drag-over and drop instead of mouse events.
class ProjectTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ProjectTreeView(KeyedTree &tree, QWidget *parent = nullptr);
    ~ProjectTreeView() override;

    KeyedTree &tree() const { return m_tree; }
    void setEvents(TreeViewEvents *events) { m_events = events; }

    // The key of the node at a point in twips, or empty.
    QString HitTest(int x, int y) const;
    // The visible height of the tree in twips.
    int heightTwips() const;
    // The item that shows a node, or null.
    QTreeWidgetItem *itemOf(const QString &key) const;
    QString keyOf(const QTreeWidgetItem *item) const;
    // Where a node's label stands, in pixels of the viewport (for tests and menus).
    QRect nodeRect(const QString &key) const;

    // The manual drag: 1 begins it (the pointer is held by the tree), 2 ends it.
    void Drag(int action);
    bool dragging() const { return m_dragging; }
    // The cursor shown while dragging: picture 7 or 8.
    void setDragIcon(int image);
    int dragIcon() const { return m_dragIcon; }

    // Opens the label editor on the selected node, unless BeforeLabelEdit refuses.
    void StartLabelEdit();
    bool labelEditing() const;

    // Scrolls by one line: -1 up, 1 down.
    void scrollOneLine(int direction);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TreeLabelDelegate;
    void commitLabel(const QString &key, const QString &text);

    void addItem(const QString &key);
    void removeItem(const QString &key);
    void updateItem(const QString &key);
    void rebuild();
    void showSelection(const QString &key);
    void showDropHighlight(const QString &key);
    QPoint twipsOf(const QPoint &pixels) const;
    bool insideTree(const QPoint &viewportPos) const;

    KeyedTree &m_tree;
    TreeViewEvents *m_events = nullptr;
    QHash<QString, QTreeWidgetItem *> m_items;
    QString m_highlighted;
    QString m_editingKey;
    bool m_syncing = false;
    bool m_dragging = false;
    int m_dragIcon = 0;
};

} // namespace velumo
