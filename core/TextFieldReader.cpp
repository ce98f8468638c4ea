#include "core/TextFieldReader.h"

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

TextFieldReader::TextFieldReader(QByteArray head)
    : m_head(TextFile::readableBytes(std::move(head),
                                     TextFile::codePageFor(Trnx::values().sLanguageCode)))
{}

Result<QString> TextFieldReader::next()
{
    const qsizetype size = m_head.size();
    if (m_at >= size)
        return numbered(62);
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
    const QByteArrayView field(m_head.constData() + start, end - start);
    return TextFile::decode(field, TextFile::codePageFor(Trnx::values().sLanguageCode));
}

} // namespace velumo
