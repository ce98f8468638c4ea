/*
 * Builds network commands in the one shared command buffer and sends them. An Encode function sets
 * the code and word 6 through begin(), mostly the length and count through sizes(), and then data
 * bytes; the wrapper calls it and hands over to CorvanePLCCommand(). A byte that is not stored
 * keeps its earlier value, which is how callers supply data of their own. Nothing else may
 * therefore write to the buffer between filling and sending.
 */
#include "comms/CommandWrappers.h"

#include "comms/CorvaneInterface.h"

#include <cmath>

namespace CorvaneInterface {

namespace {

enum class Tag { Keep, Set };

CommandBufferRecord &buffer()
{
    return data().CommandBuffer;
}

// Code text, code word and word 6: the first steps of every wrapper.
void begin(const QString &code, quint16 word6)
{
    // The callback passes this text to classifyReply() to judge the reply, and writesUnitMemory()
    // recognises writes by it.
    data().CommandCode = code;
    // Base 16 turns the digits into the code word: "0C01" becomes 0x0C01, not a decimal number.
    buffer().setCode(quint16(code.toUInt(nullptr, 16)));
    buffer().setWord6(word6);
}

// The send routine transmits length + 2 bytes and the header takes 16, so n data bytes need a
// length of 14 + n: eight data bytes give 22, and 24 bytes go out.
void sizes(int length, int count)
{
    buffer().setLength(quint16(length));
    buffer().setCount(quint16(count));
}

void storeByte(int index, int value)
{
    // A value outside a byte, or an index beyond the buffer, leaves the byte as it was.
    if (index < 0 || index >= CommandBufferRecord::DataSize || value < 0 || value > 255)
        return;
    buffer().Data(index) = quint8(value);
}

// Pair k of the text (characters 2k and 2k + 1, counted from 0) into Data `first` + k, for k
// from 0 to pairs - 1, leaving out the indexes in `skip`.
void bytesFromText(const QString &text, int pairs, int first = 0, QList<int> skip = {})
{
    for (int k = 0; k < pairs; ++k) {
        if (skip.contains(first + k))
            continue;
        // A pair past the end of the text is empty, converts to -1 and is not stored. With three
        // pairs, "0102A" gives 01, 02 and 0A.
        storeByte(first + k, HexToByte(text.mid(2 * k, 2)));
    }
}

// Half the length of a text, a half going to the even number.
int halfRoundedEven(const QString &text)
{
    // Seven characters make 3.5 and so 4 pairs, the last with a single digit; five make 2.5 and so
    // 2 pairs.
    return int(std::nearbyint(text.size() / 2.0));
}

// Serves the 0202 write as well as the 0201 reads. Length and count follow from the pairs: 12
// characters are 6 pairs, giving length 20 and count 6.
void variableRead(const QString &code, quint16 word6, const QString &text, int pairs,
                  QList<int> skip = {})
{
    begin(code, word6);
    sizes(14 + pairs, pairs);
    bytesFromText(text, pairs, 0, std::move(skip));
}

// The empty result matters too: it removes a tag left by a command that got no answer, since the
// callback clears the tag only after handling a reply.
QString tagForText(const QString &text)
{
    return text.startsWith(QLatin1Char('2')) ? QStringLiteral("0201c2") : QString();
}

} // namespace

int HexLetterValue(QChar letter)
{
    if (letter >= QLatin1Char('A') && letter <= QLatin1Char('F'))
        return letter.unicode() - 'A' + 10;
    return -1;
}

int HexToByte(const QString &text)
{
    // More than two characters are refused as well, so a result fits in a byte; "7F" gives 7 * 16
    // + 15 = 127.
    if (text.isEmpty() || text.size() > 2)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts; the test against 128 limits it to 0 to
        // 9, and the rest end as -1.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : HexLetterValue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

namespace Encode {

void Crv0501()
{
    // The length counts two data bytes that are sent as they stand, with a data count of 0.
    begin(QStringLiteral("0501"), 501);
    sizes(16, 0);
}

void Crv2102(qint16 start)
{
    begin(QStringLiteral("2102"), 2102);
    sizes(18, 4);
    storeByte(0, 0);
    // A start above 20 is capped, so 35 goes out as 20.
    storeByte(1, start > 20 ? 20 : start);
    storeByte(2, 0);
    storeByte(3, 20);
}

void Crv2103()
{
    begin(QStringLiteral("2103"), 2102);
    sizes(14, 0);
}

void Crv0220(const QString &text, const QString &unit)
{
    begin(QStringLiteral("0220"), 220);
    sizes(22, 8);
    QString patched = text;
    bool ok = false;
    const int number = unit.trimmed().toInt(&ok);
    // Without a numeric unit, or with fewer than four characters, the text is encoded as given.
    if (ok && patched.size() >= 4) {
        // Characters 2 and 3 become data byte 1. Adding 16 gives exactly two hex digits for units
        // 0 to 239: unit 3 is 19, so "13".
        const QString h = QString::number(number + 16, 16).toUpper();
        patched[2] = h.front();
        patched[3] = h.back();
    }
    bytesFromText(patched, 8);
}

void Crv0201(const QString &text)
{
    begin(QStringLiteral("0201"), 201);
    sizes(20, 6);
    bytesFromText(text, 6);
}

void Crv0125(const QString &text)
{
    begin(QStringLiteral("0125"), 125);
    sizes(20, 6);
    bytesFromText(text, 6);
}

void Crv0101(const QString &area, quint8 high, quint8 low, const QString &count)
{
    begin(QStringLiteral("0101"), 101);
    sizes(20, 6);
    storeByte(0, HexToByte(area));
    // Here the zero byte follows high and low, whereas Crv0201a() puts it before them. Both split
    // the four-digit count over bytes 4 and 5.
    storeByte(1, high);
    storeByte(2, low);
    storeByte(3, 0);
    storeByte(4, HexToByte(count.mid(0, 2)));
    storeByte(5, HexToByte(count.mid(2, 2)));
}

void Crv0201a(const QString &area, quint8 high, quint8 low, const QString &count)
{
    begin(QStringLiteral("0201"), 201);
    sizes(20, 6);
    storeByte(0, HexToByte(area));
    storeByte(1, 0);
    storeByte(2, high);
    storeByte(3, low);
    storeByte(4, HexToByte(count.mid(0, 2)));
    storeByte(5, HexToByte(count.mid(2, 2)));
}

void Crv0601()
{
    begin(QStringLiteral("0601"), 601);
    sizes(14, 0);
}

void Crv0330(quint8 high, quint8 low)
{
    begin(QStringLiteral("0330"), 330);
    // Eight data bytes go out but two are set here; bytes 0, 1 and 4 to 7 are sent as they stand
    // in the buffer.
    sizes(22, 8);
    storeByte(2, high);
    storeByte(3, low);
}

void Crv0331()
{
    begin(QStringLiteral("0331"), 1);
    // Both data bytes come from the caller.
    sizes(16, 2);
}

void Crv0332(qint16 number)
{
    begin(QStringLiteral("0332"), 1);
    sizes(22, 8);
    // The unsigned copy keeps the high byte of a negative number within 0 to 255; storeByte()
    // would otherwise skip it. 300 gives 1 and 44.
    const quint16 value = quint16(number);
    const int bytes[8] = {0, 0, value >> 8, value & 0xFF, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k)
        storeByte(k, bytes[k]);
}

void Crv0333()
{
    // Length, count and data must already be in the buffer, since only the code and word 6 are set
    // here.
    begin(QStringLiteral("0333"), 3);
}

void Crv0102(const QString &text)
{
    begin(QStringLiteral("0102"), 102);
    // Fills the first six data bytes; the caller places length, count and whatever data follows.
    bytesFromText(text, 6);
}

void Crv0202(const QString &text)
{
    begin(QStringLiteral("0202"), 202);
    bytesFromText(text, 6);
}

void Crv0202Raw()
{
    begin(QStringLiteral("0202"), 202);
}

void Crv0202d(const QString &text)
{
    begin(QStringLiteral("0202"), 202);
    sizes(26, 12);
    bytesFromText(text, 12);
}

// The pair count is rounded down here, unlike in the 0201 reads: 16 characters give 8 bytes and
// length 22, and an odd last character is not sent.
void Crv0202v(const QString &text)
{
    // An empty text sends no data byte (not a stale one).
    variableRead(QStringLiteral("0202"), 202, text, int(text.size() / 2));
}

void Crv0201v(const QString &text)
{
    variableRead(QStringLiteral("0201"), 201, text, halfRoundedEven(text));
}

void Crv0201d(const QString &text)
{
    // The tag is not part of the bytes sent; it reaches classifyReply() with the codes. It has to
    // be set for each command because the callback clears it.
    data().CommandTag = QStringLiteral("0201d");
    variableRead(QStringLiteral("0201"), 201, text, halfRoundedEven(text));
}

void Crv0201c2(const QString &text)
{
    data().CommandTag = tagForText(text);
    variableRead(QStringLiteral("0201"), 201, text, halfRoundedEven(text));
}

void Crv0201c(const QString &text)
{
    data().CommandTag = tagForText(text);
    // Data bytes 2 and 3 keep what the caller placed there, and characters 4 to 7 of the text are
    // passed over. Length and count still include both bytes.
    variableRead(QStringLiteral("0201"), 201, text, halfRoundedEven(text), {2, 3});
}

void Crv0201Raw()
{
    begin(QStringLiteral("0201"), 201);
}

void Crv0308()
{
    begin(QStringLiteral("0308"), 308);
    sizes(25, 11);
}

void Crv0C01()
{
    begin(QStringLiteral("0C01"), 1);
    sizes(14, 0);
}

void Crv0C03()
{
    begin(QStringLiteral("0C03"), 3);
    sizes(14, 0);
}

void Crv0520()
{
    begin(QStringLiteral("0520"), 520);
    sizes(15, 1);
    storeByte(0, 5);
}

void CrvAbort()
{
    begin(QStringLiteral("0202"), 202);
    sizes(22, 8);
    // Area byte 70 followed by three zero bytes is the pattern by which writesUnitMemory() leaves
    // this command out of the writes it reports.
    bytesFromText(QStringLiteral("7000000000020001"), 8);
    data().CommandTag = QStringLiteral("ABORT");
}

} // namespace Encode

// Each wrapper places its command, then sends it.
bool Crv0501()
{
    Encode::Crv0501();
    // Comes back once the reply is handled, the wait has run out or the command is refused, so
    // EndCode must be read before the next command resets it.
    return CorvanePLCCommand();
}

bool Crv2102(qint16 start)
{
    Encode::Crv2102(start);
    return CorvanePLCCommand();
}

bool Crv2103()
{
    Encode::Crv2103();
    return CorvanePLCCommand();
}

bool Crv0220(const QString &text, const QString &unit)
{
    Encode::Crv0220(text, unit);
    return CorvanePLCCommand();
}

bool Crv0201(const QString &text)
{
    Encode::Crv0201(text);
    return CorvanePLCCommand();
}

// Sends the same bytes as Crv0201().
bool Crv0201b(const QString &text)
{
    Encode::Crv0201(text);
    return CorvanePLCCommand();
}

bool Crv0125(const QString &text)
{
    Encode::Crv0125(text);
    return CorvanePLCCommand();
}

bool Crv0101(const QString &area, quint8 high, quint8 low, const QString &count)
{
    Encode::Crv0101(area, high, low, count);
    return CorvanePLCCommand();
}

bool Crv0201a(const QString &area, quint8 high, quint8 low, const QString &count)
{
    Encode::Crv0201a(area, high, low, count);
    return CorvanePLCCommand();
}

bool Crv0601()
{
    Encode::Crv0601();
    return CorvanePLCCommand();
}

bool Crv0330(quint8 high, quint8 low)
{
    Encode::Crv0330(high, low);
    return CorvanePLCCommand();
}

bool Crv0331()
{
    Encode::Crv0331();
    return CorvanePLCCommand();
}

bool Crv0332(qint16 number)
{
    Encode::Crv0332(number);
    return CorvanePLCCommand();
}

bool Crv0333()
{
    Encode::Crv0333();
    return CorvanePLCCommand();
}

bool Crv0102(const QString &text)
{
    Encode::Crv0102(text);
    return CorvanePLCCommand();
}

bool Crv0202(const QString &text)
{
    Encode::Crv0202(text);
    return CorvanePLCCommand();
}

// Crv0202(), this one and Crv0202b() encode alike; what differs is only what the caller put in the
// buffer beforehand.
bool Crv0202a(const QString &text)
{
    Encode::Crv0202(text);
    return CorvanePLCCommand();
}

bool Crv0202b(const QString &text)
{
    Encode::Crv0202(text);
    return CorvanePLCCommand();
}

bool Crv0202Raw()
{
    Encode::Crv0202Raw();
    return CorvanePLCCommand();
}

bool Crv0202d(const QString &text)
{
    Encode::Crv0202d(text);
    return CorvanePLCCommand();
}

bool Crv0202v(const QString &text)
{
    Encode::Crv0202v(text);
    return CorvanePLCCommand();
}

bool Crv0201v(const QString &text)
{
    Encode::Crv0201v(text);
    return CorvanePLCCommand();
}

bool Crv0201d(const QString &text)
{
    Encode::Crv0201d(text);
    return CorvanePLCCommand();
}

bool Crv0201c2(const QString &text)
{
    Encode::Crv0201c2(text);
    return CorvanePLCCommand();
}

bool Crv0201c(const QString &text)
{
    Encode::Crv0201c(text);
    return CorvanePLCCommand();
}

bool Crv0201Raw()
{
    Encode::Crv0201Raw();
    return CorvanePLCCommand();
}

bool Crv0308()
{
    // The encoder fixes the size at eleven data bytes but stores none, so they must be in place
    // before this call.
    Encode::Crv0308();
    return CorvanePLCCommand();
}

} // namespace CorvaneInterface
