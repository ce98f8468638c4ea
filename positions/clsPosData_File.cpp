// The current position file: the set's own ".mca" file and its block in a project file.
#include "positions/clsPosData.h"

#include "core/DocumentHost.h"
#include "core/EventLog.h"
#include "core/ExportVersion.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/ShortTextCopy.h"
#include "core/TextHelpers.h"
#include "core/modLocales.h"
#include "platform/Locale.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/PositionGrid.h"
#include "positions/PositionLines.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>

namespace velumo {

using namespace PositionLines;

namespace {

constexpr int TitleBytes = 62;
const QString ExportMarker = QStringLiteral("ThisIsNotADirectory!£$%^&*()");

CodePage filePage()
{
    return TextFile::codePageFor(Trnx::values().sLanguageCode);
}

const QString &lineText(const QString &line)
{
    return line;
}

QString lineText(QByteArrayView line)
{
    return TextFile::decode(line, CodePage::Windows1252);
}

bool loadfFailed(const Error &error)
{
    msgBox(error.message, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// Appends the line of a position, with its CR LF, to `line`, whose buffer is kept from one
// position to the next.
void appendPositionLine(QString &line, int address, QStringView value, QStringView label)
{
    // The address has at most four digits.
    char16_t digits[12];
    char16_t *first = std::end(digits);
    do {
        *--first = char16_t(u'0' + address % 10);
        address /= 10;
    } while (address > 0);
    const QStringView number(first, std::end(digits));
    label = label.left(LabelLimit);
    const qsizetype start = line.size();
    line.resize(start + number.size() + value.size() + label.size() + 10);
    char16_t *out = reinterpret_cast<char16_t *>(line.data()) + start;
    *out++ = u'"';
    out = copyShortText(out, number);
    out = copyShortText(out, u"\",\"");
    out = copyShortText(out, value);
    out = copyShortText(out, u"\",\"");
    out = copyShortText(out, label);
    copyShortText(out, u"\"\r\n");
}

} // namespace

QString clsPosData::gridValueText(int address) const
{
    return PositionValue::plainText(PositionValue::cellNumber(m_grid->cellText(address + 1, 1)));
}

namespace {
// Names a position and its value for the user: what the set cannot write.
QString unwritableMessage(int address, QStringView value)
{
    return LoadResString(1861).arg(address).arg(value.trimmed().toString());
}
} // namespace

std::optional<QString> clsPosData::unwritableValue() const
{
    const LocaleInfo locale = userLocale();
    for (int i = 0; i < Positions; ++i) {
        const QStringView value = m_values.view(i);
        if (!value.isEmpty() && !acceptableValue(value, locale))
            return unwritableMessage(i, value);
    }
    return std::nullopt;
}

std::optional<QString> clsPosData::unwritableText(const std::function<QString(int)> &valueAt)
{
    for (int i = 0; i < Positions; ++i) {
        const QString value = valueAt(i);
        if (!PositionValue::isValueText(value))
            return unwritableMessage(i, value);
    }
    return std::nullopt;
}

// An own file is not written with a value its reader would refuse: the file on disk stays as
// it was and the user is told which position to change.
bool clsPosData::refuseUnwritable(TextFileWriter &out, const QString &routine,
                                  const QString &reason)
{
    out.cancel();
    Trnx::LogEvent(routine + reason);
    msgBox(LoadResString(968) + QStringLiteral("\r\n") + reason, MsgButtons::Ok,
           MsgIcon::Exclamation);
    return false;
}

bool clsPosData::writeCurrent(TextFileWriter &out, bool project, bool fromGrid)
{
    out.writeLine(u"IdntMCA");
    out.writeLine(u"Desc");
    out.writeLine(sComment);
    out.writeLine(u"Edsc");
    out.writeLine(QStringLiteral("Titl") + sTitle.trimmed());
    QString line;
    if (project && !fromGrid) {
        // The stored texts as they are, without a copy of each, written in runs of lines: one
        // write per line cost more than making the line.
        constexpr qsizetype RunChars = 16 * 1024;
        line.reserve(RunChars + 2 * LabelLimit);
        for (int i = 0; i < Positions; ++i) {
            const QStringView value = m_values.view(i);
            const QStringView label = m_labels.view(i);
            if (!value.isEmpty() || !label.isEmpty())
                appendPositionLine(line, i, value, label);
            if (line.size() >= RunChars) {
                out.write(line);
                line.resize(0);
            }
        }
        if (!line.isEmpty())
            out.write(line);
        return !out.failed();
    }
    for (int i = 0; i < Positions; ++i) {
        QString value;
        QString label;
        if (fromGrid) {
            value = gridValueText(i);
            label = m_grid->cellText(i + 1, 2);
        } else {
            value = m_values.text(i);
            if (value.startsWith(u'+'))
                value.remove(0, 1);
            label = m_labels.text(i);
            documentHost().setProjectProgress((i + 1) / 20);
            if ((value.isEmpty() || value == u"0") && label.isEmpty())
                continue;
            if (value.trimmed().isEmpty())
                value = QStringLiteral("0");
        }
        if (!value.isEmpty() || !label.isEmpty()) {
            line.resize(0);
            appendPositionLine(line, i, value, label);
            out.write(line);
        }
    }
    return !out.failed();
}

// Ends an own-file write: the new file replaces the old one only when it is complete; on a
// failure the old file stays and the user is told (string 968).
bool clsPosData::finishOwnFile(TextFileWriter &out, const QString &routine, bool showBox)
{
    const Result<void> done = out.commit();
    if (done) {
        m_dirty = false;
        return true;
    }
    Trnx::LogEvent(routine + done.error().message);
    if (showBox)
        msgBox(LoadResString(968) + QStringLiteral("\r\n") + done.error().message, MsgButtons::Ok,
               MsgIcon::Exclamation);
    return false;
}

bool clsPosData::SaveData(bool blIsSavingProject)
{
    const QString routine = QStringLiteral("clsPosData.SaveData ");
    if (blIsSavingProject) {
        TextFileWriter *project = documentHost().projectWriter();
        if (!project) {
            Trnx::LogEvent(routine + DocumentError::text(DocumentError::InvalidArgument));
            return false;
        }
        return WriteProjectBlock(*project);
    }
    TextFileWriter out(sFilename, filePage());
    if (!m_grid) {
        out.cancel();
        const QString text = LoadResString(1886);
        Trnx::LogEvent(routine + text);
        msgBox(LoadResString(968) + QStringLiteral("\r\n") + text, MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    if (const std::optional<QString> refused
        = unwritableText([this](int address) { return gridValueText(address); }))
        return refuseUnwritable(out, routine, *refused);
    writeCurrent(out, false, true);
    return finishOwnFile(out, routine, true);
}

bool clsPosData::WriteProjectBlock(TextFileWriter &project)
{
    // The project would hold a block its reader refuses.
    if (const std::optional<QString> refused = unwritableValue()) {
        Trnx::LogEvent(QStringLiteral("clsPosData.SaveData ") + *refused);
        return false;
    }
    project.writeLine(QStringLiteral("FilA") + sFilename);
    writeCurrent(project, true, false);
    project.writeLine(u"Feoa");
    if (project.failed()) {
        Trnx::LogEvent(QStringLiteral("clsPosData.SaveData ") + project.error().message);
        return false;
    }
    m_dirty = false;
    return true;
}

bool clsPosData::ExportData()
{
    const QString routine = QStringLiteral("clsPosData.ExportData ");
    TextFileWriter out(sFilename, filePage());
    if (const std::optional<QString> refused = unwritableValue())
        return refuseUnwritable(out, routine, *refused);
    DocumentHost &host = documentHost();
    host.setProjectProgressVisible(true);
    writeCurrent(out, false, false);
    const bool done = finishOwnFile(out, routine, true);
    host.setProjectProgressVisible(false);
    return done;
}

bool clsPosData::SaveFile(bool blIsSavingProject)
{
    if (blIsSavingProject)
        return SaveData(true);
    // A table of the project that has no file of its own goes with the project's save.
    if (FileHandling::isPlaceholderFileName(sFilename))
        return true;
    const bool older = iFileVersion == 1;
    if (!m_file.mayWriteUnasked(sFilename, older))
        return SaveFileAs();
    if (!m_file.mayReplace(sFilename))
        return false;
    const bool saved = older ? SaveDataV1() : SaveData(false);
    if (saved)
        m_file.written(sFilename, false);
    return saved;
}

QString clsPosData::proposedName() const
{
    QString name = FileHandling::FileNameOfPath(sFilename);
    if (name.isEmpty())
        name = FileHandling::CleanFileName(FileHandling::FileNameOfPath(sTitle));
    if (name.isEmpty())
        name = documentHost().sNextName(LoadResString(526));
    return name;
}

bool clsPosData::SaveFileAs()
{
    if (!m_grid)
        return false;
    const QString before = sFilename;
    FileRequest request;
    request.title = LoadResString(964);
    request.fileName = proposedName();
    request.folder = Trnx::values().LastUsedPath;
    request.filter = LoadResString(965);
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.defaultExtension = QStringLiteral("mca");
    if (!OpenedFromOwnFile)
        request.nameCodePage = FileHandling::projectFileCodePage();
    const FileAnswer answer = askSaveFile(request);
    if (answer.fileName.isEmpty())
        return false;
    if (answer.filterIndex != 1 && answer.filterIndex != 2) {
        msgBox(LoadResString(367));
        return false;
    }
    sFilename = answer.fileName;
    iFileVersion = qint16(answer.filterIndex == 1 ? 2 : 1);
    const bool saved = iFileVersion == 2 ? SaveData(false) : SaveDataV1();
    // The next dialog starts where a file was saved, never where a save failed.
    if (saved) {
        Trnx::values().LastUsedPath
                = sFilename.left(sFilename.size() - FileHandling::FileNameOfPath(sFilename).size());
        m_file.written(sFilename, true);
    } else {
        sFilename = before;
    }
    return saved;
}

bool clsPosData::ExportToFile(const QString &sDefaultDirectory)
{
    QString name = FileHandling::proposedExportName(PosDataNodeKey, sTitle, QStringLiteral("mca"));
    if (name.isEmpty())
        name = documentHost().sNextName(LoadResString(526));
    QString folder = sDefaultDirectory == ExportMarker ? QString() : sDefaultDirectory;
    int filterIndex = 1;
    if (!FileHandling::bGetExportFileName(name, QStringLiteral("MCA"), LoadResString(965),
                                          filterIndex, folder))
        return false;
    if (filterIndex != 1 && filterIndex != 2) {
        msgBox(LoadResString(367));
        return false;
    }
    const bool done = FileHandling::exportInChosenVersion(
            name, filterIndex, sFilename, iFileVersion, [this] { return ExportData(); },
            [this] { return ExportDataV1(); });
    // The set's file is now the one the user named; a plain save replaces it only in the format
    // it was written in.
    if (done)
        m_file.written(sFilename, true);
    return done;
}

bool clsPosData::readFailed(const Error &error, const QString &routine)
{
    Trnx::LogEvent(routine + error.message);
    msgBox(LoadResString(986) + QStringLiteral("\r\n") + error.message, MsgButtons::Ok,
           MsgIcon::Exclamation);
    return false;
}

template<typename Lines>
bool clsPosData::readBody(Lines &lines)
{
    const QString routine = QStringLiteral("clsPosData.LoadFile ");
    if (const Result<void> header = lines.skip(2); !header)
        return readFailed(header.error(), routine);
    for (;;) {
        const auto line = lines.next();
        if (!line)
            return readFailed(line.error(), routine);
        if (isTagLine(*line, "EDSC"))
            break;
        if (!sComment.isEmpty())
            sComment += QStringLiteral("\r\n");
        sComment += lineText(*line);
    }
    const auto title = lines.next();
    if (!title)
        return readFailed(title.error(), routine);
    sTitle = Trnx::TruncateToBytes(lineText(*title).mid(4), TitleBytes);
    const LocaleInfo locale = userLocale();
    constexpr bool byteLines
            = std::is_same_v<std::decay_t<decltype(*lines.next())>, QByteArrayView>;
    std::conditional_t<byteLines, PositionByteFields, PositionFields> fields;
    // A line that cannot be read is left out and the others are kept: one bad line must not
    // cost the whole table. The user is told which line was left out.
    RefusedLines refused;
    while (!lines.atEnd()) {
        const auto line = *lines.next();
        if (isTagLine(line, "FEOA"))
            break;
        // The writers put no empty line among the positions; one left by a hand edit ends
        // nothing, or every later position would be lost with the next save.
        if (line.isEmpty())
            continue;
        if (const Result<void> split = splitPositionLine(line, locale, fields); !split) {
            refuseLine(refused, lineText(line), split.error());
            continue;
        }
        // A negative address counts as address 0.
        const int address = std::max(0, fields.address);
        bool stored = false;
        if constexpr (byteLines) {
            stored = storeBytes(address, fields, locale);
        } else if (acceptableValue(fields.value, locale)) {
            m_labels.set(address, fields.label);
            m_values.set(address, fields.value);
            stored = true;
        }
        if (!stored)
            refuseLine(refused, lineText(line),
                       DocumentError::make(DocumentError::BadPositionValue));
    }
    if (refused.count > 0)
        reportRefused(refused, routine);
    return true;
}

void clsPosData::refuseLine(RefusedLines &refused, const QString &line, const Error &reason)
{
    if (refused.count++ > 0)
        return;
    // A line is named as far as a message shows it.
    constexpr qsizetype ShownChars = 80;
    refused.first = line.size() > ShownChars ? line.left(ShownChars) + QStringLiteral("...") : line;
    refused.reason = reason;
}

void clsPosData::reportRefused(const RefusedLines &refused, const QString &routine)
{
    Trnx::LogEvent(routine + refused.reason.message);
    QString text = LoadResString(986) + QStringLiteral("\r\n") + refused.reason.message
                   + QStringLiteral("\r\n") + LoadResString(1863).arg(refused.first);
    if (refused.count > 1)
        text += QStringLiteral("\r\n") + LoadResString(1864).arg(refused.count);
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

bool clsPosData::storeBytes(int address, const PositionByteFields &fields, const LocaleInfo &locale)
{
    // Most values are a sign, digits and a point and nothing else: checked on their bytes and
    // widened as they stand. Anything else (spaces around, other characters) takes the full
    // check of a value text. A line whose value is refused keeps nothing, its label included.
    if (fields.value.isEmpty() || PositionValue::isPlainValueText(fields.value)) {
        m_values.setWidened(address, fields.value);
    } else {
        const QString value = TextFile::decode(fields.value, CodePage::Windows1252);
        if (!acceptableValue(value, locale))
            return false;
        m_values.set(address, value);
    }
    // Bytes outside 0x80-0x9F are the characters of the same number: widened in place. The
    // others are the code page's own characters, rare, left to the full decoder.
    if (TextFile::widensAsLatin1(fields.label))
        m_labels.setWidened(address, fields.label);
    else
        m_labels.set(address, TextFile::decode(fields.label, CodePage::Windows1252));
    return true;
}

bool clsPosData::LoadFile(const QString &sFName, std::optional<int> lFilePosition)
{
    const BusyCursor busy;
    // The block is read from the file the caller names, never from a copy of another file.
    const Result<DocumentLines> opened = DocumentLines::open(sFName);
    if (!opened)
        return readFailed(opened.error(), QStringLiteral("clsPosData.LoadFile "));
    DocumentLines lines = *opened;
    if (!lFilePosition) {
        m_file.read(sFName);
        m_values.fill(u"0");
        return readBody(lines);
    }
    if (const Result<void> skipped = lines.skip(*lFilePosition + 1); !skipped)
        return readFailed(skipped.error(), QStringLiteral("clsPosData.LoadFile "));
    return readBody(lines);
}

bool clsPosData::LoadBlock(DocumentLines &lines)
{
    return readBody(lines);
}

bool clsPosData::LoadBlock(DocumentByteLines &lines)
{
    return readBody(lines);
}

bool clsPosData::Loadf(const QString &sFName)
{
    sFilename = sFName;
    const Result<DocumentLines> opened = DocumentLines::open(sFName);
    if (!opened)
        return loadfFailed(opened.error());
    return Loadf(sFName, *opened);
}

bool clsPosData::Loadf(const QString &sFName, DocumentLines lines)
{
    sFilename = sFName;
    for (;;) {
        const Result<QString> line = lines.next();
        if (!line)
            return loadfFailed(line.error());
        if (line->left(4).compare(u"TITL", Qt::CaseInsensitive) == 0) {
            sTitle = line->mid(4);
            break;
        }
    }
    while (!lines.atEnd()) {
        const Result<QString> line = lines.next();
        // An empty line left by a hand edit is no position and refuses nothing.
        if (line->isEmpty())
            continue;
        const Result<PositionFields> fields = splitPositionLine(*line);
        if (!fields)
            return loadfFailed(fields.error());
        if (fields->address < 0)
            return loadfFailed(DocumentError::make(DocumentError::Subscript));
        if (fields->value.isEmpty() || !acceptableValue(fields->value))
            return loadfFailed(DocumentError::make(DocumentError::BadPositionValue));
        m_values.set(fields->address, fields->value);
    }
    return true;
}

} // namespace velumo
