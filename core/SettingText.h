#pragma once

#include <QString>
#include <optional>

// How the settings' texts turn into values. Every rule leaves its target unchanged when the
// number does not fit, as a failed conversion did in the old runtime.
namespace velumo::SettingText {

// The number with which a text begins: blanks anywhere are skipped, a sign, digits, a decimal
// point and an exponent are taken, "&h" starts hexadecimal digits (read as a 32-bit pattern).
// A text without a leading number gives 0; a number too large for a double gives nothing.
std::optional<double> leadingNumber(const QString &text);

// A number rounded to a whole number, halves to the even neighbour, when it fits.
std::optional<qint16> toInt16(double value);
std::optional<qint32> toInt32(double value);

// The readers of the settings' kinds: an empty text gives the default.
void readFlag(const QString &text, bool &target, bool defaultValue);
void readNumber(const QString &text, qint16 &target, qint16 defaultValue);
void readNumber(const QString &text, qint32 &target, qint32 defaultValue);
void readColour(const QString &text, quint32 &target, quint32 defaultValue);
// A memory limit: a number in the user's format, rounded; any other text gives -1.
void readLimit(const QString &text, int &target);

// How values are written: flags as -1 or 0, numbers and colours as decimal text.
QString flagText(bool value);
QString colourText(quint32 value);

} // namespace velumo::SettingText
