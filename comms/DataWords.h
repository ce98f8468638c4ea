#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Unit data words (decimal places in bits 31-29, sign in bit 28, magnitude in bits 27-0, most
// significant byte first) read from the reply buffer, monitored values formatted for display,
// and the byte helpers the whole program uses to split words.
namespace CorvaneInterface {

// The value of the data word at ReplyBuffer index i; nothing when the word lies beyond the
// buffer.
std::optional<double> DecodeDataWord(int i);
// The same value as exact decimal text with "." as the decimal point.
std::optional<QString> DecodeDataWordText(int i);
// x divided by 10, d times (x itself when d is 0 or less).
double ShiftDecimals(double x, int d);
// x (a whole number) with a decimal point before its last d digits ("12345", 3: "12.345").
QString InsertDecimalPoint(double x, int d);
// The display text of the data word at i: eight integer digits, or up to four decimals with the
// user's decimal separator, a leading blank when the sign bit is clear. `scaled`: the value
// carries decimal places; `lq5`: the unit is an LQ5 unit (no two's complement words).
QString FormatMonitorValue(int i, qint16 unit, bool scaled, bool lq5);
// Fills the display-unit names, the decimal factors and the monitor patterns.
void InitDisplayUnits();
// The display unit's name; "???" for an index outside 0 to 4.
QString DisplayUnitName(qint16 index);
// Two bytes as four upper-case hex digits ("0A1F").
QString BytesToHex4(quint8 a, quint8 b);
// value AND NOT mask.
quint16 ClearBits16(quint16 value, quint16 mask);
quint32 ClearBits32(quint32 value, quint32 mask);

} // namespace CorvaneInterface
