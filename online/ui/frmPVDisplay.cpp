/*
 * Shows the unit's present values in groups of four rows, one row per axis, with an error line,
 * refreshed by a timer once Start has been pressed. startClicked() opens the link, makes the first
 * reads and starts the timer; poll() then reads the error text and, if that worked, the values.
 * The group to read is kept outside the window in Trnx::values().currentUnitGroup, as 1 to Groups,
 * or 0 when no title is highlighted. Window events run between reads, so a click or a close can
 * arrive midway; bRunning and bGroupChanged carry that news to the reading code.
 */
#include "online/ui/frmPVDisplay.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/ui/ClickLabel.h"
#include "online/FalStatusReads.h"
#include "online/FalWords.h"
#include "online/PresentValueWords.h"
#include "online/UnitAreaReads.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace velumo::online {

namespace {

constexpr int TickMs = 1;
// Each tick reads the present values at most this many times before it lets the timer run.
constexpr int ReadsPerTick = 10;
constexpr quint32 ErrorRed = 0x0000FF;

QLabel *rowLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QPushButton *button(QWidget *parent, const QString &name)
{
    auto *pushButton = new QPushButton(parent);
    pushButton->setObjectName(name);
    // Without this, Enter would press whichever of these buttons has the focus.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

frmPVDisplay::frmPVDisplay(QWidget *parent)
    : MonitorWindow(QStringLiteral("frmPVDisplay"), 410, HelpTopics::PresentValueMonitor, parent)
{
    linkOnRequest();
    // Sizable, without a minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    for (int i = 0; i < Groups; ++i) {
        AxisGroup[i] = new QFrame(this);
        AxisGroup[i]->setObjectName(QStringLiteral("AxisGroup%1").arg(i));
        AxisGroup[i]->setFrameShape(QFrame::Box);
        AxisGroup[i]->setAutoFillBackground(true);
        AxisGroup[i]->setBackgroundRole(QPalette::Base);
        GroupTitle[i] = new QLineEdit(AxisGroup[i]);
        GroupTitle[i]->setObjectName(QStringLiteral("GroupTitle%1").arg(i));
        GroupTitle[i]->setReadOnly(true);
        GroupTitle[i]->setFocusPolicy(Qt::NoFocus);
        cmdResize[i] = button(AxisGroup[i], QStringLiteral("cmdResize%1").arg(i));
        connect(cmdResize[i], &QPushButton::clicked, this, [this, i] {
            // Set before ToggleGroup(), which starts the timer even if Start has not been pressed;
            // stoppedTickKeepsOpen() must be able to tell that a button caused the tick.
            bGroupClicked = true;
            ToggleGroup(i);
        });
        for (int j = 0; j < 4; ++j) {
            // Rows are numbered through the groups: axis 2 of frame 1 is row 4 × 1 + 2 = 6.
            const int k = 4 * i + j;
            AxisLabel[k] = rowLabel(AxisGroup[i], QStringLiteral("AxisLabel%1").arg(k));
            AxisValue[k] = rowLabel(AxisGroup[i], QStringLiteral("AxisValue%1").arg(k));
            AxisValue[k]->setText(QStringLiteral("0"));
            Units[k] = rowLabel(AxisGroup[i], QStringLiteral("Units%1").arg(k));
        }
    }
    FrameErrors = new QGroupBox(this);
    FrameErrors->setObjectName(QStringLiteral("FrameErrors"));
    lblError = new ui::ClickLabel(FrameErrors);
    lblError->setObjectName(QStringLiteral("lblError"));
    QPalette red = lblError->palette();
    red.setColor(QPalette::WindowText, Twips::colourFromBgr(ErrorRed));
    lblError->setPalette(red);
    lblError->setCursor(Qt::PointingHandCursor);
    BtnStart = button(this, QStringLiteral("BtnStart"));
    ButtonNext = button(this, QStringLiteral("ButtonNext"));
    connect(BtnStart, &QPushButton::clicked, this, &frmPVDisplay::startClicked);
    connect(ButtonNext, &QPushButton::clicked, this,
            [this] { ChangeMonitoringGroup(currentGroup()); });
    connect(lblError, &ui::ClickLabel::clicked, this, &frmPVDisplay::errorClicked);

    // Load: nothing is sent before Start.
    LoadRes();
    ButtonNext->setEnabled(false);
    // The number lives outside this window, so a group left from earlier use must not carry over.
    Trnx::values().currentUnitGroup = 0;
    lblError->clear();
    bIsLQ5 = ::online::currentUnitIsLQ5();
    nAxes = ::online::currentUnitAxes();
    for (int n = 1; n <= Groups; ++n) {
        setTitleColours(n, false);
        GroupTitle[n - 1]->setEnabled(false);
        // With two axes this hides rows 2 and 3 of the first group, 6 and 7 of the second, and so
        // on.
        for (int j = nAxes; j < 4; ++j) {
            const int k = 4 * (n - 1) + j;
            AxisLabel[k]->hide();
            AxisValue[k]->hide();
            Units[k]->hide();
        }
    }
    CorvaneInterface::InitDisplayUnits();
    resize(Twips::toPixels(QSize(7065, 5400)));
}

void frmPVDisplay::LoadRes()
{
    setWindowTitle(LoadResString(410));
    CorvaneInterface::InitDisplayUnits();
    // Row k takes string 1702 + k % 4, so row 5 has string 1703. Until a unit code has been read,
    // rows 8 to 15 show string 331 and the others 328.
    for (int k = 0; k < Rows; ++k) {
        AxisLabel[k]->setText(LoadResString(1702 + k % 4));
        // A row read from the unit keeps its unit, named in the current language.
        Units[k]->setText(m_unitCode[size_t(k)]
                                  ? CorvaneInterface::DisplayUnitName(*m_unitCode[size_t(k)])
                                  : LoadResString(k >= 8 && k < 16 ? 331 : 328));
    }
    for (int n = 1; n <= Groups; ++n) {
        GroupTitle[n - 1]->setText(LoadResString(::online::groupTitleId(n)));
        fitTitle(n - 1);
    }
    for (int k = 0; k < Rows; ++k)
        fitUnit(k);
    FrameErrors->setTitle(LoadResString(417));
    BtnStart->setText(LoadResString(411));
    ButtonNext->setText(LoadResString(412));
    ButtonOk->setText(LoadResString(4));
    ButtonHelp->setText(LoadResString(3));
    // The texts of another language may need another font size to fit their boxes.
    if (isVisible()) {
        // ArrangeColumns() must come first, because ArrangeRows() works with the font size it
        // returns. While the window is hidden, as in the constructor, both are skipped.
        int fontSize = ArrangeColumns();
        ArrangeRows(fontSize);
    }
}

int frmPVDisplay::currentGroup()
{
    return Trnx::values().currentUnitGroup;
}

// ---- Start

void frmPVDisplay::startClicked()
{
    // Events are processed between the steps of a start. The buttons are therefore off until it
    // ends, so that it cannot be entered twice, and bRunning is tested again before a further
    // command, as a close may have been asked for meanwhile.
    prompts().setBusy(true);
    bRunning = true;
    bPolling = true;
    BtnStart->setEnabled(false);
    ButtonNext->setEnabled(false);
    ButtonOk->setEnabled(false);
    // The order matters: the access right is checked only once the link is open and no close came
    // in while it opened.
    if (!openLink() || !bRunning || !CommsNew::CheckAccessRight(objectName()))
        return startFailed({});
    shell().SetlblColor(1);
    if (!bIsLQ5) {
        if (!bRunning)
            return startFailed({});
        // The outcome is judged before events are processed, so nothing that runs there can alter
        // it.
        const bool controllerRead = ::online::endedWell(CorvaneInterface::Crv0501());
        shell().processEvents();
        if (!controllerRead)
            return startFailed(QStringLiteral("Crv0501"));
        if (!bRunning)
            return startFailed({});
        if (!::online::learnStatusAddresses())
            return startFailed(QStringLiteral("Crv0220"));
        if (!bRunning)
            return startFailed({});
        const bool areaRead
                = ::online::endedWell(CorvaneInterface::Crv0201(QStringLiteral("C00000400005")));
        shell().processEvents();
        if (!areaRead)
            return startFailed(QStringLiteral("Crv0201"));
    }
    prompts().setBusy(false);
    for (QLineEdit *title : GroupTitle)
        title->setEnabled(true);
    ButtonNext->setEnabled(true);
    ButtonOk->setEnabled(true);
    // bPolling stays set until the first tick has ended.
    bFirstPassDone = true;
    MonitorTimer->start(TickMs);
}

void frmPVDisplay::startFailed(const QString &tag)
{
    // The link, once open, stays open (with the access right) until the window unloads.
    shell().SetlblColor(0);
    bPolling = false;
    prompts().setBusy(false);
    if (tag.isEmpty()) {
        // The link or the access right failed, or a close was asked for: Start may be tried again.
        BtnStart->setEnabled(true);
    } else {
        // With a tag, such as "Crv0501", the failed command is logged after the window's name and
        // Start stays disabled.
        Trnx::LogEvent(objectName() + u' ' + tag);
    }
    ButtonOk->setEnabled(true);
    CorvaneInterface::data().bShowCommsErrors = true;
}

// ---- the tick

void frmPVDisplay::poll()
{
    // A running tick has dealt with the press, so the mark must not survive to be taken for one
    // made while stopped.
    bGroupClicked = false;
    auto &reply = CorvaneInterface::data().ReplyBuffer;
    // The end is exclusive, so bytes 8 to 24 are zeroed and an earlier reply leaves nothing there
    // for this tick's decoding.
    std::fill(reply.begin() + 8, reply.begin() + 25, quint8(0));
    // A failed error read ends the tick, which spares up to ten value reads on a link that has
    // just failed to answer properly.
    if (bIsLQ5 ? CheckErrorsLQ5() : CheckErrors())
        GetPositions();
}

// Answers true once for a press: the flag is cleared as it is read, so a further stopped tick gets
// false.
bool frmPVDisplay::stoppedTickKeepsOpen()
{
    // The tick a select button caused before Start (or after a close was refused).
    if (!bGroupClicked)
        return false;
    bGroupClicked = false;
    return true;
}

bool frmPVDisplay::CheckErrors()
{
    const bool sent = ::online::readPlcArea(QStringLiteral("82"), CommsNew::MonitorAddress2(),
                                            QStringLiteral("000A"));
    return showErrors(sent, false, QStringLiteral("- CheckErrors Crv0101"));
}

bool frmPVDisplay::CheckErrorsLQ5()
{
    const bool sent = CorvaneInterface::Crv0201v(QStringLiteral("500100000012"));
    shell().processEvents();
    shell().processEvents();
    return showErrors(sent, true, QStringLiteral("- CheckErrorsLQ5 Crv0201"));
}

bool frmPVDisplay::showErrors(bool sent, bool lq5, const QString &tag)
{
    // Holds no value after a failed command or a reply the decoder rejects. A message that is
    // present but empty still counts as success and clears the error line.
    std::optional<QString> message;
    if (::online::endedWell(sent)) {
        const quint8 *reply = CorvaneInterface::data().ReplyBuffer.data();
        const int count = CorvaneInterface::data().CommandBuffer.count();
        message = lq5 ? ::online::decodeMonitorErrorsLQ5(reply, count)
                      : ::online::decodeMonitorErrors(reply, count);
    }
    if (!message) {
        // A failed or short read keeps the error text as it was.
        Trnx::LogEvent(objectName() + tag);
        return false;
    }
    lblError->setText(*message);
    lblError->adjustSize();
    return true;
}

// Repeats the read within one tick and shows the values after each good one. A stop, a failed
// command or an unusable reply ends the loop with false; a group change ends it with true.
bool frmPVDisplay::GetPositions()
{
    bool result = true;
    for (int read = 0; read < ReadsPerTick && result; ++read) {
        // Fetched anew for each read and kept for decoding: a click during processEvents() may
        // change the current group, but the reply still belongs to the group that was asked for.
        const int group = currentGroup();
        const QString text = ::online::presentValueRequest(group, bIsLQ5);
        const bool sent
                = bIsLQ5 ? CorvaneInterface::Crv0201v(text) : CorvaneInterface::Crv0125(text);
        shell().processEvents();
        result = bRunning;
        std::optional<std::vector<::online::ShownValue>> shown;
        if (::online::endedWell(sent))
            shown = ::online::decodePresentValues(CorvaneInterface::data().ReplyBuffer.data(),
                                                  CorvaneInterface::data().CommandBuffer.count(),
                                                  group, nAxes, bIsLQ5);
        if (!shown) {
            // Values keep what they showed: a short reply would show another command's bytes.
            result = false;
            Trnx::LogEvent(objectName() + QStringLiteral("- GetPositions ")
                           + (bIsLQ5 ? QStringLiteral("Crv0201") : QStringLiteral("Crv0125")));
        }
        if (!result)
            break;
        // The flag is also set by a change made between ticks. The first read after it is then
        // dropped too, and the values appear from the next tick on.
        if (bGroupChanged) {
            // The group changed while this read was under way: it is not shown.
            bGroupChanged = false;
            break;
        }
        for (const ::online::ShownValue &value : *shown) {
            // Kept so that LoadRes() can name the unit in another language without a new read.
            m_unitCode[size_t(value.row)] = value.unitCode;
            Units[value.row]->setText(CorvaneInterface::DisplayUnitName(value.unitCode));
            fitUnit(value.row);
            AxisValue[value.row]->setText(CorvaneInterface::FormatMonitorValue(
                    value.valueAt, value.unitCode, ::online::groupHasDecimals(value.group),
                    bIsLQ5));
            AxisValue[value.row]->adjustSize();
        }
    }
    return result;
}

// ---- groups

void frmPVDisplay::setTitleColours(int group, bool active)
{
    // Groups count from 1 and the array from 0, so 0 is not allowed here; SwitchMonitor() filters
    // it out.
    QLineEdit *title = GroupTitle[group - 1];
    QPalette colours = title->palette();
    // The colours come from the window's palette and not from the title's altered one, so turning
    // the highlight off restores the ordinary look.
    const QPalette standard = palette();
    // Disabled is included because the titles are disabled until Start has succeeded.
    for (const auto state : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(state, QPalette::Base,
                         standard.color(state, active ? QPalette::Highlight : QPalette::Window));
        colours.setColor(
                state, QPalette::Text,
                standard.color(state, active ? QPalette::HighlightedText : QPalette::WindowText));
    }
    title->setPalette(colours);
    title->setProperty("highlighted", active);
}

void frmPVDisplay::SwitchMonitor(int group, bool on)
{
    const bool titled = group >= 1 && group <= Groups;
    if (on) {
        if (titled)
            setTitleColours(group, true);
        MonitorTimer->start(TickMs);
    } else {
        MonitorTimer->stop();
        if (titled)
            setTitleColours(group, false);
    }
}

void frmPVDisplay::ChangeMonitoringGroup(int group)
{
    // The old group must be switched off before the number changes, or its title would keep the
    // highlight.
    SwitchMonitor(currentGroup(), false);
    // Selects the group after the one passed in, so callers pass one less than they want. From
    // Groups the remainder wraps to 0, which is how Next gets past the last group.
    Trnx::values().currentUnitGroup = (group + 1) % (Groups + 1);
    bGroupChanged = true;
    SwitchMonitor(currentGroup(), true);
}

void frmPVDisplay::ToggleGroup(int frame)
{
    // Frame f stands for group f + 1. Pressing frame 1 passes 1 and selects group 2; pressing it
    // again passes Groups, and (Groups + 1) % (Groups + 1) gives 0, so no single group stays
    // selected.
    ChangeMonitoringGroup(currentGroup() == frame + 1 ? Groups : frame);
}

// ---- error lookup and closing

void frmPVDisplay::errorClicked()
{
    if (lblError->text().isEmpty())
        return;
    // The plain arrow marks a lookup that has been asked for; lookupServed() brings the hand back.
    lblError->setCursor(Qt::ArrowCursor);
    // The whole code after the last blank: a five-digit decimal code stays whole.
    requestLookup(::online::lookupCodeOf(lblError->text()));
}

void frmPVDisplay::lookupServed()
{
    lblError->setCursor(Qt::PointingHandCursor);
}

void frmPVDisplay::closeEvent(QCloseEvent *event)
{
    // A close can arrive while a start is still under way, so the busy state is ended here, and
    // the buttons go off before the base class handles the close.
    prompts().setBusy(false);
    BtnStart->setEnabled(false);
    ButtonNext->setEnabled(false);
    MonitorWindow::closeEvent(event);
}

} // namespace velumo::online
