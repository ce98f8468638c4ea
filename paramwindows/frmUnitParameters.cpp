/*
 * Edits the parameters of a whole unit: number of axes, which task drives which axis, task memory
 * ranges, output ports and several option groups. Several values are packed, with axes and ports
 * as bits of a mask and some options as the low or high byte of a shared word, so a click rebuilds
 * the mask or replaces one byte and keeps the other. Handlers store the new value and then call
 * refreshSet(), while refreshDisplay() unpacks the data into the controls and colours conflicting
 * choices. The constructor builds the layout for four axes on an LQ unit, and SetModelLayout()
 * cuts it down for smaller ones.
 */
#include "paramwindows/frmUnitParameters.h"

#include "core/GeneralCode.h"
#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/NumberRules.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

// Heights in twips that SetModelLayout() takes away: the first when only two axes exist, the
// second when the LQ frames are hidden. They belong to the positions in the constructor and must
// change with them.
constexpr int kTwoAxisTwips = 880;
constexpr int kNotLqTwips = 3200;
constexpr int kStringBrake = 1581;
constexpr int kStringGeneral = 1582;
constexpr int kAxisLefts[4] = {1065, 1560, 2040, 2520};
constexpr int kTaskTops[4] = {825, 1230, 1650, 2055};
constexpr int kRangeTops[4] = {720, 1185, 1590, 2025};
constexpr int kBoxTops[4] = {120, 540, 960, 1380};
constexpr int kColumnLefts[4] = {-60, 450, 930, 1410};
constexpr int kPortTops[4] = {430, 1060, 1700, 2350};

// A value that CLng cannot convert counts as 0, so the bit and byte operations have a whole number
// to work on.
int wholeOf(double v)
{
    return int(velumo::NumberRules::CLng(v).value_or(0));
}

} // namespace

frmUnitParameters::frmUnitParameters()
    : ParamEditorWindow(0, QStringLiteral("frmUnitParameters"))
{
    using velumo::TwipsLayout::place;
    velumo::TwipsLayout::setFixedClientSize(this, 8370, 6180);

    m_axisFrame = addFrame(this, QStringLiteral("AxisFrame"), 120, 120, 1665, 2505);
    auto *axes = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_numberOfAxes[i] = new QRadioButton(m_axisFrame);
        m_numberOfAxes[i]->setObjectName(QStringLiteral("rbNumberOfAxes%1").arg(i));
        place(m_numberOfAxes[i], 240, 360 + 520 * i, 1350, 300);
        axes->addButton(m_numberOfAxes[i], i);
    }
    // This group must stay first: its click handler uses m_groups.front(), and LoadRes() titles
    // the other groups from index 1 on. Its parameter is a plain number, not a byte of a word.
    m_groups.push_back({QStringLiteral("NumAxis"),
                        QStringLiteral("NumAxis"),
                        false,
                        m_axisFrame,
                        {m_numberOfAxes.begin(), m_numberOfAxes.end()}});
    for (int i = 0; i < 4; ++i)
        connect(m_numberOfAxes[i], &QRadioButton::clicked, this,
                [this, i] { optionClicked(m_groups.front(), i); });

    m_taskFrame = addFrame(this, QStringLiteral("TaskFrame"), 1920, 120, 6255, 2508);
    m_taskAxisLabel = addLabel(m_taskFrame, QStringLiteral("TaskAxisLabel"), 600, 240, 2700, 255);
    m_memRangeLabel
            = addLabel(m_taskFrame, QStringLiteral("lblTaskMemrange"), 3480, 240, 2400, 255);
    m_memRangeLabel->setAlignment(Qt::AlignCenter);
    m_startLabel = addLabel(m_taskFrame, QStringLiteral("StartLabel"), 3795, 480, 900, 240);
    m_endLabel = addLabel(m_taskFrame, QStringLiteral("EndLabel"), 5100, 495, 900, 240);
    for (int i = 0; i < 4; ++i) {
        static const char kLetters[] = "XYZU";
        m_axisLabels[i] = addLabel(m_taskFrame, QStringLiteral("UnitAxisLabel%1").arg(i),
                                   kAxisLefts[i], i < 2 ? 585 : 600, 255, 255);
        m_axisLabels[i]->setText(QString(QChar(kLetters[i])));
        m_taskLabels[i] = addLabel(m_taskFrame, QStringLiteral("UnitTaskLabel%1").arg(i), 255,
                                   kTaskTops[i], 800, 255);
        m_start[i] = new ParamField(this, m_taskFrame, QStringLiteral("T%1MS").arg(i + 1),
                                    ParamAccess::Group::Unit, ParamField::Kind::Integer, 4);
        m_start[i]->setObjectName(QStringLiteral("AddressStart%1").arg(i));
        place(m_start[i], i == 0 ? 3495 : 3480, kRangeTops[i], 1092, 288);
        m_end[i] = new ParamField(this, m_taskFrame, QStringLiteral("T%1ME").arg(i + 1),
                                  ParamAccess::Group::Unit, ParamField::Kind::Integer, 5);
        m_end[i]->setObjectName(QStringLiteral("AddressEnd%1").arg(i));
        place(m_end[i], 4740, kRangeTops[i], 1092, 288);
        for (ParamField *f : {m_start[i], m_end[i]}) {
            f->setSelectLength(10);
            f->setTwoLimits(true);
        }
    }
    m_subFrame = new QWidget(m_taskFrame);
    m_subFrame->setObjectName(QStringLiteral("SubFrame"));
    place(m_subFrame, 970, 900, 1815, 1575);
    // One column per axis and one box per task. In twips the second column's boxes start at 970 +
    // 510 + 90 = 1570, just under the axis letter at 1560.
    for (int axis = 0; axis < 4; ++axis) {
        auto *column = new QWidget(m_subFrame);
        column->setObjectName(QStringLiteral("Frame1%1").arg(axis));
        // As tall as the frame that shows it: its boxes end above the frame's foot.
        place(column, kColumnLefts[axis] + 60, 0, 375, 1575);
        m_columns[axis] = column;
        for (int task = 0; task < 4; ++task) {
            // The numbering used throughout: index / 4 is the axis and index % 4 the task, both
            // from 0. Box 6 is axis 1, task 2, that is, Y in the third task.
            const int index = 4 * axis + task;
            auto *box = new QCheckBox(column);
            box->setObjectName(QStringLiteral("CheckTaskAxis%1").arg(index));
            place(box, 90, kBoxTops[task] - 100, 255, 255);
            // Without the fill the colour that paintBackground() puts into the palette would not
            // show behind the box.
            box->setAutoFillBackground(true);
            connect(box, &QCheckBox::clicked, this, [this, index] { taskAxisClicked(index); });
            m_taskAxis[index] = box;
        }
    }

    m_outputFrame = addFrame(this, QStringLiteral("OutputFrame"), 120, 2760, 1695, 2895);
    for (int i = 0; i < 4; ++i) {
        m_outPorts[i] = new QCheckBox(m_outputFrame);
        m_outPorts[i]->setObjectName(QStringLiteral("CheckOutPort%1").arg(i));
        place(m_outPorts[i], 360, kPortTops[i], 1250, 300);
        QLabel *number = addLabel(m_outputFrame, QStringLiteral("Label1%1").arg(i), 120,
                                  kPortTops[i], 200, 300);
        number->setText(QString::number(i + 1));
        connect(m_outPorts[i], &QCheckBox::clicked, this, [this, i] { outPortClicked(i); });
    }
    // Frames in this list move up on two-axis units and are hidden on units that are not LQ. The
    // timeout frame must be added last, because LoadRes() finds it with back().
    m_lqFrames.push_back(m_outputFrame);
    const auto lqFrame = [this](const char *name, int left, int top) {
        QGroupBox *frame = addFrame(this, QLatin1String(name), left, top, 3015, 735);
        m_lqFrames.push_back(frame);
        return frame;
    };
    addGroup("MPGEnc", "MPGEnc", false, lqFrame("MPGFrame", 1920, 2760), {120, 1560}, 300, 1400);
    addGroup("SyncRat", "MPGEnc", true, lqFrame("SynchFrame", 5160, 2760), {120, 1120, 2240}, 300,
             800);
    addGroup("PassMode", "PAMode", false, lqFrame("PassFrame", 1920, 3840), {135, 1560}, 300, 1400);
    addGroup("AccelMode", "PAMode", true, lqFrame("AccelFrame", 5160, 3840), {135, 1560}, 300,
             1400);
    addGroup("TBOXLan", "TBTU", false, lqFrame("TBOXFrame", 1920, 4920), {120, 1560}, 300, 1400);
    QGroupBox *timeOut = lqFrame("TimeOutFrame", 5145, 4920);
    m_timeOut = new ParamField(this, timeOut, QStringLiteral("TBTU"), ParamAccess::Group::Unit,
                               ParamField::Kind::Integer, 4);
    m_timeOut->setObjectName(QStringLiteral("txtTimeOut"));
    place(m_timeOut, 345, 225, 2175, 375);
    m_timeOut->setSelectLength(10);
    m_timeOut->setTwoLimits(true);
    // The timeout is the high byte of TBTU: its upper limit is the word's divided by 256, and
    // a commit keeps the teaching-box language in the low byte.
    m_timeOut->setLimits([](ParamAccess::Limits l) {
        // Rounded down so that the limit is a whole high byte: a word limit of 65535 gives 255.
        // Both maxima are set alike, so the field does not work with two different ones.
        l.max = std::floor(l.max / 256);
        l.calcMax = l.max;
        return l;
    });
    // With TBTU at 2561 the timeout is 10 and the low byte 1; entering 20 stores 20 * 256 + 1 =
    // 5121. The word is read again at each commit, so a language chosen in the meantime is kept.
    m_timeOut->setStoreValue([this](double v) {
        bool fvalid = false;
        return v * 256 + (wholeOf(unitValue(QStringLiteral("TBTU"), fvalid)) & 255);
    });
    QLabel *perSecond = addLabel(timeOut, QStringLiteral("Label2"), 2580, 285, 300, 255);
    perSecond->setText(QStringLiteral("/s"));
    makeStatusLine(0, 5880, 8385, 300);
}

// Makes one button per left position and numbers them from 0; that number is the value stored in
// the group's byte. The returned reference is good only until the next group is added, since
// m_groups may then move its elements.
frmUnitParameters::OptionGroup &frmUnitParameters::addGroup(const char *name, const char *parameter,
                                                            bool highByte, QGroupBox *frame,
                                                            std::initializer_list<int> lefts,
                                                            int top, int width)
{
    OptionGroup group{QLatin1String(name), QLatin1String(parameter), highByte, frame, {}};
    auto *exclusive = new QButtonGroup(this);
    for (int left : lefts) {
        const int index = int(group.buttons.size());
        auto *button = new QRadioButton(frame);
        button->setObjectName(QStringLiteral("rb%1%2").arg(QLatin1String(name)).arg(index));
        velumo::TwipsLayout::place(button, left, top, width, 300);
        exclusive->addButton(button, index);
        group.buttons.push_back(button);
    }
    m_groups.push_back(group);
    // The handlers keep the group's position, not a reference, because later additions can move
    // the groups in memory.
    const size_t at = m_groups.size() - 1;
    for (int index = 0; index < int(lefts.size()); ++index)
        connect(m_groups[at].buttons[index], &QRadioButton::clicked, this,
                [this, at, index] { optionClicked(m_groups[at], index); });
    return m_groups.back();
}

// Gives null for an unknown name or an index out of range. LoadRes() uses the result directly, so
// the names and counts there must match the groups built in the constructor.
QRadioButton *frmUnitParameters::option(const QString &name, int index) const
{
    for (const OptionGroup &group : m_groups) {
        if (group.name == name && index >= 0 && index < int(group.buttons.size()))
            return group.buttons[index];
    }
    return nullptr;
}

void frmUnitParameters::LoadRes()
{
    using velumo::LoadResString;
    m_axisFrame->setTitle(LoadResString(193));
    for (int i = 0; i < 4; ++i) {
        m_numberOfAxes[i]->setText(LoadResString(194 + i));
        m_taskLabels[i]->setText(LoadResString(200 + i));
    }
    m_taskFrame->setTitle(LoadResString(198));
    m_taskAxisLabel->setText(LoadResString(199));
    m_startLabel->setText(LoadResString(205));
    m_endLabel->setText(LoadResString(206));
    m_memRangeLabel->setText(LoadResString(1586));
    m_outputFrame->setTitle(LoadResString(1580));
    // The text depends on the box's state, so loading the strings again keeps the right word for
    // each port.
    for (QCheckBox *port : m_outPorts)
        port->setText(LoadResString(port->isChecked() ? kStringBrake : kStringGeneral));
    // In the order of the addGroup() calls, starting with the group after NumAxis. A new group
    // needs its string at the same position here.
    const int frameStrings[] = {1467, 1468, 1465, 1466, 1469};
    for (size_t i = 1; i < m_groups.size(); ++i)
        m_groups[i].frame->setTitle(LoadResString(frameStrings[i - 1]));
    m_lqFrames.back()->setTitle(LoadResString(1475));
    option(QStringLiteral("MPGEnc"), 0)->setText(QStringLiteral("MPG"));
    option(QStringLiteral("MPGEnc"), 1)->setText(LoadResString(1474));
    const char *ratios[] = {"4:1", "2:1", "1:1"};
    for (int i = 0; i < 3; ++i)
        option(QStringLiteral("SyncRat"), i)->setText(QLatin1String(ratios[i]));
    option(QStringLiteral("PassMode"), 0)->setText(LoadResString(777));
    option(QStringLiteral("PassMode"), 1)->setText(LoadResString(778));
    option(QStringLiteral("AccelMode"), 0)->setText(LoadResString(564));
    option(QStringLiteral("AccelMode"), 1)->setText(LoadResString(563));
    option(QStringLiteral("TBOXLan"), 0)->setText(LoadResString(96));
    option(QStringLiteral("TBOXLan"), 1)->setText(LoadResString(1470));
}

// The two reductions add up: in twips, a two-axis unit that is not LQ ends at 6180 - 880 - 3200 =
// 2100 high. All moves are relative to the present geometry, so this must run once for each
// window.
void frmUnitParameters::SetModelLayout()
{
    using velumo::Twips::toPixels;
    const auto moveUp = [](QWidget *w, int twips) { w->move(w->x(), w->y() - toPixels(twips)); };
    const auto shorten
            = [](QWidget *w, int twips) { w->resize(w->width(), w->height() - toPixels(twips)); };
    if (nAxisCount == 2) {
        for (int i = 2; i < 4; ++i) {
            for (QWidget *w : std::initializer_list<QWidget *>{
                         m_numberOfAxes[i], m_axisLabels[i], m_taskLabels[i], m_start[i], m_end[i]})
                w->hide();
        }
        // Hides a box when its axis or its task is beyond the second, which leaves boxes 0, 1, 4
        // and 5.
        for (int index = 0; index < 16; ++index) {
            if (index / 4 >= 2 || index % 4 >= 2)
                m_taskAxis[index]->hide();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{m_axisFrame, m_taskFrame, m_subFrame})
            shorten(w, kTwoAxisTwips);
        for (QWidget *column : m_columns)
            shorten(column, kTwoAxisTwips);
        // The frames below the axis and task frames follow them up; hiding the LQ frames comes
        // later and does not depend on this.
        for (QGroupBox *frame : m_lqFrames)
            moveUp(frame, kTwoAxisTwips);
        moveUp(lblStatus(), kTwoAxisTwips);
        setFixedSize(width(), height() - toPixels(kTwoAxisTwips));
    }
    if (isLQ())
        return;
    for (QGroupBox *frame : m_lqFrames)
        frame->hide();
    moveUp(lblStatus(), kNotLqTwips);
    setFixedSize(width(), height() - toPixels(kNotLqTwips));
}

double frmUnitParameters::unitValue(const QString &name, bool &fvalid) const
{
    return ParamAccess::value(*pdData, ParamAccess::Group::Unit, name, fvalid);
}

void frmUnitParameters::storeUnit(const QString &name, double value)
{
    ParamAccess::store(*pdData, ParamAccess::Group::Unit, name, value);
}

// The normal colour is taken from this window's palette and not from the widget's, which may still
// hold the error colour of an earlier refresh.
void frmUnitParameters::paintBackground(QWidget *widget, bool error)
{
    QPalette colours = widget->palette();
    const QColor colour = error ? velumo::Twips::colourFromBgr(GeneralCode::nErrorColour())
                                : palette().color(QPalette::Window);
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::Base, colour);
    widget->setAutoFillBackground(true);
    widget->setPalette(colours);
}

// A word of 258 gives 1 as the high byte and 2 as the low one. A byte without a button leaves the
// present choice as it is.
void frmUnitParameters::selectByte(const OptionGroup &group, int value)
{
    const int index = group.highByte ? value / 256 : value & 255;
    if (index >= 0 && index < int(group.buttons.size()))
        group.buttons[index]->setChecked(true);
}

void frmUnitParameters::refreshDisplay()
{
    // The flag also stops a nested call while a refresh is already filling the controls.
    if (!pdData || fRefreshing)
        return;
    fRefreshing = true;
    fTaskAxisBusy = true;
    bool fvalid = false;
    // One mask per task, with bit a standing for axis a. Tasks beyond the axis count stay 0, so
    // the sums below can run over all four.
    std::array<int, 4> masks{};
    for (int t = 0; t < 4; ++t)
        masks[t] = t < nAxisCount ? wholeOf(unitValue(QStringLiteral("Task%1").arg(t + 1), fvalid))
                                  : 0;
    for (int t = 0; t < nAxisCount; ++t) {
        for (int a = 0; a < nAxisCount; ++a)
            m_taskAxis[4 * a + t]->setChecked(masks[t] & (1 << a));
    }
    fTaskAxisBusy = false;
    // An axis may belong to one task only. Adding its bit from every mask gives more than the bit
    // itself when two tasks claim it: axis 1 in two tasks gives 2 + 2 = 4, which is above 2, and
    // its boxes take the error colour.
    for (int a = 0; a < nAxisCount; ++a) {
        int sum = 0;
        for (int mask : masks)
            sum += mask & (1 << a);
        for (int t = 0; t < 4; ++t)
            paintBackground(m_taskAxis[4 * a + t], sum > (1 << a));
    }
    fvalid = false;
    const int task1 = wholeOf(unitValue(QStringLiteral("Task1"), fvalid));
    // Task 1 must hold at least one axis. Its boxes, the first of each column, are painted again
    // here, and this last paint decides their colour.
    for (int a = 0; a < 4; ++a)
        paintBackground(m_taskAxis[4 * a], !(fvalid && task1 != 0));

    fvalid = false;
    const int numAxis = wholeOf(unitValue(QStringLiteral("NumAxis"), fvalid));
    // The buttons count from 0 and the parameter from 1; a number outside 1 to 4 leaves the choice
    // unchanged.
    if (numAxis >= 1 && numAxis <= 4)
        m_numberOfAxes[numAxis - 1]->setChecked(true);
    // Counts the set bits of all tasks, so an axis claimed by two tasks counts twice.
    int allocated = 0;
    for (int t = 0; t < nAxisCount; ++t) {
        for (int a = 0; a < nAxisCount; ++a)
            allocated += (masks[t] >> a) & 1;
    }
    // Only the button of the stored number can turn to the error colour, when more axes are
    // allocated than it allows. Masks 3 and 4 allocate three axes, so a stored 2 marks the second
    // button. The other buttons are set back to normal.
    for (int i = 0; i < nAxisCount; ++i)
        paintBackground(m_numberOfAxes[i], i == numAxis - 1 && !(fvalid && allocated <= numAxis));

    for (int i = 0; i < nAxisCount; ++i) {
        for (ParamField *f : {m_start[i], m_end[i]}) {
            fvalid = false;
            const QString text = pdData->UnitParam(fvalid, f->mnemonic());
            f->display(text, fvalid, false);
        }
    }
    // Bit i belongs to port i + 1: a value of 5 ticks ports 1 and 3. The text is set with the
    // tick, since it names the port's use.
    const int out = wholeOf(unitValue(QStringLiteral("OUT"), fvalid));
    for (int i = 0; i < 4; ++i) {
        m_outPorts[i]->setChecked(out & (1 << i));
        m_outPorts[i]->setText(
                velumo::LoadResString(m_outPorts[i]->isChecked() ? kStringBrake : kStringGeneral));
    }
    // NumAxis is left out because it starts at 1 and has been shown above; the other groups each
    // pick their byte out of the word.
    for (const OptionGroup &group : m_groups) {
        if (group.name == QLatin1String("NumAxis"))
            continue;
        selectByte(group, wholeOf(unitValue(group.parameter, fvalid)));
    }
    const int tbtu = wholeOf(unitValue(QStringLiteral("TBTU"), fvalid));
    // Shows the high byte alone; the low byte of the same word has already set the TBOXLan
    // buttons.
    m_timeOut->display(QString::number((tbtu & 0xFF00) / 256), true, true);
    fRefreshing = false;
}

// Reads the stored word first, because two controls can share it and a click may change just one
// half.
void frmUnitParameters::optionClicked(const OptionGroup &group, int index)
{
    if (fRefreshing || !pdData)
        return;
    bool fvalid = false;
    const int old = wholeOf(unitValue(group.parameter, fvalid));
    int value = index + 1;
    // With PAMode at 257, choosing the first PassMode button gives (257 & -256) + 0 = 256, and
    // choosing the first AccelMode button gives 0 + (257 & 255) = 1. NumAxis keeps index + 1.
    if (group.name != QLatin1String("NumAxis"))
        value = group.highByte ? index * 256 + (old & 255) : (old & -256) + index;
    storeUnit(group.parameter, value);
    refreshSet();
}

// Keeps each axis in one task at most and then writes the masks of all tasks anew, since moving an
// axis changes two of them. Unticking the only box of an axis leaves it in no task.
void frmUnitParameters::taskAxisClicked(int index)
{
    if (fTaskAxisBusy || !pdData)
        return;
    fTaskAxisBusy = true;
    const int axis = index / 4;
    // Clears the other three boxes of the same axis: a click on box 6 unticks 4, 5 and 7. The
    // clicked box keeps the state the user gave it.
    for (int i = 4 * axis; i < 4 * axis + 4; ++i) {
        if (i != index)
            m_taskAxis[i]->setChecked(false);
    }
    int tasks = 0;
    // X and Y in the first task and Z in the second give the masks 3, 4, 0 and 0, and NumTasks
    // becomes 2. All four masks are stored, even on a two-axis unit, but only tasks within the
    // axis count are counted.
    for (int t = 0; t < 4; ++t) {
        int mask = 0;
        for (int a = 0; a < nAxisCount; ++a) {
            if (m_taskAxis[4 * a + t]->isChecked())
                mask += 1 << a;
        }
        storeUnit(QStringLiteral("Task%1").arg(t + 1), mask);
        if (t < nAxisCount && mask != 0)
            ++tasks;
    }
    storeUnit(QStringLiteral("NumTasks"), tasks);
    refreshSet();
    fTaskAxisBusy = false;
}

void frmUnitParameters::outPortClicked(int index)
{
    if (fRefreshing || !pdData)
        return;
    QCheckBox *port = m_outPorts[index];
    port->setText(velumo::LoadResString(port->isChecked() ? kStringBrake : kStringGeneral));
    // Built from the four boxes alone and not from the old value, so OUT ends up between 0 and 15.
    int out = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_outPorts[i]->isChecked())
            out += 1 << i;
    }
    storeUnit(QStringLiteral("OUT"), out);
    refreshSet();
}

// Marks the row and column headings of the box that has the focus. The box around a heading comes
// with a shift of 30 twips up and left, undone when the focus goes; the calls must come in pairs,
// or the headings would drift.
void frmUnitParameters::frameHeadings(int index, bool framed)
{
    const int shift = velumo::Twips::toPixels(30) * (framed ? -1 : 1);
    for (QLabel *heading : {m_taskLabels[index % 4], m_axisLabels[index / 4]}) {
        heading->setFrameStyle(framed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        heading->move(heading->x() + shift, heading->y() + shift);
    }
}

bool frmUnitParameters::eventFilter(QObject *watched, QEvent *event)
{
    // The position in the array is the box's index, from which frameHeadings() works out task and
    // axis. The event is only watched here and goes on to the base class in every case.
    const auto box = std::find(m_taskAxis.begin(), m_taskAxis.end(), watched);
    if (box != m_taskAxis.end()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        frameHeadings(int(box - m_taskAxis.begin()), event->type() == QEvent::FocusIn);
    return ParamEditorWindow::eventFilter(watched, event);
}
