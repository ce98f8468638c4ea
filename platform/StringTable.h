#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace velumo {

// The program's user texts by id: English at 0-1999, French at 2000, German at 4000, Spanish
// at 6000, Italian at 8000 (JP at 10000 has none). A text missing in a language falls back to
// the English text of the same id.
class StringTable
{
public:
    // The table compiled into the program (every language file found in its resources).
    static const StringTable &builtIn();

    // Reads one language file: lines of id, tab, text with \r \n \t \\ escapes.
    bool loadFile(const QString &path);
    void insert(int id, const QString &text) { m_texts.insert(id, text); }

    // The text of an absolute id (language offset already added), with the English fall-back;
    // empty when not even English has it.
    QString text(int id) const;
    // The same, but nothing when not even English has a text for the id.
    std::optional<QString> find(int id) const;
    bool contains(int id) const { return m_texts.contains(id); }
    int size() const { return int(m_texts.size()); }

private:
    QHash<int, QString> m_texts;
};

// The language offset that every user text is read at.
int languageOffset();
void setLanguageOffset(int offset);
// Told the new offset after every change (the windowed program follows it with Qt's own texts);
// nothing by default.
void setLanguageOffsetObserver(std::function<void(int)> observer);

// The text of a string id in the current language.
QString LoadResString(int id);
// The same, but nothing when the table has no text for the id at the current offset, so a
// caption can keep what it shows.
std::optional<QString> FindResString(int id);

} // namespace velumo
