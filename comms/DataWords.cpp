/*
 * Turns four-byte data words of the shared reply buffer into numbers, exact text or padded display
 * text. wordAt() fetches the bytes, and small helpers split off sign, decimal places and magnitude
 * for the public functions to combine. The Decode functions return nothing for a word that runs
 * past the buffer, whereas FormatMonitorValue() takes the bytes outside it as zero.
 * InitDisplayUnits() has to run before FormatMonitorValue(), because the decimal factors it
 * multiplies by are zero until then.
 */
#include "comms/DataWords.h"

#include "comms/CorvaneInterface.h"
#include "platform/StringTable.h"

#include <QLocale>
#include <cmath>

namespace CorvaneInterface {

namespace {

constexpr int PatternWidth = 9;

struct WordBytes
{
    quint8 b[4] = {0, 0, 0, 0};
    bool complete = true;
};

// Completeness is measured against the fixed size of the buffer, not the length of the last reply,
// so a word past a short reply still counts as complete and holds whatever bytes are there.
WordBytes wordAt(int i)
{
    WordBytes word;
    const auto &reply = data().ReplyBuffer;
    for (int k = 0; k < 4; ++k) {
        const int index = i + k;
        if (index < 0 || index >= int(reply.size())) {
            word.complete = false;
            continue;
        }
        word.b[k] = reply[index];
    }
    return word;
}

double magnitude(const WordBytes &w)
{
    return double(w.b[0] & 0x0F) * 16777216.0 + w.b[1] * 65536.0 + w.b[2] * 256.0 + w.b[3];
}

// Magnitude of a negative two's complement word of 28 bits: invert and add 1. Bytes 1F FF FF FE
// invert to 0, 0, 0, 1 and give 2.
double complementMagnitude(const WordBytes &w)
{
    return double(~w.b[0] & 0x0F) * 16777216.0 + (255 - w.b[1]) * 65536.0 + (255 - w.b[2]) * 256.0
           + (255 - w.b[3]) + 1;
}

bool negativeBit(const WordBytes &w)
{
    return (w.b[0] & 0x10) != 0;
}

int decimalPlaces(const WordBytes &w)
{
    return w.b[0] >> 5;
}

// v with at least `integerDigits` digits before the point and `decimals` after it.
QString formatPattern(double v, int integerDigits, int decimals)
{
    // QString::number writes "." in every locale, so the point can be found here and swapped for
    // the user's separator below. With -12.5, four integer digits and two decimals the result is
    // "-0012.50".
    const QString digits = QString::number(std::fabs(v), 'f', decimals);
    const qsizetype point = decimals > 0 ? digits.indexOf(QLatin1Char('.')) : digits.size();
    QString integer = digits.left(point).rightJustified(integerDigits, QLatin1Char('0'));
    QString text = integer;
    if (decimals > 0)
        text += QLocale().decimalPoint() + digits.mid(point + 1);
    return v < 0 ? QLatin1Char('-') + text : text;
}

// A word's value as exact decimal text: its magnitude's digits with the point before the last
// d of them (at least one digit before the point), signed. Written straight into one text, as
// a verify writes thousands of them.
QString wordText(const WordBytes &w)
{
    quint32 m = quint32(magnitude(w));
    const int d = decimalPlaces(w);
    // Digits are collected lowest first. A 28-bit magnitude has at most nine of them and the
    // padding reaches eight at most, so the buffer suffices.
    char digits[16];
    int n = 0;
    do {
        digits[n++] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    // Pads until a digit stands before the point: magnitude 5 with d = 3 becomes four digits and
    // reads "0.005".
    while (d > 0 && n < d + 1)
        digits[n++] = '0';
    char text[24];
    int k = 0;
    if (negativeBit(w))
        text[k++] = '-';
    for (int j = n - 1; j >= 0; --j) {
        text[k++] = digits[j];
        if (j == d && d > 0)
            text[k++] = '.';
    }
    return QString::fromLatin1(text, k);
}

} // namespace

double ShiftDecimals(double x, int d)
{
    for (int k = 0; k < d; ++k)
        x /= 10;
    return x;
}

QString InsertDecimalPoint(double x, int d)
{
    QString s = QString::number(x, 'f', 0);
    if (d <= 0)
        return s;
    // Pads to d + 1 digits, so 5 with d = 3 becomes "0005" and then "0.005". A text of exactly d
    // digits is not padded here and gets its leading zero further down.
    if (s.size() < d)
        s = QString(d - s.size() + 1, QLatin1Char('0')) + s;
    s = s.left(s.size() - d) + QLatin1Char('.') + s.right(d);
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    return s;
}

std::optional<double> DecodeDataWord(int i)
{
    const WordBytes w = wordAt(i);
    if (!w.complete)
        return std::nullopt;
    const double v = ShiftDecimals(magnitude(w), decimalPlaces(w));
    return negativeBit(w) ? v * -1 : v;
}

std::optional<QString> DecodeDataWordText(int i)
{
    const WordBytes w = wordAt(i);
    if (!w.complete)
        return std::nullopt;
    return wordText(w);
}

QString FormatMonitorValue(int i, qint16 unit, bool scaled, bool lq5)
{
    Q_UNUSED(unit)
    const WordBytes w = wordAt(i);
    const bool negative = negativeBit(w);
    const int d = scaled ? std::min(decimalPlaces(w), 4) : 0;
    // Only a negative, unscaled word of a unit that is not LQ5 is read as two's complement; the
    // others carry a plain magnitude beside the sign bit.
    const double m = (lq5 || scaled || !negative) ? magnitude(w) : complementMagnitude(w);
    double v = m;
    if (m != 0) {
        v = m * data().DecimalFactors[d];
        if (negative)
            v = -v;
    }
    QString text;
    if (d == 0) {
        text = formatPattern(v, 8, 0);
    } else {
        // The pattern only supplies the number of integer digits, which shrinks as decimals grow:
        // magnitude 12345 with two decimals is shown as "000123.45".
        const QString pattern = data().MonitorFormats.mid(PatternWidth * d, PatternWidth);
        const qsizetype point = pattern.indexOf(QLatin1Char('.'));
        text = formatPattern(v, int(point < 0 ? 8 - d : point), d);
    }
    // The blank takes the place of the minus sign, so positive and negative values line up.
    return negative ? text : QLatin1Char(' ') + text;
}

void InitDisplayUnits()
{
    ModuleData &d = data();
    // The first name serves as the mark that the tables are filled; if its resource text has
    // changed since, everything is loaded again.
    if (d.DisplayUnitNames[0] == velumo::LoadResString(328))
        return;
    for (int k = 0; k < 4; ++k)
        d.DisplayUnitNames[k] = velumo::LoadResString(328 + k);
    d.DisplayUnitNames[4] = QStringLiteral("???");
    d.DecimalFactors[0] = 1;
    for (int k = 1; k < 8; ++k)
        d.DecimalFactors[k] = d.DecimalFactors[k - 1] / 10;
    // Slices of nine characters, one per number of decimals: slice 1 is "0000000.0" and slice 2 is
    // "000000.00".
    d.MonitorFormats = QStringLiteral("0000000000000000.0000000.0000000.0000000.0000000.00000");
}

QString DisplayUnitName(qint16 index)
{
    const auto &names = data().DisplayUnitNames;
    if (index < 0 || index > 4)
        return names[4];
    return names[index];
}

QString BytesToHex4(quint8 a, quint8 b)
{
    return QStringLiteral("%1%2")
            .arg(a, 2, 16, QLatin1Char('0'))
            .arg(b, 2, 16, QLatin1Char('0'))
            .toUpper();
}

quint16 ClearBits16(quint16 value, quint16 mask)
{
    return quint16(value & ~mask);
}

quint32 ClearBits32(quint32 value, quint32 mask)
{
    return value & ~mask;
}

} // namespace CorvaneInterface
