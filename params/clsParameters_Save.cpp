/*
 * Turns a set into text and writes it to its own file, to an exported file or into an open project
 * file. writeFileLines produces the text for all of these, in the short version 1 layout or the
 * current one, and saving starts only when every value could be encoded. Save goes straight to the
 * known file if that target is acceptable and otherwise opens the save dialog. SaveParameters
 * stores a failure for ReportSaveFailure to show later, while exports and dumps report theirs at
 * once. A successful save or export clears the changed state.
 */
#include "params/clsParameters.h"

#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "params/NextFreeName.h"
#include "params/ParamFilePaths.h"
#include "params/ParamFileText.h"
#include "params/ParamSectionHeader.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QFileInfo>

// Writing a parameter file: the set's text, the save, save-as and export commands and the
// set's block in a project file. Every write replaces its file only when the new text is
// complete.

namespace {

constexpr int kVersion1 = 1;
constexpr int kCurrentVersion = 3;
constexpr int kVersion1TitleLength = 32;

velumo::CodePage fileCodePage()
{
    return velumo::TextFile::codePageFor(Trnx::values().sLanguageCode);
}

// A value or a character of the set that its file cannot hold.
constexpr int kUnwritableValue = 5;

velumo::Error unwritable()
{
    return velumo::Error{kUnwritableValue, QStringLiteral("A parameter value cannot be written")};
}

} // namespace

velumo::Result<QStringList> clsParameters::FileLines(qint16 nVersion) const
{
    ParamFileWriter out;
    if (!writeFileLines(nVersion, out))
        return unwritable();
    return out.lines();
}

velumo::Result<QString> clsParameters::FileText(qint16 nVersion) const
{
    ParamFileWriter out;
    if (!writeFileLines(nVersion, out))
        return unwritable();
    return out.text();
}

// Gives false when the groups are missing or a value could not be encoded. The writer may then
// hold part of the text, so FileLines and FileText return an error instead of it.
bool clsParameters::writeFileLines(qint16 nVersion, ParamFileWriter &out) const
{
    if (!hasGroups())
        return false;
    // Version 1 keeps only the first 32 characters of the title and has no description or model
    // line. The empty line after the header is the one that ReadFileHeader skips in this layout.
    if (nVersion == kVersion1) {
        out.WriteLine(u'#' + m_title.left(kVersion1TitleLength));
    } else {
        out.WriteLine(QStringLiteral("Idntmcq"));
        out.WriteLine(QStringLiteral("Desc"));
        for (const QString &line : velumo::TextFile::splitLines(m_description))
            out.WriteLine(writtenDescriptionLine(line));
        // An empty description still gets one empty line between its tags.
        if (m_description.isEmpty())
            out.WriteLine(QString());
        out.WriteLine(QStringLiteral("EDsc"));
        out.WriteLine(QStringLiteral("Titl") + m_title);
        out.WriteLine(QStringLiteral("McNa") + m_mcType);
    }
    out.WriteLine(QString());

    // Every section is written even after a failed one, as a file is always whole.
    bool ok = true;
    out.WriteLine(SectionHeaderLine(ParamSection::Unit));
    // The encode call has to stand left of the &&. The other way round, it would be skipped as
    // soon as ok is false, and the section would be missing.
    ok = m_unitGroup->encode(out) && ok;
    out.WriteLine(QString());
    out.WriteLine(SectionHeaderLine(ParamSection::Memory));
    ok = m_unitGroup->encodeM(out) && ok;
    out.WriteLine(QString());
    out.WriteLine(QString());
    // Writes all kAxes axes, however many the set uses, so that the section count is the one the
    // loader expects.
    for (int a = 0; a < kAxes; ++a) {
        out.WriteLine(SectionHeaderLine(ParamSection::Machine, a));
        ok = MachineGroup(a)->encode(out) && ok;
        out.WriteLine(QString());
        out.WriteLine(SectionHeaderLine(ParamSection::Coordinate, a));
        ok = CoordinateGroup(a)->encode(out) && ok;
        out.WriteLine(QString());
        out.WriteLine(SectionHeaderLine(ParamSection::FeedRate, a));
        ok = FeedRateGroup(a)->encode(out) && ok;
        out.WriteLine(QString());
        out.WriteLine(SectionHeaderLine(ParamSection::Zone, a));
        ok = ZoneGroup(a)->encode(out) && ok;
        out.WriteLine(QString());
        out.WriteLine(SectionHeaderLine(ParamSection::Servo, a));
        ok = ServoGroup(a)->encode(out) && ok;
        if (a < kAxes - 1) {
            out.WriteLine(QString());
            out.WriteLine(QString());
        }
    }
    return ok;
}

// A model not listed here leaves the filter as it was. The order of the entries in these texts
// matters, as the dialogs' filter index decides the format that is written.
void clsParameters::SetFileFilter(const QString &model)
{
    if (model == QLatin1String("LQ5W-MV481") || model == QLatin1String("LQ5W-MV281"))
        m_fileFilter = velumo::LoadResString(1595);
    else if (model == QLatin1String("RN700-MV481") || model == QLatin1String("RN700-MV281")
             || model == QLatin1String("T310K-MV281"))
        m_fileFilter = velumo::LoadResString(1594);
}

// The text is complete before the file is touched, so a value that cannot be written leaves the
// existing file as it is.
velumo::Result<void> clsParameters::writeText(qint16 nVersion, const QString &path) const
{
    const velumo::BusyCursor busy;
    const auto lines = FileLines(nVersion);
    if (!lines)
        return lines.error();
    return velumo::TextFile::saveLines(path, *lines, fileCodePage());
}

bool clsParameters::writeFile(qint16 nVersion, const QString &path, const char *routine,
                              bool report)
{
    const velumo::Result<void> written = writeText(nVersion, path);
    if (written)
        return true;
    const velumo::Error &error = written.error();
    Trnx::LogEvent(QStringLiteral("Parameters Class in routine %1 :").arg(QLatin1String(routine))
                   + error.message);
    if (report)
        velumo::msgBox(velumo::LoadResString(968) + QStringLiteral("\r\n") + error.message,
                       velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
    return false;
}

// Shows no message; the error goes to the log and into m_saveFailure. On failure the set stays
// marked as changed.
bool clsParameters::SaveParameters(qint16 nVersion)
{
    const velumo::Result<void> written = writeText(nVersion, m_fileName);
    if (!written) {
        // A full disk is kept for the project save, which reports it.
        if (written.error().number == velumo::FileErrorNumber::DiskFull)
            m_saveErrorNumber = velumo::FileErrorNumber::DiskFull;
        Trnx::LogEvent(QStringLiteral("Parameters Class in routine SaveParameters :")
                       + written.error().message);
        m_saveFailure = written.error();
        return false;
    }
    // Success removes what an earlier failure left behind, so that it is not reported after a good
    // save.
    m_saveErrorNumber = 0;
    m_saveFailure.reset();
    setDirty(false);
    return true;
}

bool clsParameters::ExportParameters(qint16 nVersion)
{
    if (!writeFile(nVersion, m_fileName, "ExportParameters", true))
        return false;
    setDirty(false);
    return true;
}

bool clsParameters::bOutputParamsToFile(qint16 nVersion, const QString &sFilename)
{
    // A dump for verify is no save: the set keeps its changed state.
    return writeFile(nVersion, sFilename, "bOutputParamsToFile", true);
}

// Writes the set as a block between a "FilQ" line with its file name and a "Feoq" line, in the
// set's own file version. The text is made first, so a value that cannot be written puts nothing
// into the project file.
bool clsParameters::SaveToProject(velumo::TextFileWriter &projectFile)
{
    // The set's text in one piece: its lines already end in CR LF.
    const auto text = FileText(m_fileVersion);
    if (!text) {
        Trnx::LogEvent(QStringLiteral("Parameters Class in routine SaveParameters :")
                       + text.error().message);
        return false;
    }
    projectFile.writeLine(QStringLiteral("FilQ") + m_fileName);
    projectFile.write(*text);
    projectFile.writeLine(QStringLiteral("Feoq"));
    // One test after the three writes covers them all. If any failed, the set stays marked as
    // changed.
    if (projectFile.failed())
        return false;
    setDirty(false);
    return true;
}

// Decides whether Save may write to the known file name without asking. A false answer is no
// error; it sends the user to the save dialog.
bool clsParameters::saveTargetChosen() const
{
    if (!m_file.mayWriteUnasked(m_fileName, m_fileVersion == kVersion1))
        return false;
    // A set converted from a file of another model never replaces that file unless the user
    // names it in the save dialog. The model line follows the description, which may hold any
    // text.
    if (m_fileVersion == kVersion1 || !QFileInfo(m_fileName).isFile())
        return true;
    // A file that cannot be read, is empty or has another header cannot show its model, so the
    // user has to name the target.
    const auto lines = velumo::TextFile::readLines(m_fileName, fileCodePage());
    if (!lines || lines->isEmpty() || !lines->first().startsWith(QLatin1String("Idntmcq")))
        return false;
    bool described = false;
    for (const QString &line : *lines) {
        if (!described) {
            described = line.left(4).compare(u"EDSC", Qt::CaseInsensitive) == 0;
            continue;
        }
        // The whole rest of the line must equal the set's model, apart from case:
        // "McNaRN700-MV281" fits only RN700-MV281. Without a model line the answer is false.
        if (line.startsWith(u"McNa", Qt::CaseInsensitive))
            return line.mid(4).compare(m_mcType, Qt::CaseInsensitive) == 0;
    }
    return false;
}

void clsParameters::ReportSaveFailure() const
{
    if (!m_saveFailure)
        return;
    const int number = m_saveFailure->number;
    // Two errors mean that the text itself cannot be stored and share one message. For the others
    // the reason is looked up by error number.
    const QString reason
            = number == kUnwritableValue || number == velumo::FileErrorNumber::NotInCodePage
                      ? velumo::LoadResString(1877)
                      : QStringLiteral(": ") + FileHandling::errorText(number);
    velumo::msgBox(velumo::LoadResString(968) + QStringLiteral("\r\n") + m_title + reason,
                   velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

bool clsParameters::Save()
{
    // Cleared first, so that a cancelled dialog or a refused replacement is not reported with the
    // reason of an earlier save.
    m_saveFailure.reset();
    if (!saveTargetChosen())
        return SaveFileAs();
    if (!m_file.mayReplace(m_fileName))
        return false;
    if (!SaveParameters(m_fileVersion))
        return false;
    m_file.written(m_fileName, false);
    return true;
}

bool clsParameters::SaveFileAs()
{
    m_saveFailure.reset();
    // SaveParameters writes to m_fileName, so the chosen name must be set before the write. The
    // old one is kept here and put back after a failure or a cancel.
    const QString remembered = m_fileName;
    QString name;
    // The dialog proposes the present file name, else the title made fit for a file name, else a
    // free name when nothing is left of the title.
    if (!m_fileName.isEmpty())
        name = ParamFilePaths::FileNameOfPath(m_fileName);
    else
        name = ParamFilePaths::CleanFileName(ParamFilePaths::FileNameOfPath(m_title));
    if (name.isEmpty())
        name = NextFreeName(velumo::LoadResString(1587));

    velumo::FileRequest request;
    request.title = velumo::LoadResString(365);
    request.folder = Trnx::values().LastUsedPath;
    request.fileName = name;
    request.filter = m_fileFilter;
    request.filterIndex = 1;
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.defaultExtension = QStringLiteral("mcq");
    if (!OpenedFromOwnFile)
        request.nameCodePage = FileHandling::projectFileCodePage();
    const velumo::FileAnswer answer = velumo::askSaveFile(request);

    bool result = false;
    const QString chosen = answer.fileName;
    if (chosen.isEmpty()) {
        // cancelled
    } else if (answer.filterIndex == 1) {
        // The filter entry picks the format: the first is the current version, the second is
        // version 1, which the user has to confirm first. With another index nothing is written.
        m_fileName = chosen;
        m_fileVersion = kCurrentVersion;
        result = SaveParameters(m_fileVersion);
    } else if (answer.filterIndex == 2) {
        if (velumo::msgBox(velumo::LoadResString(966), velumo::MsgButtons::OkCancel,
                           velumo::MsgIcon::Exclamation, velumo::LoadResString(967))
            == velumo::MsgAnswer::Ok) {
            m_fileName = chosen;
            m_fileVersion = kVersion1;
            result = SaveParameters(m_fileVersion);
        }
    } else {
        velumo::msgBox(velumo::LoadResString(367));
    }
    // The next dialog starts where a file was saved, never where a save failed.
    if (result) {
        Trnx::values().LastUsedPath = ParamFilePaths::FolderOf(chosen);
        // The flag is true because the user has just named this file; the plain save passes false.
        m_file.written(m_fileName, true);
    } else {
        m_fileName = remembered;
    }
    return result;
}

// Proposes a name made of the unit and the title, such as "Unit 1 - Press.mcq" for the unit text
// "Unit 1" and the title "Press". After a successful export the set keeps the exported file as its
// file name.
bool clsParameters::ExportToFile(const QString &sDefaultDirectory, const QString &unitNodeText)
{
    const QString remembered = m_fileName;
    const QString name = ParamFilePaths::CleanFileName(unitNodeText + QStringLiteral(" - ")
                                                       + ParamFilePaths::FileNameOfPath(m_title)
                                                       + QStringLiteral(".mcq"));
    QString folder = sDefaultDirectory;
    // A caller can pass this marker instead of a folder, and the dialog then gets an empty one.
    if (folder == QStringLiteral("ThisIsNotADirectory!£$%^&*()"))
        folder.clear();
    // The filter is set from the set's own model just before use, as the dialog below takes its
    // choices from it.
    SetFileFilter(m_mcType);
    const ParamFilePaths::ExportChoice choice
            = ParamFilePaths::ChooseExportFile(name, m_fileFilter, 1, folder);
    if (choice.fileName.isEmpty())
        return false;

    bool result = false;
    if (choice.filterIndex == 1) {
        m_fileName = choice.fileName;
        m_fileVersion = kCurrentVersion;
        result = ExportParameters(m_fileVersion);
    } else if (choice.filterIndex == 2) {
        // The set keeps its own format: a plain save replaces this older file only once the
        // user names it again.
        m_fileName = choice.fileName;
        result = ExportParameters(kVersion1);
    } else {
        velumo::msgBox(velumo::LoadResString(367));
    }
    // ExportParameters also writes to m_fileName, so a cancelled index or a failed write has to
    // bring the former name back.
    if (result)
        m_file.written(m_fileName, true);
    else
        m_fileName = remembered;
    return result;
}
