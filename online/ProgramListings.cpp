/*
 * Uploads motion programs from the unit block by block and cuts the listing into the texts the
 * task monitor shows. listingOf answers from its rows when a program was uploaded whole; otherwise
 * it runs the exchange for the unit's series, and both series share readBlocks. The exchanges let
 * window events run between commands, so after such a pause they ask stillRunning whether to go
 * on. Commands, replies and end codes pass through the shared CorvaneInterface data, which makes
 * the order of the calls matter. The free functions at the end work on a finished listing alone.
 */
#include "online/ProgramListings.h"

#include "gcode/ProgramStreamReader.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/EventLog.h"
#include "platform/Shell.h"

namespace online {

namespace {

using CorvaneInterface::data;
using velumo::ProgramStreamReader;

// Absent means that the unit answered but does not hold the program; Failed covers both errors and
// a stop asked for by the caller.
enum class Upload { Filled, Absent, Failed };

const QString LqRoutine = QStringLiteral("clsGCodeProgram Uploadlq5prog ");

// Both halves are needed: the command must have been accepted, and the unit must have answered it
// with "0000".
bool endedWell(bool sent)
{
    return sent && data().EndCode == QLatin1String("0000");
}

void events()
{
    velumo::shell().processEvents();
}

void clearData()
{
    for (const int b : {0, 1, 4, 5, 6, 7})
        data().CommandBuffer.Data(b) = 0;
}

// Takes the blocks until the last one; `send` sends block b's request.
Upload readBlocks(bool lq5, const std::function<bool(int)> &send,
                  const std::function<bool()> &stillRunning, const QString &failure,
                  QStringList &lines)
{
    ProgramStreamReader stream(lq5);
    for (auto step = ProgramStreamReader::Step::More; step == ProgramStreamReader::Step::More;) {
        // The reader supplies the number of the block to ask for, so the request and the reader's
        // own count cannot drift apart.
        const bool sent = send(stream.blocks());
        events();
        if (!stillRunning())
            return Upload::Failed;
        // A reply is handed over only after a good end code. After a bad one step still says More,
        // which is why the next test looks at the end code again.
        if (endedWell(sent))
            step = stream.addReply(data().ReplyText);
        if (!endedWell(sent) || step == ProgramStreamReader::Step::Refused) {
            Trnx::LogEvent(failure);
            return Upload::Failed;
        }
    }
    // Set only after the last block, so an upload that fails leaves the caller's lines untouched.
    lines = listingLines(stream.lines());
    return Upload::Filled;
}

Upload uploadOther(int program, const std::function<bool()> &stillRunning, QStringList &lines)
{
    data().bAccessRightHeld = false;
    CommsNew::CheckAccessRight(TaskMonitorName);
    if (!stillRunning())
        return Upload::Failed;
    clearData();
    // The number goes out as high and low byte: 300 is 0x01, 0x2C.
    const bool started = CorvaneInterface::Crv0330(quint8(program >> 8), quint8(program & 0xFF));
    events();
    // Tested before endedWell, which would otherwise log a missing program and treat it as a
    // failure.
    if (data().EndCode == QLatin1String("3005"))
        return Upload::Absent;
    if (!endedWell(started)) {
        Trnx::LogEvent(TaskMonitorName + QStringLiteral(" UploadProg Crv0330"));
        return Upload::Failed;
    }
    if (!stillRunning())
        return Upload::Failed;
    // Here the block number travels in bytes 0 and 1 of the buffer, high byte first.
    const auto send = [](int block) {
        data().CommandBuffer.Data(0) = quint8(block >> 8);
        data().CommandBuffer.Data(1) = quint8(block & 0xFF);
        return CorvaneInterface::Crv0331();
    };
    return readBlocks(false, send, stillRunning,
                      TaskMonitorName + QStringLiteral(" MonitorTask Crv0331"), lines);
}

// Gives up the access right and takes it afresh, sends an abort, and only then reads the program's
// area. An abort that does not end with "0000" stops the upload before the first block.
Upload uploadLq(int program, const std::function<bool()> &stillRunning, QStringList &lines)
{
    events();
    if (!stillRunning())
        return Upload::Failed;
    bool ok = CorvaneInterface::Crv0C03();
    events();
    // If the release failed, the right still counts as held.
    data().bAccessRightHeld = !ok;
    if (ok) {
        ok = CorvaneInterface::CrvAccessAcq();
        events();
    }
    if (!ok) {
        Trnx::LogEvent(LqRoutine + QStringLiteral("CrvAccessAcq fail"));
        return Upload::Failed;
    }
    // A close asked for meanwhile leaves the unit with an abort, not a half-read program.
    const auto stopped = [] {
        CorvaneInterface::CrvAbort();
        return Upload::Failed;
    };
    clearData();
    events();
    if (!stillRunning())
        return stopped();
    const bool aborted = CorvaneInterface::CrvAbort();
    events();
    if (!stillRunning())
        return stopped();
    if (!endedWell(aborted)) {
        Trnx::LogEvent(LqRoutine + QStringLiteral("Crv0330 fail"));
        return Upload::Failed;
    }
    // Program 17 gives area 3011. Three hex digits are enough because listingOf refuses LQ numbers
    // above 0xFFF.
    const QString area = u'3' + QString::number(program, 16).toUpper().rightJustified(3, u'0');
    const auto send = [&area](int block) {
        data().CommandBuffer.Data(2) = quint8(block >> 8);
        data().CommandBuffer.Data(3) = quint8(block & 0xFF);
        return CorvaneInterface::Crv0201c(
                area + CorvaneInterface::BytesToHex4(quint8(block >> 8), quint8(block & 0xFF))
                + QStringLiteral("0200"));
    };
    // readBlocks knows nothing of aborts, so this wrapper sends one when the caller stops between
    // blocks.
    const auto running = [&stillRunning] {
        if (stillRunning())
            return true;
        CorvaneInterface::CrvAbort();
        return false;
    };
    return readBlocks(true, send, running, LqRoutine + QStringLiteral("Crv0331 fail"), lines);
}

} // namespace

std::optional<QStringList> ProgramListings::listingOf(int program, bool lq5,
                                                      const std::function<bool()> &stillRunning)
{
    // The program number goes to the unit in 12 bits (LQ) or two bytes: nothing else is asked.
    if (program < 0 || program > (lq5 ? 0xFFF : 0xFFFF))
        return std::nullopt;
    // Rows are matched by program number alone, not by series, so the rows must be cleared before
    // listings of another unit are wanted.
    auto row = std::find_if(m_rows.begin(), m_rows.end(),
                            [program](const Row &r) { return r.program == program; });
    if (row != m_rows.end() && row->complete)
        return row->lines;
    if (row == m_rows.end()) {
        // The row is added before the upload and stays after a failure, so rows() counts it and
        // the next call reuses it.
        m_rows.push_back(Row{program, false, {}});
        row = m_rows.end() - 1;
    }
    QStringList lines;
    const Upload result = lq5 ? uploadLq(program, stillRunning, lines)
                              : uploadOther(program, stillRunning, lines);
    if (result == Upload::Failed)
        return std::nullopt;
    row->lines = lines;
    // An absent program stores an empty listing but stays incomplete, which is what makes the next
    // call ask the unit again.
    row->complete = result == Upload::Filled;
    return row->lines;
}

QStringList listingLines(const QStringList &pieces)
{
    return pieces.mid(0, MaxListingLines);
}

QString listingCaption(const QStringList &lines)
{
    // value() gives an empty string for a missing line, so an empty listing has an empty caption.
    QString caption = lines.value(0).mid(5, 4);
    const QString second = lines.value(1);
    // The first four characters of the comment are dropped: "*ABCDEF" adds " -DEF".
    if (second.startsWith(u'*') && second.size() >= 4)
        caption += QStringLiteral(" -") + second.mid(4);
    return caption;
}

std::optional<ListingPanes> listingAround(const QStringList &lines, int block)
{
    const qint64 line = qint64(block) + 1;
    if (line <= 0)
        return std::nullopt;
    const auto text = [&lines](qint64 number) {
        return number >= 1 && number <= lines.size() ? lines[number - 1] : QString();
    };
    ListingPanes panes;
    panes.current = text(line);
    // before and after stay unset here, which a caller can tell from panes that are set but blank.
    if (panes.current.isEmpty())
        return panes;
    QString before;
    for (qint64 j = line - 15; j < line; ++j)
        before += text(j) + QStringLiteral("\r\n");
    QString after;
    for (qint64 j = line + 1; j <= line + 14 && j <= lines.size(); ++j)
        after += text(j) + QStringLiteral("\r\n");
    panes.before = before;
    panes.after = after;
    return panes;
}

} // namespace online
