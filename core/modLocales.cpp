/*
 * Converts number texts by way of the user's locale, which is read when a function runs and not
 * kept between calls. The separator getters share one helper that turns an empty setting into a
 * failure. The converters first ask the number rules whether a text is numeric and then edit it in
 * place through the reference argument. NormaliseNumberText runs in stages, each relying on the
 * one before: rewrite, test, add a zero, rebuild character by character, then count the decimal
 * separators.
 */
#include "core/modLocales.h"

#include "platform/Locale.h"
#include "platform/NumberRules.h"

using velumo::LocaleInfo;
namespace NumberRules = velumo::NumberRules;

namespace modLocales {

namespace {

// An empty value leaves the caller's separator as it was, so a caller that goes on after false
// works with its own starting value.
bool readInto(const QString &value, QString &separator)
{
    if (value.isEmpty())
        return false;
    separator = value;
    return true;
}

// The characters of NormaliseNumberText's rebuild, one at a time (a separator may be longer
// than one character).
QString rebuilt(const QString &text, const QString &decimal, const QString &thousands)
{
    QString out;
    bool leading = true; // nothing significant yet
    qsizetype i = 0;
    while (i < text.size()) {
        const QStringView rest = QStringView(text).mid(i);
        const QChar c = text[i];
        if (c == u'0') {
            // A zero counts once a digit or the decimal separator has been copied, or when the
            // decimal separator comes right after it. With "." as separator, "0012.50" loses two
            // zeros and gives "12.50", while "0.5" keeps its zero.
            if (!leading || rest.mid(1).startsWith(decimal))
                out += c;
            ++i;
        } else if (c == u'-' || c == u'+') {
            // The sign goes to the front wherever it stood, and leading stays true so that zeros
            // after it are still dropped: "-007" becomes "-7".
            out.prepend(c);
            ++i;
        } else if (!thousands.isEmpty() && rest.startsWith(thousands)) {
            // Thousands separators are skipped whole, by their own length, and are tested before
            // the decimal separator.
            i += thousands.size();
        } else if (c >= u'1' && c <= u'9') {
            out += c;
            leading = false;
            ++i;
        } else if (!decimal.isEmpty() && rest.startsWith(decimal)) {
            out += decimal;
            leading = false;
            i += decimal.size();
        } else {
            // One unexpected character discards everything gathered so far and gives an empty
            // text.
            return {};
        }
    }
    if (!decimal.isEmpty() && out.endsWith(decimal))
        out.chop(decimal.size());
    return out;
}

} // namespace

bool GetDecimalSeparator(QString &separator)
{
    return readInto(velumo::userLocale().decimalSeparator, separator);
}

bool GetListSeparator(QString &separator)
{
    return readInto(velumo::userLocale().listSeparator, separator);
}

bool GetThousandSeparator(QString &separator)
{
    return readInto(velumo::userLocale().thousandSeparator, separator);
}

bool DotToLocaleDecimal(QString &text, const std::optional<QString> &separator)
{
    QString sep;
    bool ok = true;
    if (separator)
        sep = *separator;
    else
        ok = GetDecimalSeparator(sep);
    text = text.trimmed();
    text.replace(u'.', sep);
    return ok;
}

bool LocaleDecimalToDot(QString &text)
{
    const LocaleInfo locale = velumo::userLocale();
    const auto value = NumberRules::ToDouble(text, locale);
    if (!value)
        return false;
    // The plus is set aside so that both branches below work on the bare number: with "," as
    // separator, "+1,5" becomes "1,5", then "1.5", then "+1.5".
    const bool plus = text.startsWith(u'+');
    QString body = plus ? text.mid(1) : text;
    const QString &sep = locale.decimalSeparator;
    if (sep.isEmpty()) {
        // Nothing to look for; the text stays as it is.
    } else if (const qsizetype at = body.indexOf(sep); at >= 0) {
        body.replace(at, sep.size(), u'.');
    } else {
        // The number's own text, in the "." form this operation exists to give.
        body = NumberRules::CStr(*value, LocaleInfo::withSeparators(QStringLiteral("."), {}));
    }
    text = plus ? u'+' + body : body;
    return !sep.isEmpty();
}

bool NormaliseNumberText(QString &text)
{
    const LocaleInfo locale = velumo::userLocale();
    if (NumberRules::IsNumeric(text, locale) && text.contains(u'E')) {
        text = NumberRules::Format(*NumberRules::ToDouble(text, locale), QStringLiteral("0.000#"),
                                   locale);
    }
    // Tested again because the text may just have been rewritten; from here on it is known to be
    // numeric.
    if (!NumberRules::IsNumeric(text, locale))
        return false;

    QString decimal;
    QString thousands;
    // When the decimal separator cannot be read, the second call is skipped and both strings stay
    // empty, so the steps below look for neither.
    const bool read = GetDecimalSeparator(decimal) && GetThousandSeparator(thousands);
    // The zero is added before the rebuild, which keeps it because the separator follows: ",5"
    // becomes "0,5" and "-,5" becomes "-0,5".
    if (!decimal.isEmpty()) {
        if (text.startsWith(decimal))
            text.prepend(u'0');
        else if ((text.startsWith(u'-') || text.startsWith(u'+'))
                 && QStringView(text).mid(1).startsWith(decimal))
            text.insert(1, u'0');
    }
    // A lone "0" must bypass the rebuild, which would drop it as a leading zero and leave nothing.
    if (text != u"0")
        text = rebuilt(text, decimal, thousands);
    if (!decimal.isEmpty() && text.count(decimal) > 1) {
        text.clear();
        return false;
    }
    return read;
}

void FilterNumericKey(qint16 &keyCode)
{
    QString decimal;
    // Success also means the separator is not empty, which at(0) below relies on.
    if (!GetDecimalSeparator(decimal))
        return;
    if (keyCode < 32 || keyCode > 126)
        return;
    const bool digit = keyCode >= '0' && keyCode <= '9';
    if (digit || keyCode == decimal.at(0).unicode() || keyCode == '-')
        return;
    keyCode = 0;
}

bool PrepareNumberText(const QString &)
{
    return false;
}

bool ReplaceAll(QString &text, const QString &searched, const QString &replacement)
{
    // Taken from the lengths before any replacement, so true does not mean that something was
    // found.
    const bool result = searched.size() <= text.size();
    if (searched.isEmpty() || replacement.contains(searched))
        return result;
    // Replacing two blanks by one shrinks a run of four to three, then two, then one.
    for (qsizetype at = text.indexOf(searched); at >= 0; at = text.indexOf(searched))
        text.replace(at, searched.size(), replacement);
    return result;
}

QString LocaliseNumbersInText(QString &text)
{
    const LocaleInfo locale = velumo::userLocale();
    // Without a separator the replacement below would delete the points, turning "1.5" into "15".
    if (locale.decimalSeparator.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Blanks are copied one by one, so runs of them and the text's spacing survive.
        if (text[i] == u' ') {
            out += text[i++];
            continue;
        }
        qsizetype end = text.indexOf(u' ', i);
        if (end < 0)
            end = text.size();
        QString word = text.mid(i, end - i);
        if (NumberRules::IsNumeric(word, locale))
            word.replace(u'.', locale.decimalSeparator);
        out += word;
        i = end;
    }
    text = out;
    return text;
}

} // namespace modLocales
