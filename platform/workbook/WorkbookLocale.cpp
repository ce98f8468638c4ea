/*
 * Converts between typed text and doubles under one locale's decimal separator. Both directions go
 * through Qt's C-locale conversions: parsing rewrites the text with "." and then converts it,
 * while formatting converts first and then puts the locale's separator in place of ".".
 */
#include "platform/workbook/WorkbookLocale.h"

#include <QLocale>
#include <cmath>

namespace velumo {

WorkbookLocale WorkbookLocale::withDecimal(QChar decimal)
{
    return {decimal, decimal == u',' ? u';' : u','};
}

WorkbookLocale WorkbookLocale::user()
{
    const QString point = QLocale().decimalPoint();
    return withDecimal(point.isEmpty() ? QChar(u'.') : point.front());
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Copies a run of digits; returns how many.
int takeDigits(QStringView text, qsizetype &pos, QString &out)
{
    int count = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        out += text[pos++];
        ++count;
    }
    return count;
}

} // namespace

std::optional<double> parseTypedNumber(QStringView text, const WorkbookLocale &locale)
{
    text = text.trimmed();
    qsizetype pos = 0;
    QString plain; // the number rewritten with "." for the C-locale conversion
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        plain += text[pos++];
    int digits = takeDigits(text, pos, plain);
    if (pos < text.size() && text[pos] == locale.decimal) {
        ++pos;
        plain += u'.';
        digits += takeDigits(text, pos, plain);
    }
    // One digit on either side of the separator is enough: with a comma decimal, "5," and ",5"
    // pass, while "," or "-" alone is refused.
    if (digits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        plain += u'e';
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            plain += text[pos++];
        if (takeDigits(text, pos, plain) == 0)
            return std::nullopt;
    }
    // Unread characters refuse the whole text, so with "." as decimal "1,234" stops at the comma
    // and gives nothing.
    if (pos != text.size())
        return std::nullopt;
    if (plain.endsWith(u'.'))
        plain += u'0';
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatNumber(double value, const WorkbookLocale &locale)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0
    // Below 1e15 a whole number fits qint64 exactly and prints without an exponent; 1e15 itself
    // goes on to the general form and becomes "1E+15".
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    text.replace(u'.', locale.decimal);
    return text;
}

} // namespace velumo
