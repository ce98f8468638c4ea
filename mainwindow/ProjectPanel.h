#pragma once

#include <QWidget>

#include <optional>

class DetailsPanel;
class QLabel;
class QPushButton;
class QTabBar;

// The project panel on the main window's left: the project tree, its heading, the details
// frame and the bottom tab strip (both hidden for the whole run), the hide button and the
// splitter that widens or narrows the panel. Places and sizes are kept in twips.
class ProjectPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectPanel(QWidget *parent = nullptr);

    // The tree the panel shows; the tree's controller supplies the real one.
    QWidget *TreeView1() const { return m_tree; }
    void setTree(QWidget *tree);
    DetailsPanel *Frame1() const { return m_frame; }
    QTabBar *vaTabBottom() const { return m_tabs; }
    QPushButton *CmdHide() const { return m_hide; }
    QLabel *LblResize() const { return m_resize; }
    QLabel *Lblprojects() const { return m_heading; }

    // Widths in twips.
    int panelWidth() const { return m_widthTwips; }
    void setPanelWidth(int twips);
    int treeWidth() const;
    int treeHeight() const { return m_treeHeightTwips; }
    void setTreeHeight(int twips);

    // Tree 400 narrower than the panel; details and tabs hidden; button and splitter at the
    // panel's right edge.
    void InitPanelLayout();
    // The captions of the details frame and the tab strip in the current language.
    void LoadRes();

    // A splitter step of x twips in a main window of that width: taken only when the new width
    // lies within the limits; false (and the pointer back to the default) when refused.
    bool dragSplitter(int xTwips, int windowWidthTwips);

signals:
    void hideClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_tree = nullptr;
    QLabel *m_heading = nullptr;
    DetailsPanel *m_frame = nullptr;
    QTabBar *m_tabs = nullptr;
    QPushButton *m_hide = nullptr;
    QLabel *m_resize = nullptr;
    int m_widthTwips = 6825;
    int m_treeHeightTwips = 6492;
    bool m_drag = false;
};

// The panel width a splitter step gives, or nothing when it lies outside 2000 to the main
// window's width less 400 twips.
std::optional<int> splitterWidth(int panelTwips, int xTwips, int windowWidthTwips);
