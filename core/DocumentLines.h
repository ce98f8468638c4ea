#pragma once

#include "platform/Result.h"
#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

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

// The lines of a document file, read one at a time the way the document readers walk them.
// Lines end at CR LF or a lone CR; a lone LF stays inside its line, as the files were always
// read.
class DocumentLines
{
public:
    DocumentLines() = default;
    explicit DocumentLines(QStringList lines)
        : m_lines(std::move(lines))
    {}
    // The file in the code page of the program's language.
    static Result<DocumentLines> open(const QString &path);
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

} // namespace velumo
