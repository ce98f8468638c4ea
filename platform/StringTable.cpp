/*
 * Loads texts from lines of id, tab and text, and finds them by id plus the current language's
 * offset. The built-in table is read from the program's resources on the first lookup and kept
 * from then on. A text absent in the chosen language falls back to the English one. A change of
 * offset applies to later lookups and is passed on to one observer.
 */
#include "platform/StringTable.h"

#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace velumo {

namespace {
// English ids lie below this; each language's ids lie at its offset above them.
constexpr int kLanguageSpan = 2000;
constexpr int kLastLanguageEnd = 12000;

int languageOffsetValue = 0;

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the end stays as it is; elsewhere it is dropped and the next
        // character decides, so two backslashes give one.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar e = text[++i];
        if (e == u'r')
            out += u'\r';
        else if (e == u'n')
            out += u'\n';
        else if (e == u't')
            out += u'\t';
        else
            out += e;
    }
    return out;
}
} // namespace

bool StringTable::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(u'\t');
        // Only the first tab separates, so a text may hold further tabs; a line without a tab, or
        // with nothing before it, is skipped.
        if (tab <= 0 || line.startsWith(u'#'))
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            m_texts.insert(id, unescape(QStringView(line).mid(tab + 1)));
    }
    return true;
}

QString StringTable::text(int id) const
{
    return find(id).value_or(QString());
}

std::optional<QString> StringTable::find(int id) const
{
    auto found = m_texts.constFind(id);
    // With 4015 missing, 4015 % 2000 looks up 15, the English id. Ids outside 2000 to 11999 get no
    // second try.
    if (found == m_texts.constEnd() && id >= kLanguageSpan && id < kLastLanguageEnd)
        found = m_texts.constFind(id % kLanguageSpan);
    if (found == m_texts.constEnd())
        return std::nullopt;
    return *found;
}

const StringTable &StringTable::builtIn()
{
    static const StringTable table = [] {
        StringTable t;
        const QDir dir(QStringLiteral(":/velumo/strings"));
        for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files))
            t.loadFile(dir.filePath(name));
        return t;
    }();
    return table;
}

namespace {

std::function<void(int)> &languageOffsetObserver()
{
    static std::function<void(int)> observer;
    return observer;
}
// The program's services: Qt's own texts follow the language.
const SeamDeclaration languageOffsetSeam(QStringLiteral("LanguageOffsetObserver"),
                                         [] { return bool(languageOffsetObserver()); });

} // namespace

int languageOffset()
{
    return languageOffsetValue;
}

void setLanguageOffset(int offset)
{
    const bool changed = offset != languageOffsetValue;
    // Stored before the observer runs, so texts it loads already come in the new language.
    languageOffsetValue = offset;
    if (changed && languageOffsetObserver())
        languageOffsetObserver()(offset);
}

void setLanguageOffsetObserver(std::function<void(int)> observer)
{
    // The new observer is not called for the offset already in force, only for later changes.
    languageOffsetObserver() = std::move(observer);
}

QString LoadResString(int id)
{
    return StringTable::builtIn().text(id + languageOffsetValue);
}

std::optional<QString> FindResString(int id)
{
    return StringTable::builtIn().find(id + languageOffsetValue);
}

} // namespace velumo
