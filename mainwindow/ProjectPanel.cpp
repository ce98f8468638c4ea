/*
 * Builds the project panel's child widgets and lays them out by hand from two stored sizes, the
 * panel width and the tree height. Changes to either size, a new tree and resize events all end in
 * place(), which sets the children's geometry. Mouse events on the sizing strip come in through an
 * event filter, and a drag step goes through splitterWidth() before setPanelWidth() stores it.
 */
#include "mainwindow/ProjectPanel.h"

#include "mainwindow/DetailsPanel.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

constexpr int kTreeLeft = 168;
constexpr int kTreeTop = 480;
constexpr int kResizeWidth = 120;

int px(int twips)
{
    return velumo::Twips::toPixels(twips);
}

} // namespace

// Both limits are themselves allowed. In a window 12000 wide, 6825 plus 300 gives 7125, which is
// within 2000 to 11600; 6825 less 5000 gives 1825 and is refused. In a window under 2400 no width
// fits.
std::optional<int> splitterWidth(int panelTwips, int xTwips, int windowWidthTwips)
{
    const int width = panelTwips + xTwips;
    if (width < 2000 || width > windowWidthTwips - 400)
        return std::nullopt;
    return width;
}

ProjectPanel::ProjectPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicPanel"));
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Lblprojects"));
    // Until the tree's controller hands over its tree, the panel holds an empty one.
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    m_tree = tree;
    m_frame = new DetailsPanel(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("vaTabBottom"));
    m_tabs->addTab(QString());
    m_tabs->addTab(QString());
    m_hide = new QPushButton(QStringLiteral("X"), this);
    m_hide->setObjectName(QStringLiteral("CmdHide"));
    QFont bold(QStringLiteral("Times New Roman"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_hide->setFont(bold);
    connect(m_hide, &QPushButton::clicked, this, &ProjectPanel::hideClicked);
    m_resize = new QLabel(this);
    m_resize->setObjectName(QStringLiteral("LblResize"));
    m_resize->setAutoFillBackground(true);
    QPalette grey = m_resize->palette();
    grey.setColor(QPalette::Window, velumo::Twips::colourFromBgr(0xC0C0C0));
    m_resize->setPalette(grey);
    m_resize->setCursor(Qt::SizeHorCursor);
    // The strip is a plain label, so its mouse events reach the panel only through this filter.
    m_resize->installEventFilter(this);
    // Must come last, since place() uses all the children created above.
    place();
}

// The panel takes the tree over and deletes the one it held, so pointers got earlier from
// TreeView1() are no longer valid. Passing the same tree again is ignored, as it would otherwise
// be deleted.
void ProjectPanel::setTree(QWidget *tree)
{
    if (!tree || tree == m_tree)
        return;
    delete m_tree;
    m_tree = tree;
    m_tree->setParent(this);
    // Giving a widget a new parent hides it, so it has to be shown again.
    m_tree->show();
    place();
}

void ProjectPanel::setPanelWidth(int twips)
{
    m_widthTwips = twips;
    place();
}

int ProjectPanel::treeWidth() const
{
    return velumo::Twips::fromPixels(m_tree->width());
}

void ProjectPanel::setTreeHeight(int twips)
{
    m_treeHeightTwips = twips;
    place();
}

void ProjectPanel::InitPanelLayout()
{
    m_frame->hide();
    m_tree->show();
    m_heading->show();
    m_tabs->hide();
    place();
}

void ProjectPanel::LoadRes()
{
    m_frame->LoadRes();
    const int tabTexts[] = {590, 591};
    for (int tab = 0; tab < 2; ++tab) {
        // A text with no resource leaves the tab's caption as it was.
        if (const std::optional<QString> text = velumo::FindResString(tabTexts[tab]))
            m_tabs->setTabText(tab, *text);
    }
}

bool ProjectPanel::dragSplitter(int xTwips, int windowWidthTwips)
{
    const std::optional<int> width = splitterWidth(m_widthTwips, xTwips, windowWidthTwips);
    if (!width) {
        m_resize->setCursor(Qt::ArrowCursor);
        return false;
    }
    setPanelWidth(*width);
    return true;
}

void ProjectPanel::place()
{
    // A changed width can bring a resize event and so a nested place(); the width is the same the
    // second time, so it goes no deeper.
    setFixedWidth(px(m_widthTwips));
    m_heading->move(px(240), px(120));
    m_heading->adjustSize();
    m_tree->setGeometry(px(kTreeLeft), px(kTreeTop), px(m_widthTwips - 400), px(m_treeHeightTwips));
    m_frame->setGeometry(px(4200), px(360), px(2175), px(3735));
    m_tabs->setGeometry(px(165), px(kTreeTop + m_treeHeightTwips), px(1995), px(255));
    // The hide button ends where the sizing strip at the right edge begins.
    m_hide->setGeometry(px(m_widthTwips - 360), px(50), px(360 - kResizeWidth) - 1, px(205));
    m_resize->setGeometry(px(m_widthTwips - kResizeWidth), px(120), px(kResizeWidth),
                          std::max(height() - px(120), 0));
}

void ProjectPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ProjectPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_resize)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_drag = true;
        return true;
    case QEvent::MouseMove: {
        // A refused step leaves the arrow pointer, so each move first restores the sizing pointer
        // and lets dragSplitter() change it again.
        m_resize->setCursor(Qt::SizeHorCursor);
        if (!m_drag)
            return true;
        // The position is relative to the strip, which moves with the panel's edge, so each step
        // is measured from the edge the last one set.
        const int x = velumo::Twips::fromPixels(
                qRound(static_cast<QMouseEvent *>(event)->position().x()));
        const QWidget *main = window();
        dragSplitter(x, velumo::Twips::fromPixels(main->width()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_drag = false;
        m_resize->setCursor(Qt::SizeHorCursor);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
