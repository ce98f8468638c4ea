/*
 * Builds a fixed-size window with an input page and an output page and shows the current unit's
 * signals as small coloured boxes. The constructor fixes the model family and axis count first,
 * then creates the boxes, loads the texts and marks the points the model has as off. After that
 * poll() has ioPoll report states to showStates(), which changes just the boxes whose state was
 * read. The box arrays are flat, four columns to a row, so the constructor, ClearDisplay() and
 * showStates() must keep to the same 4 × row + column index.
 */
#include "online/ui/frmIOStatus.h"

#include "online/ui/OnOffIndicator.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "online/FalStatusReads.h"
#include "online/IoStatusReads.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace velumo::online {

namespace {

const char *const AxisLetters[4] = {"X", "Y", "Z", "U"};
// Equal colour parts make the grey a box keeps until a state is shown in it. ClearDisplay() passes
// over points outside the model's range and showStates() over those without a state, so these stay
// grey.
constexpr quint32 Unwritten = 0x808080;
// Columns of the indicator grids and the rows' captions (twips within a frame).
constexpr int ColumnX = 2520;
constexpr int ColumnStep = 840;
constexpr int CaptionWidth = 2300;

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

void setBackground(QLineEdit *indicator, quint32 bgr)
{
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Base, Twips::colourFromBgr(bgr));
    indicator->setPalette(palette);
}

QLineEdit *indicator(QWidget *parent, const QString &name, int column, int y)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setFrame(false);
    QFont font = box->font();
    font.setPointSizeF(5.25);
    font.setBold(true);
    box->setFont(font);
    box->setGeometry(twips(ColumnX + ColumnStep * column, y, 372, 198));
    setBackground(box, Unwritten);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QRect &place)
{
    auto *text = new QLabel(parent);
    text->setObjectName(name);
    text->setGeometry(place);
    return text;
}

QLabel *heading(QWidget *parent, const QString &name, int column, const QString &text = {})
{
    // A heading is 772 wide and a box 372; starting half the difference, 200, further left puts
    // both on the same centre. For column 0 that is 2320 + 386 = 2520 + 186 = 2706.
    QLabel *caption
            = label(parent, name, twips(ColumnX + ColumnStep * column - 200, 240, 772, 195));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setText(text);
    return caption;
}

QRect rowCaption(int y)
{
    return twips(120, y, CaptionWidth, 198);
}

// Row 0 is at 480 and row 4, the last of the axis inputs, at 480 + 1200 = 1680, so its box ends at
// 1878 in a frame 2160 high.
constexpr int rowY(int row)
{
    return 480 + 300 * row;
}

} // namespace

frmIOStatus::frmIOStatus(QWidget *parent)
    : MonitorWindow(QStringLiteral("frmIOStatus"), 130, HelpTopics::IOStatusMonitor, parent)
{
    setFixedSize(Twips::toPixels(QSize(6570, 6465)));
    // The model, family and axis count must be set before LoadRes(), which picks headings and a
    // task caption by them, and before ClearDisplay(), which takes its ranges from them.
    sModelName = Trnx::values().currentUnitModel;
    m_family = ::online::ioFamilyOf(sModelName);
    bIsLQ5 = m_family == ::online::IoFamily::LQ5;
    bIsT310 = m_family == ::online::IoFamily::T310;
    nAxes = ::online::currentUnitAxes();
    nTasks = nAxes;

    SSIOStatusTab = new QTabWidget(this);
    SSIOStatusTab->setObjectName(QStringLiteral("SSIOStatusTab"));
    SSIOStatusTab->setGeometry(twips(120, 120, 6330, 5640));
    // The pages have no parent here; addTab() hands them to the tab widget, which then deletes
    // them with itself.
    auto *inputs = new QWidget;
    auto *outputs = new QWidget;
    SSIOStatusTab->addTab(inputs, QString());
    SSIOStatusTab->addTab(outputs, QString());

    GeneralInputs = new QGroupBox(inputs);
    GeneralInputs->setObjectName(QStringLiteral("GeneralInputs"));
    GeneralInputs->setGeometry(twips(120, 120, 5960, 840));
    AxisFrame[0] = new QGroupBox(inputs);
    AxisFrame[0]->setGeometry(twips(120, 1080, 5960, 2160));
    AxisFrame[1] = new QGroupBox(outputs);
    AxisFrame[1]->setGeometry(twips(120, 120, 5960, 1560));
    AxisFrame[2] = new QGroupBox(outputs);
    AxisFrame[2]->setGeometry(twips(120, 1800, 5960, 1260));
    GeneralOutputsFrame = new QGroupBox(outputs);
    GeneralOutputsFrame->setObjectName(QStringLiteral("GeneralOutputsFrame"));
    GeneralOutputsFrame->setGeometry(twips(120, 3180, 5960, 840));
    for (int i = 0; i < 3; ++i)
        AxisFrame[i]->setObjectName(QStringLiteral("AxisFrame%1").arg(i));

    for (int i = 0; i < 4; ++i) {
        const QString number = QString::number(i + 1);
        heading(GeneralInputs, QStringLiteral("GeneralInputLabel%1").arg(i), i, number);
        Text2[i] = indicator(GeneralInputs, QStringLiteral("Text2_%1").arg(i), i, 480);
        heading(GeneralOutputsFrame, QStringLiteral("GeneralOutputLabel%1").arg(i), i, number);
        Text3[i] = indicator(GeneralOutputsFrame, QStringLiteral("Text3_%1").arg(i), i, 480);
        AxisName1[i] = heading(AxisFrame[0], QStringLiteral("AxisName1_%1").arg(i), i);
        AxisName2[i] = heading(AxisFrame[1], QStringLiteral("AxisName2_%1").arg(i), i);
        TaskName[i] = heading(AxisFrame[2], QStringLiteral("TaskName%1").arg(i), i, number);
    }
    for (int row = 0; row < 5; ++row) {
        AxisInputName[row] = label(AxisFrame[0], QStringLiteral("AxisInputName%1").arg(row),
                                   rowCaption(rowY(row)));
        // Indexes run along the row: axis 1 of row 2 is box 4 × 2 + 1 = 9, and the object name
        // carries the same number.
        for (int a = 0; a < 4; ++a)
            Text1[4 * row + a] = indicator(
                    AxisFrame[0], QStringLiteral("Text1_%1").arg(4 * row + a), a, rowY(row));
    }
    for (int row = 0; row < 3; ++row) {
        AxisOutputName[row] = label(AxisFrame[1], QStringLiteral("AxisOutputName%1").arg(row),
                                    rowCaption(rowY(row)));
        for (int a = 0; a < 4; ++a)
            Text5[4 * row + a] = indicator(
                    AxisFrame[1], QStringLiteral("Text5_%1").arg(4 * row + a), a, rowY(row));
    }
    for (int row = 0; row < 2; ++row) {
        TaskOutputName[row] = label(AxisFrame[2], QStringLiteral("TaskOutputName%1").arg(row),
                                    rowCaption(rowY(row)));
        for (int t = 0; t < 4; ++t)
            Text4[4 * row + t] = indicator(
                    AxisFrame[2], QStringLiteral("Text4_%1").arg(4 * row + t), t, rowY(row));
    }
    ButtonOk->setGeometry(twips(4200, 5940, 960, 336));
    ButtonHelp->setGeometry(twips(5400, 5940, 960, 336));
    LoadRes();

    for (int i = 0; i < 4; ++i) {
        TaskName[i]->setVisible(i < nTasks);
        AxisName1[i]->setVisible(i < nAxes);
        AxisName2[i]->setVisible(i < nAxes);
    }
    ClearDisplay();
    SSIOStatusTab->setCurrentIndex(0);
}

void frmIOStatus::LoadRes()
{
    setWindowTitle(LoadResString(130));
    SSIOStatusTab->setTabText(0, LoadResString(131));
    SSIOStatusTab->setTabText(1, LoadResString(132));
    ButtonOk->setText(LoadResString(4));
    ButtonHelp->setText(LoadResString(3));
    GeneralInputs->setTitle(LoadResString(133));
    AxisFrame[0]->setTitle(LoadResString(134));
    AxisFrame[1]->setTitle(LoadResString(134));
    AxisFrame[2]->setTitle(LoadResString(145));
    GeneralOutputsFrame->setTitle(LoadResString(144));
    // The unit's axes are headed by their letters, in any language.
    for (int i = 0; i < 4; ++i) {
        // With two axes, columns 0 and 1 read X and Y, while columns 2 and 3 take strings 137 and
        // 138.
        const QString heading = i < nAxes ? QLatin1String(AxisLetters[i]) : LoadResString(135 + i);
        AxisName1[i]->setText(heading);
        AxisName2[i]->setText(heading);
    }
    for (int row = 0; row < 5; ++row)
        AxisInputName[row]->setText(LoadResString(139 + row));
    for (int row = 0; row < 3; ++row)
        AxisOutputName[row]->setText(LoadResString(148 + row));
    TaskOutputName[0]->setText(LoadResString(146));
    // On an LQ5 the second task row repeats the first row's caption followed by string 1319; other
    // models have a separate caption for it.
    TaskOutputName[1]->setText(bIsLQ5 ? LoadResString(146) + u' ' + LoadResString(1319)
                                      : LoadResString(147));
    showOnOffAgain(this);
}

void frmIOStatus::ClearDisplay()
{
    // A T310 gets two axis columns whatever nAxes says, two general inputs and no general outputs.
    // For other models nAxes decides: with three axes, columns 0 to 2 are set to off and column 3
    // is not touched. An axis count of zero gives -1, so the axis loop does not run.
    const int lastAxis = bIsT310 ? 1 : nAxes - 1;
    const int lastInput = bIsT310 ? 1 : 3;
    for (int k = 0; k <= lastInput; ++k)
        showOnOff(Text2[k], false);
    for (int k = 0; k < 4 && !bIsT310; ++k)
        showOnOff(Text3[k], false);
    for (int a = 0; a <= lastAxis; ++a) {
        for (int row = 0; row < 5; ++row)
            showOnOff(Text1[4 * row + a], false);
        for (int row = 0; row < 3; ++row)
            showOnOff(Text5[4 * row + a], false);
        for (int row = 0; row < 2; ++row)
            showOnOff(Text4[4 * row + a], false);
    }
}

void frmIOStatus::showStates(const ::online::IoStates &states)
{
    // A state may hold no value, and its box is then left as it was, so a partial read does not
    // wipe what was shown earlier. The test asks whether a value is present, not whether it is on,
    // so a signal that is off is shown too.
    const auto apply = [](QLineEdit *box, const ::online::IoState &state) {
        if (state)
            showOnOff(box, *state);
    };
    for (int i = 0; i < 4; ++i) {
        apply(Text2[i], states.generalInputs[i]);
        apply(Text3[i], states.generalOutputs[i]);
        for (int row = 0; row < 5; ++row)
            apply(Text1[4 * row + i], states.axisInputs[row][i]);
        for (int row = 0; row < 3; ++row)
            apply(Text5[4 * row + i], states.axisOutputs[row][i]);
        for (int row = 0; row < 2; ++row)
            apply(Text4[4 * row + i], states.tasks[row][i]);
    }
}

bool frmIOStatus::firstPass()
{
    return ::online::ioFirstPass(m_family);
}

// bRunning is handed over as a function and not as a value, so that a stop arriving during the
// reads can be seen. Both functions use this window, which must therefore outlive the call.
void frmIOStatus::poll()
{
    ::online::ioPoll(
            m_family, sModelName, nAxes, [this] { return bRunning; },
            [this](const ::online::IoStates &states) { showStates(states); });
}

} // namespace velumo::online
