#include "core/TextFieldReader.h"

#include "core/DocumentLines.h"
#include "core/ProgramValues.h"
#include "platform/FileBytes.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velumo {

namespace {

Error numbered(int number)
{
    return Error{number, QString()};
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

Result<TextFieldReader> TextFieldReader::open(const QString &path)
{
    if (path.isEmpty())
        return numbered(FileErrorNumber::FileNotFound);
    FileBytes head = readFileBytes(path, kMaxHeadBytes);
    // A folder never opens: the path is looked at only when the opening failed.
    if (head.failed == FileBytes::Failed::Opening) {
        const QFileInfo info(path);
        if (info.isDir())
            return numbered(FileErrorNumber::FileNotFound);
        if (!info.absoluteDir().exists())
            return numbered(FileErrorNumber::PathNotFound);
        if (!info.exists())
            return numbered(FileErrorNumber::FileNotFound);
        return numbered(FileErrorNumber::PermissionDenied);
    }
    if (head.failed == FileBytes::Failed::Reading)
        return numbered(FileErrorNumber::DeviceIo);
    return TextFieldReader(std::move(head.bytes));
}

// The code page is the language's when the head is read: looked up once, not for every field.
TextFieldReader::TextFieldReader(QByteArray head)
    : m_page(TextFile::codePageFor(Trnx::values().sLanguageCode))
    , m_head(TextFile::readableBytes(std::move(head), m_page))
{}

Result<QString> TextFieldReader::next()
{
    if (atEnd())
        return numbered(62);
    return TextFile::decode(nextField(), m_page);
}

Result<QString> TextFieldReader::nextStartingWith(QByteArrayView tag)
{
    while (!atEnd()) {
        const QByteArrayView field = nextField();
        if (startsWithTag(field, tag))
            return TextFile::decode(field, m_page);
    }
    return numbered(62);
}

QByteArrayView TextFieldReader::nextField()
{
    const qsizetype size = m_head.size();
    while (m_at < size && m_head.at(m_at) == ' ')
        ++m_at;
    qsizetype start = m_at;
    qsizetype end = m_at;
    if (m_at < size && m_head.at(m_at) == '"') {
        start = m_at + 1;
        end = start;
        while (end < size && m_head.at(end) != '"')
            ++end;
        m_at = end < size ? end + 1 : end;
        // What follows the closing quote up to the comma or the line end is dropped.
        while (m_at < size && m_head.at(m_at) != ',' && !isLineEnd(m_head.at(m_at)))
            ++m_at;
    } else {
        while (end < size && m_head.at(end) != ',' && !isLineEnd(m_head.at(end)))
            ++end;
        m_at = end;
        while (end > start && m_head.at(end - 1) == ' ')
            --end;
    }
    // Step over the separator: a comma, or the CR, CR LF or LF that ends the line.
    if (m_at < size) {
        const char separator = m_head.at(m_at);
        ++m_at;
        if (separator == '\r' && m_at < size && m_head.at(m_at) == '\n')
            ++m_at;
    }
    return QByteArrayView(m_head.constData() + start, end - start);
}

} // namespace velumo
