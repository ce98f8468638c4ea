// The three verifies: each reads the unit's copy of the document into the compare list, then
// holds the project's document against it and shows the first difference or the match. A reply
// shorter than the data it must carry is a failed read.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "gcode/ProgramStreamReader.h"
#include "gcode/clsGCodeProgram.h"
#include "online/ProgramCompileMemo.h"
#include "online/VerifyItems.h"
#include "online/VerifySession.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/clsPosData.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>

namespace online {

namespace {

using CorvaneInterface::data;
using velumo::LoadResString;
using velumo::MsgButtons;
using velumo::MsgIcon;

constexpr int HighestProgram = 999;
// The compare list of a position table holds one entry more, the title at index 0.
constexpr int Positions = 2000;
constexpr int AreaHeader = 6;

// Reads the end code in the shared command data, which belongs to the last command, so it must be
// asked before another one is sent.
bool endOk()
{
    return data().EndCode == u"0000";
}

// Lets waiting window events run, a click on Cancel among them; that is why callers test m_cancel
// after it.
void pump()
{
    velumo::shell().processEvents();
}

// The block number of the last line that began in the stream so far, read from the three
// characters after the line's first byte; none when the last 256 bytes hold no line end.
std::optional<int> lastBlockNumber(const QByteArray &stream)
{
    // Starting five bytes from the end leaves room for the line's first byte and three digits
    // after the 0x00. A stream ending in 0x00 "N012" gives 12; one shorter than five bytes skips
    // the loop.
    const qsizetype last = stream.size() - 5;
    for (qsizetype k = last; k >= 0 && k > last - 256; --k) {
        if (stream[k] != '\0')
            continue;
        if (k + 4 >= stream.size())
            return std::nullopt;
        bool ok = false;
        const int n = QByteArray(stream.constData() + k + 2, 3).toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    return std::nullopt;
}

// The set's text as its parameter file holds it, into the verify's own file. The file is read
// back at once and removed, so it gets none of the flushing to disk that a saved document
// gets; a set that cannot be written is told as a failed parameter file write.
bool writeParameterFile(const clsParameters &set, QFile &file)
{
    const auto failed = [](const QString &why) {
        Trnx::LogEvent(QStringLiteral("FrmVerify bCompareParameters ") + why);
        velumo::msgBox(LoadResString(968) + QStringLiteral("\r\n") + why, MsgButtons::Ok,
                       MsgIcon::Exclamation);
        return false;
    };
    const auto text = set.FileText(2);
    if (!text)
        return failed(text.error().message);
    const auto bytes = velumo::TextFile::encode(
            *text, velumo::TextFile::codePageFor(Trnx::values().sLanguageCode));
    if (!bytes)
        return failed(bytes.error().message);
    // A partial write counts as a failure too, since a file cut short would later show up as a
    // false difference.
    if (file.write(*bytes) != bytes->size())
        return failed(file.errorString());
    return true;
}

} // namespace

// Compiles first, then looks the program up in the unit's directory, uploads it and compares. A
// program that doesn't compile or isn't in the unit ends the run before any upload.
void VerifySession::runProgram()
{
    velumo::clsGCodeProgram *program = m_target.program.get();
    if (!program)
        return;
    program->QuerySave();
    if (!compileForUnit(*program, m_target.model, m_target.compileMemo)) {
        reportUncompiled(*program);
        return;
    }
    ShowStage(LoadResString(516));
    const int number = program->nProgNo;
    bool exists = false;
    double blocks = 0;
    // A number outside the unit's three digits names no program of the unit.
    if (number >= 0 && number <= HighestProgram) {
        // A directory that could not be read tells nothing of what the unit holds.
        if (!CommsNew::bDoesProgramExistInMCUnit(qint16(number), exists, &blocks)) {
            reportUnfinished(1744);
            return;
        }
        m_blocksText = QString::number(qint64(blocks));
    }
    // A number outside 0 to 999 leaves exists false, so it gets the same message as a program the
    // unit lacks.
    if (!exists) {
        if (!m_cancel)
            velumo::msgBox(LoadResString(488), MsgButtons::Ok, MsgIcon::Exclamation);
        m_view.setStage({});
        return;
    }
    // Number 7 gives "P007"; bUploadProgram drops the first letter to get the number back.
    m_progKey = QStringLiteral("P%1").arg(number, 3, 10, QChar(u'0'));
    ShowStage(LoadResString(517));
    if (!bUploadProgram()) {
        reportUnfinishedUpload();
        return;
    }
    m_matched = bCompareProgram();
}

// Reads the program block by block until the stream reader says it is complete. The list is
// emptied before the first block and filled only after the last, so a broken upload leaves no
// partial program to compare.
bool VerifySession::bUploadProgram()
{
    if (m_progKey.isEmpty())
        return false;
    // The upload needs the right afresh: release it, then take it again.
    bool released = m_lq5 ? CorvaneInterface::CrvAbort() : CorvaneInterface::Crv0C03();
    released = released && endOk();
    // The held flag follows the release: if the unit refused it, the right still counts as held
    // when it is asked for again.
    data().bAccessRightHeld = !released;
    bool ok = CorvaneInterface::CrvAccessAcq();
    pump();
    if (!ok || m_cancel || !endOk())
        return false;
    const int number = m_progKey.mid(1).toInt();
    auto &buffer = data().CommandBuffer;
    // Bytes 2 and 3 are left out; on LQ5 units the loop below puts the block number there, on the
    // others it goes into bytes 0 and 1.
    for (const int b : {0, 1, 4, 5, 6, 7})
        buffer.Data(b) = 0;
    if (!m_lq5) {
        // The program number goes as high and low byte: 300 is sent as 1 and 44.
        ok = CorvaneInterface::Crv0330(quint8(number >> 8), quint8(number & 0xFF));
        if (!ok || m_cancel || !endOk())
            return false;
    }
    m_verifyBlocks = m_blocksText.toInt();
    m_items.clear();
    velumo::ProgramStreamReader stream(m_lq5);
    // The area is "3" and the program number in three hex digits: program 26 gives "301A".
    const QString area = u'3' + QString::number(number, 16).toUpper().rightJustified(3, u'0');
    for (auto step = velumo::ProgramStreamReader::Step::More;
         step == velumo::ProgramStreamReader::Step::More;) {
        pump();
        if (m_cancel)
            return false;
        // The reader counts the blocks it has taken, so its count is also the number of the next
        // block to ask for.
        const int block = stream.blocks();
        buffer.Data(m_lq5 ? 2 : 0) = quint8(block >> 8);
        buffer.Data(m_lq5 ? 3 : 1) = quint8(block & 0xFF);
        ok = m_lq5 ? CorvaneInterface::Crv0201c(area + QStringLiteral("00000200"))
                   : CorvaneInterface::Crv0331();
        pump();
        // The reply is added only after the send, the end code and the cancel flag have been
        // checked, so an error reply never enters the stream.
        if (!ok || !endOk() || m_cancel)
            return false;
        step = stream.addReply(data().ReplyText);
        // A reply the reader refuses is reported in the same way as a short one.
        if (step == velumo::ProgramStreamReader::Step::Refused)
            return shortReply();
        // The bar runs from 10 to 90 percent during the read: block 50 of 101 gives 10 + 80 * 50 /
        // 100 = 50. The test for more than one block keeps the divisor above zero.
        const auto n = lastBlockNumber(stream.received());
        if (n && m_verifyBlocks > 1)
            ShowProgressPercent(std::round(10 + 80.0 * *n / (m_verifyBlocks - 1)));
    }
    m_items = programLinesForVerify(stream.received());
    pump();
    ShowProgressPercent(100);
    m_view.setStage(LoadResString(514));
    m_view.setBlocks(QString::number(m_blocksText.toInt()) + LoadResString(515));
    return true;
}

// The uploaded lines have already lost their blanks, so only the compiled side is stripped;
// spacing alone is never a difference. The first unequal line is shown counted from 1.
bool VerifySession::bCompareProgram()
{
    QString stage = LoadResString(519);
    QString result;
    const QStringList &compiled = m_target.program->vCompiledLines;
    const qsizetype common = std::min(m_items.size(), compiled.size());
    qsizetype differs = -1;
    for (qsizetype i = 0; i < common && differs < 0; ++i) {
        if (RemoveBlanks(compiled[i]) != m_items[i])
            differs = i;
    }
    // A unit program cut short, or one with lines the project lacks, is no match.
    if (differs < 0 && m_items.size() != compiled.size())
        differs = common;
    if (differs >= 0) {
        result = LoadResString(528) + QString::number(differs + 1) + LoadResString(522);
    } else {
        stage = LoadResString(523);
        result = LoadResString(529);
    }
    m_view.setStage(stage);
    m_view.setResult(result);
    return differs < 0;
}

// Reads the table in 16 blocks of 4-byte values. The first holds a 64-byte title area and 112
// values, the next fourteen 128 each and the last 96, which makes 112 + 1792 + 96 = 2000.
bool VerifySession::bUploadPositions()
{
    int high = 0;
    for (int block = 0; block < 16; ++block) {
        // The address's high byte rises by 2, that is by 0x200, the 512 bytes of a full block.
        if (block > 0)
            high += 2;
        const bool lastBlock = block == 15;
        // Both families return the same number of bytes, but LQ5 units are asked in bytes and the
        // others in 4-byte values: 0x200 against 0x80.
        const int bytes = m_lq5 ? (lastBlock ? 0x180 : 0x200) : 4 * (lastBlock ? 0x60 : 0x80);
        const QString count = m_lq5 ? (lastBlock ? QStringLiteral("0180") : QStringLiteral("0200"))
                                    : (lastBlock ? QStringLiteral("0060") : QStringLiteral("0080"));
        pump();
        bool ok = !m_cancel;
        if (ok)
            ok = m_lq5 ? CorvaneInterface::Crv0201a(QStringLiteral("10"), quint8(high), 0, count)
                       : CorvaneInterface::Crv0101(QStringLiteral("C0"), quint8(high), 0, count);
        ok = ok && endOk();
        pump();
        if (m_cancel || !ok) {
            // A stop by the user also aborts on an LQ5 unit; a failed read just ends the upload.
            if (m_cancel && m_lq5)
                CorvaneInterface::CrvAbort();
            return false;
        }
        // LQ5 replies carry six bytes before the data, the others none, so the offsets below
        // differ by that header.
        const int start = m_lq5 ? AreaHeader : 0;
        if (data().ReplyText.size() < start + bytes)
            return shortReply();
        // The old list is dropped only once the first block has arrived whole.
        if (block == 0) {
            m_verifyBlocks = 16;
            m_progressTotal = 0;
            m_items.clear();
        }
        AddProgress(1);
        int first = start;
        int values = lastBlock ? 96 : 128;
        if (block == 0) {
            const int titleAt = m_lq5 ? 8 : 0;
            const QString hex
                    = QString::fromLatin1(data().ReplyText.mid(titleAt, 62).toHex().toUpper());
            m_items << Trnx::CutAtNull(Trnx::HexToText(hex, qint32(hex.size())));
            // The values begin 64 bytes into the data: at 70 behind the LQ5 header, at 64 without
            // it.
            first = m_lq5 ? 70 : 64;
            values = 112;
        }
        // A value that can't be decoded is kept as an empty text, so the later ones stay at their
        // position number plus one. The size limit stops the list at the title and 2000 values.
        for (int v = 0; v < values && m_items.size() <= Positions; ++v)
            m_items << CorvaneInterface::DecodeDataWordText(first + 4 * v).value_or(QString());
    }
    return true;
}

// The return value tells only that a compare took place; the outcome is in m_matched. A missing
// table or a list without all 2001 entries gives false and leaves the result untouched.
bool VerifySession::bComparePositions()
{
    if (!m_target.positions || m_items.size() < Positions + 1)
        return false;
    QString result = LoadResString(524);
    m_matched = true;
    const QString title = Trnx::CutAtNull(m_items[0].trimmed());
    // A different title ends the compare at once, without looking at the values.
    if (title != m_target.positions->PosDataNodeName) {
        result = LoadResString(521);
        m_matched = false;
    } else {
        for (int n = 0; n < Positions; ++n) {
            QStringView value = m_target.positions->valueView(n).trimmed();
            // The project's text is brought to the form used for the unit's values: a blank
            // position counts as "0" and "+12.5" becomes "12.5". What follows is a compare of
            // texts, not of numbers.
            if (value.isEmpty())
                value = u"0";
            if (value.startsWith(u'+'))
                value = value.sliced(1);
            // Entry 0 is the title, so position n stands at n + 1; the message gives n counted
            // from 0.
            if (value != m_items[n + 1]) {
                result = LoadResString(1670) + u' ' + QString::number(n) + LoadResString(522);
                m_matched = false;
                break;
            }
        }
    }
    m_view.setResult(result);
    return true;
}

// Sends the area code followed by four hex digits of address and four of count. The caller's area
// is filled only on success, without the six header bytes.
bool VerifySession::readParameterArea(const QString &addressAndCount, QByteArray &area, int bytes)
{
    const QString text
            = (m_lq5 ? QStringLiteral("0000") : QStringLiteral("C000")) + addressAndCount;
    const bool sent = m_lq5 ? CorvaneInterface::Crv0201b(text) : CorvaneInterface::Crv0201(text);
    pump();
    const QByteArray &reply = data().ReplyText;
    if (!sent || m_cancel || !endOk())
        return false;
    if (reply.size() < AreaHeader + bytes)
        return shortReply();
    area = reply.mid(AreaHeader, bytes);
    return true;
}

bool VerifySession::bUploadParameters()
{
    pump();
    if (m_cancel)
        return false;
    QByteArray unit;
    // The counts name the same 104 bytes: 0x68 in bytes for LQ5 units, 0x1A = 26 in units of four
    // bytes for the others.
    if (!readParameterArea(m_lq5 ? QStringLiteral("00000068") : QStringLiteral("0000001A"), unit,
                           UnitAreaBytes)) {
        if (m_lq5)
            CorvaneInterface::CrvAbort();
        return false;
    }
    // A failed first read leaves the list of an earlier upload as it was.
    m_items.clear();
    pump();
    if (m_cancel) {
        if (m_lq5)
            CorvaneInterface::CrvAbort();
        return false;
    }
    m_verifyBlocks = 187;
    m_progressTotal = 0;
    m_items << unitAreaItems(unit);
    AddProgress(11);
    AddProgress(10);
    // The pairs follow the unit area directly: 0x68 is 104, and 0x218 is 536 = 104 + 432. The
    // counts again differ by a factor of four, 0x1B0 = 432 against 0x6C = 108.
    const QString pairs[] = {m_lq5 ? QStringLiteral("006801B0") : QStringLiteral("0068006C"),
                             m_lq5 ? QStringLiteral("021801B0") : QStringLiteral("0218006C")};
    for (const QString &pair : pairs) {
        pump();
        QByteArray area;
        if (m_cancel || !readParameterArea(pair, area, AxisPairBytes))
            return false;
        QList<int> groups;
        // The items are appended in reading order, which the compare relies on: unit area, first
        // pair, second pair.
        m_items << axisPairItems(area, m_lq5, &groups);
        for (const int n : groups)
            AddProgress(n == 25 ? 26 : n);
    }
    return true;
}

// Writes the project's set to a temporary file, reads it back as lines and walks them beside the
// uploaded items, stopping at the first difference.
bool VerifySession::bCompareParameters()
{
    QString stage = LoadResString(519);
    QString result;
    bool matched = false;
    // Every way out goes through this, so stage, result and m_matched always agree. The starting
    // values stand for no match with an empty result.
    const auto finish = [&] {
        m_view.setStage(stage);
        m_view.setResult(result);
        m_matched = matched;
        return matched;
    };
    // A file of our own, which no other user can place or replace, removed on every path.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/paramsXXXXXX.tmp"));
    if (!m_target.parameters || !file.open())
        return finish();
    const QString path = file.fileName();
    const bool written = writeParameterFile(*m_target.parameters, file);
    // Closing writes out what is still buffered before the file is opened again by its path; the
    // file itself stays until the object is destroyed.
    file.close();
    if (!written)
        return finish();
    const auto opened = velumo::DocumentLines::open(path);
    if (!opened) {
        velumo::msgBox(opened.error().message, MsgButtons::Ok, MsgIcon::Critical, path);
        return finish();
    }
    m_view.setStage(LoadResString(520));
    // One item per line: the file holds one value per line, and a title or description may
    // hold commas of its own, which must not cut it into pieces.
    QStringList items;
    velumo::DocumentLines lines = *opened;
    while (!lines.atEnd())
        items << *lines.next();
    // Serves two cases: a file without a title line, and a file with more values than the unit
    // supplied.
    const auto failure = [&] {
        velumo::msgBox(velumo::DocumentError::text(velumo::DocumentError::PastEnd), MsgButtons::Ok,
                       MsgIcon::Critical, path);
        return finish();
    };
    qsizetype at = 0;
    // An empty file gives an empty text here, which fails the test like a wrong first line does.
    if (items.value(at++).left(7).toUpper() != u"IDNTMCQ") {
        result = LoadResString(367);
        return finish();
    }
    while (at < items.size() && items[at].left(4).toUpper() != u"TITL")
        ++at;
    if (at >= items.size())
        return failure();
    QString title = items[at++].mid(4);
    if (title.isEmpty())
        title = QFileInfo(path).fileName();
    if (Trnx::CutAtNull(m_items.value(0)) != title) {
        result = LoadResString(521);
        return finish();
    }
    ++at; // the model line
    // Three counters run here: at over the file's lines, i over the unit's items from 1 because
    // the title is done, and j over the values of the current section for the message.
    qsizetype i = 1;
    QString section;
    int j = 0;
    for (; at < items.size(); ++at) {
        const QString &item = items[at];
        // A section line has no item in the unit's list, so it restarts j and leaves i alone.
        if (item.startsWith(u'$')) {
            section = item.mid(1);
            j = 0;
            continue;
        }
        // Empty lines are skipped without moving i or j; counting them would shift every later
        // value against its item.
        if (item.isEmpty())
            continue;
        ++j;
        if (i >= m_items.size())
            return failure();
        // If the third value under "X-axis servo parameters" differs, the result is text 1787
        // followed by " 3". For an unknown section only the number is shown.
        if (item != m_items[i]) {
            const int group = parameterGroupText(section);
            result = (group ? LoadResString(group) : QString()) + u' ' + QString::number(j);
            return finish();
        }
        ++i;
    }
    stage = LoadResString(523);
    result = LoadResString(530);
    matched = true;
    return finish();
}

int parameterGroupText(const QString &section)
{
    static const QStringList groups{QStringLiteral("machine"), QStringLiteral("coordinate"),
                                    QStringLiteral("feedrate"), QStringLiteral("zone"),
                                    QStringLiteral("servo")};
    if (section == u"Unit parameters")
        return 1781;
    if (section == u"Memory parameters")
        return 1782;
    const QString axes = QStringLiteral("XYZU");
    for (int a = 0; a < 4; ++a) {
        for (int g = 0; g < groups.size(); ++g) {
            // The names must match exactly, case included. The ids run on without a gap, five
            // groups to an axis: "Z-axis zone parameters" has a = 2 and g = 3, so 1783 + 10 + 3 =
            // 1796. A change in the order of axes or groups would pick the wrong texts.
            if (section == QStringLiteral("%1-axis %2 parameters").arg(axes[a]).arg(groups[g]))
                return 1783 + a * 5 + g;
        }
    }
    return 0;
}

} // namespace online
