/*
 * Fills a three-column list with the unit's error log and lets the user clear it. The reading uses
 * the first pass of MonitorWindow: firstPass returns false while more entries follow, so each tick
 * makes one read, and stopTicking ends the cycle. Clearing comes from the button or F3, and both
 * go through clearLog, which refuses while busy.
 */
#include "online/ui/frmErrorLog.h"

#include "online/ErrorLogReads.h"
#include "online/FalStatusReads.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace velumo::online {

namespace {

constexpr int ListWidth = 4000;

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

} // namespace

frmErrorLog::frmErrorLog(QWidget *parent)
    : MonitorWindow(QStringLiteral("frmErrorLog"), 50, HelpTopics::ErrorLog, parent)
{
    setFixedSize(Twips::toPixels(QSize(6120, 3765)));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(3);
    ListView1->setGeometry(twips(255, 240, ListWidth, 3375));
    ButtonClear = new QPushButton(this);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    ButtonClear->setAutoDefault(false);
    ButtonClear->setEnabled(false);
    ButtonOk->setGeometry(twips(4992, 240, 960, 336));
    ButtonClear->setGeometry(twips(4992, 676, 960, 336));
    ButtonHelp->setGeometry(twips(4992, 1112, 960, 336));
    connect(ButtonClear, &QPushButton::clicked, this, &frmErrorLog::clearClicked);
    bIsLQ5 = ::online::currentUnitIsLQ5();
    LoadRes();
}

void frmErrorLog::LoadRes()
{
    setWindowTitle(LoadResString(50));
    ButtonOk->setText(LoadResString(4));
    ButtonClear->setText(LoadResString(5));
    ButtonHelp->setText(LoadResString(3));
    // The time column holds a time of day, which other languages name apart from a duration.
    ListView1->setHeaderLabels({LoadResString(380), LoadResString(72), LoadResString(1812)});
    // New captions can need other widths, so the columns are fitted again.
    fitColumns();
}

void frmErrorLog::fitColumns()
{
    // 1000 twips cut a date's year ("25-Dec-1999", longer with another language's month):
    // each column is as wide as its caption and entries need, and never narrower than that.
    const int least = Twips::toPixels(1000);
    for (int column : {0, 1}) {
        ListView1->resizeColumnToContents(column);
        ListView1->setColumnWidth(column, std::max(ListView1->columnWidth(column), least));
    }
    // The last column fills what the first two leave: at 1000 twips each, 2000 of the 4000 remain.
    // Wide entries can make this small or even negative, and then the column's own contents decide
    // its width.
    const int rest
            = Twips::toPixels(ListWidth) - ListView1->columnWidth(0) - ListView1->columnWidth(1);
    ListView1->resizeColumnToContents(2);
    ListView1->setColumnWidth(2, std::max(ListView1->columnWidth(2), rest));
}

bool frmErrorLog::firstPass()
{
    bIsLQ5 = ::online::currentUnitIsLQ5();
    const auto read = ::online::readErrorLog(nReadCount, bIsLQ5,
                                             QLocale().dateFormat(QLocale::ShortFormat));
    if (read) {
        // Rows are appended, so the entries of earlier reads stay in the list.
        for (const ::online::ErrorLogEntry &entry : read->entries)
            new QTreeWidgetItem(ListView1, {entry.code, entry.date, entry.time});
        fitColumns();
        if (ListView1->topLevelItemCount() > 0)
            ButtonClear->setEnabled(true);
        if (read->more) {
            // The next tick reads on from the raised count, because a false result keeps the first
            // pass open.
            ++nReadCount;
            return false;
        }
    }
    // The reading has ended (with the log's end or a failure): the window waits for the user.
    stopTicking();
    return true;
}

bool frmErrorLog::busy() const
{
    // Between two reads bPolling is false although the log is still incomplete; the second
    // condition covers that gap. Without a link it does not apply, since the first pass would
    // never finish.
    return bPolling || (linked() && !bFirstPassDone);
}

void frmErrorLog::clearClicked()
{
    if (busy())
        return;
    ButtonOk->setEnabled(false);
    ButtonClear->setEnabled(false);
    clearLog();
    ButtonClear->setEnabled(true);
    ButtonOk->setEnabled(true);
}

void frmErrorLog::clearLog()
{
    // F3 arrives here without passing clearClicked, so the check is needed here too.
    if (busy())
        return;
    // This makes busy true, so another F3 while the command waits for its reply starts no second
    // clear.
    bPolling = true;
    const bool cleared = ::online::ClearErrorLog(bIsLQ5);
    bPolling = false;
    // After a failed clear the list still shows what was read.
    if (cleared)
        ListView1->clear();
}

void frmErrorLog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        clearLog();
        event->accept();
        return;
    }
    MonitorWindow::keyPressEvent(event);
}

} // namespace velumo::online
