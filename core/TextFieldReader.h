#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velumo {

enum class CodePage;

// Reads the head of a text file field by field, as the program's files have always been
// scanned for their header: blanks before a field are skipped; an unquoted field ends at a comma
// or at the end of its line; a field that begins with a double quote ends at the next one (the
// quotes are dropped, commas between them kept); a line ends at CR LF, CR or LF, and a leading
// UTF-8 byte-order mark is no part of the first field. Only the first kMaxHeadBytes of a file are
// looked at, so a huge or binary file costs no more than that; reading past them, or past the
// end of the file, fails with error 62.
class TextFieldReader
{
public:
    static constexpr qint64 kMaxHeadBytes = 1 << 20;

    // The head of the file; the file's error (53 no such file, 76 no such folder ...) when it
    // cannot be read. A folder counts as no such file.
    static Result<TextFieldReader> open(const QString &path);
    // Fields of text already in memory (bytes in the program's code page).
    explicit TextFieldReader(QByteArray head);

    // The next field; error 62 when the text holds no more.
    Result<QString> next();
    // The next field that begins with the tag (plain letters, in any case); error 62 when the
    // text holds none. Only that field is decoded: the ones before it are passed over as bytes.
    Result<QString> nextStartingWith(QByteArrayView tag);
    bool atEnd() const { return m_at >= m_head.size(); }

private:
    // The bytes of the next field, which there must be.
    QByteArrayView nextField();

    CodePage m_page;
    QByteArray m_head;
    qsizetype m_at = 0;
};

} // namespace velumo
