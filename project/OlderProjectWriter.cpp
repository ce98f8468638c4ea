// The project written in the older format: its structure only (description, title, PLCs with
// their link settings and configuration, MC units with their settings). Documents are named by
// bare tag lines and not written at all, so the user is warned before they are left out.
#include "project/TreeClass.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/Locale.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "project/ProjectFileWriter.h"
#include "scripts/ProjectHost.h"

#include <QDateTime>

namespace velumo {

namespace {

QString createdLine()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString pattern = userLocale().shortDatePattern;
    if (pattern.isEmpty())
        pattern = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Idntmcx (Created ") + now.date().toString(pattern) + QStringLiteral("  ")
           + now.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(')');
}

int documentCount(const MCClass &unit)
{
    return (unit.obMCParameter() ? 1 : 0) + (unit.obMCPositionData() ? 1 : 0)
           + unit.colMCPrograms.Count();
}

void reportFailure(const Error &error)
{
    msgBox(LoadResString(968) + QStringLiteral("\r\n") + FileHandling::errorText(error.number),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

} // namespace

bool TreeClass::hasDocuments() const
{
    for (const auto &plc : m_colPLCs) {
        for (const auto &unit : plc->colMCunit) {
            if (documentCount(*unit) > 0)
                return true;
        }
    }
    return false;
}

bool TreeClass::writeOlderProjectFile(const QString &fileName)
{
    BusyCursor busy;
    if (fileName.isEmpty())
        return false;
    const bool documentsLeftOut = hasDocuments();
    if (documentsLeftOut
        && msgBox(LoadResString(1366), MsgButtons::YesNo, MsgIcon::Exclamation,
                  QStringLiteral("Velumo"))
                   != MsgAnswer::Yes)
        return false;

    // A copy of the file being replaced stays in the temporary folder.
    if (FileHandling::bFileExists(fileName)
        && FileHandling::copyToTimeStampedFile(fileName, Trnx::values().sTempFolder).isEmpty())
        return false;

    double steps = m_colPLCs.Count();
    for (const auto &plc : m_colPLCs) {
        for (const auto &unit : plc->colMCunit)
            steps += documentCount(*unit);
    }
    ProjectHost &host = projectHost();
    host.processEvents();
    host.setProgressVisible(true);
    host.setProgressValue(0);

    // Written beside the old file and put in its place only when complete, so a failure
    // anywhere leaves the old file as it was.
    TextFileWriter out(fileName, TextFile::codePageFor(Trnx::values().sLanguageCode));
    out.writeLine(createdLine());
    out.writeLine(QStringLiteral("Desc"));
    out.writeLine(TextFile::splitLines(ProjDesc).join(QStringLiteral("\r\n")));
    out.writeLine(QStringLiteral("EDsc"));
    out.writeLine(QStringLiteral("Titl") + ProjTitle);
    for (const auto &plc : m_colPLCs) {
        stepProjectProgress(steps);
        out.writeLine(ProjectFileWriter::plcNameLine(plc->PLCname));
        out.writeLine(plc->PLCunit);
        out.writeLine(QStringLiteral("Crvi") + Trnx::CutAtNull(PLCCorvane.cell(plc->PLCid, 3)));
        for (const QString *value : {&plc->PLCtitle, &plc->PLCcol, &plc->PLCport, &plc->PLCbaud,
                                     &plc->PLCdbit, &plc->PLCprty, &plc->PLCsbit})
            out.writeLine(*value);
        for (const auto &unit : plc->colMCunit) {
            for (const QString *value : {&unit->MCName, &unit->MCNe, &unit->MCno, &unit->MCTitle,
                                         &unit->MCUnitNumber, &unit->MCResp})
                out.writeLine(*value);
            if (unit->obMCParameter()) {
                out.writeLine(QStringLiteral("FilQ"));
                stepProjectProgress(steps);
            }
            if (unit->obMCPositionData()) {
                out.writeLine(QStringLiteral("FilA"));
                stepProjectProgress(steps);
            }
            for (int i = 0; i < unit->colMCPrograms.Count(); ++i) {
                out.writeLine(QStringLiteral("FilP"));
                stepProjectProgress(steps);
            }
        }
    }
    const Result<void> written = out.commit();
    if (!written) {
        reportFailure(written.error());
        return false;
    }
    host.addToMRUList(ProjFile);
    // The documents live only in memory now: the project stays marked as changed so that
    // leaving the program still offers to save them.
    if (documentsLeftOut)
        Trnx::values().bProjectChanged = true;
    return true;
}

} // namespace velumo
