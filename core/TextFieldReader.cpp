#include "core/TextFieldReader.h"

#include "core/ProgramValues.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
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
    return c == '\r';
}

// Up to `limit` bytes from the start of the file, read straight into a buffer of the file's
// size: a single read of the whole limit would reserve a megabyte for every small file, which
// costs more than the reading. A file that does not tell its size (or grows) is read in pieces
// that double.
QByteArray readHead(QFile &file, qint64 limit)
{
    QByteArray head;
    qint64 step = std::clamp<qint64>(file.size(), 256, limit);
    while (head.size() < limit) {
        const qsizetype at = head.size();
        step = std::min(step, limit - at);
        head.resize(at + step);
        const qint64 got = file.read(head.data() + at, step);
        head.resize(at + std::max<qint64>(got, 0));
        if (got <= 0 || (got < step && file.atEnd()))
            break;
        step *= 2;
    }
    return head;
}

} // namespace

Result<TextFieldReader> TextFieldReader::open(const QString &path)
{
    if (path.isEmpty())
        return numbered(FileErrorNumber::FileNotFound);
    QFile file(path);
    // Unbuffered: the head is read in a few large pieces, so the file's own buffer would only
    // add a copy. A folder never opens: the path is looked at only when the opening failed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QFileInfo info(path);
        if (info.isDir())
            return numbered(FileErrorNumber::FileNotFound);
        if (!info.absoluteDir().exists())
            return numbered(FileErrorNumber::PathNotFound);
        if (!info.exists())
            return numbered(FileErrorNumber::FileNotFound);
        return numbered(FileErrorNumber::PermissionDenied);
    }
    QByteArray head = readHead(file, kMaxHeadBytes);
    if (file.error() != QFileDevice::NoError)
        return numbered(FileErrorNumber::DeviceIo);
    return TextFieldReader(std::move(head));
}

TextFieldReader::TextFieldReader(QByteArray head)
    : m_head(std::move(head))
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
    // Step over the separator: a comma, or the CR (and an LF after it) that ends the line.
    if (m_at < size) {
        if (m_head.at(m_at) == ',') {
            ++m_at;
        } else {
            ++m_at;
            if (m_at < size && m_head.at(m_at) == '\n')
                ++m_at;
        }
    }
    const QByteArrayView field(m_head.constData() + start, end - start);
    return TextFile::decode(field, TextFile::codePageFor(Trnx::values().sLanguageCode));
}

} // namespace velumo
