#include "platform/TextFile.h"

#include "platform/FileBytes.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <limits>

namespace velumo {

namespace {

// Windows-1252 at 0x80-0x9F; the five unassigned bytes keep their own number.
constexpr std::array<char16_t, 32> kHigh1252
        = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr const char *kShiftJisName = "Shift_JIS";

// The byte of a character in Windows-1252, or -1.
int byteOf1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHigh1252.size(); ++i) {
        if (kHigh1252[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

QString codePageName(CodePage page)
{
    return page == CodePage::ShiftJis ? QStringLiteral("Shift_JIS")
                                      : QStringLiteral("Windows-1252");
}

bool isShiftJisLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QString decodeShiftJis(QByteArrayView bytes)
{
    // Stateless: a lead byte at the very end is an error, not a character still to come.
    QStringDecoder decoder(kShiftJisName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    // The converter turns an invalid sequence into a control character that would save back
    // as a different byte; decode character by character so that exactly those bytes become
    // U+FFFD, which no save accepts.
    text.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype width = isShiftJisLead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        QStringDecoder unit(kShiftJisName, QStringConverter::Flag::Stateless);
        const QString part = unit.decode(bytes.sliced(i, qMin(width, bytes.size() - i)));
        if (unit.hasError() || part.isEmpty() || i + width > bytes.size()) {
            text += QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        text += part;
        i += width;
    }
    return text;
}

QByteArray encodeShiftJis(QStringView text, bool *ok)
{
    QStringEncoder encoder(kShiftJisName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // The converter substitutes what it cannot map, and may map some characters one way only;
    // only a text that reads back unchanged is stored.
    *ok = !encoder.hasError() && TextFile::decode(bytes, CodePage::ShiftJis) == text;
    return bytes;
}

// Index of the first character that the code page cannot store, or -1.
qsizetype firstUnencodable(QStringView text, CodePage page)
{
    if (page == CodePage::Windows1252) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (byteOf1252(text[i].unicode()) < 0)
                return i;
        }
        return -1;
    }
    bool ok = false;
    encodeShiftJis(text, &ok);
    if (ok)
        return -1;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        encodeShiftJis(text.mid(i, width), &ok);
        if (!ok)
            return i;
        i += width;
    }
    return 0;
}

Error unencodableError(QStringView text, qsizetype index, CodePage page)
{
    const char32_t code = text[index].isHighSurrogate() && index + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text[index], text[index + 1])
                                  : text[index].unicode();
    return Error{FileErrorNumber::NotInCodePage,
                 LoadResString(1809).arg(
                         QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'),
                         codePageName(page))};
}

// The text of a file error in the user's language.
QString runtimeText(int number)
{
    switch (number) {
    case FileErrorNumber::BadFileName:
        return LoadResString(1988);
    case FileErrorNumber::FileNotFound:
        return LoadResString(1985);
    case FileErrorNumber::DeviceIo:
        return LoadResString(1989);
    case FileErrorNumber::DiskFull:
        return LoadResString(1990);
    case FileErrorNumber::PermissionDenied:
        return LoadResString(1991);
    case FileErrorNumber::PathNotFound:
        return LoadResString(1986);
    default:
        return LoadResString(1992);
    }
}

Error numbered(int number)
{
    return Error{number, runtimeText(number)};
}

// The runtime's number for a failed system call on a path.
Error systemError(int code, const QString &path)
{
    switch (code) {
    case ENOENT:
        return numbered(QFileInfo(path).absoluteDir().exists() ? FileErrorNumber::FileNotFound
                                                               : FileErrorNumber::PathNotFound);
    case ENOTDIR:
        return numbered(FileErrorNumber::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return numbered(FileErrorNumber::PermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return numbered(FileErrorNumber::DiskFull);
    case ENAMETOOLONG:
        return numbered(FileErrorNumber::BadFileName);
    case EIO:
        return numbered(FileErrorNumber::DeviceIo);
    default:
        return numbered(FileErrorNumber::PathFileAccess);
    }
}

} // namespace

CodePage TextFile::codePageFor(const QString &languageCode)
{
    return languageCode == QLatin1String("JP") ? CodePage::ShiftJis : CodePage::Windows1252;
}

QString TextFile::decode(QByteArrayView bytes, CodePage page)
{
    if (page == CodePage::ShiftJis)
        return decodeShiftJis(bytes);
    // Outside 0x80-0x9F the code page is Latin-1, which the library widens quickly.
    if (widensAsLatin1(bytes) && !bytes.isEmpty())
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHigh1252[byte - 0x80] : char16_t(byte));
    }
    return text;
}

bool TextFile::widensAsLatin1(QByteArrayView bytes)
{
    // Looked at whole, without a way out at the first such byte: the loop then runs on whole
    // vectors, and the texts tested are short.
    bool high = false;
    for (const char b : bytes)
        high |= (static_cast<unsigned char>(b) & 0xE0) == 0x80;
    return !high;
}

Result<QByteArray> TextFile::encode(QStringView text, CodePage page)
{
    if (page == CodePage::ShiftJis) {
        bool ok = false;
        QByteArray bytes = encodeShiftJis(text, &ok);
        if (ok)
            return bytes;
        return unencodableError(text, firstUnencodable(text, page), page);
    }
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf1252(text[i].unicode());
        if (b < 0)
            return unencodableError(text, i, page);
        bytes[i] = char(b);
    }
    return bytes;
}

bool TextFile::hasByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray TextFile::readableBytes(QByteArray bytes, CodePage page)
{
    if (!hasByteOrderMark(bytes))
        return bytes;
    bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return bytes;
    Result<QByteArray> inPage = encode(text, page);
    return inPage ? std::move(*inPage) : bytes;
}

Result<QByteArray> TextFile::readBytes(const QString &path)
{
    if (path.isEmpty())
        return numbered(FileErrorNumber::BadFileName);
    FileBytes read = readFileBytes(path, std::numeric_limits<qsizetype>::max() / 2);
    // A folder never opens: whether the path is one is asked only when the opening failed.
    if (read.failed == FileBytes::Failed::Opening && QFileInfo(path).isDir())
        return numbered(FileErrorNumber::PathFileAccess);
    if (!read)
        return systemError(read.error, path);
    return std::move(read.bytes);
}

Result<QString> TextFile::readText(const QString &path, CodePage page)
{
    Result<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return bytes.error();
    return decode(*bytes, page);
}

Result<QStringList> TextFile::readLines(const QString &path, CodePage page, LineEnds ends)
{
    Result<QString> text = readText(path, page);
    if (!text)
        return text.error();
    return splitLines(*text, ends);
}

QStringList TextFile::splitLines(QStringView text, LineEnds ends)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            lines.append(text.mid(start, i - start).toString());
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        } else if (c == u'\n' && ends == LineEnds::Any) {
            lines.append(text.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

Result<void> TextFile::saveLines(const QString &path, const QStringList &lines, CodePage page)
{
    TextFileWriter writer(path, page);
    for (const QString &line : lines) {
        if (!writer.writeLine(line))
            break;
    }
    return writer.commit();
}

Result<void> TextFile::saveText(const QString &path, QStringView text, CodePage page)
{
    TextFileWriter writer(path, page);
    writer.write(text);
    return writer.commit();
}

Result<void> TextFile::saveBytes(const QString &path, const QByteArray &bytes)
{
    TextFileWriter writer(path, CodePage::Windows1252);
    writer.writeBytes(bytes);
    return writer.commit();
}

TextFileWriter::TextFileWriter(const QString &path, CodePage page)
    : m_path(path)
    , m_page(page)
{}

TextFileWriter::~TextFileWriter()
{
    cancel();
}

bool TextFileWriter::fail(Error error)
{
    if (!m_failed) {
        m_failed = true;
        m_error = std::move(error);
    }
    cancel();
    return false;
}

bool TextFileWriter::ensureOpen()
{
    if (m_failed || m_done)
        return false;
    if (m_file)
        return true;
    if (m_path.isEmpty())
        return fail(numbered(FileErrorNumber::BadFileName));
    const QFileInfo target(m_path);
    if (target.isDir())
        return fail(numbered(FileErrorNumber::PathFileAccess));
    // A file marked read-only is not replaced behind the user's back.
    if (target.exists() && !target.isWritable())
        return fail(numbered(FileErrorNumber::PermissionDenied));
    m_file = std::make_unique<QSaveFile>(m_path);
    errno = 0;
    // Unbuffered, with our own pending buffer: every short write shows in the count. (Through
    // the file's own buffer, a write the file system takes only in part, when full or over a
    // size limit, is lost at commit and the commit still reports success.)
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(systemError(errno, m_path));
    return true;
}

namespace {
constexpr qsizetype PendingLimit = 64 * 1024;
}

bool TextFileWriter::writeBytes(QByteArrayView bytes)
{
    if (!ensureOpen())
        return false;
    m_pending.append(bytes.data(), bytes.size());
    if (m_pending.size() < PendingLimit)
        return true;
    return flushPending();
}

bool TextFileWriter::flushPending()
{
    if (m_pending.isEmpty())
        return true;
    errno = 0;
    const qint64 written = m_file->write(m_pending);
    if (written != m_pending.size()) {
        // A short write without an error number is a full disk or a size limit.
        return fail(systemError(errno != 0 ? errno : ENOSPC, m_path));
    }
    m_pending.resize(0); // the buffer is kept for the next bytes
    return true;
}

bool TextFileWriter::write(QStringView text)
{
    if (!ensureOpen())
        return false;
    // Windows-1252 text goes straight into the pending bytes, one byte a character.
    if (m_page != CodePage::ShiftJis) {
        const qsizetype start = m_pending.size();
        m_pending.resize(start + text.size());
        char *out = m_pending.data() + start;
        const char16_t *in = text.utf16();
        bool encoded = true;
        qsizetype lineFeeds = 0;
        // Plain ASCII, the common case, in a loop without branches that the compiler can
        // widen; any other character takes the code page table.
        char16_t above = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            above |= in[i] & 0xFF80;
            lineFeeds += in[i] == u'\n';
            out[i] = char(in[i]);
        }
        for (qsizetype i = 0; above != 0 && i < text.size(); ++i) {
            const int b = byteOf1252(in[i]);
            if (b < 0) {
                encoded = false;
                break;
            }
            out[i] = char(b);
        }
        if (encoded) {
            m_lineNumber += int(lineFeeds);
            return m_pending.size() < PendingLimit || flushPending();
        }
        m_pending.resize(start);
    }
    Result<QByteArray> bytes = TextFile::encode(text, m_page);
    if (!bytes) {
        const qsizetype bad = qMax<qsizetype>(firstUnencodable(text, m_page), 0);
        // The line as the user wrote it: a text may hold line breaks of its own.
        const qsizetype lineStart = text.first(bad).lastIndexOf(u'\n') + 1;
        qsizetype lineEnd = text.indexOf(u'\n', bad);
        if (lineEnd < 0)
            lineEnd = text.size();
        m_failedLine = m_lineNumber + int(text.first(bad).count(u'\n'));
        m_failedLineText = text.sliced(lineStart, lineEnd - lineStart).toString();
        m_failedLineText.remove(u'\r');
        m_unplacedError = bytes.error();
        Error error = m_unplacedError;
        error.message += placeOfLine(m_failedLine);
        return fail(std::move(error));
    }
    m_lineNumber += int(text.count(u'\n'));
    return writeBytes(*bytes);
}

QString TextFileWriter::placeOfLine(int line) const
{
    // A line is quoted as far as a message shows it.
    constexpr qsizetype ShownChars = 80;
    const QString shown = m_failedLineText.size() > ShownChars
                                  ? m_failedLineText.left(ShownChars) + QStringLiteral("...")
                                  : m_failedLineText;
    return LoadResString(1810).arg(QString::number(line), shown);
}

Error TextFileWriter::errorInPart(const QString &partName, int firstLine) const
{
    if (!m_failed || m_error.number != FileErrorNumber::NotInCodePage || m_failedLine < firstLine)
        return m_error;
    return Error{m_error.number, partName + QStringLiteral(": ") + m_unplacedError.message
                                         + placeOfLine(m_failedLine - firstLine + 1)};
}

bool TextFileWriter::writeLine(QStringView text)
{
    if (!write(text))
        return false;
    if (!writeBytes("\r\n"))
        return false;
    ++m_lineNumber;
    return true;
}

Result<void> TextFileWriter::commit()
{
    // A writer that wrote nothing still makes an (empty) file.
    if (!m_failed && !m_done && !ensureOpen())
        return m_error;
    if (m_failed)
        return m_error;
    if (m_done)
        return Error{FileErrorNumber::PathFileAccess,
                     QStringLiteral("The file was already closed")};
    if (!flushPending())
        return m_error;
    errno = 0;
    if (!m_file->commit()) {
        const Error error = systemError(errno, m_path);
        m_file.reset();
        m_done = true;
        m_failed = true;
        m_error = error;
        return error;
    }
    m_file.reset();
    m_done = true;
    return {};
}

void TextFileWriter::cancel()
{
    m_pending.clear();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    m_done = true;
}

} // namespace velumo
