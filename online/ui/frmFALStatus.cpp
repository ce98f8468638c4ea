/*
 * Shows alarm numbers in three frames and opens a code lookup when one is clicked. Each poll
 * stores its reading in m_reading, and showReading writes the labels from it, so a language change
 * can redraw them without asking the unit. A click records its row in nLookupIndex and hands the
 * code to MonitorWindow, which calls lookupServed when the lookup dialog has closed.
 */
#include "online/ui/frmFALStatus.h"

#include "core/ProgramValues.h"
#include "core/ui/ClickLabel.h"
#include "online/FalStatusReads.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QPushButton>

namespace velumo::online {

namespace {

// Rows of the task and axis frames (twips within the frame).
constexpr int RowY[4] = {360, 600, 840, 1080};
const char *const AxisLetters[4] = {"X", "Y", "Z", "U"};

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

// Red text and a hand pointer mark the number as something to click.
ui::ClickLabel *falLabel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *label = new ui::ClickLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QGroupBox *frameBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(place);
    return frame;
}

} // namespace

frmFALStatus::frmFALStatus(QWidget *parent)
    : MonitorWindow(QStringLiteral("frmFALStatus"), 60, HelpTopics::AlarmStatusMonitor, parent)
{
    setFixedSize(Twips::toPixels(QSize(6480, 4605)));
    MCFALFrame = frameBox(this, "MCFALFrame", twips(228, 144, 4800, 552));
    MCFAL = falLabel(MCFALFrame, QStringLiteral("MCFAL"), twips(960, 240, 3732, 192));
    TaskFALFrame = frameBox(this, "TaskFALFrame", twips(240, 960, 4800, 1515));
    AxisFALFrame = frameBox(this, "AxisFALFrame", twips(228, 2760, 4800, 1515));
    const int shown = ::online::currentUnitAxes();
    // All four rows are created whatever the unit has, so code that indexes the arrays never meets
    // a null label.
    for (int i = 0; i < 4; ++i) {
        TaskLabel[i] = new QLabel(TaskFALFrame);
        TaskLabel[i]->setObjectName(QStringLiteral("TaskLabel%1").arg(i));
        TaskLabel[i]->move(Twips::toPixels(QPoint(195, RowY[i])));
        TaskFal[i] = falLabel(TaskFALFrame, QStringLiteral("TaskFal%1").arg(i),
                              twips(960, RowY[i], 3735, 195));
        AxisLabel[i] = new QLabel(QLatin1String(AxisLetters[i]), AxisFALFrame);
        AxisLabel[i]->setObjectName(QStringLiteral("AxisLabel%1").arg(i));
        AxisLabel[i]->move(Twips::toPixels(QPoint(195, RowY[i])));
        AxisFAL[i] = falLabel(AxisFALFrame, QStringLiteral("AxisFAL%1").arg(i),
                              twips(960, RowY[i], 3735, 195));
        // With two axes, rows 0 and 1 are visible and rows 2 and 3 hidden, for tasks and axes
        // alike.
        const bool present = i < shown;
        TaskLabel[i]->setVisible(present);
        TaskFal[i]->setVisible(present);
        AxisLabel[i]->setVisible(present);
        AxisFAL[i]->setVisible(present);
        connect(TaskFal[i], &ui::ClickLabel::clicked, this,
                [this, i] { labelClicked(TaskFal[i], i); });
        connect(AxisFAL[i], &ui::ClickLabel::clicked, this,
                [this, i] { labelClicked(AxisFAL[i], i); });
    }
    // The unit's number has no row of its own, so it passes the current index back unchanged and
    // nLookupIndex stays a valid row.
    connect(MCFAL, &ui::ClickLabel::clicked, this, [this] { labelClicked(MCFAL, nLookupIndex); });
    ButtonOk->setGeometry(twips(5292, 144, 960, 336));
    ButtonHelp->setGeometry(twips(5292, 580, 960, 336));
    LoadRes();
}

void frmFALStatus::LoadRes()
{
    setWindowTitle(LoadResString(60));
    ButtonOk->setText(LoadResString(4));
    ButtonHelp->setText(LoadResString(3));
    MCFALFrame->setTitle(LoadResString(61));
    TaskFALFrame->setTitle(LoadResString(62));
    AxisFALFrame->setTitle(LoadResString(63));
    for (int i = 0; i < 4; ++i)
        TaskLabel[i]->setText(LoadResString(200 + i));
    // Called from the constructor this does nothing, as there is no reading yet.
    showReading();
}

bool frmFALStatus::firstPass()
{
    bIsLQ5 = ::online::currentUnitIsLQ5();
    // False makes MonitorWindow repeat the pass at its next tick.
    return ::online::falFirstPass();
}

void frmFALStatus::poll()
{
    // bRunning is handed over as a callback, so a close asked for during the poll is visible to
    // it.
    const auto reading = ::online::falPoll(bIsLQ5, [this] { return bRunning; });
    // A poll without a result leaves the last numbers on display.
    if (!reading)
        return;
    m_reading = reading;
    showReading();
}

void frmFALStatus::showReading()
{
    if (!m_reading)
        return;
    MCFAL->setText(::online::FALNumberText(m_reading->unit, bIsLQ5));
    // LQ units write every row, hidden ones included; the others only their own rows.
    const int rows = bIsLQ5 ? 4 : ::online::currentUnitAxes();
    // The label arrays hold four entries, so the number of axes must not exceed four.
    for (int i = 0; i < rows; ++i) {
        TaskFal[i]->setText(::online::FALNumberText(m_reading->tasks[i], bIsLQ5));
        AxisFAL[i]->setText(::online::FALNumberText(m_reading->axes[i], bIsLQ5));
    }
}

void frmFALStatus::labelClicked(ui::ClickLabel *label, int index)
{
    // Labels are empty until a reading has filled them, and an empty one has no code to look up.
    if (label->text().isEmpty())
        return;
    // The arrow shows that the click was taken; the hand returns in lookupServed. The lookup may
    // have to wait for a pass to end, so the two can be some time apart.
    label->setCursor(Qt::ArrowCursor);
    nLookupIndex = index;
    requestLookup(::online::lookupCodeOf(label->text()));
}

void frmFALStatus::lookupServed()
{
    setPointers(Qt::PointingHandCursor);
}

void frmFALStatus::setPointers(Qt::CursorShape shape)
{
    // Only the row is remembered, not which label was clicked, so the unit's label and both labels
    // of that row get the pointer.
    MCFAL->setCursor(shape);
    TaskFal[nLookupIndex]->setCursor(shape);
    AxisFAL[nLookupIndex]->setCursor(shape);
}

} // namespace velumo::online
