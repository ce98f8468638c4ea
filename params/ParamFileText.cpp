/*
 * Builds the value lines of a parameter file as one text and reads such a text back line by line
 * or item by item. The reader keeps a position in its own copy of the text and, after a comma, the
 * pending rest of the line, which the next read of either kind takes first. The two description
 * functions are a pair: what one shifts, the other shifts back.
 */
#include "params/ParamFileText.h"

#include "core/ShortTextCopy.h"

void ParamFileWriter::WriteLine(const QString &line)
{
    const qsizetype start = m_text.size();
    m_text.resize(start + line.size() + 2);
    // data() is taken after the resize, which may move the text; the copy's returned end is where
    // CR LF goes.
    char16_t *out
            = velumo::copyShortText(reinterpret_cast<char16_t *>(m_text.data()) + start, line);
    out[0] = u'\r';
    out[1] = u'\n';
}

QStringList ParamFileWriter::lines() const
{
    QStringList result = m_text.split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into "a", "b" and an empty text.
    result.removeLast(); // after the last line end
    return result;
}

ParamFileReader::ParamFileReader(const QString &text)
    : m_text(text)
    , m_end(text.size())
{
    // A text that ends with its line end has no line after it.
    const qsizetype lastStart = text.lastIndexOf(u'\n') + 1;
    const QStringView last = QStringView(text).sliced(lastStart);
    if (last.isEmpty() || last == u"\r")
        m_end = lastStart;
}

QString ParamFileReader::LineInput()
{
    return nextLine().toString();
}

QString ParamFileReader::InputItem()
{
    return nextItem().toString();
}

QStringView ParamFileReader::nextLine()
{
    // A flag is needed because the rest can be empty: "5," still owes an empty item after "5".
    if (m_hasPending) {
        m_hasPending = false;
        return m_pending;
    }
    if (m_at >= m_end)
        return {};
    qsizetype lineEnd = m_text.indexOf(u'\n', m_at);
    if (lineEnd < 0)
        lineEnd = m_text.size();
    const qsizetype start = m_at;
    // Stepping past the line feed before the CR is cut keeps the next start right for both line
    // ends.
    m_at = lineEnd + 1;
    if (lineEnd > start && m_text.at(lineEnd - 1) == u'\r')
        --lineEnd;
    return QStringView(m_text).sliced(start, lineEnd - start);
}

QStringView ParamFileReader::nextItem()
{
    const QStringView line = nextLine();
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return line.trimmed();
    m_pending = line.sliced(comma + 1);
    m_hasPending = true;
    return line.first(comma).trimmed();
}

bool ParamFileReader::Eof() const
{
    return !m_hasPending && m_at >= m_end;
}

namespace {

bool looksLikeDescriptionEnd(const QString &line)
{
    qsizetype first = 0;
    while (first < line.size() && line[first] == u' ')
        ++first;
    return QStringView(line).mid(first, 4).compare(u"EDSC", Qt::CaseInsensitive) == 0;
}

} // namespace

QString writtenDescriptionLine(const QString &line)
{
    return looksLikeDescriptionEnd(line) ? u' ' + line : line;
}

QString readDescriptionLine(const QString &line)
{
    // " EDSC" loses its blank, while "EDSC" without one comes back unchanged.
    return line.startsWith(u' ') && looksLikeDescriptionEnd(line) ? line.mid(1) : line;
}
