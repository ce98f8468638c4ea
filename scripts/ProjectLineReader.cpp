#include "scripts/ProjectLineReader.h"

#include "core/DocumentLines.h"
#include "core/ProgramValues.h"

#include <algorithm>

namespace velumo {

namespace {
constexpr qsizetype ChunkBytes = 1 << 16;
constexpr int PastEnd = 62;
} // namespace

CodePage projectCodePage()
{
    return TextFile::codePageFor(Trnx::values().sLanguageCode);
}

ProjectLineReader::ProjectLineReader(const QString &path, CodePage page)
    : m_file(path)
    , m_page(page)
{}

Result<void> ProjectLineReader::open()
{
    if (!m_file.exists())
        return Error{FileErrorNumber::FileNotFound, QStringLiteral("File not found")};
    // Read in large pieces straight into the line buffer: the file's own buffer would only add
    // a copy of every byte.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Error{FileErrorNumber::PermissionDenied, m_file.errorString()};
    return {};
}

bool ProjectLineReader::fill()
{
    if (m_eof)
        return false;
    if (m_at > 0) {
        if (m_capture) {
            copyCaptured(m_at);
            m_capturedFrom = 0;
        }
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + ChunkBytes);
    const qint64 got = m_file.read(m_buffer.data() + kept, ChunkBytes);
    m_buffer.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        m_eof = true;
        return false;
    }
    return true;
}

bool ProjectLineReader::atEnd()
{
    return m_at >= m_buffer.size() && !fill();
}

Result<QString> ProjectLineReader::next()
{
    auto bytes = nextBytes();
    if (!bytes)
        return bytes.error();
    return TextFile::decode(*bytes, m_page);
}

Result<QByteArrayView> ProjectLineReader::nextBytes()
{
    if (atEnd())
        return Error{PastEnd, QStringLiteral("Input past end of file")};
    qsizetype searchFrom = m_at;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', searchFrom);
        if (cr >= 0) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (cr + 1 >= m_buffer.size()) {
                const qsizetype offset = cr - m_at;
                fill();
                searchFrom = m_at + offset;
                if (searchFrom + 1 >= m_buffer.size()) {
                    const qsizetype start = m_at;
                    m_at = m_buffer.size();
                    ++m_lines;
                    return QByteArrayView(m_buffer).sliced(start, searchFrom - start);
                }
                continue;
            }
            const qsizetype start = m_at;
            m_at = cr + (m_buffer.at(cr + 1) == '\n' ? 2 : 1);
            ++m_lines;
            return QByteArrayView(m_buffer).sliced(start, cr - start);
        }
        if (m_buffer.size() - m_at > MaxLineBytes)
            return Error{PastEnd, QStringLiteral("Line too long")};
        const qsizetype scanned = m_buffer.size() - m_at;
        if (!fill()) {
            const qsizetype start = m_at;
            m_at = m_buffer.size();
            ++m_lines;
            return QByteArrayView(m_buffer).sliced(start);
        }
        searchFrom = m_at + scanned;
    }
}

void ProjectLineReader::copyCaptured(qsizetype end)
{
    m_capture->append(m_buffer.constData() + m_capturedFrom, end - m_capturedFrom);
    m_capturedFrom = end;
}

Result<void> ProjectLineReader::appendLinesThrough(QByteArray &block, QByteArrayView endTag)
{
    block += "\r\n";
    m_capture = &block;
    m_capturedFrom = m_at;
    for (;;) {
        auto line = nextBytes();
        if (!line) {
            m_capture = nullptr;
            return line.error();
        }
        const qsizetype lineEnd = line->data() + line->size() - m_buffer.constData();
        if (isTagLine(*line, endTag)) {
            copyCaptured(lineEnd);
            m_capture = nullptr;
            return {};
        }
        // A line ended otherwise than by CR LF (a lone CR, the end of the file) breaks the run.
        if (m_at - lineEnd != 2) {
            copyCaptured(lineEnd);
            block += "\r\n";
            m_capturedFrom = m_at;
        }
    }
}

} // namespace velumo
