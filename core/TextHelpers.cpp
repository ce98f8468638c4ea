/*
 * Cuts, pads, decodes and measures short texts by the rules of an 8-bit code page. The overloads
 * without a code page look up the one for the current language and pass it on, so their results
 * follow sLanguageCode at the time of the call. Decoding, from hex or from raw bytes, tests each
 * byte for a Shift_JIS lead and then takes one byte or two. Measuring and truncating share one
 * per-character width, so a truncated text measures within its limit.
 */
#include "core/TextHelpers.h"

#include "core/ProgramValues.h"
#include "platform/NumberRules.h"
#include "platform/StringTable.h"

#include <algorithm>

using velumo::CodePage;
using velumo::TextFile;

namespace Trnx {

namespace {

CodePage programCodePage()
{
    return TextFile::codePageFor(values().sLanguageCode);
}

// Bytes 0xA1 to 0xDF are left out because in Shift_JIS they are single-byte half-width katakana.
bool isDoubleByteLead(int value, CodePage page)
{
    return page == CodePage::ShiftJis
           && ((value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC));
}

// The digits at a position read as a hex number prefix; past the end, or no digit, gives 0.
int hexAt(const QString &hex, qsizetype position, qsizetype digits)
{
    const double v = velumo::NumberRules::Val(QStringLiteral("&H") + hex.mid(position, digits))
                             .value_or(0);
    return int(v);
}

int byteWidth(QChar c, CodePage page)
{
    if (page != CodePage::ShiftJis)
        return 1;
    // Encoding the character alone shows its size; one that cannot be encoded counts as 1.
    const auto bytes = TextFile::encode(QStringView(&c, 1), page);
    return bytes && bytes->size() == 2 ? 2 : 1;
}

} // namespace

void CutAtCR(QString &text)
{
    const qsizetype cr = text.indexOf(QChar(13));
    if (cr >= 0)
        text.truncate(cr + 1);
}

QString CutAtNull(const QString &text)
{
    // A NUL inside the text matters only when the last character is NUL too: "A", NUL, "B", NUL
    // gives "A", but "A", NUL, "B" stays whole.
    if (!text.endsWith(QChar(0)))
        return text;
    return text.left(text.indexOf(QChar(0)));
}

QString OnOffText(qint16 state, bool zeroBased)
{
    // State 1 means on when zero-based but off when one-based, so both tests are made relative to
    // the off value.
    const int off = zeroBased ? 0 : 1;
    if (state == off)
        return velumo::LoadResString(564);
    if (state == off + 1)
        return velumo::LoadResString(563);
    return {};
}

// A text longer than the pattern loses its leftmost characters: "12345" in "0000" gives "2345".
QString PadLeft(const QString &text, const QString &pattern)
{
    return (pattern + text).right(pattern.size());
}

QString HexToText(const QString &hex, qint32 count)
{
    return HexToText(hex, count, programCodePage());
}

// In Shift_JIS, "82A041" with count 6 reads 82 as a lead, decodes 82A0 as one character, then 41
// as "A". A count past the end of the text adds NULs, since hexAt gives 0 there.
QString HexToText(const QString &hex, qint32 count, CodePage page)
{
    QString out;
    qsizetype position = 0; // zero-based: the first pair is at 0
    while (position < count) {
        const int value = hexAt(hex, position, 2);
        if (!isDoubleByteLead(value, page)) {
            const char byte = char(value);
            out += TextFile::decode(QByteArrayView(&byte, 1), page);
            position += 2;
            continue;
        }
        // With count 4, a lead at position 2 stops here, as no further pair starts before the
        // count.
        if (position + 1 >= count - 1)
            break; // no room for the trail byte: the lead byte is dropped
        const quint16 code = quint16(hexAt(hex, position, 4));
        const char pair[2] = {char(code >> 8), char(code & 0xFF)};
        out += TextFile::decode(QByteArrayView(pair, 2), page);
        position += 4;
    }
    return out;
}

UnitTextDecoder::UnitTextDecoder(CodePage page)
    : m_page(page)
{}

const QString &UnitTextDecoder::single(quint8 byte)
{
    // The bit set marks what is cached, so an empty decoded text is not mistaken for an unfilled
    // entry.
    if (!m_known.test(byte)) {
        const char c = char(byte);
        m_single[byte] = TextFile::decode(QByteArrayView(&c, 1), m_page);
        m_known.set(byte);
    }
    return m_single[byte];
}

QString UnitTextDecoder::decode(QByteArrayView bytes)
{
    // A single-byte code page has no lead bytes: every byte is its own character.
    if (m_page != CodePage::ShiftJis)
        return TextFile::decode(bytes, m_page);
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 byte = quint8(bytes[i]);
        if (!isDoubleByteLead(byte, m_page)) {
            out += single(byte);
            continue;
        }
        if (i + 1 >= bytes.size())
            break; // no trail byte: the lead byte is dropped
        out += TextFile::decode(bytes.sliced(i, 2), m_page);
        ++i;
    }
    return out;
}

qint16 TextByteWidth(const QString &text)
{
    return TextByteWidth(text, programCodePage());
}

qint16 TextByteWidth(const QString &text, CodePage page)
{
    int width = 0;
    for (const QChar c : text)
        width += byteWidth(c, page);
    return qint16(std::min(width, 32767)); // a 16-bit width: a longer text counts as full
}

QString TruncateToBytes(const QString &text, int byteWidthLimit)
{
    return TruncateToBytes(text, byteWidthLimit, programCodePage());
}

// Stops before the first character that would pass the limit: widths 1, 2, 1 with limit 2 keep one
// character. A limit of 0 or less gives an empty text.
QString TruncateToBytes(const QString &text, int byteWidthLimit, CodePage page)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        width += byteWidth(text[i], page);
        if (width > byteWidthLimit)
            return text.left(i);
    }
    return text;
}

QString CommsAddressText(const QString &kind, const ScriptLinkAddress &link)
{
    if (kind.compare(u"P", Qt::CaseInsensitive) == 0)
        return {};
    return velumo::LoadResString(656) + link.networkId + velumo::LoadResString(657) + link.node
           + velumo::LoadResString(658) + link.unit;
}

} // namespace Trnx
