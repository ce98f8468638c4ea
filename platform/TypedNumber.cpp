/*
 * Turns typed text into a double by the locale's separators, or gives nothing when a part does not
 * fit. A reader moves one position through sign, whole part, fraction and exponent in that order,
 * copying each accepted piece into a plain byte string that is converted at the end. Surrounding
 * blanks are trimmed first.
 */
#include "platform/TypedNumber.h"

#include <QByteArray>
#include <cmath>

namespace velumo {

namespace {

// QChar::isDigit would also accept digits of other scripts, which the cast to char in takeDigits()
// could not carry.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isExponentLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'e' || u == u'E' || u == u'd' || u == u'D';
}

// Reads the text left to right into the plain "." form that QByteArray::toDouble takes.
class TypedReader
{
public:
    // When both separators are the same, grouping is switched off; otherwise takeWholePart() would
    // take the decimal separator for a group's.
    TypedReader(QStringView text, const LocaleInfo &locale)
        : m_text(text)
        , m_decimal(locale.decimalSeparator)
        , m_thousands(locale.thousandSeparator == locale.decimalSeparator
                              ? QString()
                              : locale.thousandSeparator)
    {}

    std::optional<double> read()
    {
        takeSign();
        if (!takeWholePart())
            return std::nullopt;
        const qsizetype fraction = takeFraction();
        // Refuses text with no digit before the exponent, such as "-" or "e5", an exponent without
        // digits, and anything left over.
        if (m_wholeDigits + fraction == 0 || !takeExponent() || m_at != m_text.size())
            return std::nullopt;
        bool ok = false;
        const double value = m_plain.toDouble(&ok);
        // 1e400 is beyond a double and reads as nothing.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

private:
    bool startsWith(const QString &separator) const
    {
        return !separator.isEmpty() && m_text.mid(m_at).startsWith(separator);
    }
    void takeSign()
    {
        if (m_at < m_text.size() && (m_text[m_at] == u'-' || m_text[m_at] == u'+'))
            m_plain += char(m_text[m_at++].unicode());
    }
    qsizetype takeDigits()
    {
        qsizetype n = 0;
        for (; m_at < m_text.size() && isAsciiDigit(m_text[m_at]); ++m_at, ++n)
            m_plain += char(m_text[m_at].unicode());
        return n;
    }
    // Digits in groups: the first of one to three digits, each later one of exactly three. A
    // first group of zeros groups nothing: "0,001" is the other convention's 0.001, never 1.
    bool takeWholePart()
    {
        const qsizetype firstGroup = m_at;
        qsizetype group = takeDigits();
        m_wholeDigits = group;
        bool grouped = false;
        // With a comma as thousands separator, "1,234,567" has groups of 1, 3 and 3 and passes;
        // "1234,567" fails in the loop on its first group, "1,23" at the return on its last.
        while (startsWith(m_thousands)) {
            if (group == 0 || (grouped ? group != 3 : group > 3))
                return false;
            if (!grouped && m_text.mid(firstGroup, group).count(u'0') == group)
                return false;
            grouped = true;
            m_at += m_thousands.size();
            group = takeDigits();
            m_wholeDigits += group;
        }
        return !grouped || group == 3;
    }
    qsizetype takeFraction()
    {
        if (!startsWith(m_decimal))
            return 0;
        m_at += m_decimal.size();
        m_plain += '.';
        return takeDigits();
    }
    bool takeExponent()
    {
        if (m_at >= m_text.size() || !isExponentLetter(m_text[m_at]))
            return true;
        ++m_at;
        m_plain += 'e';
        takeSign();
        return takeDigits() > 0;
    }

    QStringView m_text;
    QString m_decimal;
    QString m_thousands;
    QByteArray m_plain;
    qsizetype m_at = 0;
    qsizetype m_wholeDigits = 0;
};

} // namespace

std::optional<double> typedNumber(const QString &text, const LocaleInfo &locale)
{
    return TypedReader(QStringView(text).trimmed(), locale).read();
}

std::optional<double> typedNumber(const QString &text)
{
    return typedNumber(text, userLocale());
}

} // namespace velumo
