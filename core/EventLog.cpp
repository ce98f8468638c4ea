#include "core/EventLog.h"

#include "core/ProgramValues.h"
#include "core/Startup.h"

#include <QCollator>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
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

// Characters 0x80 to 0x9F of Windows-1252; 0 marks the five codes it leaves undefined.
constexpr char16_t kWindows1252High[32]
        = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = quint8(byte);
        const char16_t high = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : 0;
        text += QChar(high ? high : char16_t(b));
    }
    return text;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The five codes that Windows-1252 leaves undefined read as themselves, so they
        // write back as themselves.
        const bool undefinedHigh = u >= 0x80 && u < 0xA0 && kWindows1252High[u - 0x80] == 0;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || undefinedHigh) {
            bytes += char(u);
            continue;
        }
        const auto *found = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), u);
        bytes += found != std::end(kWindows1252High)
                         ? char(0x80 + (found - std::begin(kWindows1252High)))
                         : '?';
    }
    return bytes;
}

// Reads the log file left by earlier runs through the ring; a file that cannot be read leaves
// what was read so far.
void seedFromFile(Ring &r)
{
    QFile file(ReadableProgramFile(QStringLiteral("VLMO.LOG")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    QList<QByteArray> lines = content.split('\n');
    if (content.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        r.store(fromWindows1252(line));
    }
}

} // namespace

void LogEvent(QString &text)
{
    Ring &r = ring();
    r.used = true;
    const QDateTime now = QDateTime::currentDateTime();
    // A fixed 24-hour time of day keeps the text order of the lines chronological.
    text = now.toString(QStringLiteral("yyyyMMdd HH:mm:ss ")) + text;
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
            content += toWindows1252(r.entries[i]) + "\r\n";
    }
    // Unbuffered, a short write shows in the count: a file system that takes only part of the
    // text (full, or over a size limit) must not replace the old log with a cut one.
    QSaveFile file(WritableProgramFile(QStringLiteral("VLMO.LOG")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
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
