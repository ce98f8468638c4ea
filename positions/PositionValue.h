#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The position value text ("." as decimal point, an optional sign, at most 8 digits of which
// at most 4 decimals, magnitude at most 39999999) and its 4-byte code in the unit's memory:
// decimals in bits 31-29, sign in bit 28, magnitude in bits 27-0, most significant byte first.
namespace PositionValue {

inline constexpr double MaxMagnitude = 39999999;
inline constexpr int Positions = 2000;

// Whether a trimmed text is a position value text (empty counts as "no value" and passes).
bool isValueText(const QString &text);
// The 4-byte code of a value text (trimmed; empty gives four zero bytes); nothing for a text
// that is not a position value text, which must never reach a unit.
std::optional<QByteArray> encode(const QString &text);
// The same code as one number, byte 0 in the top 8 bits.
std::optional<quint32> code(QStringView text);
// Whether bytes are a position value text as they stand: not empty, no spaces around.
bool isPlainValueText(QByteArrayView bytes);
// The value text of a 4-byte code: the magnitude's digits with exactly d decimals behind a
// ".", at least one digit before it, "-" in front when the sign bit is set.
QString decodeText(const unsigned char *bytes);
// The value text of a 4-byte code read back from a unit, in the form a value text takes: a code
// with more than 4 decimals (which the unit's code can carry and no value text can) is rounded to
// 4, half away from zero. Every other code gives decodeText's text.
QString uploadedText(const unsigned char *bytes);
// A number in its plain decimal form with "." (no thousands separators, no trailing zeros).
QString plainText(double value);
// The number a grid cell's text reads as in the user's conventions; 0 for an empty cell or a
// text that is not a number.
double cellNumber(const QString &text);

} // namespace PositionValue
