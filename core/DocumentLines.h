#pragma once

#include "platform/Result.h"
#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

#include <cstring>

namespace velumo {

// The error numbers the document readers report besides the file errors.
namespace DocumentError {
constexpr int InvalidArgument = 5; // a line too short for its fields
constexpr int Subscript = 9;       // an address outside the table
constexpr int TypeMismatch = 13;   // a field that is not a number
constexpr int PastEnd = 62;        // the file ended before the reader was done
constexpr int BadPositionValue = 1100;
constexpr int BadOlderPositionField = 1101;
// The text shown for one of these numbers.
QString text(int number);
Error make(int number);
} // namespace DocumentError

// Text as the unit stores it: bytes in the code page of the program's language, a character
// the code page lacks becoming "?".
QByteArray ansiBytes(QStringView text);

// Whether a line is a tag line: the whole line equal to the tag, in any case. The tags are plain
// letters, so a line of bytes is compared byte for byte: no character of the code pages folds
// to one of them.
inline bool isTagLine(QByteArrayView line, QByteArrayView tag)
{
    return line.size() == tag.size() && line.compare(tag, Qt::CaseInsensitive) == 0;
}
inline bool isTagLine(QStringView line, QByteArrayView tag)
{
    return line.size() == tag.size()
           && line.compare(QLatin1String(tag.data(), tag.size()), Qt::CaseInsensitive) == 0;
}
// Whether a line or field of bytes begins with the tag, in any case, compared as isTagLine does.
inline bool startsWithTag(QByteArrayView line, QByteArrayView tag)
{
    return line.size() >= tag.size() && isTagLine(line.first(tag.size()), tag);
}

// The lines of a document file, read one at a time the way the document readers walk them.
// Lines end at CR LF, a lone CR or a lone LF (a file whose line ends an editor or version control
// turned into LF is the same file); a leading UTF-8 byte-order mark is no part of the first
// line.
class DocumentLines
{
public:
    DocumentLines() = default;
    explicit DocumentLines(QStringList lines)
        : m_lines(std::move(lines))
    {}
    // The file in the code page of the program's language.
    static Result<DocumentLines> open(const QString &path);
    // The same from the file's bytes, already read.
    static DocumentLines read(QByteArrayView bytes);
    static QStringList split(QStringView text);

    bool atEnd() const { return m_next >= m_lines.size(); }
    // The next line; error 62 when the file has ended.
    Result<QString> next();
    // Lines read so far.
    int position() const { return m_next; }
    // Skips n lines; error 62 when fewer are left.
    Result<void> skip(int n);

private:
    QStringList m_lines;
    int m_next = 0;
};

// The lines of a block as the project file holds them: Windows-1252 bytes, the lines joined by
// CR LF and holding no CR of their own. Read one at a time like DocumentLines, without making a
// text of every line.
class DocumentByteLines
{
public:
    explicit DocumentByteLines(QByteArrayView text)
        : m_text(text)
    {}

    bool atEnd() const { return m_at > m_text.size(); }
    // The next line; error 62 when the block has ended.
    Result<QByteArrayView> next()
    {
        if (atEnd())
            return DocumentError::make(DocumentError::PastEnd);
        // The C library's search called directly: the lines are short, and the library's
        // checks around it cost as much as the search.
        const char *begin = m_text.data();
        const qsizetype rest = m_text.size() - m_at;
        const void *cr = rest > 0 ? std::memchr(begin + m_at, '\r', size_t(rest)) : nullptr;
        const qsizetype end = cr ? static_cast<const char *>(cr) - begin : m_text.size();
        const QByteArrayView line = m_text.sliced(m_at, end - m_at);
        m_at = end + 2;
        return line;
    }
    Result<void> skip(int n)
    {
        for (int i = 0; i < n; ++i) {
            if (const Result<QByteArrayView> line = next(); !line)
                return line.error();
        }
        return {};
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
};

} // namespace velumo
