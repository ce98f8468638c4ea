/*
 * Turns message ids and suite codes into text. A source is a map from id to text, filled either
 * from the built-in English table or from one language's module file, and the language id decides
 * which. A suite code is first mapped to a message id, and the id is then looked up in the source,
 * with the English table as the fallback. Placeholders are filled by plain text replacement.
 */
#include "suitebridge/BridgeMessages.h"

#include "suitebridge/EnglishMessages.h"

#include <QFile>
#include <QFileInfo>

namespace hlv {

namespace {

constexpr int MaxArguments = 16;
constexpr qsizetype MaxMessageLength = 999;
// A module larger than this is not a message table.
constexpr qint64 MaxModuleBytes = 256 * 1024;

struct Module
{
    int primaryLanguage;
    const char *fileName; // nullptr: the built-in English texts
};
constexpr Module Modules[] = {
        {7, "HLVClientConnection_DE.msg"},  {9, nullptr},
        {10, "HLVClientConnection_ES.msg"}, {12, "HLVClientConnection_FR.msg"},
        {16, "HLVClientConnection_IT.msg"}, {17, "HLVClientConnection_JP.msg"},
};

// Reads "id<TAB>text" lines; anything else in the file is passed over.
std::optional<std::map<int, QString>> readModule(const QString &path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxModuleBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::map<int, QString> texts;
    const QString content = QString::fromUtf8(file.readAll());
    // The pieces are views into content, which must therefore outlive the loop; the texts kept in
    // the map are copies.
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines without a tab (-1) and lines that begin with one (0), which have no id.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // Only the first tab separates, so "142<TAB>A<TAB>B" gives id 142 a text that still holds
        // a tab. When an id occurs twice, the later line wins.
        if (ok)
            texts[id] = line.mid(tab + 1).toString();
    }
    return texts;
}

} // namespace

MessageSource::MessageSource()
{
    for (const EnglishMessage &m : EnglishMessages)
        m_texts[m.id] = QString::fromUtf8(m.text);
}

std::optional<QString> MessageSource::moduleFileName(int primaryLanguage)
{
    for (const Module &m : Modules) {
        // An empty name and no value mean different things: forLanguage answers the first with the
        // English texts and the second with a failure.
        if (m.primaryLanguage == primaryLanguage)
            return m.fileName ? QString::fromLatin1(m.fileName) : QString();
    }
    return std::nullopt;
}

std::optional<MessageSource> MessageSource::forLanguage(std::int32_t languageId,
                                                        const QString &folder)
{
    // For example 0x0407 gives 7, the German module, and 0x0809 gives 9, the built-in English.
    const auto fileName = moduleFileName(languageId & 0xFF);
    if (!fileName)
        return std::nullopt;
    if (fileName->isEmpty())
        return MessageSource();
    // Only a file in the library's own folder is read: never one found on a search path.
    auto texts = readModule(folder + u'/' + *fileName);
    if (!texts)
        return std::nullopt;
    MessageSource source;
    source.m_builtIn = false;
    // Replaces the English texts the constructor put in. The two are not merged, so an id missing
    // from the module has no text in this source.
    source.m_texts = std::move(*texts);
    return source;
}

std::optional<QString> MessageSource::text(int id) const
{
    const auto it = m_texts.find(id);
    if (it == m_texts.end())
        return std::nullopt;
    return it->second;
}

QString formatMessage(const QString &format, const QStringList &arguments)
{
    QString out;
    int used = 0;
    // One pass over the format: inserted arguments are not scanned again, so a "%s" inside an
    // argument stays as text.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
            if (used < MaxArguments && used < arguments.size())
                out += arguments[used];
            // Counts placeholders even when the arguments have run out: "%s: %s" with the single
            // argument "A" gives "A: ".
            ++used;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out.left(MaxMessageLength);
}

std::optional<SuiteErrorMessage> suiteErrorMessage(HResult code)
{
    // Single codes first, then the ranges in order.
    if (code >= 0xC0040002 && code <= 0xC0040019)
        return SuiteErrorMessage{int(110 + (code - 0xC0040002)), false};
    switch (code) {
    case 0xC0040080:
        return SuiteErrorMessage{134, false};
    case 0xC0040809:
        return SuiteErrorMessage{108, false};
    case 0xC0040861:
    case 0xC0040862:
    case 0xC0040863:
    case 0xC0040864:
    case 0xC0040865:
        return SuiteErrorMessage{int(105 + (code - 0xC0040861)), false};
    default:
        break;
    }
    struct Range
    {
        HResult first, last;
        int id;
    };
    // Some ranges contain codes already answered above, such as 0xC0040809, so they must be tested
    // last.
    static constexpr Range ranges[] = {
            {0xC0040001, 0xC00400FF, 135}, {0xC0040201, 0xC00402FF, 136},
            {0xC0040401, 0xC00404FF, 137}, {0xC0040601, 0xC00406FF, 138},
            {0xC0040801, 0xC0040820, 139}, {0xC0040841, 0xC0040841, 140},
            {0xC0040861, 0xC00408A0, 141},
    };
    for (const Range &r : ranges) {
        if (code >= r.first && code <= r.last)
            return SuiteErrorMessage{r.id, true};
    }
    return std::nullopt;
}

std::optional<QString> describeSuiteError(const MessageSource &source, HResult code)
{
    const auto message = suiteErrorMessage(code);
    if (!message)
        return std::nullopt;
    // The final value() throws if English lacks the id, so each id suiteErrorMessage can return
    // must be in the built-in table.
    QString text = source.text(message->id).value_or(MessageSource().text(message->id).value());
    if (message->withCode)
        text.replace(QStringLiteral("%08X"),
                     QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper());
    return text;
}

} // namespace hlv
