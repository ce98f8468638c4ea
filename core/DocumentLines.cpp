/*
 * Turns a document file's bytes into lines that readers take one at a time, and text back into
 * bytes. open() loads the file and passes its bytes to read(), which decodes and splits them;
 * next() and skip() then move one shared cursor forward. Both directions look up the code page of
 * the program's language at each call.
 */
#include "core/DocumentLines.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"

namespace velumo {

namespace DocumentError {

QString text(int number)
{
    switch (number) {
    case InvalidArgument:
        return LoadResString(1883);
    case Subscript:
        return LoadResString(1884);
    case TypeMismatch:
        return LoadResString(1885);
    case PastEnd:
        return LoadResString(1880);
    case BadPositionValue:
        return LoadResString(1881);
    case BadOlderPositionField:
        return LoadResString(1882);
    default:
        return {};
    }
}

Error make(int number)
{
    return Error{number, text(number)};
}

} // namespace DocumentError

QByteArray ansiBytes(QStringView text)
{
    const CodePage page = TextFile::codePageFor(Trnx::values().sLanguageCode);
    if (const Result<QByteArray> whole = TextFile::encode(text, page))
        return *whole;
    // Reached only when the whole text would not encode: trying each character alone limits the
    // loss to the ones the page lacks.
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one piece, so it costs one "?" and not two.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const Result<QByteArray> one = TextFile::encode(text.mid(i, width), page);
        bytes += one ? *one : QByteArray("?");
        i += width - 1;
    }
    return bytes;
}

Result<DocumentLines> DocumentLines::open(const QString &path)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return bytes.error();
    return read(*bytes);
}

DocumentLines DocumentLines::read(QByteArrayView bytes)
{
    const CodePage page = TextFile::codePageFor(Trnx::values().sLanguageCode);
    return DocumentLines(
            split(TextFile::decode(TextFile::readableBytes(bytes.toByteArray(), page), page)));
}

QStringList DocumentLines::split(QStringView text)
{
    return TextFile::splitLines(text, LineEnds::Any);
}

Result<QString> DocumentLines::next()
{
    if (atEnd())
        return DocumentError::make(DocumentError::PastEnd);
    return m_lines[m_next++];
}

Result<void> DocumentLines::skip(int n)
{
    // A failed skip has still moved the cursor: skip(3) with two lines left takes both, then gives
    // error 62.
    for (int i = 0; i < n; ++i) {
        if (const Result<QString> line = next(); !line)
            return line.error();
    }
    return {};
}

} // namespace velumo
