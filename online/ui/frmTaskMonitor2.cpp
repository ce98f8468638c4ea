/*
 * Builds a fixed-size window that follows the tasks of the current unit and shows their states,
 * the listing around one block, an error text and the present values of one axis group. The group
 * number lives in the program-wide values and starts at 0 here; each click on the Next button
 * advances it, and the timer runs only while it is above 0. showTaskStates enables the task
 * buttons that chooseTask then relies on, so the states have to be shown before a task is chosen.
 * Unit codes, alarm flags and the listing caption are kept beside the labels so that LoadRes can
 * write them again in another language.
 */
#include "online/ui/frmTaskMonitor2.h"

#include "online/ui/OnOffIndicator.h"

#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "core/ui/ClickLabel.h"
#include "online/FalStatusReads.h"
#include "online/FalWords.h"
#include "online/PresentValueWords.h"
#include "online/UnitAreaReads.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velumo::online {

namespace {

// Colours are written blue-green-red with red in the lowest byte, so 0x00FFFF is yellow and the
// 0x0000FF used for the error text is red.
constexpr quint32 Grey = 0x808080;
constexpr quint32 Yellow = 0x00FFFF;

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

QLabel *label(QWidget *parent, const QString &name, const QRect &place)
{
    auto *text = new QLabel(parent);
    text->setObjectName(name);
    text->setGeometry(place);
    return text;
}

// White and boxed with text from the top left by default; the constructor then changes alignment
// or frame for the panes that differ.
QLabel *listingPane(QWidget *parent, const QString &name, const QRect &place)
{
    QLabel *pane = label(parent, name, place);
    pane->setAutoFillBackground(true);
    pane->setFrameShape(QFrame::Box);
    pane->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pane->setPalette(palette);
    return pane;
}

// The role decides what is coloured: Window or Base fills the background, while WindowText, as
// used for LblStatus, colours the letters.
void setBackground(QWidget *widget, QPalette::ColorRole role, quint32 bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(role, Twips::colourFromBgr(bgr));
    widget->setPalette(palette);
}

} // namespace

frmTaskMonitor2::frmTaskMonitor2(QWidget *parent)
    : MonitorWindow(QStringLiteral("frmTaskMonitor2"), 489, HelpTopics::TaskMonitor, parent)
{
    setFixedSize(Twips::toPixels(QSize(9675, 7695)));
    Label1 = label(this, QStringLiteral("Label1"), twips(240, 30, 2000, 195));
    lblTaskProgram = label(this, QStringLiteral("lblTaskProgram"), twips(240, 240, 5970, 300));
    Label3 = listingPane(this, QStringLiteral("Label3"), twips(240, 630, 5970, 3015));
    // The text before the current block is aligned to the bottom, so its last lines stay next to
    // Label5 and any spare room is left at the top.
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Label3 ends at 630 + 3015 = 3645 but this strip starts at 3585. It lies over that edge
    // because siblings created later are stacked higher, so the order of creation matters.
    Label5 = listingPane(this, QStringLiteral("Label5"), twips(260, 3585, 5940, 300));
    QFont bold = Label5->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label5->setFont(bold);
    Label5->setFrameShape(QFrame::NoFrame);
    Label4 = listingPane(this, QStringLiteral("Label4"), twips(240, 3862, 5955, 3015));
    Frame3 = new QGroupBox(this);
    Frame3->setGeometry(twips(240, 6960, 5970, 600));
    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(twips(6600, 1200, 2775, 1500));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twips(6600, 2820, 2775, 1620));
    LblStatus = new ui::ClickLabel(Frame1);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setGeometry(twips(120, 300, 2535, 1200));
    LblStatus->setWordWrap(true);
    LblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackground(LblStatus, QPalette::WindowText, 0x0000FF);
    LblStatus->setCursor(Qt::PointingHandCursor);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(Frame3);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(twips(120 + 1440 * i, 240, 1300, 255));
        // Tasks are numbered from 1 so that 0 can mean no choice. The clicked signal comes from
        // the user's click and not from setChecked, so chooseTask can check a button without
        // running this.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { nChosenTask = i + 1; });
        const int y = 300 + 280 * i;
        TaskLabel[i] = label(Frame2, QStringLiteral("TaskLabel%1").arg(i), twips(120, y, 300, 198));
        Text1[i] = new QLineEdit(Frame2);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(true);
        Text1[i]->setFocusPolicy(Qt::NoFocus);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setFrame(false);
        QFont small = Text1[i]->font();
        small.setPointSizeF(5.25);
        small.setBold(true);
        Text1[i]->setFont(small);
        Text1[i]->setGeometry(twips(480, y, 372, 198));
        setBackground(Text1[i], QPalette::Base, Grey);
        StatusText[i]
                = label(Frame2, QStringLiteral("StatusText%1").arg(i), twips(960, y, 1700, 198));
    }
    PVDisplayGroup = new QGroupBox(this);
    PVDisplayGroup->setObjectName(QStringLiteral("PVDisplayGroup"));
    PVDisplayGroup->setGeometry(twips(6600, 4560, 2775, 2340));
    for (int i = 0; i < 4; ++i) {
        const int y = 360 + 360 * i;
        AxisName[i] = label(PVDisplayGroup, QStringLiteral("AxisName%1").arg(i),
                            twips(120, y, 780, 240));
        AxisValue[i] = label(PVDisplayGroup, QStringLiteral("AxisValue%1").arg(i),
                             twips(900, y, 1200, 240));
        AxisValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AxisUnits[i] = label(PVDisplayGroup, QStringLiteral("AxisUnits%1").arg(i),
                             twips(2160, y, 560, 240));
    }
    ButtonNext = new QPushButton(PVDisplayGroup);
    ButtonNext->setObjectName(QStringLiteral("ButtonNext"));
    ButtonNext->setGeometry(twips(900, 1860, 960, 336));
    ButtonNext->setDefault(true);
    ButtonOk->setDefault(false);
    ButtonOk->setGeometry(twips(6600, 240, 960, 336));
    ButtonHelp->setGeometry(twips(8400, 240, 960, 336));
    connect(ButtonNext, &QPushButton::clicked, this, &frmTaskMonitor2::nextClicked);
    connect(LblStatus, &ui::ClickLabel::clicked, this, &frmTaskMonitor2::statusClicked);

    LoadRes();
    CorvaneInterface::InitDisplayUnits();
    Trnx::values().StateColours[2] = Grey;
    // LoadRes has just titled the panel for whatever group was left in the shared value.
    // SetPVLayout below writes the title and button text again for group 0, and it needs nTasks,
    // so both assignments come before it.
    Trnx::values().currentUnitGroup = 0;
    bIsLQ5 = ::online::currentUnitIsLQ5();
    nTasks = ::online::currentUnitAxes();
    LblStatus->clear();
    SetPVLayout();
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < nTasks;
        showOnOff(Text1[i], false);
        TaskLabel[i]->setText(QString::number(i + 1));
        // A task can be picked only after showTaskStates has found it on.
        Option1[i]->setEnabled(false);
        Text1[i]->setVisible(shown);
        TaskLabel[i]->setVisible(shown);
        StatusText[i]->setVisible(shown);
        Option1[i]->setVisible(shown);
    }
}

void frmTaskMonitor2::LoadRes()
{
    setWindowTitle(LoadResString(489));
    ButtonOk->setText(LoadResString(4));
    ButtonHelp->setText(LoadResString(3));
    Label1->setText(LoadResString(470));
    // The program listed names itself once a task has been read; the error message is the
    // unit's, given again by the next poll.
    lblTaskProgram->setText(m_listingCaption.isEmpty() ? LoadResString(471) : m_listingCaption);
    Frame2->setTitle(LoadResString(472));
    Frame1->setTitle(LoadResString(473));
    for (int i = 0; i < 4; ++i) {
        AxisName[i]->setText(LoadResString(475 + i));
        Option1[i]->setText(LoadResString(581 + i));
    }
    showGroupTexts();
    m_normalStatus = LoadResString(481);
    m_alarmStatus = LoadResString(482);
    CorvaneInterface::InitDisplayUnits();
    // Rows without a stored alarm flag or unit code have not been read yet and keep their present
    // text. The two status texts are loaded above because this loop uses them.
    for (int i = 0; i < 4; ++i) {
        if (m_alarm[size_t(i)])
            StatusText[i]->setText(*m_alarm[size_t(i)] ? m_alarmStatus : m_normalStatus);
        if (m_unitCode[size_t(i)])
            AxisUnits[i]->setText(CorvaneInterface::DisplayUnitName(*m_unitCode[size_t(i)]));
    }
    showOnOffAgain(this);
}

void frmTaskMonitor2::showGroupTexts()
{
    const int group = Trnx::values().currentUnitGroup;
    PVDisplayGroup->setTitle(group > 0 ? LoadResString(::online::groupTitleId(group))
                                       : LoadResString(480));
    // At group 0 the window waits for a click to start reading the first group.
    ButtonNext->setText(LoadResString(group > 0 ? 412 : 411));
}

// ---- the present-value panel

void frmTaskMonitor2::SetPVLayout()
{
    const int group = Trnx::values().currentUnitGroup;
    showGroupTexts();
    // The codes belong to the group shown before; left in place, a change of language would write
    // its units beside the new group.
    m_unitCode.fill(std::nullopt);
    for (int i = 0; i < 4; ++i) {
        if (i >= nTasks) {
            AxisName[i]->hide();
            AxisValue[i]->hide();
            // Rows beyond the unit's axes disappear entirely, whereas at group 0 the axis names
            // stay and only values and units are hidden. For other groups the old readings are
            // cleared first, so none stands under the new title.
            AxisUnits[i]->hide();
        } else if (group == 0) {
            AxisValue[i]->hide();
            AxisUnits[i]->hide();
        } else {
            AxisValue[i]->clear();
            AxisUnits[i]->clear();
            AxisValue[i]->show();
            AxisUnits[i]->show();
        }
    }
}

void frmTaskMonitor2::nextClicked()
{
    ButtonNext->setEnabled(false);
    // Ticks are held off while the group and the layout change, so none writes into a half-changed
    // panel.
    MonitorTimer->stop();
    // A reference, so the step goes straight into the shared value. The remainder runs 0, 1, 2, 3,
    // 4, 5 and back to 0: from 5, (5 + 1) % 6 gives 0.
    int &group = Trnx::values().currentUnitGroup;
    group = (group + 1) % 6;
    SetPVLayout();
    // At group 0 the window stops polling until the next click.
    if (group > 0)
        MonitorTimer->start(1);
    ButtonNext->setEnabled(true);
}

// Returns true when the values were shown or when no group is chosen, and false only after a
// failed request or a reply that could not be decoded. On failure the labels keep their last
// readings.
bool frmTaskMonitor2::UpdatePresentValues()
{
    const int group = Trnx::values().currentUnitGroup;
    if (group < 1 || group > 5)
        return true;
    const QString text = ::online::presentValueRequest(group, bIsLQ5);
    const bool sent = bIsLQ5 ? CorvaneInterface::Crv0201v(text) : CorvaneInterface::Crv0125(text);
    std::optional<std::vector<::online::ShownValue>> shown;
    // The reply is decoded from the interface's own buffers, so this has to follow the request
    // directly, before another command is sent.
    if (::online::endedWell(sent))
        shown = ::online::decodePresentValues(CorvaneInterface::data().ReplyBuffer.data(),
                                              CorvaneInterface::data().CommandBuffer.count(), group,
                                              nTasks, bIsLQ5);
    if (!shown) {
        Trnx::LogEvent(objectName() + QStringLiteral("- MonitorTask ")
                       + (bIsLQ5 ? QStringLiteral("Crv0201") : QStringLiteral("Crv0125")));
        return false;
    }
    for (const ::online::ShownValue &value : *shown) {
        const int i = value.row % 4;
        m_unitCode[size_t(i)] = value.unitCode;
        AxisUnits[i]->setText(CorvaneInterface::DisplayUnitName(value.unitCode));
        AxisValue[i]->setText(CorvaneInterface::FormatMonitorValue(
                value.valueAt, value.unitCode, ::online::groupHasDecimals(group), bIsLQ5));
    }
    return true;
}

// ---- tasks, listing and error message

void frmTaskMonitor2::showTaskStates(const ::online::TaskStates &states)
{
    // An LQ5 unit fills only its own tasks, so nTasks must not exceed the four widgets. For other
    // units all four rows are written, including those the constructor hid, and only these units
    // get an alarm text.
    const int rows = bIsLQ5 ? nTasks : 4;
    for (int i = 0; i < rows; ++i) {
        const bool on = states.on[i];
        showOnOff(Text1[i], on);
        Option1[i]->setEnabled(on);
        if (!bIsLQ5) {
            m_alarm[size_t(i)] = states.alarm[i];
            StatusText[i]->setText(states.alarm[i] ? m_alarmStatus : m_normalStatus);
        }
    }
}

// Keeps the user's task while its button is enabled, otherwise takes the default. With task 3
// chosen and its button now disabled, the choice drops to 0; a default of 1 then checks the first
// button and becomes the choice, which stays even if task 3 comes back on. With no choice and a
// default of 0, nothing is checked and 0 is returned.
int frmTaskMonitor2::chooseTask(int defaultTask)
{
    if (nChosenTask != 0 && !Option1[nChosenTask - 1]->isEnabled())
        nChosenTask = 0;
    const int task = nChosenTask != 0 ? nChosenTask : defaultTask;
    if (task > 0) {
        Option1[task - 1]->setChecked(true);
        nChosenTask = task;
    }
    return task;
}

void frmTaskMonitor2::ShowListingLines(const QStringList &lines, int block)
{
    // Stored as well as shown, since LoadRes would otherwise put the general heading back.
    m_listingCaption = ::online::listingCaption(lines);
    lblTaskProgram->setText(m_listingCaption);
    const auto panes = ::online::listingAround(lines, block);
    if (!panes)
        return;
    setBackground(Label5, QPalette::Window, Yellow);
    Label5->setAutoFillBackground(true);
    Label5->setText(panes->current);
    // Without a text for before, only the highlighted line changes and the panes above and below
    // keep what they show.
    if (!panes->before)
        return;
    Label3->setText(*panes->before);
    Label4->setText(*panes->after);
}

void frmTaskMonitor2::statusClicked()
{
    // The arrow cursor marks a lookup in progress; lookupServed brings the hand back.
    LblStatus->setCursor(Qt::ArrowCursor);
    requestLookup(::online::lookupCodeOf(LblStatus->text()));
}

void frmTaskMonitor2::lookupServed()
{
    LblStatus->setCursor(Qt::PointingHandCursor);
}

} // namespace velumo::online
