#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

namespace velumo {

// The 8-bit code pages of the program's text files: Windows-1252, and Shift_JIS (the Windows
// variant, code page 932) when the language is "JP".
enum class CodePage { Windows1252, ShiftJis };

// Where a read line ends. Any: at CR LF, at a lone CR or at a lone LF. CrOrCrLf: only at CR LF
// or a lone CR, as the old runtime read lines; a lone LF then stays inside the line, which is
// what a repair of LF-only files has to see.
enum class LineEnds { Any, CrOrCrLf };

// The error numbers of file steps: the old runtime's, which callers branch on and report.
namespace FileErrorNumber {
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
// Our own: the text holds a character that the file's code page cannot store.
constexpr int NotInCodePage = 32001;
} // namespace FileErrorNumber

// Reads and writes the program's data files: 8-bit text in the file's code page, lines ended by
// CR LF on writing. A save is atomic: the old file stays until the new one is complete, and a
// failure is reported, never success. A character outside the code page refuses the save
// instead of being replaced, so no text is lost without the user being told.
class TextFile
{
public:
    // The code page of a language code: "JP" (exactly) is Shift_JIS, every other Windows-1252.
    static CodePage codePageFor(const QString &languageCode);

    // Bytes to text. Windows-1252 maps every byte (the five unassigned ones to the control
    // characters of the same number, as the Windows conversion does), so any file reads and
    // writes back byte for byte; an invalid Shift_JIS sequence reads as U+FFFD and then refuses
    // to be saved.
    static QString decode(QByteArrayView bytes, CodePage page);
    // Whether Windows-1252 bytes are each the Unicode character of the same number, as all
    // are but the code page's own characters in 0x80-0x9F: such bytes decode by widening.
    static bool widensAsLatin1(QByteArrayView bytes);
    // Text to bytes; fails (NotInCodePage, naming the character) when a character has no byte
    // form in the code page.
    static Result<QByteArray> encode(QStringView text, CodePage page);

    // Whether the bytes begin with the UTF-8 byte-order mark that some editors put first.
    static bool hasByteOrderMark(QByteArrayView bytes);
    // A file's bytes as the readers take them. Without a UTF-8 byte-order mark they are the
    // file's own. With one, the mark is dropped and the text after it, when it is UTF-8 whose
    // every character the code page holds, comes in the code page; otherwise its bytes are read
    // as the code page's own, so nothing of the file is lost.
    static QByteArray readableBytes(QByteArray bytes, CodePage page);

    static Result<QByteArray> readBytes(const QString &path);
    // The whole file as text, line ends as they are.
    static Result<QString> readText(const QString &path, CodePage page);
    // The file's lines without their ends. A last line without an end is a line; an end at the
    // very end of the file starts no further line; an empty file has no lines.
    static Result<QStringList> readLines(const QString &path, CodePage page,
                                         LineEnds ends = LineEnds::Any);
    // Splits text as readLines does.
    static QStringList splitLines(QStringView text, LineEnds ends = LineEnds::Any);

    // Replaces the file with the lines, each ended by CR LF.
    static Result<void> saveLines(const QString &path, const QStringList &lines, CodePage page);
    // Replaces the file with the text as it is (no line end added).
    static Result<void> saveText(const QString &path, QStringView text, CodePage page);
    static Result<void> saveBytes(const QString &path, const QByteArray &bytes);
};

// Writes a text file a little at a time into a fresh file beside the target, which replaces the
// target only on commit. The first failure is kept and every later write is ignored, so a
// long writer (a project save) can check once at the end. Destroyed uncommitted, it leaves the
// old file as it was.
class TextFileWriter
{
public:
    TextFileWriter(const QString &path, CodePage page);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter &) = delete;
    TextFileWriter &operator=(const TextFileWriter &) = delete;

    // Text as it is / text followed by CR LF. False once the writer has failed.
    bool write(QStringView text);
    bool writeLine(QStringView text);
    bool writeBytes(QByteArrayView bytes);

    bool failed() const { return m_failed; }
    // The first failure (valid while failed()). A character the code page cannot store names
    // the line of the file and quotes it.
    const Error &error() const { return m_error; }
    // The number (from 1) of the line written next.
    int lineNumber() const { return m_lineNumber; }
    // The line a character the code page cannot store stopped the writer at (0 for none).
    int failedLine() const { return m_failedLine; }
    // The first failure as the user finds it in one part of the file, a document written from
    // `firstLine` on: a character the code page cannot store names the part and the line
    // counted within it. Any other failure is error().
    Error errorInPart(const QString &partName, int firstLine) const;
    // Puts the new file in place of the old one; the first failure if any step failed.
    Result<void> commit();
    // Drops what was written; the old file stays.
    void cancel();

private:
    bool fail(Error error);
    QString placeOfLine(int line) const;
    bool ensureOpen();
    bool flushPending();

    QString m_path;
    CodePage m_page;
    std::unique_ptr<QSaveFile> m_file;
    // Bytes not yet handed to the file: written in large pieces, each one checked.
    QByteArray m_pending;
    int m_lineNumber = 1;
    bool m_failed = false;
    bool m_done = false;
    Error m_error;
    // A character the code page cannot store: its error without its place, its line and that
    // line's text.
    Error m_unplacedError;
    int m_failedLine = 0;
    QString m_failedLineText;
};

} // namespace velumo
