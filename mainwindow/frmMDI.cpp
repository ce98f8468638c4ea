#include "mainwindow/frmMDI.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QStatusBar>
#include <QTreeWidget>

frmMDI::frmMDI(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velumo"));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdiArea);

    // The project panel: the project tree lives here.
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("PicPanel"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    auto *tree = new QTreeWidget(dock);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    dock->setWidget(tree);
    m_picPanel = dock;
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    resize(800, 667);
}
