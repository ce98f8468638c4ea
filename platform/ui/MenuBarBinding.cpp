/*
 * Keeps a main window's menu bar, pop-up menus and tool bars in step with a MenuBarModel. Signals
 * of the model create, refresh and remove the views of its bands and the actions of its tools;
 * clicks, combo choices, menus opening and bars being moved go back through the model's raise
 * calls. A tool has one shared action for all bands, and a band that sets the tool's visibility
 * itself shows a copy instead. Tool bar places travel both ways, and each view remembers the place
 * last agreed on, so that a place read from the window does not cause a new layout.
 */
#include "platform/ui/MenuBarBinding.h"

#include "platform/menubar/MenuBarModel.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolTip>
#include <QWidgetAction>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace velumo {

namespace {

// The widget property that ties a tool-bar button or combo to its tool, for the tool-tip switch.
constexpr char kToolProperty[] = "velumoTool";

// A combo box that lets the program fill its list just before the list opens.
class ToolComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// A combo tool's action: every bar that lists it gets its own box, all kept alike.
class ComboToolAction : public QWidgetAction
{
public:
    // The model and the tool are only pointed at, not owned, so the action has to go before they
    // do; dropTool and forgetModel see to that.
    ComboToolAction(QObject *parent, MenuBarModel *model, MenuTool *tool,
                    std::function<void(QComboBox *)> sync)
        : QWidgetAction(parent)
        , m_model(model)
        , m_tool(tool)
        , m_sync(std::move(sync))
    {}

    void syncWidgets() const
    {
        for (QWidget *each : createdWidgets()) {
            if (auto *combo = qobject_cast<QComboBox *>(each))
                m_sync(combo);
        }
    }

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        auto *combo = new ToolComboBox(parent);
        combo->setProperty(kToolProperty, m_tool->name());
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->beforePopup = [this] { m_model->raiseComboDropDown(m_tool); };
        // activated is sent for the user's choices only, so an index set by syncCombo does not
        // come back to the model as a selection.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this](int index) { m_model->raiseComboSelChange(m_tool, index); });
        // A new box has missed earlier changes of the tool, so it is filled at once.
        m_sync(combo);
        return combo;
    }

private:
    MenuBarModel *m_model;
    MenuTool *m_tool;
    std::function<void(QComboBox *)> m_sync;
};

// Floating has no edge of its own and counts as the top one, where placeToolBars keeps a line for
// it.
Qt::ToolBarArea toolBarArea(DockArea area)
{
    switch (area) {
    case DockArea::Bottom:
        return Qt::BottomToolBarArea;
    case DockArea::Left:
        return Qt::LeftToolBarArea;
    case DockArea::Right:
        return Qt::RightToolBarArea;
    case DockArea::Top:
    case DockArea::Floating:
        break;
    }
    return Qt::TopToolBarArea;
}

// Never gives Floating, so capturePlacements deals with floating bars before it asks.
DockArea dockArea(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::BottomToolBarArea:
        return DockArea::Bottom;
    case Qt::LeftToolBarArea:
        return DockArea::Left;
    case Qt::RightToolBarArea:
        return DockArea::Right;
    default:
        return DockArea::Top;
    }
}

bool isVertical(DockArea area)
{
    return area == DockArea::Left || area == DockArea::Right;
}

} // namespace

MenuBarBinding::MenuBarBinding(MenuBarModel *model, QMainWindow *window, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_window(window)
{
    Q_ASSERT_X(model && window, "MenuBarBinding", "needs a model and a window");
    // Tools come before bands. No pop-up exists yet, so these actions start without sub-menus;
    // addBand attaches them when it makes the pop-up they name.
    for (MenuTool *tool : model->tools())
        actionFor(tool);
    for (int i = 0; i < model->bandCount(); ++i)
        addBand(model->bandAt(i));

    connect(model, &MenuBarModel::bandAdded, this, &MenuBarBinding::addBand);
    connect(model, &MenuBarModel::bandAboutToBeRemoved, this, &MenuBarBinding::dropBand);
    connect(model, &MenuBarModel::bandChanged, this, &MenuBarBinding::syncBand);
    connect(model, &MenuBarModel::bandToolsChanged, this, &MenuBarBinding::rebuildBand);
    connect(model, &MenuBarModel::toolChanged, this, &MenuBarBinding::syncTool);
    connect(model, &MenuBarModel::toolAboutToBeRemoved, this, &MenuBarBinding::dropTool);
    connect(model, &MenuBarModel::popupRequested, this, &MenuBarBinding::popup);
    // Places are read from the window only at certain moments, so they are brought up to date
    // before a layout is saved.
    connect(model, &MenuBarModel::layoutAboutToBeSaved, this, &MenuBarBinding::capturePlacements);
    connect(model, &QObject::destroyed, this, &MenuBarBinding::forgetModel);
    // Takes away a tip that is already open; eventFilter holds back the later ones.
    connect(model, &MenuBarModel::displayToolTipsChanged, this, [](bool display) {
        if (!display)
            QToolTip::hideText();
    });
}

MenuBarBinding::~MenuBarBinding()
{
    // When the model went first, its destroyed signal has already run this; both maps are then
    // empty and nothing happens twice.
    forgetModel();
}

void MenuBarBinding::forgetModel()
{
    // Nothing the widgets still do may reach a model that is going away.
    for (const BandView &view : std::as_const(m_views)) {
        // Disconnected before it is deleted, since a menu that is open may still announce its
        // closing, and the handler would call the model.
        if (view.menu)
            view.menu->disconnect(this);
        if (view.toolBar)
            view.toolBar->toggleViewAction()->disconnect(this);
        delete view.menu;
        delete view.toolBar;
        // Deleting an action takes it off the widgets that list it. This is how the window's own
        // menu bar is emptied without being deleted itself.
        qDeleteAll(view.separators);
        qDeleteAll(view.ownCopies);
    }
    m_views.clear();
    qDeleteAll(m_actions);
    m_actions.clear();
}

QAction *MenuBarBinding::action(const QString &toolName) const
{
    return m_actions.value(m_model->tool(toolName));
}

QMenu *MenuBarBinding::menu(const QString &bandName) const
{
    return m_views.value(m_model->band(bandName)).menu;
}

QToolBar *MenuBarBinding::toolBar(const QString &bandName) const
{
    return m_views.value(m_model->band(bandName)).toolBar;
}

QMenuBar *MenuBarBinding::menuBar() const
{
    return m_window->menuBar();
}

QComboBox *MenuBarBinding::comboBox(const QString &bandName, const QString &toolName) const
{
    const auto view = m_views.constFind(m_model->band(bandName));
    if (view == m_views.cend() || !view->toolBar)
        return nullptr;
    QToolBar *bar = view->toolBar;
    // Each bar has its own box for a combo tool, so the bar is asked for the widget of the very
    // action this band shows, be it the copy or the shared one.
    QAction *combo = actionIn(*view, m_model->tool(toolName));
    if (!combo)
        return nullptr;
    return qobject_cast<QComboBox *>(bar->widgetForAction(combo));
}

// The widget whose action list shows the band. Null for a menu-bar band that found the window's
// menu bar taken, so callers have to test it.
QWidget *MenuBarBinding::container(const BandView &view) const
{
    if (view.isMenuBar)
        return m_window->menuBar();
    if (view.menu)
        return view.menu;
    return view.toolBar;
}

void MenuBarBinding::addBand(MenuBand *band)
{
    BandView view;
    view.band = band;
    // Remembered so that syncBand can tell when the band has changed its kind and needs another
    // sort of widget.
    view.kind = int(band->kind());
    switch (band->kind()) {
    case BandKind::Popup:
        view.menu = new QMenu(band->caption(), m_window);
        view.menu->setObjectName(band->name());
        connect(view.menu, &QMenu::aboutToShow, this,
                [this, band] { m_model->raiseBandOpened(band); });
        connect(view.menu, &QMenu::aboutToHide, this,
                [this, band] { m_model->raiseBandClosed(band); });
        break;
    case BandKind::MenuBar: {
        // The window has one menu bar; a second menu-bar band stays without a view.
        const bool taken = std::any_of(m_views.cbegin(), m_views.cend(),
                                       [](const BandView &each) { return each.isMenuBar; });
        view.isMenuBar = !taken;
        break;
    }
    case BandKind::ToolBar:
        view.toolBar = new QToolBar(band->caption(), m_window);
        view.toolBar->setObjectName(band->name());
        // Picture buttons: the caption belongs to the menus, the tool tip tells the button's
        // job. Small pictures keep every button of the bar within a narrow first window.
        view.toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        view.toolBar->setIconSize(QSize(16, 16));
        view.toolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
        view.toolBar->installEventFilter(this);
        m_window->addToolBar(view.toolBar);
        // A bar the user docks again takes its new place in its band.
        connect(view.toolBar, &QToolBar::topLevelChanged, this, [this](bool floating) {
            if (!floating)
                capturePlacements();
        });
        // Only the user triggers the bar's own show/hide action; the program's hides do not.
        connect(view.toolBar->toggleViewAction(), &QAction::triggered, this, [this, band](bool on) {
            if (on)
                band->setVisible(true);
            else
                m_model->raiseBandClosed(band);
        });
        break;
    }
    // The view has to be in the map first, as rebuildBand and syncBand look it up there; they
    // change the stored view, not this local one. syncBand leaves the place of a bar that was
    // never placed alone, so the layout is run separately below.
    m_views.insert(band, view);
    rebuildBand(band);
    syncBand(band);
    if (view.toolBar)
        placeToolBars();
    if (view.menu) {
        // Tools made before this band that open it as their sub-menu.
        for (MenuTool *tool : m_model->tools()) {
            if (tool->subBand().compare(band->name(), Qt::CaseInsensitive) == 0)
                syncTool(tool);
        }
    }
}

void MenuBarBinding::dropBand(MenuBand *band)
{
    // The view leaves the map first, so nothing called from here on can find the half-removed
    // band.
    const BandView view = m_views.take(band);
    if (view.menu) {
        view.menu->disconnect(this);
        // Shared actions let go of the menu before it is deleted, so none is left opening a menu
        // that is gone.
        for (QAction *each : std::as_const(m_actions)) {
            if (each->menu() == view.menu)
                each->setMenu(static_cast<QMenu *>(nullptr));
        }
    }
    if (QWidget *widget = container(view)) {
        // The shared actions are only taken off, because other bands may show them. actions()
        // returns a list of its own, so removing entries does not disturb the loop.
        for (QAction *each : widget->actions())
            widget->removeAction(each);
    }
    qDeleteAll(view.separators);
    qDeleteAll(view.ownCopies);
    delete view.menu;
    if (view.toolBar)
        m_window->removeToolBar(view.toolBar);
    delete view.toolBar;
}

void MenuBarBinding::syncBand(MenuBand *band)
{
    auto found = m_views.find(band);
    if (found == m_views.end())
        return;
    // The widget cannot change its kind, so the view is made anew. The iterator is no longer valid
    // after dropBand, hence the immediate return.
    if (found->kind != int(band->kind())) {
        dropBand(band);
        addBand(band);
        return;
    }
    BandView &view = *found;
    if (view.menu)
        view.menu->setTitle(band->caption());
    if (view.isMenuBar)
        m_window->menuBar()->setHidden(!band->visible());
    if (view.toolBar) {
        view.toolBar->setWindowTitle(band->caption());
        // Hidden equal to visible means that the two disagree. isHidden is asked rather than
        // isVisible because a bar in a window not yet shown is not visible although nobody hid it.
        if (view.toolBar->isHidden() == band->visible())
            view.toolBar->setVisible(band->visible());
        // capturePlacements and reportFloating set applied before they tell the model, so a place
        // that came from the window matches here and the bars are not laid out again.
        if (view.placed && view.applied != band->placement())
            placeToolBars();
    }
}

void MenuBarBinding::rebuildBand(MenuBand *band)
{
    auto found = m_views.find(band);
    if (found == m_views.end())
        return;
    BandView &view = *found;
    QWidget *widget = container(view);
    if (!widget)
        return;
    // The widget is emptied and filled again in the band's order. Shared actions survive this,
    // while separators belong to this band alone and are made afresh.
    for (QAction *each : widget->actions())
        widget->removeAction(each);
    qDeleteAll(view.separators);
    view.separators.clear();
    view.separatorOf.clear();
    // Set aside for reuse: the loop takes back each copy that is still wanted, and what remains
    // here at the end is surplus.
    QHash<MenuTool *, QAction *> previousCopies = std::exchange(view.ownCopies, {});

    for (MenuTool *tool : band->tools()) {
        const bool shows = band->showsTool(tool);
        if (tool->beginGroup()) {
            auto *separator = new QAction(this);
            separator->setSeparator(true);
            // The separator follows the tool that begins the group, so a hidden tool does not
            // leave a line behind.
            separator->setVisible(shows);
            widget->addAction(separator);
            view.separators.push_back(separator);
            view.separatorOf.insert(tool, separator);
        }
        // The tool's shared action exists even where a band shows its own copy: it carries
        // the shortcut and the tool's changes.
        QAction *shown = actionFor(tool);
        if (band->hasOwnVisibility(tool)) {
            shown = previousCopies.take(tool);
            if (!shown)
                shown = makeAction(tool);
            view.ownCopies.insert(tool, shown);
            applyTool(shown, tool, shows, true);
        }
        widget->addAction(shown);
    }
    // A copy no longer needed may be the one whose click is on its way (a pop-up that changes
    // its tools as it closes), so it goes once that is done.
    for (QAction *gone : std::as_const(previousCopies))
        gone->deleteLater();
    for (QAction *each : widget->actions())
        tagButton(view, each);
}

void MenuBarBinding::tagButton(const BandView &view, QAction *shown)
{
    QWidget *button = view.toolBar && !shown->isSeparator() ? view.toolBar->widgetForAction(shown)
                                                            : nullptr;
    if (!button)
        return;
    // The action's object name is the tool's name, set in makeAction; eventFilter reads it from
    // the button to find the tool. Tagging a button again is harmless, as Qt keeps a filter object
    // once per widget.
    button->setProperty(kToolProperty, shown->objectName());
    button->installEventFilter(this);
}

// Switches a band's entry between the shared action and a copy of its own, whichever it does not
// have now. Returns the new copy, still without text or state, which the caller must fill with
// applyTool; null means the shared action is back.
QAction *MenuBarBinding::swapCopy(BandView &view, MenuTool *tool)
{
    QAction *shared = actionFor(tool);
    QAction *was = view.ownCopies.take(tool);
    QAction *now = was ? nullptr : makeAction(tool);
    if (now)
        view.ownCopies.insert(tool, now);
    // Only the one entry changes its action; the band's other buttons stay as they are.
    if (QWidget *widget = container(view)) {
        QAction *out = was ? was : shared;
        QAction *in = was ? shared : now;
        // The new action goes in before the old one comes out, because the old one marks the
        // position in the band.
        widget->insertAction(out, in);
        widget->removeAction(out);
        tagButton(view, in);
    }
    if (was)
        was->deleteLater(); // its click may still be on its way
    return now;
}

// Makes the shared action on first need, so a tool that joins the model later gets its action when
// a band lists it.
QAction *MenuBarBinding::actionFor(MenuTool *tool)
{
    if (QAction *made = m_actions.value(tool))
        return made;
    QAction *made = makeAction(tool);
    m_actions.insert(tool, made);
    applyTool(made, tool, tool->visible(), false);
    return made;
}

QAction *MenuBarBinding::makeAction(MenuTool *tool)
{
    QAction *made = nullptr;
    if (tool->style() == ToolStyle::Combo)
        made = new ComboToolAction(this, m_model, tool,
                                   [this, tool](QComboBox *combo) { syncCombo(tool, combo); });
    else
        made = new QAction(this);
    made->setObjectName(tool->name());
    // A checkable action has already flipped its mark when triggered arrives, so the mark is put
    // back before the model hears of the click. Shared actions and copies are connected alike.
    connect(made, &QAction::triggered, this, [this, tool, made] {
        // The program, not the click, decides the check mark.
        made->setChecked(tool->checked());
        m_model->raiseToolClick(tool);
    });
    return made;
}

// Prefers the band's copy, the same choice that rebuildBand makes when it fills the widget.
QAction *MenuBarBinding::actionIn(const BandView &view, MenuTool *tool) const
{
    if (QAction *copy = view.ownCopies.value(tool))
        return copy;
    return m_actions.value(tool);
}

void MenuBarBinding::applyTool(QAction *shown, MenuTool *tool, bool visible, bool ownCopy)
{
    shown->setText(tool->caption());
    shown->setIcon(tool->icon());
    shown->setToolTip(tool->toolTipText());
    // The shared action answers the shortcut; a band's copy only shows it, so the key never
    // finds two actions to choose from.
    shown->setShortcutContext(ownCopy ? Qt::WidgetShortcut : Qt::WindowShortcut);
    shown->setShortcut(tool->shortcut());
    shown->setEnabled(tool->enabled());
    shown->setVisible(visible);
    // An action is checkable just while its tool is checked, so an unchecked tool looks like a
    // plain entry.
    shown->setCheckable(tool->checked());
    shown->setChecked(tool->checked());
    // Null when the tool names no band with a pop-up menu, which also takes off a sub-menu the
    // action had before.
    QMenu *subMenu = m_views.value(m_model->band(tool->subBand())).menu;
    if (shown->menu() != subMenu)
        shown->setMenu(subMenu);
    if (auto *comboAction = dynamic_cast<ComboToolAction *>(shown))
        comboAction->syncWidgets();
}

void MenuBarBinding::syncTool(MenuTool *tool)
{
    QAction *shown = m_actions.value(tool);
    if (!shown)
        return;
    const bool isCombo = dynamic_cast<ComboToolAction *>(shown) != nullptr;
    if ((tool->style() == ToolStyle::Combo) != isCombo) {
        // A tool that changed between button and combo needs another kind of action.
        delete m_actions.take(tool);
        actionFor(tool);
        for (auto view = m_views.begin(); view != m_views.end(); ++view) {
            // Copies are of the old kind as well. With them gone, rebuildBand finds none to reuse
            // and makes new ones. It only looks views up, so the map can be walked meanwhile.
            delete view->ownCopies.take(tool);
            if (view.key()->contains(tool))
                rebuildBand(view.key());
        }
        return;
    }
    applyTool(shown, tool, tool->visible(), false);

    for (auto view = m_views.begin(); view != m_views.end(); ++view) {
        MenuBand *band = view.key();
        if (!band->contains(tool))
            continue;
        QAction *separator = view->separatorOf.value(tool);
        // A tool that starts or stops beginning a group needs a separator added or removed. The
        // rebuild brings the whole band up to date, so nothing more is done for it here.
        if (tool->beginGroup() != (separator != nullptr)) {
            rebuildBand(band);
            continue;
        }
        QAction *copy = view->ownCopies.value(tool);
        // When a band has just given the tool its own visibility there is no copy yet: swapCopy
        // makes one and applyTool fills it below. The other way round copy becomes null, and the
        // shared action, refreshed above, serves again.
        if (band->hasOwnVisibility(tool) != (copy != nullptr))
            copy = swapCopy(*view, tool);
        if (separator)
            separator->setVisible(band->showsTool(tool));
        if (copy)
            applyTool(copy, tool, band->showsTool(tool), true);
    }
}

void MenuBarBinding::syncCombo(MenuTool *tool, QComboBox *combo) const
{
    // Refilling the list and setting the index would otherwise send the box's change signals as if
    // something had been chosen.
    const QSignalBlocker quiet(combo);
    // The list is rewritten only when it differs, so a change of, say, the tool tip leaves the
    // entries alone. Counts are compared first, which keeps at(i) within the tool's list.
    if (combo->count() != tool->comboItems().size() || [&] {
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemText(i) != tool->comboItems().at(i))
                    return true;
            }
            return false;
        }()) {
        combo->clear();
        combo->addItems(tool->comboItems());
    }
    combo->setCurrentIndex(tool->listIndex());
    combo->setEnabled(tool->enabled());
    combo->setToolTip(tool->toolTipText());
}

void MenuBarBinding::dropTool(MenuTool *tool)
{
    delete m_actions.take(tool);
    // take gives null for a band without a copy, and deleting null does nothing.
    for (BandView &view : m_views)
        delete view.ownCopies.take(tool);
}

void MenuBarBinding::placeToolBars()
{
    // These point into m_views, so no view may be added or removed until the layout is done.
    std::vector<BandView *> bars;
    for (BandView &view : m_views) {
        if (view.toolBar)
            bars.push_back(&view);
    }
    // A floating band stays in the layout of the top edge (in a line after the others), so the
    // user can dock it again; as a window of its own it takes no room there.
    const QScopedValueRollback placing(m_placing, true);
    // What makes two bars share a line: the same edge, both docked or both floating, and the same
    // row. m_placing, set above, keeps eventFilter from reporting the moves made here as the
    // user's.
    const auto line = [](const BandView *view) {
        const BandPlacement &place = view->band->placement();
        return std::tuple(int(toolBarArea(place.area)), place.area == DockArea::Floating ? 1 : 0,
                          place.row);
    };
    std::stable_sort(bars.begin(), bars.end(), [&](const BandView *a, const BandView *b) {
        return std::tuple_cat(line(a), std::tuple(a->band->placement().index))
               < std::tuple_cat(line(b), std::tuple(b->band->placement().index));
    });

    // Old breaks all go first, so that just the ones set below divide the lines.
    for (const BandView *view : bars) {
        if (m_window->toolBarBreak(view->toolBar))
            m_window->removeToolBarBreak(view->toolBar);
    }
    const BandView *previous = nullptr;
    for (BandView *view : bars) {
        const int area = std::get<0>(line(view));
        // Top bars with row and index (0,0), (0,1) and (1,0) are added in that order, with a break
        // before the third only. A change of edge needs no break.
        if (previous && std::get<0>(line(previous)) == area && line(previous) != line(view))
            m_window->addToolBarBreak(Qt::ToolBarArea(area));
        // Moving a bar may hide it; it keeps the visibility its band has.
        QToolBar *bar = view->toolBar;
        const bool hidden = bar->isHidden();
        const BandPlacement &place = view->band->placement();
        const bool floats = place.area == DockArea::Floating && place.floating.isValid();
        // A bar that was a window of its own has to become a plain child again before it is
        // docked.
        if (!floats && bar->isWindow())
            bar->setWindowFlags(Qt::Widget);
        m_window->addToolBar(Qt::ToolBarArea(area), bar);
        if (floats) {
            // The flags a bar dragged out by the user gets: a frameless tool window.
            if (!bar->isWindow())
                bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            bar->setGeometry(place.floating);
        }
        bar->setHidden(hidden);
        view->applied = view->band->placement();
        view->placed = true;
        previous = view;
    }
}

void MenuBarBinding::capturePlacements()
{
    // Lines are told apart by their distance from the window's edge, places in a line by the
    // distance along it.
    std::map<std::pair<int, int>, std::vector<std::pair<int, BandView *>>> lines;
    for (BandView &view : m_views) {
        // A hidden bar has no position worth reading, so its band keeps the place it had.
        QToolBar *bar = view.toolBar;
        if (!bar || bar->isHidden() || !view.band->visible())
            continue;
        if (bar->isFloating()) {
            view.applied = {DockArea::Floating, 0, 0, bar->geometry()};
            view.band->setPlacement(view.applied);
            continue;
        }
        const DockArea area = dockArea(m_window->toolBarArea(bar));
        // Line 0 is the one at the window's edge, whichever edge that is.
        const bool fromFarEdge = area == DockArea::Bottom || area == DockArea::Right;
        // The sign is turned for the bottom and right edges so that the map's rising order starts
        // at the edge. Bottom lines at y 560 and 590 become -560 and -590; -590 sorts first and is
        // row 0.
        const int across = (isVertical(area) ? bar->x() : bar->y()) * (fromFarEdge ? -1 : 1);
        const int along = isVertical(area) ? bar->y() : bar->x();
        lines[{int(area), across}].push_back({along, &view});
    }
    std::map<int, int> rowsOfArea;
    for (auto &[key, views] : lines) {
        const int row = rowsOfArea[key.first]++;
        std::sort(views.begin(), views.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t i = 0; i < views.size(); ++i) {
            BandView *view = views[i].second;
            // The floating rectangle is carried along while the bar is docked, so it is still
            // known if the band floats again.
            view->applied = {DockArea(key.first), row, int(i), view->band->placement().floating};
            view->band->setPlacement(view->applied);
        }
    }
}

void MenuBarBinding::reportFloating(QToolBar *bar, bool resized)
{
    for (BandView &view : m_views) {
        if (view.toolBar != bar)
            continue;
        const QRect rect = bar->geometry();
        // Noted before the model is told, so that a band updated in answer does not make syncBand
        // lay the bars out again. The loop ends right after the report, so a handler may change
        // m_views.
        view.applied = {DockArea::Floating, 0, 0, rect};
        view.placed = true;
        if (resized)
            m_model->raiseBandResize(view.band, rect);
        else
            m_model->raiseBandMove(view.band, rect);
        return;
    }
}

void MenuBarBinding::popup(MenuBand *band, QPoint position)
{
    QMenu *shown = m_views.value(band).menu;
    if (!shown)
        return;
    // The point (-1, -1) asks for the mouse position; other points are taken as screen
    // coordinates.
    const bool atMouse = position == QPoint(-1, -1);
    shown->popup(atMouse ? QCursor::pos() : position);
}

// Watches the tool bars and their buttons. Moves and resizes are only looked at and go on to the
// widget; a tool tip event is swallowed when no tip may show.
bool MenuBarBinding::eventFilter(QObject *watched, QEvent *event)
{
    const bool moved = event->type() == QEvent::Move;
    if (moved || event->type() == QEvent::Resize) {
        auto *bar = qobject_cast<QToolBar *>(watched);
        // Only a floating bar the user drags or sizes is reported; docked bars also move whenever
        // the window lays itself out.
        if (bar && bar->isFloating() && !m_placing)
            reportFloating(bar, !moved);
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const QString name = watched->property(kToolProperty).toString();
    // The bar itself carries no tool name, so its events pass on unchanged.
    if (name.isEmpty())
        return false;
    const MenuTool *tool = m_model->tool(name);
    // An empty tip would otherwise show the caption; the switch hides every tip.
    if (!tool || !m_model->displayToolTips() || tool->toolTipText().isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    return false;
}

} // namespace velumo
