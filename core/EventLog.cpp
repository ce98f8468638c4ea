#include "core/EventLog.h"

#include "core/ProgramValues.h"
#include "core/Startup.h"
#include "platform/TextFile.h"

#include <QCollator>
#include <QDateTime>
#include <QStringList>
#include <algorithm>

namespace Trnx {

namespace {

// The ring: slot 0 is never used; slots 1 to N hold a line or are empty.
struct Ring
{
    QStringList entries;
    int position = 0; // the slot written last
    bool used = false;

    int size() const { return int(entries.size()) - 1; }
    void store(const QString &line)
    {
        position = position >= size() ? 1 : position + 1;
        entries[position] = line;
    }
};

Ring &ring()
{
    static Ring instance;
    return instance;
}

velumo::CodePage logCodePage()
{
    return velumo::TextFile::codePageFor(values().sLanguageCode);
}

// A line in the log's code page; a character the code page lacks becomes "?", so an odd text
// never costs the log.
QByteArray encodeLine(const QString &line)
{
    const velumo::CodePage page = logCodePage();
    if (auto bytes = velumo::TextFile::encode(line, page))
        return *bytes;
    QByteArray out;
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype n = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const auto piece = velumo::TextFile::encode(QStringView(line).mid(i, n), page);
        out += piece ? *piece : QByteArray("?");
        i += n;
    }
    return out;
}

// Reads the log file left by earlier runs through the ring; a file that cannot be read leaves
// what was read so far.
void seedFromFile(Ring &r)
{
    const auto lines = velumo::TextFile::readLines(ReadableProgramFile(QStringLiteral("VLMO.LOG")),
                                                   logCodePage());
    if (!lines)
        return;
    for (const QString &line : *lines)
        r.store(line);
}

} // namespace

void LogEvent(QString &text)
{
    Ring &r = ring();
    r.used = true;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime time = now.time();
    // A fixed 24-hour time of day keeps the text order of the lines chronological. Put together
    // from its numbers: a date format would be parsed anew for every line.
    text = QString::asprintf("%04d%02d%02d %02d:%02d:%02d ", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second())
           + text;
    if (r.entries.isEmpty()) {
        // A ring of fewer than one slot could hold nothing: keep at least one line.
        const int entries = std::max<int>(values().LogEntries, 1);
        r.entries = QStringList(entries + 1, QString());
        seedFromFile(r);
    }
    r.store(text);
}

void LogEvent(const QString &text)
{
    QString line = text;
    LogEvent(line);
}

bool WriteEventLog()
{
    Ring &r = ring();
    if (r.entries.isEmpty())
        return true;
    // Only the lines before the first empty slot take part in the sort.
    const auto first = r.entries.begin() + 1;
    const auto end
            = std::find_if(first, r.entries.end(), [](const QString &s) { return s.isEmpty(); });
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(first, end, [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });

    QByteArray content;
    for (qsizetype i = 1; i < r.entries.size(); ++i) {
        if (!r.entries[i].isEmpty())
            content += encodeLine(r.entries[i]) + "\r\n";
    }
    // Atomic and checked: a file system that takes only part of the text (full, or over a size
    // limit) must not replace the old log with a cut one.
    return bool(
            velumo::TextFile::saveBytes(WritableProgramFile(QStringLiteral("VLMO.LOG")), content));
}

bool bLogUsed()
{
    return ring().used;
}

void ClearLogUsed()
{
    ring().used = false;
}

void ResetEventLog()
{
    ring() = Ring{};
}

} // namespace Trnx
