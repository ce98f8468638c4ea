// The file-type code every open, merge and load tests before it reads a file.
#include "core/FileHandling.h"

#include "core/TextFieldReader.h"
#include "platform/FileBytes.h"

#include <algorithm>

namespace FileHandling {

using namespace velumo;

namespace {

constexpr int kPastEnd = 62;

// Reads on until a field begins with the tag; false when the head ends first.
bool readUntil(TextFieldReader &fields, QByteArrayView tag, QString *found = nullptr)
{
    Result<QString> field = fields.nextStartingWith(tag);
    if (!field)
        return false;
    if (found)
        *found = std::move(*field);
    return true;
}

qint16 olderTypeByEnding(const QString &path)
{
    const QString ending = path.right(4).toUpper();
    if (ending == u".MCQ")
        return 14;
    if (ending == u".MCA")
        return 13;
    if (ending == u".MCP")
        return 12;
    return 0;
}

// The type from the file's head; the path gives the ending of a header-less file.
qint16 typeOfHead(TextFieldReader &fields, const QString &path)
{
    const Result<QString> first = fields.next();
    if (!first)
        return -kPastEnd;
    if (first->isEmpty())
        return 0;
    static const QLatin1String kKinds[] = {
            QLatin1String("MCX"), QLatin1String("MCP"), QLatin1String("MCA"), QLatin1String("MCQ"),
            QLatin1String("MCS"), QLatin1String("MCV"), QLatin1String("MCI")};
    const QStringView letters = QStringView(*first).mid(std::min<qsizetype>(4, first->size()), 3);
    qint16 code = 0;
    for (qint16 i = 0; i < 7 && code == 0; ++i) {
        if (letters.compare(kKinds[i], Qt::CaseInsensitive) == 0)
            code = qint16(i + 1);
    }
    if (code == 6)
        return code;
    if (code != 0) {
        if (!readUntil(fields, "TITL"))
            return -kPastEnd;
        if (code == 4) {
            QString model;
            if (!readUntil(fields, "MCNA", &model))
                return -kPastEnd;
            g_sFileMCType() = model.mid(4);
        }
        return code;
    }
    if (first->startsWith(u'#'))
        return olderTypeByEnding(path);
    return 0;
}

} // namespace

QString &g_sFileMCType()
{
    static QString model;
    return model;
}

qint16 GetMCFileType(const QString &path)
{
    Result<TextFieldReader> opened = TextFieldReader::open(path);
    if (!opened)
        return qint16(-opened.error().number);
    return typeOfHead(*opened, path);
}

qint16 GetMCFileType(const QString &path, QByteArrayView bytes)
{
    // No more of it than a head read from the file holds.
    const qsizetype head = std::min<qsizetype>(bytes.size(), TextFieldReader::kMaxHeadBytes);
    TextFieldReader fields(bytes.first(head).toByteArray());
    return typeOfHead(fields, path);
}

TypedFile GetMCFileTypeAndBytes(const QString &path)
{
    // A file that cannot be read is looked at again by the type check alone, which tells why.
    if (path.isEmpty())
        return {GetMCFileType(path), std::nullopt};
    FileBytes head = readFileBytes(path, TextFieldReader::kMaxHeadBytes);
    if (!head)
        return {GetMCFileType(path), std::nullopt};
    const qint16 type = GetMCFileType(path, head.bytes);
    // A head that filled its limit may have left part of the file unread.
    if (head.bytes.size() >= TextFieldReader::kMaxHeadBytes)
        return {type, std::nullopt};
    return {type, std::move(head.bytes)};
}

} // namespace FileHandling
