#pragma once

#include "platform/Result.h"
#include "platform/TextFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velumo {

// The code page of the project and script files: the one of the program's language.
CodePage projectCodePage();

// Reads a project file one line at a time without holding the whole file: a line ends at CR LF,
// at a lone CR or at a lone LF, and a leading UTF-8 byte-order mark is no part of the first line.
// A line longer than any project file holds stops the reading with an error, so a huge file of
// garbage cannot exhaust the memory.
class ProjectLineReader
{
public:
    static constexpr qsizetype MaxLineBytes = 16 * 1024 * 1024;

    ProjectLineReader(const QString &path, CodePage page);
    Result<void> open();
    bool atEnd();
    // The next line; an error at the end of the file, on a read failure or an overlong line.
    Result<QString> next();
    // The same line as the file's bytes, valid until the next read.
    Result<QByteArrayView> nextBytes();
    // Appends to block the lines up to and including the first one equal to endTag (in any
    // case), each after a CR LF, as the file's bytes. Runs of lines that end in CR LF are copied
    // in one piece; a line ended by a lone CR gets its CR LF all the same.
    Result<void> appendLinesThrough(QByteArray &block, QByteArrayView endTag);
    // Lines read so far.
    int position() const { return m_lines; }
    CodePage codePage() const { return m_page; }

private:
    bool fill();
    void copyCaptured(qsizetype end);
    // The first CR or LF of the buffer at or after `from`, or -1.
    qsizetype findLineEnd(qsizetype from);
    // Drops a UTF-8 byte-order mark at the start of the file, reading such a file whole.
    Result<void> takeByteOrderMark();

    QFile m_file;
    CodePage m_page;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    bool m_eof = false;
    int m_lines = 0;
    // Where the CRs and LFs are among up to 64 bytes of the buffer from m_maskAt (bit i for the
    // byte m_maskAt + i), up to m_maskEnd: the lines are short, and a search started anew for each
    // one cost more than the lines take to read. A negative m_maskAt holds nothing.
    quint64 m_endMask = 0;
    qsizetype m_maskAt = -1;
    qsizetype m_maskEnd = 0;
    // While appendLinesThrough runs: where its lines go, and the start of the bytes in the
    // buffer not copied there yet (the buffer moves its bytes on every fill).
    QByteArray *m_capture = nullptr;
    qsizetype m_capturedFrom = 0;
};

} // namespace velumo
