/*
 * Turns the project tree into a sequence of tagged text lines: head and description, then each PLC
 * with its units nested inside it, then the script. Units and PLCs are closed by their own end
 * lines. Documents with an open editor are brought up to date before their block is written, so
 * saving also changes the model. A failing document block ends the save at once, while failures of
 * plain lines are collected by the writer and tested at the end.
 */
#include "project/ProjectFileWriter.h"

#include "core/TextHelpers.h"
#include "platform/Locale.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "project/TreeClass.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/ProjectHost.h"
#include "scripts/clsScript.h"

#include <QDateTime>

namespace velumo::ProjectFileWriter {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString identificationLine()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The date follows the user's short format; the fixed pattern serves only when the locale
    // gives none.
    QString pattern = userLocale().shortDatePattern;
    if (pattern.isEmpty())
        pattern = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Idntmci (Created ") + now.date().toString(pattern) + QStringLiteral("  ")
           + now.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(')');
}

Result<void> writeUnit(MCClass &unit, TextFileWriter &out, double items)
{
    out.writeLine(unit.MCName);
    out.writeLine(unit.MCNe);
    out.writeLine(unit.MCno);
    out.writeLine(unit.MCTitle);
    if (unit.bHalvon)
        out.writeLine(QStringLiteral("HLVMTrue"));
    // The padded number is stored back in the unit, so the model and the file agree after a save:
    // "McUn5" becomes "McUn05" in both.
    unit.MCUnitNumber = unitNumberText(unit.MCUnitNumber);
    out.writeLine(unit.MCUnitNumber + unit.COMport.trimmed());
    out.writeLine(QStringLiteral("Resp") + QString::number(unit.ResponseTime));
    if (const auto set = unit.obMCParameter()) {
        if (set->IsMyFormShown())
            set->ShowMyForm();
        // The error is handed up unchanged, so the caller learns which document stopped the save;
        // progress moves only after a block was written.
        if (auto written = DocumentBlocks::write(*set, out); !written)
            return written;
        stepProjectProgress(items);
    }
    if (const auto positions = unit.obMCPositionData()) {
        // Each table takes the edits of its own editor window; a question about them that the
        // user cancelled stops the save, which would otherwise write what the window no longer
        // shows.
        if (positions->IsMyFormShown() && !positions->UpdateMyPositionClass())
            return DocumentBlocks::cancelledByUser();
        if (auto written = DocumentBlocks::write(*positions, out); !written)
            return written;
        stepProjectProgress(items);
    }
    for (const auto &program : unit.colMCPrograms) {
        // The editor's text must reach the program before its block is written, or the file would
        // hold the text from before the edits.
        if (program->IsMyFormShown())
            program->UpdateMyGCodeClass();
        if (auto written = DocumentBlocks::write(*program, out); !written)
            return written;
        stepProjectProgress(items);
    }
    out.writeLine(QStringLiteral("Eomc"));
    return {};
}

} // namespace

// For "PLCnPress (old)(C:\work" the first bracket is followed by "old", which is no path start, so
// the search goes on; the second is followed by a drive letter and colon, and "PLCnPress (old)" is
// returned. A bracket at index 0 is not considered, so the cut never leaves an empty name.
QString plcNameLine(const QString &heldName)
{
    // The reader appends "(" and the project file's path (empty for a project never saved): the
    // first "(" followed by nothing or by an absolute path starts it. A "(" of the user's own
    // stays, so "Press (old)" keeps its name across saves.
    const auto isPathStart = [](QStringView rest) {
        return rest.isEmpty() || rest.startsWith(u'/') || rest.startsWith(u'\\')
               || (rest.size() >= 2 && rest[0].isLetter() && rest[1] == u':');
    };
    for (qsizetype open = heldName.indexOf(u'(', 1); open > 0;
         open = heldName.indexOf(u'(', open + 1)) {
        if (isPathStart(QStringView(heldName).mid(open + 1)))
            return heldName.left(open);
    }
    return heldName;
}

QString unitNumberText(const QString &heldNumber)
{
    // The first four characters are dropped unread and the tag is put back in front. "McUn7" gives
    // "McUn07", "McUn007" also gives "McUn07", and "McUn-1" keeps its sign without padding.
    const QString number = heldNumber.mid(4);
    bool isNumber = false;
    const int value = number.toInt(&isNumber);
    if (!isNumber)
        return QStringLiteral("McUn") + number;
    return QStringLiteral("McUn")
           + (value >= 0 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'))
                         : QString::number(value));
}

Result<void> write(TreeClass &project, TextFileWriter &out)
{
    // This test comes before the first line is written: a description line that looks like the end
    // tag would cut the description short on the next load, so the save is refused with the output
    // untouched.
    const QStringList description = project.ProjDesc.split(crlf);
    if (DocumentBlocks::endsBlockEarly(description, QStringLiteral("EDSC"), true))
        return Error{0, project.ProjTitle + LoadResString(1853)};

    // The item count serves only as the total for the progress steps; it does not limit what is
    // written.
    const double items = project.iNumItems;
    out.writeLine(identificationLine());
    out.writeLine(QStringLiteral("Desc"));
    for (const QString &line : description)
        out.writeLine(line);
    out.writeLine(QStringLiteral("EDsc"));
    out.writeLine(QStringLiteral("Titl") + project.ProjTitle);
    for (const auto &plc : project.colPLCs()) {
        stepProjectProgress(items);
        out.writeLine(plcNameLine(plc->PLCname));
        out.writeLine(plc->PLCunit);
        // This value comes from the project's own table, looked up by the PLC's id, and not from
        // the PLC object like its neighbours.
        out.writeLine(QStringLiteral("Crvi")
                      + Trnx::CutAtNull(project.PLCCorvane.cell(plc->PLCid, 3)));
        // These fields already hold their tags, so they go out as they stand; the order of the
        // list is the order in the file.
        for (const QString *field : {&plc->PLCtitle, &plc->PLCcol, &plc->PLCport, &plc->PLCbaud,
                                     &plc->PLCdbit, &plc->PLCprty, &plc->PLCsbit})
            out.writeLine(*field);
        if (plc->PLCHalvon)
            out.writeLine(QStringLiteral("HLVPTrue"));
        for (const auto &unit : plc->colMCunit) {
            if (auto written = writeUnit(*unit, out, items); !written)
                return written;
        }
        out.writeLine(QStringLiteral("Eopl"));
    }
    if (const auto script = project.obScript()) {
        if (auto written = script->SaveFile(true, out, project.ProjFile); !written)
            return written;
    }
    // The project's own lines (its head, its PLCs and units) are placed by the project's title.
    if (out.failed())
        return out.errorInPart(project.ProjTitle, 1);
    return {};
}

} // namespace velumo::ProjectFileWriter
