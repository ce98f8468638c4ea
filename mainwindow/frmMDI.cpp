/*
 * Builds the main window and serves as the point where the lower levels reach it. The constructor
 * lays out the controls, creates the hosts and the timers, then fills the menu model and connects
 * its signals to the dispatcher, which passes commands to the installed handlers. Much of the rest
 * forwards: menu calls go to the handler and state objects, and queries are answered from the
 * panel, the status bar and the MDI area. The destructor takes back the global registrations that
 * still point at this window.
 */
#include "mainwindow/frmMDI.h"

#include "core/GeneralCode.h"
#include "core/LanguageChange.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/BuiltInMenuCommands.h"
#include "mainwindow/DocumentWindowOpeners.h"
#include "mainwindow/MainDocumentHost.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainProjectHost.h"
#include "mainwindow/MainTreeHost.h"
#include "mainwindow/MainUnitDialogLinks.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ParamWindowsHost.h"
#include "mainwindow/ProgramEditorWiring.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/SuiteLink.h"
#include "mainwindow/WorkAreaPlacement.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/MenuBarBinding.h"
#include "project/KeyedTree.h"
#include "project/ui/TreeController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Null for a missing child window, for one without a widget and for one whose widget is not a
// form, so callers need a single test.
velumo::FormEntry *formOf(QMdiSubWindow *sub)
{
    return sub ? dynamic_cast<velumo::FormEntry *>(sub->widget()) : nullptr;
}

} // namespace

// The model is declared before the dispatcher in the class, so it already exists when the
// dispatcher is given a reference to it. Changing the order of those two members would break this.
frmMDI::frmMDI(QWidget *parent)
    : QMainWindow(parent)
    , m_menuModel(std::make_unique<velumo::MenuBarModel>())
    , m_dispatch(*m_menuModel)
{
    setObjectName(QStringLiteral("frmMDI"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::MainWindow);
    setWindowTitle(QStringLiteral("Velumo"));
    // Qt deletes the window once a close is accepted, so it has to be created with new, and plain
    // pointers to it are stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);

    // Under the bars: a thin strip that takes the focus for commands, then the project panel
    // beside the MDI area, then the status bar.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_picture1 = new QWidget(central);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFixedHeight(1);
    m_picture1->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(m_picture1);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_panel = new ProjectPanel(central);
    row->addWidget(m_panel);
    // The project tree with its handlers; its view goes into the panel.
    m_treeHost = std::make_unique<MainTreeHost>(*this);
    // The controller is given a reference to the tree host, so the host is made first; it is also
    // declared first, and so is destroyed after the controller.
    m_treeController = std::make_unique<velumo::TreeController>(*m_treeHost, m_panel);
    // Borrowed from the controller, which has to stay alive as long as this pointer is used.
    m_tree = &m_treeController->tree();
    m_projectHost = std::make_unique<MainProjectHost>(*this);
    m_documentHost = std::make_unique<MainDocumentHost>(*this);
    m_paramHost = std::make_unique<ParamWindowsHost>(*this);
    m_unitLinks = std::make_unique<MainUnitDialogLinks>(*this);
    m_treeController->view()->setObjectName(QStringLiteral("TreeView1"));
    m_panel->setTree(m_treeController->view());
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    keepOpenedWindowsInView(*m_mdiArea);
    // The windows behind the tree's document nodes open in the area, so it exists first.
    installDocumentWindowOpeners(*this, m_treeController->openers());
    // The stretch factor gives the area the width that the panel leaves free.
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);
    m_status = new StatusBarPanel(central);
    column->addWidget(m_status);
    setCentralWidget(central);
    connect(m_panel, &ProjectPanel::hideClicked, this, &frmMDI::hidePanel);
    connect(m_status, &StatusBarPanel::autoLineClicked, this, &frmMDI::toggleAutoLine);
    installControlEvents();

    // The three timers are only set up here; nothing runs until they are started elsewhere.
    m_onceOnly = new QTimer(this);
    m_onceOnly->setObjectName(QStringLiteral("OnceOnlyTimer"));
    m_onceOnly->setSingleShot(true);
    connect(m_onceOnly, &QTimer::timeout, this, &frmMDI::OnceOnlyTimer_Timer);
    m_loadProgress = new QTimer(this);
    m_loadProgress->setObjectName(QStringLiteral("tmrLoadProj"));
    m_loadProgress->setInterval(500);
    connect(m_loadProgress, &QTimer::timeout, this, &frmMDI::tmrLoadProj_Timer);
    m_tmrInterval = new QTimer(this);
    m_tmrInterval->setObjectName(QStringLiteral("tmrInterval"));
    connect(m_tmrInterval, &QTimer::timeout, this, &frmMDI::tmrInterval_Timer);

    // Installed before any menu signal is connected, so the forwarding methods can use both
    // pointers without a null test.
    m_handlers = std::make_unique<BuiltInMenuCommands>(*this);
    m_state = std::make_unique<BuiltInMenuState>(*this);
    m_dispatch.setHandlers(m_handlers.get());
    m_dispatch.setMenuState(m_state.get());

    // Filled before the signals are connected, so building the menus cannot reach the dispatcher
    // through them.
    MainMenus::build(*m_menuModel);
    m_menuBinding = new velumo::MenuBarBinding(m_menuModel.get(), this, this);
    velumo::MenuBarModel *menus = m_menuModel.get();
    connect(menus, &velumo::MenuBarModel::toolClick, this,
            [this](velumo::MenuTool *tool) { m_dispatch.DispatchToolClick(tool); });
    connect(menus, &velumo::MenuBarModel::bandOpened, this,
            [this](velumo::MenuBand *band) { m_dispatch.BandOpened(band); });
    connect(menus, &velumo::MenuBarModel::bandClosed, this,
            [this](velumo::MenuBand *band) { m_dispatch.BandClosed(band); });
    // A floating bar is kept within reach on the screen it was put on.
    const auto screenSize = [this] {
        // Looked up at each move or resize, since the window may have gone to another screen. An
        // empty size is returned when there is no screen at all.
        const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
        return shown ? shown->geometry().size() : QSize();
    };
    connect(menus, &velumo::MenuBarModel::bandMove, this, [screenSize](velumo::MenuBand *band) {
        CommandDispatch::BandMove(band, screenSize());
    });
    connect(menus, &velumo::MenuBarModel::bandResize, this, [screenSize](velumo::MenuBand *band) {
        CommandDispatch::BandResize(band, screenSize());
    });
    connect(menus, &velumo::MenuBarModel::comboDropDown, this,
            [this](velumo::MenuTool *tool) { m_dispatch.ComboDropDown(tool); });
    connect(menus, &velumo::MenuBarModel::comboSelChange, this,
            [this](velumo::MenuTool *tool) { m_dispatch.ComboSelChange(tool); });
    resize(800, 667);
}

frmMDI::~frmMDI()
{
    // What Load connected ends with the window, so nothing reads as connected without it (the
    // parameter-window coordinator once the child windows are gone, see Load).
    if (m_mdiObjectsMade != 0 && GeneralCode::MDIObjectsMade() == m_mdiObjectsMade) {
        Trnx::setLanguageChangeListener({});
        Trnx::values().bShowMessages = false;
    }
    // Each global is cleared only if it still points at this window or its host; one that another
    // object has taken over since is left alone.
    if (&velumo::shell() == this)
        velumo::setShell(nullptr);
    if (&Trnx::settingsHost() == this)
        Trnx::setSettingsHost(nullptr);
    if (&velumo::projectHost() == m_projectHost.get())
        velumo::setProjectHost(nullptr);
    if (&velumo::documentHost() == m_documentHost.get())
        velumo::setDocumentHost(nullptr);
    // The binding follows the model, so it goes first.
    delete m_menuBinding;
    m_menuBinding = nullptr;
}

void frmMDI::setMenuHandlers(std::unique_ptr<MenuCommandHandlers> handlers)
{
    // A null is ignored and the present handlers stay, which keeps the pointer usable at all
    // times.
    if (!handlers)
        return;
    // The assignment destroys the old handlers, while the dispatcher was given only a plain
    // pointer to them. It must therefore be told of the new ones at once, before any command is
    // dispatched.
    m_handlers = std::move(handlers);
    m_dispatch.setHandlers(m_handlers.get());
}

void frmMDI::setMenuState(std::unique_ptr<MenuStateHandlers> state)
{
    if (!state)
        return;
    // As with the handlers, the old state object is gone after this line, so the dispatcher's
    // pointer is renewed directly after it.
    m_state = std::move(state);
    m_dispatch.setMenuState(m_state.get());
}

void frmMDI::setProjectTree(QWidget *tree)
{
    m_panel->setTree(tree);
}

QWidget *frmMDI::PicPanel() const
{
    return m_panel;
}

QWidget *frmMDI::TreeView1() const
{
    return m_panel->TreeView1();
}

QLabel *frmMDI::LblAutoLine() const
{
    return m_status->LblAutoLine();
}

void frmMDI::SetMenus(int context)
{
    m_state->SetMenus(context);
}

void frmMDI::EnableFileMenu(bool enabled)
{
    m_state->EnableFileMenu(enabled);
}

void frmMDI::SetOnlineMenus(bool unitShown, bool hasErrorLog)
{
    m_state->SetOnlineMenus(unitShown, hasErrorLog);
}

void frmMDI::SetModeLbls(int context)
{
    m_state->SetModeLbls(context);
}

void frmMDI::ProcessControlKey(int keyCode, int shift)
{
    m_handlers->ProcessControlKey(keyCode, shift);
}

void frmMDI::forceupdates()
{
    m_handlers->forceupdates();
}

void frmMDI::setStatusText(int panel, const QString &text)
{
    // Only panel 0 has a text here; other numbers are ignored.
    if (panel == 0)
        m_status->setScriptStatus(text);
}

// Lists the forms in the order their windows were created, not in stacking order; hidden ones are
// included, and windows holding something else are left out.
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
    // Null when no child window is active or when the active one holds no form.
    return formOf(m_mdiArea->activeSubWindow());
}

velumo::MenuBarModel *frmMDI::menuBar() const
{
    return m_menuModel.get();
}

bool frmMDI::projectShown() const
{
    // True only if the panel is really on view, so it is false while the main window is hidden;
    // picPanelVisible can still be true then.
    return m_panel->isVisible();
}

bool frmMDI::suiteLinked() const
{
    return Trnx::projectFlags().g_bLinkedToSuite;
}

QString frmMDI::focusedControlName() const
{
    // The focus may be in any window of the program. The name is empty when nothing has the focus
    // or when the focused widget was given no name.
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString frmMDI::projectLabelFontName() const
{
    return m_panel->Lblprojects()->font().family();
}

void frmMDI::setLblAutoLine(const QString &text)
{
    m_status->LblAutoLine()->setText(text);
    // Laid out again after the text is set, so that the new text is the one taken into account.
    m_status->relayout();
}

bool frmMDI::statusBarVisible() const
{
    // Tells whether the bar would show along with the window, so a hidden main window does not
    // make it count as switched off.
    return m_status->isVisibleTo(this);
}

bool frmMDI::picPanelVisible() const
{
    return m_panel->isVisibleTo(this);
}

int frmMDI::windowState() const
{
    // Tested first, because a window can be minimised and maximised at once; it then counts as 1.
    // A normal window gives 0 and a maximised one 2.
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

Trnx::WindowPlacement frmMDI::windowPlacement() const
{
    // Taken from the geometry without the window frame, and converted from pixels.
    const QRect twips(velumo::Twips::fromPixels(geometry().topLeft()),
                      velumo::Twips::fromPixels(geometry().size()));
    // The order is top, left, height, width: a window at x 10, y 20 and 800 by 667 pixels gives
    // the twips of 20, 10, 667 and 800.
    return {twips.top(), twips.left(), twips.height(), twips.width()};
}

void frmMDI::openCueCard(const QString &model)
{
    openCueCardWindow(*this, model);
}

std::optional<Trnx::CueCardPlacement> frmMDI::cueCardPlacement() const
{
    return cueCardWindowPlacement();
}
