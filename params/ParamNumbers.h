#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// How the parameter groups turn their values into file and image text and back: hexadecimal
// words and fields as the parameter file and the uploaded area text hold them, and the whole
// numbers the memory image takes.
namespace ParamNumbers {

// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigit(QChar c);

// A hexadecimal field as the readers take it, either case. Lenient: the digits before the first
// other character count, none gives 0. Strict: a text that is not wholly hexadecimal (an empty
// one too) is refused. Up to four digits read as a signed 16-bit number (8000-FFFF give -32768
// to -1), five to eight as a 32-bit number (eight digits from 80000000 negative); more than
// eight digits are refused.
std::optional<qint32> ReadHex(QStringView text);
std::optional<qint32> ReadHexStrict(QStringView text);

// The value rounded to a whole number (halves to even) as upper-case hexadecimal of `width`
// digits (4 or 8): zeros in front, a negative value in 32-bit two's complement, and of a longer
// text the last `width` digits. Nothing when the value is no number or lies outside 32 bits.
std::optional<QString> HexField(double value, int width);
// The last `width` (1 to 8) upper-case hexadecimal digits of a 32-bit word, zeros in front.
QString UpperHex(quint32 word, int width);

// A value rounded half to even to a whole number within [low, high]; nothing when it is not a
// number or lies outside.
std::optional<qint64> WholeIn(double value, qint64 low, qint64 high);

// The characters of text from the 1-based position `from`, `count` of them, as far as the text
// reaches: an empty text beyond its end.
QStringView Mid(QStringView text, int from, int count);

} // namespace ParamNumbers
