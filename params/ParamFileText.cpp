#include "params/ParamFileText.h"

void ParamFileWriter::WriteLine(const QString &line)
{
    m_text += line;
    m_text += QStringLiteral("\r\n");
}

QStringList ParamFileWriter::lines() const
{
    QStringList result = m_text.split(QStringLiteral("\r\n"));
    result.removeLast(); // after the last line end
    return result;
}

ParamFileReader::ParamFileReader(const QString &text)
{
    m_lines = text.split(u'\n');
    for (QString &line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A text that ends with its line end has no line after it.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

QString ParamFileReader::LineInput()
{
    if (m_hasPending) {
        m_hasPending = false;
        return m_pending;
    }
    if (m_line >= m_lines.size())
        return {};
    return m_lines[m_line++];
}

QString ParamFileReader::InputItem()
{
    const QString line = LineInput();
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return line.trimmed();
    m_pending = line.mid(comma + 1);
    m_hasPending = true;
    return line.left(comma).trimmed();
}

bool ParamFileReader::Eof() const
{
    return !m_hasPending && m_line >= m_lines.size();
}
