/*
 * Reads a unit's program directory in blocks of up to 50 ten-byte entries and turns each entry
 * into text. Both readers send a command, check the end code and parse the shared reply buffer at
 * once, since the next command replaces its contents. A failed read ends the work, and the entries
 * gathered before it are returned.
 */
#include "comms/ProgramDirectory.h"

#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "platform/Shell.h"

namespace CorvaneInterface {

namespace {

constexpr int EntrySize = 10;
constexpr int ProgramsPerRead = 50;
const QString TaskAreas = QStringLiteral("8011802180418081");

QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Only entries that lie wholly inside the data the last reply carried are read, so a short or
// failed reply never makes programs out of stale bytes.
int entriesReceived(int first, int k)
{
    const int received = data().CommandBuffer.count();
    // The bytes before the first entry do not count as room: 506 received bytes with first = 6
    // leave 500, which is 50 entries. A negative room clamps to 0.
    const int room = std::min<int>(received, CommandBufferRecord::DataSize) - first;
    return std::clamp(room / EntrySize, 0, std::max(k, 0));
}

QString entries(int first, int k, bool twelveBitNumber)
{
    const auto &reply = data().ReplyBuffer;
    QString list;
    const int n = entriesReceived(first, k);
    for (int e = 0; e < n; ++e) {
        const int at = first + e * EntrySize;
        // The upper four bits are not part of the number in this format: bytes F1 02 give 258,
        // while the whole-word format would keep them.
        const int high = twelveBitNumber ? ClearBits16(reply[at], 0xF0) : reply[at];
        const int number = high * 256 + reply[at + 1];
        // The second word is printed in decimal: bytes 00 0C become "0012".
        const int word = BytesToHex4(reply[at + 2], reply[at + 3]).toInt(nullptr, 16);
        list += QStringLiteral("P%1%2")
                        .arg(number, 3, 10, QLatin1Char('0'))
                        .arg(word, 4, 10, QLatin1Char('0'));
    }
    return list;
}

bool readTaskArea(const QString &text)
{
    const bool sent = Crv0201(text);
    velumo::shell().processEvents();
    return sent && data().EndCode == QLatin1String("0000");
}

// The LQ5 directory reads are marked so that end code 1104 counts as data.
bool readDirectory(const QString &text)
{
    const bool sent = Crv0201c2(text);
    const QString &code = data().EndCode;
    return sent && (code == QLatin1String("0000") || code == QLatin1String("1104"));
}

} // namespace

QString ParseTaskProgramEntries(int k)
{
    return entries(6, k, true);
}

QString ParseProgramEntries(int k)
{
    return entries(12, k, false);
}

QString CrvReadTaskProgramList(qint16 count1, qint16 count2, qint16 count3, qint16 count4)
{
    const qint16 counts[4] = {count1, count2, count3, count4};
    QString list;
    for (int t = 0; t < 4; ++t) {
        const int n = counts[t];
        if (n < 1)
            continue;
        const QString area = TaskAreas.mid(4 * t, 4);
        const int first = std::min(n, ProgramsPerRead);
        // The length is in words, five to an entry: 12 programs ask for 003C (60), and a full
        // block of 50 asks for 00FA (250).
        const QString words = n < ProgramsPerRead ? hex4(n * 5) : QStringLiteral("00FA");
        if (!readTaskArea(area + QStringLiteral("0006") + words))
            return list;
        list += ParseTaskProgramEntries(first);
        if (n < ProgramsPerRead)
            continue;
        // The second block starts 500 bytes after the first, at 0006 + 01F4 = 01FA, just past the
        // 50 entries already read.
        if (!readTaskArea(area + QStringLiteral("01FA") + hex4((n - ProgramsPerRead) * 5)))
            return list;
        list += ParseTaskProgramEntries(n - ProgramsPerRead);
    }
    return list;
}

QString CrvReadProgramList(qint16 task)
{
    const QString area = QStringLiteral("2%1").arg(task, 3, 10, QLatin1Char('0'));
    // A first read of six bytes fetches only the head of the directory, whose program count
    // decides how much to read next.
    if (!readDirectory(area + QStringLiteral("00000006")))
        return {};
    const auto &reply = data().ReplyBuffer;
    const int n = reply[6] * 256 + reply[7];
    if (n == 0)
        return {};
    const int k1 = std::min(n, ProgramsPerRead);
    // This length is in bytes and includes the six-byte head, so 50 programs ask for 506. The head
    // is also why entries begin at index 12 and not 6.
    if (!readDirectory(area + QStringLiteral("0000") + hex4(k1 * EntrySize + 6)))
        return {};
    QString list = ParseProgramEntries(k1);
    if (n <= ProgramsPerRead)
        return list;
    const int k2 = std::min(n - ProgramsPerRead, ProgramsPerRead);
    // Starts at byte 500, six bytes before the 51st entry at 506, so the entries again begin at
    // index 12 of the reply.
    if (!readDirectory(area + QStringLiteral("01F4") + hex4(k2 * EntrySize + 6)))
        return list;
    return list + ParseProgramEntries(k2);
}

} // namespace CorvaneInterface
