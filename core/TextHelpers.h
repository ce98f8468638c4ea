#pragma once

#include "platform/TextFile.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <bitset>

// Small text operations shared by the file readers, the link layer, the monitors and the
// transfers: cutting texts from files and fixed-length buffers, the "ON"/"OFF" words, hex
// fields, text decoded from a unit's memory, widths in bytes for the unit's fixed fields.
// A "byte" is a character's size in the program's 8-bit code page: two for a double-byte
// (Shift_JIS) character, one for every other. The code page defaults to the one of the
// program's language.
namespace Trnx {

// Cuts the text after its first carriage return, which stays as its last character.
void CutAtCR(QString &text);

// When the text ends with a NUL, the part before its first NUL; otherwise the text unchanged.
QString CutAtNull(const QString &text);

// Strings 563 "ON" / 564 "OFF" by a state: zero-based 0 off, 1 on; otherwise 1 off, 2 on;
// any other state gives an empty text.
QString OnOffText(qint16 state, bool zeroBased);

// The last len(pattern) characters of pattern followed by text: "1F" in "0000" is "001F".
QString PadLeft(const QString &text, const QString &pattern);

// Decodes the first `count` characters of a text of hex digit pairs into characters: a pair
// that is a double-byte lead takes the next pair as its trail (and is dropped when there is no
// room for it), any other pair is one character; NULs stay.
QString HexToText(const QString &hex, qint32 count);
QString HexToText(const QString &hex, qint32 count, velumo::CodePage page);

// The bytes of a unit's memory decoded as HexToText decodes their hex pairs, without the hex:
// for the many lines of an uploaded program. Each single byte's text is decoded once and kept.
class UnitTextDecoder
{
public:
    explicit UnitTextDecoder(velumo::CodePage page);
    QString decode(QByteArrayView bytes);

private:
    const QString &single(quint8 byte);

    velumo::CodePage m_page;
    std::array<QString, 256> m_single;
    std::bitset<256> m_known;
};

// The width of a text in bytes.
qint16 TextByteWidth(const QString &text);
qint16 TextByteWidth(const QString &text, velumo::CodePage page);

// The longest start of a text that fits a width in bytes, never splitting a double-byte
// character.
QString TruncateToBytes(const QString &text, int byteWidth);
QString TruncateToBytes(const QString &text, int byteWidth, velumo::CodePage page);

// The address of the download script's link: its network, node and unit number texts as the
// link layer holds them.
struct ScriptLinkAddress
{
    QString networkId;
    QString node;
    QString unit;
};

// With any kind but "P" (compared without regard to case; the program passes "S"): strings
// 656 "Net: ", 657 "  Node: " and 658 "  Unit: " with the script link's values; empty for "P".
QString CommsAddressText(const QString &kind, const ScriptLinkAddress &link);

} // namespace Trnx
