/*
 * Saves the PLC entries of a project as INI-like text and reads them back. Both value() and read()
 * parse through forEachValue(), which walks the lines and remembers the current section. read()
 * first asks value() for the version and only then gathers entries. Texts are written without
 * escaping, so a line break inside one would split it into two lines.
 */
#include "platform/middleware/CommsProjectFile.h"

#include "platform/TextFile.h"

#include <QFile>

namespace velumo::CommsProjectFile {

namespace {

constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

QByteArray trimLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Calls visit(section, key, value) for every "Key=value" line of the text.
template<typename Visit>
void forEachValue(const QByteArray &text, Visit visit)
{
    QByteArray section;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = trimLineEnd(raw);
        // A device string may itself start with a bracket, but its line starts with "Device=", so
        // it is not taken for a section.
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the first "=" splits the line: "Device=A=B" gives the key Device and the value A=B.
        // Lines without "=" or with an empty key are skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.startsWith(';'))
            continue;
        visit(section, line.left(equals), line.mid(equals + 1));
    }
}

} // namespace

bool write(const QString &fileName, const QList<PlcEntry> &entries)
{
    QByteArray text = "; Velumo communications project\r\n[Project]\r\nVersion=1\r\n";
    int number = 1;
    for (const PlcEntry &entry : entries) {
        text += "[Entry" + QByteArray::number(number++) + "]\r\n";
        text += "Key=" + entry.key + "\r\n";
        text += "Name=" + entry.name + "\r\n";
        text += "Device=" + entry.device + "\r\n";
        text += "Comment=" + entry.comment + "\r\n";
    }
    // Checked to the last byte: a short write fails the save and the old file stays.
    return TextFile::saveBytes(fileName, text).ok();
}

std::optional<QList<PlcEntry>> read(const QString &fileName)
{
    QFile file(fileName);
    // The size is tested before readAll(), so an oversized file is not loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return std::nullopt;
    const QByteArray text = file.readAll();
    // A missing version is refused here too, since an empty optional compares unequal to any
    // value.
    if (value(text, "Project", "Version") != QByteArray("1"))
        return std::nullopt;
    QList<PlcEntry> entries;
    QByteArray current;
    forEachValue(text,
                 [&](const QByteArray &section, const QByteArray &key, const QByteArray &val) {
                     if (!section.startsWith("Entry"))
                         return;
                     // An entry starts when the section name changes, so two adjacent sections of
                     // the same name merge into one. Since current starts empty and the name
                     // starts with "Entry", the first value line appends an entry before last() is
                     // used.
                     if (section != current) {
                         current = section;
                         entries.append(PlcEntry{});
                     }
                     PlcEntry &entry = entries.last();
                     if (key.compare("Key", Qt::CaseInsensitive) == 0)
                         entry.key = val;
                     else if (key.compare("Name", Qt::CaseInsensitive) == 0)
                         entry.name = val;
                     else if (key.compare("Device", Qt::CaseInsensitive) == 0)
                         entry.device = val;
                     else if (key.compare("Comment", Qt::CaseInsensitive) == 0)
                         entry.comment = val;
                 });
    return entries;
}

std::optional<QByteArray> value(const QByteArray &text, QByteArrayView section, QByteArrayView key)
{
    std::optional<QByteArray> found;
    forEachValue(text, [&](const QByteArray &sec, const QByteArray &k, const QByteArray &val) {
        // The first match wins, even when its value is empty, because the optional itself is
        // tested.
        if (!found && sec.compare(section, Qt::CaseInsensitive) == 0
            && k.compare(key, Qt::CaseInsensitive) == 0)
            found = val;
    });
    return found;
}

} // namespace velumo::CommsProjectFile
