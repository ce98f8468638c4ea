/*
 * Runs the common life of a parameter editor window, from loading through focus, keys and mouse to
 * closing. The set in pdData must be assigned before Load, which lays the window out and then puts
 * an event filter on its controls. That filter passes keys to keyPreview, focus changes to the
 * coordinator and mouse moves to the status line. Committed values go out through refreshSet, so
 * the set's other windows follow. Closing runs Form_QueryUnload first and, unless that objects,
 * Form_Unload, which updates the set and the coordinator. The coordinator is looked up at each use
 * and may be null.
 */
#include "paramwindows/ParamEditorWindow.h"

#include "core/GeneralCode.h"
#include "core/ProjectFlags.h"
#include "core/clsKeyboard.h"
#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/ParamWindowHost.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/KeyboardState.h"
#include "platform/NumberRules.h"
#include "platform/StringTable.h"
#include "platform/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int kStringLowerLimit = 335;
constexpr int kStringUpperLimit = 336;
constexpr int kStringCalcMax = 348;

// Handles are never reused while the program runs, so a closed window's handle can never name
// a newer window.
int nextHandle()
{
    // Counting starts before the first increment, so the first window gets 1 and 0 is never a
    // handle.
    static int last = 0;
    return ++last;
}

clsParamsMaster *master()
{
    return clsParamsMaster::instance();
}

} // namespace

ParamEditorWindow::ParamEditorWindow(int windowId, const QString &className)
    : m_windowId(windowId)
    , m_handle(nextHandle())
{
    // The class name doubles as the name that FormEntry reports through name().
    setObjectName(className);
    // Each of the six windows has a topic of its own, found by its window id.
    constexpr int topics[]
            = {velumo::HelpTopics::UnitParameters,    velumo::HelpTopics::FeedRateParameters,
               velumo::HelpTopics::MachineParameters, velumo::HelpTopics::CoordinateParameters,
               velumo::HelpTopics::ZoneParameters,    velumo::HelpTopics::ServoParameters};
    // The array is indexed by window id, so its order must match the ids 0 to 5. Another id leaves
    // the window without a help topic.
    if (windowId >= 0 && windowId < int(std::size(topics)))
        setProperty(velumo::HelpContextIdProperty, topics[windowId]);
    // Qt deletes the object once a close is accepted, so a pointer to this window must not be kept
    // past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

ParamEditorWindow::~ParamEditorWindow() = default;

ParamEditorWindow *ParamEditorWindow::containing(QWidget *widget)
{
    // The search starts at the widget itself, so a window passed in finds itself, and null simply
    // ends the loop.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<ParamEditorWindow *>(w))
            return window;
    }
    return nullptr;
}

bool ParamEditorWindow::isLQ() const
{
    return pdData && pdData->MCType().startsWith(QLatin1String("LQ"));
}

// Runs once the set is assigned. The axis count is fixed before the layout steps that may need it:
// a model ending in MV481 gives 4, another model or no set gives 2. watchControls comes after the
// layout because it reaches only controls that already exist. Windows 0 and 4 redisplay the whole
// set, the others just themselves.
void ParamEditorWindow::Load()
{
    Trnx::projectFlags().g_bChildJustLoaded = true;
    nAxisCount = pdData && pdData->MCType().endsWith(QLatin1String("MV481")) ? 4 : 2;
    m_tag = pdData ? QString::number(pdData->GetMyTag(m_windowId)) : QString();
    LoadRes();
    InitParamKeys();
    SetModelLayout();
    fitToCaptions();
    watchControls();
    if (m_windowId == 0 || m_windowId == 4)
        refreshSet();
    else
        refreshDisplay();
}

void ParamEditorWindow::fitToCaptions()
{
    // The old width is kept to measure the growth: if fitting takes the window from 400 to 460
    // pixels, the status line gains the same 60.
    const int before = width();
    // The parts the unit model does not use stay hidden for good.
    CaptionFit::fitCaptions(this, CaptionFit::Hidden::LeftOut);
    // The status line runs along the window's foot: it widens with the window.
    if (m_lblStatus && width() > before)
        m_lblStatus->resize(m_lblStatus->width() + width() - before, m_lblStatus->height());
    // Shown in the main window's area, its frame there grows with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->adjustSize();
}

void ParamEditorWindow::languageChanged()
{
    // Texts come first, since the fitting measures them, and the values are redisplayed last.
    LoadRes();
    // The new captions get the room they need where they stand.
    fitToCaptions();
    refreshDisplay();
    clsParamsMaster *m = master();
    if (ParamSetWindows *windows = m && pdData ? m->findWindows(pdData) : nullptr)
        setWindowTitle(windows->captionOf(m_windowId));
}

QString ParamEditorWindow::plainText(double v)
{
    return velumo::NumberRules::CStr(v);
}

QString ParamEditorWindow::formatted(double v, const QString &format)
{
    return format.isEmpty() ? plainText(v) : velumo::NumberRules::Format(v, format);
}

QGroupBox *ParamEditorWindow::addFrame(QWidget *parent, const QString &name, int left, int top,
                                       int width, int height)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(name);
    velumo::TwipsLayout::place(frame, left, top, width, height);
    return frame;
}

QLabel *ParamEditorWindow::addLabel(QWidget *parent, const QString &name, int left, int top,
                                    int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    velumo::TwipsLayout::place(label, left, top, width, height);
    return label;
}

void ParamEditorWindow::makeStatusLine(int left, int top, int width, int height)
{
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    velumo::TwipsLayout::place(m_lblStatus, left, top, width, height);
}

void ParamEditorWindow::makeAxisPicture(int left, int top)
{
    m_picAxis = new QLabel(this);
    m_picAxis->setObjectName(QStringLiteral("picAxis"));
    velumo::TwipsLayout::place(m_picAxis, left, top, 300, 300);
}

void ParamEditorWindow::showAxisPicture()
{
    // The axis comes from the set, which keeps one per window id, so the picture follows whatever
    // selected the axis there.
    if (m_picAxis && pdData)
        m_picAxis->setPixmap(velumo::paramWindowHost().axisPicture(pdData->WindowAxis(m_windowId)));
}

void ParamEditorWindow::ShowLimits(double vMin, double vMax, double vCalcMax)
{
    if (!m_lblStatus)
        return;
    using velumo::NumberRules::CStr;
    // Caption and number are joined without a separator, so any spacing between them has to be in
    // the string table texts. The one blank added here stands before the third caption.
    m_lblStatus->setText(velumo::LoadResString(kStringLowerLimit) + CStr(vMin)
                         + velumo::LoadResString(kStringUpperLimit) + CStr(vMax) + u' '
                         + velumo::LoadResString(kStringCalcMax) + CStr(vCalcMax));
}

void ParamEditorWindow::ShowLimits(double vMin, double vMax)
{
    if (!m_lblStatus)
        return;
    using velumo::NumberRules::CStr;
    m_lblStatus->setText(velumo::LoadResString(kStringLowerLimit) + CStr(vMin)
                         + velumo::LoadResString(kStringUpperLimit) + CStr(vMax));
}

void ParamEditorWindow::ClearStatus()
{
    if (m_lblStatus && !m_lblStatus->text().isEmpty())
        m_lblStatus->clear();
    // Override cursors form a stack. Only a split cursor on top is taken off, so a wait cursor set
    // by other code stays in place.
    if (QApplication::overrideCursor()
        && QApplication::overrideCursor()->shape() == Qt::SplitHCursor)
        QApplication::restoreOverrideCursor();
}

void ParamEditorWindow::refreshSet()
{
    clsParamsMaster *m = master();
    if (!pdData || !m)
        return;
    if (ParamSetWindows *windows = m->findWindows(pdData))
        windows->RefreshAllWindows();
}

void ParamEditorWindow::reportFocus()
{
    if (clsParamsMaster *m = master())
        m->SetWindow(m_handle);
}

QWidget *ParamEditorWindow::frame() const
{
    // Minimising, raising and closing have to act on the sub-window when there is one, because
    // this widget is then only its content.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub ? static_cast<QWidget *>(sub) : const_cast<ParamEditorWindow *>(this);
}

void ParamEditorWindow::focusWindow()
{
    QWidget *f = frame();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(f); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    f->raise();
    f->activateWindow();
    // The control that last had the focus here is preferred. The focus chain can lead out of the
    // window, so a target that is not inside it is replaced by the window itself.
    QWidget *target = focusWidget() ? focusWidget() : nextInFocusChain();
    if (!target || !isAncestorOf(target))
        target = this;
    target->setFocus(Qt::OtherFocusReason);
    // A control that gains the focus reports it through its own event. The window may already hold
    // the focus, in which case setFocus sends no event, so it is reported directly.
    if (target == this || !QApplication::focusWidget())
        reportFocus();
}

bool ParamEditorWindow::isMinimisedState() const
{
    return frame()->isMinimized();
}

void ParamEditorWindow::setWindowStateNormal(bool normal)
{
    if (normal)
        frame()->showNormal();
    else
        frame()->showMinimized();
}

void ParamEditorWindow::watchControls()
{
    // Controls created after this call are not watched. Labels, frames and buttons need mouse
    // tracking switched on, or they would get moves only while a button is held down.
    for (QWidget *child : findChildren<QWidget *>()) {
        child->installEventFilter(this);
        if (qobject_cast<QLabel *>(child) || qobject_cast<QGroupBox *>(child)
            || qobject_cast<QAbstractButton *>(child))
            child->setMouseTracking(true);
    }
}

// Sees the events of the watched controls before they do; returning true keeps the event from the
// control.
bool ParamEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (fieldKeepsKey(widget, *key))
            return false;
        return keyPreview(key->key(), key->modifiers());
    }
    // An editable ParamField is left out because its own focusInEvent reports the focus.
    case QEvent::FocusIn:
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QTabBar *>(widget) || isReadOnlyField(widget))
            reportFocus();
        break;
    case QEvent::FocusOut:
        // A check box or option button left: the set's windows show its stored state.
        if (qobject_cast<QAbstractButton *>(widget) && m_windowId == 0)
            refreshSet();
        break;
    case QEvent::MouseMove:
        // Over the status line the limits stay readable unless the window type wants them cleared,
        // so only the split cursor is dropped. Check boxes clear the line except in window 4. A
        // ParamField still receives its move, as its handler is what shows the limits.
        if ((widget == m_lblStatus && !statusLineClears()) || widget == m_picAxis) {
            if (QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::SplitHCursor)
                QApplication::restoreOverrideCursor();
        } else if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget)
                   || qobject_cast<QRadioButton *>(widget)
                   || (qobject_cast<QCheckBox *>(widget) && m_windowId != 4)
                   || qobject_cast<QTabBar *>(widget) || isReadOnlyField(widget)
                   || qobject_cast<QStackedWidget *>(widget->parentWidget())) {
            ClearStatus();
        }
        // Handled here: a move a control ignores must not reach its frame or the window, whose
        // own handling would clear the status line the control keeps.
        return !qobject_cast<ParamField *>(widget);
    // Labels and frames pass the press on, so a click on them raises the window and a right click
    // opens the Edit menu as on the bare background.
    case QEvent::MouseButtonPress:
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget))
            mousePressEvent(static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool ParamEditorWindow::isReadOnlyField(const QWidget *widget)
{
    const auto *field = qobject_cast<const QLineEdit *>(widget);
    return field && field->isReadOnly();
}

bool ParamEditorWindow::fieldKeepsKey(QObject *receiver, const QKeyEvent &key)
{
    // Three things must hold: the key is a paste, the receiver is an editable line edit, and it
    // sits in a parameter window. A read-only field therefore gives the key up to the shortcuts.
    auto *widget = qobject_cast<QWidget *>(receiver);
    const auto *field = qobject_cast<const QLineEdit *>(widget);
    return key.matches(QKeySequence::Paste) && field && !field->isReadOnly() && containing(widget);
}

// Tests run from the most specific key to the general one, and the first that uses the key ends
// the search. What is left goes to the menu bar.
bool ParamEditorWindow::keyPreview(int key, Qt::KeyboardModifiers modifiers)
{
    velumo::ParamWindowHost &host = velumo::paramWindowHost();
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F4 does not close the window.
    if (key == Qt::Key_F4 && modifiers == Qt::ControlModifier && closesOnCtrlF4()) {
        close();
        return true;
    }
    // Only a result of 1 means the key was used; otherwise the same letter goes on to the menu bar
    // below.
    if (ctrl && key != Qt::Key_Control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (host.processControlKey(key) == 1)
            return true;
    }
    // Plain Delete goes straight to the control and is not offered to the menu bar, where a
    // shortcut could take it from the text being edited.
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier)
        return false;
    // Shift+Insert and Ctrl+Insert are the field's paste and copy, not the insert mode.
    if (key == Qt::Key_Insert && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // The keyboard state recorder sees the press first, so the toggle is already flipped.
        clsKeyboard keyboard;
        const bool insState = keyboard.InsState();
        // The mode is shared by all parameter windows: ParamField reads it on focus and selects
        // its text only when it is off.
        if (clsParamsMaster *m = master())
            m->fInsert = insState;
        host.lblOVRtext(insState);
        return true;
    }
    // The modifiers become a bit mask of Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (ctrl)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return host.menuBarKeyDown(velumo::virtualKeyOf(key), shift);
}

void ParamEditorWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    ClearStatus();
}

void ParamEditorWindow::mousePressEvent(QMouseEvent *event)
{
    frame()->raise();
    if (event->button() == Qt::RightButton)
        GeneralCode::ShowEditPopup();
}

void ParamEditorWindow::focusInEvent(QFocusEvent *event)
{
    // The event filter sits on the child controls only, so focus on the window itself has to be
    // reported here.
    QWidget::focusInEvent(event);
    reportFocus();
}

void ParamEditorWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A minimised window is made current by its activation, without waiting for a control to take
    // the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimisedState())
        reportFocus();
}

// True means the window must stay open, and closeEvent then ignores the close. During shutdown, or
// without a set or coordinator, nothing is asked and the close goes ahead.
bool ParamEditorWindow::Form_QueryUnload()
{
    velumo::ParamWindowHost &host = velumo::paramWindowHost();
    if (host.fShuttingDown)
        return false;
    const bool active = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget());
    // The pending edit has to be stored before QuerySave looks at the set, and before Form_Unload,
    // since ParamField::commit does nothing once the window is marked unloaded.
    if (active) {
        velumo::shell().forceupdates();
        // The pending field edit commits as the focus leaves it.
        if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            field->clearFocus();
        setFocus();
        if (m_windowId != 2)
            reportFocus();
    }
    clsParamsMaster *m = master();
    ParamSetWindows *windows = m && pdData ? m->findWindows(pdData) : nullptr;
    return windows ? windows->QuerySave(m_windowId) : false;
}

void ParamEditorWindow::closeEvent(QCloseEvent *event)
{
    // A further close event after the teardown is accepted at once, so the set and the coordinator
    // are not told twice.
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void ParamEditorWindow::close()
{
    frame()->close();
}

void ParamEditorWindow::Form_Unload()
{
    // Set before anything else, so that focus changes during the teardown, including those from
    // processEvents below, commit no field.
    m_unloaded = true;
    velumo::ParamWindowHost &host = velumo::paramWindowHost();
    clsParamsMaster *m = master();
    if (pdData) {
        pdData->setWinState(m_windowId, 0);
        pdData->setDeleteWindow(m_windowId, false);
    }
    // The flag stays up while the menus change and queued events run, and is lowered before the
    // coordinator forgets the window.
    if (m)
        m->fBalls = true;
    if (host.loadedWindowCount() == 2)
        host.setMenus(host.fProjectOpen ? 0 : 6);
    if (host.fExitStarted)
        QCoreApplication::processEvents();
    if (m) {
        m->fBalls = false;
        m->forgetWindow(m_handle);
    }
    if (!pdData || !m)
        return;
    // A set marked this way is taken out of the coordinator and its flags are reset. It is written
    // to after Deregister, so that call must leave it alive.
    if (pdData->fkillkill) {
        clsParameters *set = pdData;
        m->Deregister(set);
        set->iParamClassKey = 0;
        set->IsMyFormShown = false;
        set->fkillkill = false;
    } else if (!host.fShuttingDown) {
        // Skipped during shutdown.
        m->ResetCurrentWindow(pdData, m_windowId);
    }
}

QString ParamEditorWindow::documentFileName() const
{
    return pdData ? pdData->FileName() : QString();
}

QString ParamEditorWindow::parameterSetTitle() const
{
    return pdData ? pdData->Title() : QString();
}

int ParamEditorWindow::parameterSetFirstTag() const
{
    // The tag is that of window 0 whichever window is asked, so it identifies the set and not the
    // window; 0 stands for no set.
    return pdData ? pdData->GetMyTag(0) : 0;
}
