#include "scripts/ProjectLineReader.h"

#include "core/DocumentLines.h"
#include "core/ProgramValues.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velumo {

namespace {
constexpr qsizetype ChunkBytes = 1 << 16;
constexpr int PastEnd = 62;
constexpr qsizetype MaskBytes = 64;
constexpr qint64 MaxTranscodedBytes = 256 * 1024 * 1024;

// Bit i set where bytes[i] is a CR or an LF, for up to 64 bytes.
quint64 lineEndBits(const char *bytes, qsizetype count)
{
#if defined(__SSE2__)
    if (count == MaskBytes) {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        quint64 bits = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk
                    = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * part));
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf));
            bits |= quint64(quint32(_mm_movemask_epi8(ends))) << (16 * part);
        }
        return bits;
    }
#endif
    quint64 bits = 0;
    for (qsizetype i = 0; i < count; ++i)
        bits |= quint64(bytes[i] == '\r' || bytes[i] == '\n') << i;
    return bits;
}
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
    // Read in large chunks straight into the line buffer: the file's own buffer would only add
    // a copy of every byte. Whether the file is there is asked only when it did not open.
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return takeByteOrderMark();
    if (!m_file.exists())
        return Error{FileErrorNumber::FileNotFound, QStringLiteral("File not found")};
    return Error{FileErrorNumber::PermissionDenied, m_file.errorString()};
}

Result<void> ProjectLineReader::takeByteOrderMark()
{
    // Only a file that can be read again from its start is looked at: a pipe's bytes are read
    // once, as they come.
    if (m_file.isSequential())
        return {};
    char head[3];
    const qint64 got = m_file.read(head, sizeof head);
    if (got < qint64(sizeof head) || !TextFile::hasByteOrderMark(QByteArrayView(head, got))) {
        if (got > 0 && !m_file.seek(0))
            return Error{FileErrorNumber::DeviceIo, m_file.errorString()};
        return {};
    }
    // A file an editor marked as UTF-8 is read whole and handed on in the code page: such
    // files are rare and no larger than a project. A larger one only loses its mark.
    if (m_file.size() > MaxTranscodedBytes)
        return {};
    QByteArray bytes = QByteArray(head, sizeof head) + m_file.readAll();
    if (m_file.error() != QFileDevice::NoError)
        return Error{FileErrorNumber::DeviceIo, m_file.errorString()};
    m_buffer = TextFile::readableBytes(std::move(bytes), m_page);
    m_eof = true;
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
    m_maskAt = -1;
    // No more than the file has left (and one byte, which finds the end): most project files
    // are far smaller than a chunk, and a whole chunk reserved for each would cost more than
    // the reading. A file that does not tell its size is read in whole chunks.
    qint64 want = ChunkBytes;
    if (const qint64 left = m_file.size() - m_file.pos(); left >= 0 && left < ChunkBytes)
        want = left + 1;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + want);
    const qint64 got = m_file.read(m_buffer.data() + kept, want);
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
        const qsizetype cr = findLineEnd(searchFrom);
        if (cr >= 0 && m_buffer.at(cr) == '\n') {
            // An LF alone ends its line as CR LF does: editors and version control leave it.
            const qsizetype start = m_at;
            m_at = cr + 1;
            ++m_lines;
            return QByteArrayView(m_buffer).sliced(start, cr - start);
        }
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

qsizetype ProjectLineReader::findLineEnd(qsizetype from)
{
    const qsizetype size = m_buffer.size();
    while (from < size) {
        if (m_maskAt < 0 || from < m_maskAt || from >= m_maskEnd) {
            m_maskAt = from;
            m_maskEnd = std::min(from + MaskBytes, size);
            m_endMask = lineEndBits(m_buffer.constData() + from, m_maskEnd - from);
        }
        // from - m_maskAt is below 64: the shift is defined.
        if (const quint64 ahead = m_endMask >> (from - m_maskAt))
            return from + std::countr_zero(ahead);
        from = m_maskEnd;
    }
    return -1;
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
