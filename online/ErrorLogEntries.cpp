/*
 * Turns the raw bytes of an error log reply into entries of code, time and date text.
 * decodeErrorLogReply walks the fixed-size records behind the reply header and hands the date
 * bytes of each to errorLogDate, which arranges them in the field order that orderOf reads from
 * the short date format. Date and time bytes are treated as BCD, but only the date is checked; the
 * time shows its digits as they came.
 */
#include "online/ErrorLogEntries.h"

#include "comms/DataWords.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace online {

namespace {

enum class Field { Day, Month, Year };
using Order = std::array<Field, 3>;

// Printing a BCD byte in hex gives its decimal digits, so 0x59 shows as "59"; a bad byte such as
// 0x5A stays visible as "5A".
QString twoHexDigits(quint8 byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// The value of a BCD byte, or -1 when a nibble is not a decimal digit.
int bcdValue(quint8 byte)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

Order orderOf(const QString &shortDateFormat)
{
    const Order dayMonthYear{Field::Day, Field::Month, Field::Year};
    const QString format = shortDateFormat.toLower();
    qsizetype first = -1;
    QChar separator;
    for (const QChar candidate : {u'/', u'-', u'.'}) {
        first = format.indexOf(candidate);
        if (first >= 0) {
            separator = candidate;
            break;
        }
    }
    if (first < 0)
        return dayMonthYear;
    const qsizetype second = format.indexOf(separator, first + 1);
    if (second < 0)
        return dayMonthYear;
    // The first letter of each part decides the order: "dd.MM.yyyy" has separators at 2 and 5 and
    // gives "dmy".
    const QString letters = format.left(1) + format.mid(first + 1, 1) + format.mid(second + 1, 1);
    static const struct
    {
        const char *letters;
        Order order;
    } orders[] = {
            {"dmy", {Field::Day, Field::Month, Field::Year}},
            {"ymd", {Field::Year, Field::Month, Field::Day}},
            {"mdy", {Field::Month, Field::Day, Field::Year}},
            {"ydm", {Field::Year, Field::Day, Field::Month}},
            {"dym", {Field::Day, Field::Year, Field::Month}},
            {"myd", {Field::Month, Field::Year, Field::Day}},
    };
    for (const auto &known : orders) {
        if (letters == QLatin1String(known.letters))
            return known.order;
    }
    // Unlisted letters end here too: "d. M. yyyy" has a space after each dot, which matches no
    // entry.
    return dayMonthYear;
}

} // namespace

QString errorLogDate(quint8 day, quint8 month, quint8 year, const QString &shortDateFormat,
                     const QLocale &locale)
{
    const Order order = orderOf(shortDateFormat);
    QStringList raw;
    for (Field field : order)
        raw << twoHexDigits(field == Field::Day ? day : field == Field::Month ? month : year);
    const int dayValue = bcdValue(day);
    const int monthValue = bcdValue(month);
    const int yearValue = bcdValue(year);
    // Two-digit years below 30 fall in the 2000s: 29 becomes 2029, 30 becomes 1930.
    const QDate date(yearValue < 30 ? 2000 + yearValue : 1900 + yearValue, monthValue, dayValue);
    // The sign tests are needed besides isValid, because a bad year byte gives -1 and so 1999, a
    // year QDate accepts. The fallback shows the raw digits in the same field order.
    if (dayValue < 0 || monthValue < 0 || yearValue < 0 || !date.isValid())
        return raw.join(u'/');
    QStringList shown;
    for (Field field : order) {
        if (field == Field::Day)
            shown << QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
        else if (field == Field::Month)
            shown << locale.monthName(date.month(), QLocale::ShortFormat);
        else
            shown << QString::number(date.year());
    }
    return shown.join(u'-');
}

QList<ErrorLogEntry> decodeErrorLogReply(const quint8 *data, int count,
                                         const QString &shortDateFormat, const QLocale &locale)
{
    QList<ErrorLogEntry> entries;
    if (!data)
        return entries;
    // A record cut off at the end is dropped, and a count too small for one record gives an empty
    // list.
    for (int first = ErrorLogReplyHeader; first + ErrorLogEntryBytes <= count;
         first += ErrorLogEntryBytes) {
        const quint8 *entry = data + first;
        ErrorLogEntry decoded;
        decoded.code = CorvaneInterface::BytesToHex4(entry[0], entry[1]);
        // The parts are not stored in display order. Offsets up to 9 are read, so
        // ErrorLogEntryBytes must be at least 10 for the loop's bound to cover them.
        decoded.time = twoHexDigits(entry[7]) + u':' + twoHexDigits(entry[4]) + u':'
                       + twoHexDigits(entry[5]);
        decoded.date = errorLogDate(entry[6], entry[9], entry[8], shortDateFormat, locale);
        entries << decoded;
    }
    return entries;
}

} // namespace online
