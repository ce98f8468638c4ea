// The older position file: "#" and the title, an empty line, then 200 lines of ten values in
// fields of 11 characters. It keeps neither labels nor the description.
#include "positions/clsPosData.h"

#include "core/DocumentHost.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/PositionGrid.h"
#include "positions/PositionLines.h"

#include <cmath>
#include <optional>

namespace velumo {

namespace {

using PositionLines::FieldsPerLine;
using PositionLines::FieldWidth;
// The two limits differ in unit as well as in size: writing cuts the title to 32 characters, while
// reading cuts what follows the first character to 62 bytes.
constexpr int TitleChars = 32;
constexpr int TitleBytes = 62;

CodePage filePage()
{
    return TextFile::codePageFor(Trnx::values().sLanguageCode);
}

// One value line; a field that does not fit its 11 characters fails the write.
Result<QString> valueLine(int first, const std::array<QString, clsPosData::Positions> &fields)
{
    QString line = u'A' + QString::number(first).rightJustified(4, u'0');
    for (int i = first; i < first + FieldsPerLine; ++i) {
        const QString field = fields[i].isEmpty() ? QStringLiteral("0") : fields[i];
        // A field of exactly 11 characters is accepted and then touches its left neighbour, so the
        // column width and not a space marks where it begins.
        if (field.size() > FieldWidth)
            return DocumentError::make(DocumentError::InvalidArgument);
        line += field.rightJustified(FieldWidth);
    }
    return line;
}

// Returns false after logging and showing the message, so that a loader can report and leave in
// one return statement.
bool positionFileFailed(const Error &error)
{
    Trnx::LogEvent(QStringLiteral("clsPosData.LoadPosFile ") + error.message);
    msgBox(error.message, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// Both writers ask this before they create their TextFileWriter, so any answer but Ok ends them
// with no file opened.
bool askLabelWarning()
{
    return msgBox(LoadResString(966), MsgButtons::OkCancel, MsgIcon::Exclamation,
                  LoadResString(967))
           == MsgAnswer::Ok;
}

} // namespace

// Writes what the grid shows rather than m_values, so edits not yet taken in are saved too.
// Address i is grid row i + 1, with the value in column 1.
bool clsPosData::SaveDataV1()
{
    if (!m_grid || !askLabelWarning())
        return false;
    // An empty answer equals neither Cancel nor Yes, so the save then goes on with the numbers
    // unchanged.
    const std::optional<int> answer = askMagnitude();
    if (answer == int(MsgAnswer::Cancel))
        return false;
    std::array<QString, Positions> fields;
    for (int i = 0; i < Positions; ++i) {
        const double number = PositionValue::cellNumber(m_grid->cellText(i + 1, 1));
        // Yes replaces numbers beyond MaxMagnitude in either direction by 0. A number exactly at
        // the limit is kept.
        fields[i] = answer == int(MsgAnswer::Yes) && std::fabs(number) > PositionValue::MaxMagnitude
                            ? QStringLiteral("0")
                            : PositionValue::plainText(number);
    }
    TextFileWriter out(sFilename, filePage());
    if (const std::optional<QString> refused
        = unwritableText([&fields](int address) { return fields[address]; }))
        return refuseUnwritable(out, QStringLiteral("clsPosData.SaveDataV1 "), *refused);
    out.writeLine(u'#' + sTitle.left(TitleChars));
    out.writeLine(u"");
    // Once the writer has failed no more lines are built; the failed writer goes to finishOwnFile,
    // which supplies the result.
    for (int first = 0; first < Positions && !out.failed(); first += FieldsPerLine) {
        const Result<QString> line = valueLine(first, fields);
        if (!line) {
            out.cancel();
            Trnx::LogEvent(QStringLiteral("clsPosData.SaveDataV1 ") + line.error().message);
            msgBox(LoadResString(968) + QStringLiteral("\r\n") + line.error().message,
                   MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        out.writeLine(*line);
    }
    return finishOwnFile(out, QStringLiteral("clsPosData.SaveDataV1 "), true);
}

// Writes the stored texts of m_values, without needing a grid and without the magnitude question
// of SaveDataV1. It also drives the host's project progress display, which every return path has
// to hide again.
bool clsPosData::ExportDataV1()
{
    DocumentHost &host = documentHost();
    host.setProjectProgress(0);
    host.setProjectProgressVisible(true);
    const auto hide = [&host] {
        host.setProjectProgress(0);
        host.setProjectProgressVisible(false);
    };
    if (!askLabelWarning()) {
        hide();
        return false;
    }
    std::array<QString, Positions> fields;
    for (int i = 0; i < Positions; ++i) {
        QString value = m_values.text(i);
        // The older file is written without a plus sign: +100 becomes 100, which also frees one of
        // the 11 characters that valueLine allows.
        if (value.startsWith(u'+'))
            value.remove(0, 1);
        fields[i] = value;
    }
    const QString routine = QStringLiteral("clsPosData.ExportDataV1 ");
    TextFileWriter out(sFilename, filePage());
    if (const std::optional<QString> refused
        = unwritableText([&fields](int address) { return fields[address]; })) {
        hide();
        return refuseUnwritable(out, routine, *refused);
    }
    out.writeLine(u'#' + sTitle.left(TitleChars));
    out.writeLine(u"");
    for (int first = 0; first < Positions; first += FieldsPerLine) {
        // Scales the address to a percentage: the first line gives 1 / 20 = 0 and the last,
        // starting at 1990, gives 1991 / 20 = 99.
        host.setProjectProgress((first + 1) / 20);
        const Result<QString> line = valueLine(first, fields);
        if (!line) {
            out.cancel();
            Trnx::LogEvent(routine + line.error().message);
            msgBox(LoadResString(968) + QStringLiteral("\r\n") + line.error().message,
                   MsgButtons::Ok, MsgIcon::Exclamation);
            host.setProjectProgressVisible(false);
            return false;
        }
        out.writeLine(*line);
    }
    const bool done = finishOwnFile(out, routine, true);
    host.setProjectProgressVisible(false);
    return done;
}

// Drops the first character without looking at it, since the callers pass the whole title line
// with its "#". A title that is empty or only spaces is reported and replaced by a generated name,
// so loading goes on.
QString clsPosData::olderTitle(const QString &firstLine)
{
    const QString title = Trnx::TruncateToBytes(firstLine.mid(1), TitleBytes);
    if (!title.trimmed().isEmpty())
        return title;
    msgBox(LoadResString(1708), MsgButtons::Ok, MsgIcon::Exclamation);
    return documentHost().sNextName(LoadResString(526));
}

bool clsPosData::LoadFileV1(const QString &sFName)
{
    sFilename = sFName;
    m_file.read(sFName);
    const Result<DocumentLines> opened = DocumentLines::open(sFName);
    if (!opened)
        return readFailed(opened.error(), QStringLiteral("clsPosData.LoadFileV1 "));
    return LoadFileV1(sFName, *opened);
}

// Fills the set directly while reading: title, description and the values of earlier lines have
// already changed if a later step fails. LoadPosFile is the variant that holds its changes back.
bool clsPosData::LoadFileV1(const QString &sFName, DocumentLines lines)
{
    const QString routine = QStringLiteral("clsPosData.LoadFileV1 ");
    sFilename = sFName;
    const Result<QString> first = lines.next();
    if (!first)
        return readFailed(first.error(), routine);
    sTitle = olderTitle(*first);
    // The older format has no description, so a text naming the source file takes its place.
    sComment = LoadResString(969) + QStringLiteral("\r\n") + sFilename;
    if (const Result<void> second = lines.skip(1); !second)
        return readFailed(second.error(), routine);
    // A line that cannot be read is left out, its ten positions empty, and told; the other
    // lines are kept.
    RefusedLines refused;
    // The address advances for a refused line as well, because continue still runs the loop's
    // increment. If the third line is refused, the fourth still starts at address 30.
    for (int address = 0; !lines.atEnd(); address += FieldsPerLine) {
        const QString line = *lines.next();
        const Result<QStringList> values = PositionLines::olderLineFields(line);
        if (!values) {
            refuseLine(refused, line, values.error());
            continue;
        }
        // The bound drops values past the last position, so surplus lines at the end are ignored
        // here, whereas LoadPosFile rejects them.
        for (int j = 0; j < FieldsPerLine && address + j < Positions; ++j)
            m_values.set(address + j, values->at(j));
    }
    // Refused lines are reported together after the loop, and the load still counts as successful.
    if (refused.count > 0)
        reportRefused(refused, routine);
    return true;
}

bool clsPosData::LoadPosFile(const QString &sFName)
{
    sFilename = sFName;
    const Result<DocumentLines> opened = DocumentLines::open(sFName);
    if (!opened)
        return positionFileFailed(opened.error());
    return LoadPosFile(sFName, *opened);
}

// Reads both formats and tells them apart by the first character: "#" means the older one. Title,
// description and table are set only after the last line has passed, but sFilename is set at once
// and stays changed after a failure.
bool clsPosData::LoadPosFile(const QString &sFName, DocumentLines lines)
{
    sFilename = sFName;
    const Result<QString> first = lines.next();
    if (!first)
        return positionFileFailed(first.error());
    // Everything is read before the snapshot changes, so a bad file leaves it as it was.
    Snapshot read = snapshotTable();
    // An empty text marks the position as having no value and stores 0 as its number. The label is
    // left alone, so an older file, which has none, keeps the labels already in the snapshot.
    const auto take = [&read](int address, const QString &value) {
        read[address].hasValue = !value.isEmpty();
        read[address].value = value.toDouble();
    };
    QString title;
    if (first->startsWith(u'#')) {
        title = olderTitle(*first);
        if (const Result<void> second = lines.skip(1); !second)
            return positionFileFailed(second.error());
        for (int address = 0; !lines.atEnd(); address += FieldsPerLine) {
            const Result<QStringList> values = PositionLines::olderLineFields(*lines.next());
            if (!values)
                return positionFileFailed(values.error());
            // Checked for each line before its values are taken: a line starting at address 2000
            // or beyond fails the whole load.
            if (address >= Positions)
                return positionFileFailed(DocumentError::make(DocumentError::Subscript));
            for (int j = 0; j < FieldsPerLine && address + j < Positions; ++j)
                take(address + j, values->at(j));
        }
    } else {
        if (const Result<void> second = lines.skip(1); !second)
            return positionFileFailed(second.error());
        // Starts from the description already held, so the lines read are appended to it. Because
        // a line break is added only when some text is there, empty lines at the start of an empty
        // description disappear.
        QString comment = sComment;
        // Only the EDSC tag ends the description. If reading fails before the tag is found, the
        // load fails.
        for (;;) {
            const Result<QString> line = lines.next();
            if (!line)
                return positionFileFailed(line.error());
            if (isTagLine(*line, "EDSC"))
                break;
            if (!comment.isEmpty())
                comment += QStringLiteral("\r\n");
            comment += *line;
        }
        const Result<QString> titleLine = lines.next();
        if (!titleLine)
            return positionFileFailed(titleLine.error());
        title = titleLine->mid(4);
        while (!lines.atEnd()) {
            const QString line = *lines.next();
            // An empty line left by a hand edit is no position, as the table's reader takes it.
            if (line.isEmpty())
                continue;
            // Each line carries its own address, so lines may come in any order. Addresses the
            // file does not mention keep their snapshot entry, and for a repeated address the last
            // line wins.
            const Result<PositionLines::PositionFields> fields
                    = PositionLines::splitPositionLine(line);
            if (!fields)
                return positionFileFailed(fields.error());
            if (fields->address < 0)
                return positionFileFailed(DocumentError::make(DocumentError::Subscript));
            if (!PositionLines::acceptableValue(fields->value))
                return positionFileFailed(DocumentError::make(DocumentError::TypeMismatch));
            take(fields->address, fields->value);
            read[fields->address].label = fields->label;
        }
        sComment = comment;
    }
    sTitle = title;
    setSnapshot(std::move(read));
    return true;
}

} // namespace velumo
