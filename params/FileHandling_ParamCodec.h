#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <span>

// The parameter word: one 32-bit word, most significant first, holding the number of decimal
// places d (bits 31-29), a sign (bit 28, 1 = negative) and the magnitude (bits 27-0): the
// absolute value times 10^d, rounded half to even. Bits 31-28 read as one hex digit are the
// format digit 2d + sign. The parameter file holds it as eight upper-case hex digits, the unit's
// memory image as four bytes, most significant first.
namespace FileHandling {

// The largest magnitude the word holds (seven hex digits).
inline constexpr quint32 kParamMagnitudeMax = 0x0FFFFFFF;

// The word for a value: magnitude = multiplier x |value| rounded half to even (in double
// precision), format digit 2 x decimals (+1 when value is below zero, even when the magnitude
// rounds to 0). Nothing when the value cannot be held: decimals outside 0-7, a value that is
// not a number, or a magnitude above kParamMagnitudeMax.
std::optional<quint32> EncodeParamWord(double value, double multiplier, int decimals);

// The eight-digit text of value with the given decimals (the axis's minimum setting unit, 0-4).
// Only 1 to 4 decimals scale the value; 0 and 5 to 7 write the format digit and leave the value
// unscaled. Nothing when the value cannot be held: it is never cut or zeroed.
std::optional<QString> EncodeParamValue(double value, int decimals);

// Writes the four bytes of the word of value x multiplier, with decimals as format digit, at
// image[index .. index + 3]. Returns false and writes nothing when the value cannot be held;
// returns false when a position lies outside the image, whose other positions are written.
bool EncodeParamBytes(std::span<quint8> image, int index, double value, qint32 multiplier,
                      int decimals);

// The number an eight-digit text stands for: the first character is the format digit (0 when
// it is no hex digit), the rest the magnitude (0 when missing, not hex or longer than seven
// digits); an odd format digit makes it negative; format digits 2, 4, 6 and 8 divide by 10,
// 100, 1000 and 10000, any other leaves the magnitude as it is. Either case is read.
double DecodeParamValue(QStringView text);

} // namespace FileHandling
