#include "mainwindow/ProjectFileProbe.h"

#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProjectFileProbe {

namespace {

// No file is read further than this for its head: a file without its title line within it is
// not one of the program's files.
constexpr qint64 kMaxHeadBytes = 1 << 20;

// The fields of a file as the old runtime's field input read them: blanks before a field are
// skipped, an unquoted field ends at a comma or the line's end, a quoted one at the next quote.
class FieldReader
{
public:
    explicit FieldReader(QFile &file)
        : m_file(file)
    {}
    std::optional<QString> next()
    {
        while (m_at >= m_line.size() && !m_pendingEmpty) {
            if (m_file.atEnd() || m_file.pos() > kMaxHeadBytes)
                return std::nullopt;
            m_line = QString::fromLatin1(m_file.readLine(kMaxHeadBytes));
            while (m_line.endsWith(u'\n') || m_line.endsWith(u'\r'))
                m_line.chop(1);
            m_at = 0;
            // A line holding nothing is still one (empty) field.
            m_pendingEmpty = m_line.trimmed().isEmpty();
        }
        if (m_pendingEmpty) {
            m_pendingEmpty = false;
            m_at = m_line.size();
            return QString();
        }
        while (m_at < m_line.size() && m_line.at(m_at) == u' ')
            ++m_at;
        QString field;
        if (m_at < m_line.size() && m_line.at(m_at) == u'"') {
            const qsizetype close = m_line.indexOf(u'"', m_at + 1);
            const qsizetype end = close < 0 ? m_line.size() : close;
            field = m_line.mid(m_at + 1, end - m_at - 1);
            m_at = end + 1;
            const qsizetype comma = m_line.indexOf(u',', m_at);
            m_at = comma < 0 ? m_line.size() : comma + 1;
        } else {
            const qsizetype comma = m_line.indexOf(u',', m_at);
            const qsizetype end = comma < 0 ? m_line.size() : comma;
            field = m_line.mid(m_at, end - m_at).trimmed();
            m_at = comma < 0 ? m_line.size() : comma + 1;
        }
        return field;
    }

private:
    QFile &m_file;
    QString m_line;
    qsizetype m_at = 0;
    bool m_pendingEmpty = false;
};

int openError(const QString &path)
{
    return QFileInfo(path).absoluteDir().exists() ? -53 : -76;
}

} // namespace

int GetMCFileType(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return openError(path);
    FieldReader fields(file);
    const std::optional<QString> first = fields.next();
    if (!first)
        return -62;
    if (first->isEmpty())
        return 0;
    static const char *const kKinds[] = {"MCX", "MCP", "MCA", "MCQ", "MCS", "MCV", "MCI"};
    const QString letters = first->mid(4, 3);
    int code = 0;
    for (int i = 0; i < 7 && code == 0; ++i) {
        if (letters.compare(QLatin1String(kKinds[i]), Qt::CaseInsensitive) == 0)
            code = i + 1;
    }
    if (code != 0 && code != 6) {
        for (;;) {
            const std::optional<QString> field = fields.next();
            if (!field)
                return -62;
            if (field->startsWith(u"TITL", Qt::CaseInsensitive))
                break;
        }
        if (code == 4) {
            for (;;) {
                const std::optional<QString> field = fields.next();
                if (!field)
                    return -62;
                if (field->startsWith(u"MCNA", Qt::CaseInsensitive))
                    break;
            }
        }
        return code;
    }
    if (code == 6)
        return code;
    if (first->startsWith(u'#')) {
        const QString ending = path.right(4).toUpper();
        if (ending == u".MCQ")
            return 14;
        if (ending == u".MCA")
            return 13;
        if (ending == u".MCP")
            return 12;
    }
    return 0;
}

std::optional<ProjectHeader> readProjectHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProjectHeader header;
    QStringList description;
    bool inDescription = false;
    while (!file.atEnd() && file.pos() <= kMaxHeadBytes) {
        QString line = QString::fromLatin1(file.readLine(kMaxHeadBytes));
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QString tag = line.left(4).toUpper();
        if (inDescription) {
            if (tag == u"EDSC")
                inDescription = false;
            else
                description << line;
        } else if (tag == u"DESC") {
            inDescription = true;
        } else if (tag == u"TITL") {
            header.title = line.mid(4);
            header.description = description.join(u' ');
            return header;
        }
    }
    return std::nullopt;
}

} // namespace ProjectFileProbe

QString ProjectFileProbe::runTimeErrorText(int number)
{
    static const struct
    {
        int number;
        int textId;
    } kTexts[] = {{53, 1985}, {76, 1986}, {62, 1987}, {52, 1988},
                  {57, 1989}, {61, 1990}, {70, 1991}, {75, 1992}};
    for (const auto &t : kTexts) {
        if (t.number == number)
            return velumo::LoadResString(t.textId);
    }
    return velumo::LoadResString(1992);
}
