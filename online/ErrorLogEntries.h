#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// The entries of a unit's error log as the error-log window lists them: the code and the moment
// the unit recorded it, each in the unit's BCD bytes.
namespace online {

struct ErrorLogEntry
{
    QString code; // four upper-case hex digits
    QString date; // in the order of the user's short date format, e.g. "25-Dec-1999"
    QString time; // "hh:mm:ss"
};

// Bytes of one entry, and the reply bytes before the first.
constexpr int ErrorLogEntryBytes = 10;
constexpr int ErrorLogReplyHeader = 6;

// The entries of an error-log read's reply data. Only entries wholly inside the `count` bytes the
// reply brought are decoded: the bytes beyond them belong to an earlier command.
QList<ErrorLogEntry> decodeErrorLogReply(const quint8 *data, int count,
                                         const QString &shortDateFormat,
                                         const QLocale &locale = QLocale());

// The date of an entry's day, month and year bytes (BCD), ordered and spelled after the short
// date format (its separator the first of "/", "-", "." it holds; the first letters of its three
// fields give the order; anything else is day, month, year), the month as the locale's short
// name and the year with its century (00-29 are 2000-2029, 30-99 are 1930-1999). Bytes that make
// no date are shown as they stand, "dd/mm/yy" in the same order.
QString errorLogDate(quint8 day, quint8 month, quint8 year, const QString &shortDateFormat,
                     const QLocale &locale = QLocale());

} // namespace online
