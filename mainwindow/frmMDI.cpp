#include "mainwindow/frmMDI.h"

#include "core/EventLog.h"
#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "core/ui/FrmTutorial.h"
#include "mainwindow/ControlKeyFilter.h"
#include "mainwindow/ControlKeys.h"
#include "mainwindow/HelpMenuCommands.h"
#include "mainwindow/MainMenuStateHost.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/MenuState.h"
#include "mainwindow/PendingCommands.h"
#include "mainwindow/ToolsMenuCommands.h"
#include "mainwindow/ViewMenuCommands.h"
#include "mainwindow/WindowMenuCommands.h"
#include "platform/Help.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/MenuBarBinding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

velumo::FormEntry *formOf(QMdiSubWindow *sub)
{
    return sub ? dynamic_cast<velumo::FormEntry *>(sub->widget()) : nullptr;
}

} // namespace

frmMDI::frmMDI(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velumo"));
    setAttribute(Qt::WA_DeleteOnClose);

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
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(m_lblStatus, 1);
    m_lblAutoLine = new QLabel(this);
    m_lblAutoLine->setObjectName(QStringLiteral("LblAutoLine"));
    statusBar()->addPermanentWidget(m_lblAutoLine);
    m_lamp = new QLabel(this);
    m_lamp->setObjectName(QStringLiteral("lblOnline"));
    m_lamp->setFixedSize(16, 16);
    statusBar()->addPermanentWidget(m_lamp);

    m_menuModel = std::make_unique<velumo::MenuBarModel>();
    MainMenus::build(*m_menuModel);
    PendingCommands::markUnavailable(*m_menuModel);
    m_menuHost = std::make_unique<MainMenuStateHost>(this, m_picPanel, m_lblAutoLine);
    m_menuState = std::make_unique<MenuState>(*m_menuModel, *m_menuHost);
    m_controlKeys = std::make_unique<ControlKeys>(
            *m_menuModel, [this](velumo::MenuTool *tool) { MenuToolClick(tool); });
    m_controlKeys->InitControlKeys();
    qApp->installEventFilter(new ControlKeyFilter(*m_controlKeys, this));
    m_menuBinding = new velumo::MenuBarBinding(m_menuModel.get(), this, this);
    connect(m_menuModel.get(), &velumo::MenuBarModel::bandOpened, this, &frmMDI::MenuBandOpened);
    connect(m_menuModel.get(), &velumo::MenuBarModel::toolClick, this, &frmMDI::MenuToolClick);
    resize(800, 667);
}

frmMDI::~frmMDI()
{
    if (&velumo::shell() == this)
        velumo::setShell(nullptr);
    if (&Trnx::settingsHost() == this)
        Trnx::setSettingsHost(nullptr);
    // The binding follows the model, so it goes first.
    delete m_menuBinding;
    m_menuBinding = nullptr;
}

void frmMDI::Load()
{
    velumo::setShell(this);
    Trnx::setSettingsHost(this);
    Trnx::ClearLogUsed();
    Trnx::LoadSettings();

    const Trnx::ProgramValues &v = Trnx::values();
    statusBar()->setVisible(v.StatusBarVisible);
    m_picPanel->setVisible(v.PicPanelVisible);
    LoadRes();
    SetlblColor(0);
    applyPlacement();
    show();
    GeneralCode::InitMDIObjects();
    startUpTimer();
}

void frmMDI::LoadRes()
{
    MainMenus::LoadRes(*m_menuModel);
    setLblAutoLine(velumo::LoadResString(Trnx::values().AutoLineFlag ? 382 : 383));
}

void frmMDI::applyPlacement()
{
    const Trnx::ProgramValues &v = Trnx::values();
    Trnx::WindowPlacement at{v.TheTop, v.TheLeft, v.TheHeight, v.TheWidth};
    if (at.height <= 0 && at.width <= 0)
        at = {1000, 1000, 10000, 12000};
    setGeometry(velumo::Twips::toPixels(QRect(at.left, at.top, at.width, at.height)));
    // A minimised state is not restored.
    if (v.MDIState == 2)
        setWindowState(Qt::WindowMaximized);
}

void frmMDI::startUpTimer()
{
    // Once the window is up, the welcome shows when the user has not turned it off.
    QTimer::singleShot(0, this, [this] {
        if (!Trnx::values().TutorialFlag)
            return;
        FrmTutorial welcome(this);
        welcome.exec();
    });
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    Trnx::SaveSettings();
    if (Trnx::bLogUsed())
        Trnx::WriteEventLog();
    // No help window outlives the program's main window.
    velumo::help().closeAll();
    event->accept();
}

void frmMDI::MenuBandOpened(velumo::MenuBand *band)
{
    if (band && band->name().compare(u"WindowMenu", Qt::CaseInsensitive) == 0)
        GeneralCode::BuildWindowMenu(band);
}

void frmMDI::MenuToolClick(velumo::MenuTool *tool)
{
    if (!tool)
        return;
    const QString prefix = tool->name().left(5);
    const auto is = [&prefix](const char *menu) {
        return prefix.compare(QLatin1String(menu), Qt::CaseInsensitive) == 0;
    };
    const MainWindowParts parts = commandParts();
    if (is("MenuV"))
        ViewMenuCommands::ProcessViewMenu(parts, *tool);
    else if (is("MenuT"))
        ToolsMenuCommands::ProcessToolMenu(parts, *tool);
    else if (is("MenuW"))
        WindowMenuCommands::ProcessWindowMenu(parts, *tool);
    else if (is("MenuH"))
        HelpMenuCommands::ProcessHelpMenu(parts, *tool);
}

MainWindowParts frmMDI::commandParts() const
{
    return {const_cast<frmMDI *>(this),
            m_picPanel,
            m_picPanel->findChild<QWidget *>(QStringLiteral("TreeView1")),
            statusBar(),
            m_mdiArea,
            m_menuModel.get(),
            m_menuState.get(),
            {}};
}

void frmMDI::SetMenus(int context)
{
    m_menuState->SetMenus(context);
}

void frmMDI::ProcessControlKey(int keyCode, int shift)
{
    // Only the Ctrl bit counts.
    if (shift & 2)
        m_controlKeys->ProcessControlKey(keyCode);
}

void frmMDI::SetlblColor(int state)
{
    m_lampState = state;
    const auto &colours = Trnx::values().StateColours;
    const int index = (state >= 0 && state < 3) ? state : 0;
    const QColor colour = velumo::Twips::colourFromBgr(colours[std::size_t(index)]);
    m_lamp->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid gray;").arg(colour.name()));
}

void frmMDI::setStatusText(int panel, const QString &text)
{
    if (panel == 0)
        m_lblStatus->setText(text);
}

std::vector<velumo::FormEntry *> frmMDI::forms() const
{
    std::vector<velumo::FormEntry *> loaded;
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (velumo::FormEntry *form = formOf(sub))
            loaded.push_back(form);
    }
    return loaded;
}

velumo::FormEntry *frmMDI::activeForm() const
{
    return formOf(m_mdiArea->activeSubWindow());
}

velumo::MenuBarModel *frmMDI::menuBar() const
{
    return m_menuModel.get();
}

bool frmMDI::projectShown() const
{
    return m_picPanel->isVisible();
}

QString frmMDI::focusedControlName() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString frmMDI::projectLabelFontName() const
{
    return m_picPanel->font().family();
}

void frmMDI::setLblAutoLine(const QString &text)
{
    m_lblAutoLine->setText(text);
}

bool frmMDI::statusBarVisible() const
{
    return statusBar()->isVisibleTo(this);
}

bool frmMDI::picPanelVisible() const
{
    return m_picPanel->isVisibleTo(this);
}

int frmMDI::windowState() const
{
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

Trnx::WindowPlacement frmMDI::windowPlacement() const
{
    const QRect twips(velumo::Twips::fromPixels(geometry().topLeft()),
                      velumo::Twips::fromPixels(geometry().size()));
    return {twips.top(), twips.left(), twips.height(), twips.width()};
}
