/*
 * Keeps a job's programs numbered, refreshes the caption of its position window and exports single
 * documents. The numbering ties the rest together: a program's id, its key in the collection and
 * its place from 1 agree after renumbering, which lets an id taken from a tree key serve as a
 * place for export.
 */
#include "scripts/clsJobs.h"

#include "gcode/clsGCodeProgram.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "positions/clsPosData.h"

#include <QRegularExpression>

namespace velumo {

void clsJobs::ReOrganiseGCodeCollection()
{
    // A fresh collection is filled because the keys change along with the ids: programs left under
    // keys 1 and 3 come out as 1 and 2, order kept.
    KeyedCollection<IGCodeProgram> renumbered;
    int id = 0;
    for (const auto &program : colMCPrograms) {
        program->setGCodeProgramId(++id);
        renumbered.Add(program, QString::number(id));
    }
    colMCPrograms = std::move(renumbered);
}

void clsJobs::UpdateMyPositionsForm() const
{
    if (!obMCPositionData || !obMCPositionData->IsMyFormShown())
        return;
    for (FormEntry *form : shell().forms()) {
        if (!form || form->handle() != MyPositionsFormHandle)
            continue;
        if (auto *captioned = dynamic_cast<CaptionedForm *>(form))
            captioned->setCaption(treeNodes().text(jobnode).value_or(QString())
                                  + QLatin1String(": ") + obMCPositionData->PosDataNodeName());
        return;
    }
}

bool clsJobs::ExportPositions(const QString &sDefaultDirectory)
{
    const BusyCursor busy;
    clsPosData *table = obMCPositionData ? obMCPositionData->document() : nullptr;
    if (!table)
        return false;
    table->QuerySave();
    return table->ExportToFile(sDefaultDirectory);
}

bool clsJobs::ExportProgram(const QString &position, const QString &sDefaultDirectory)
{
    const BusyCursor busy;
    bool isNumber = false;
    const int place = position.trimmed().toInt(&isNumber);
    if (!isNumber || place < 1 || place > colMCPrograms.Count())
        return false;
    // Places count from 1 and the collection from 0, so the text " 2 " reaches index 1.
    clsGCodeProgram *program = colMCPrograms.at(place - 1)->document();
    if (!program)
        return false;
    program->QuerySave();
    // 6: the program was written to its file.
    return program->ExportToFile(sDefaultDirectory) == 6;
}

bool clsJobs::ExportSelectedProgram()
{
    // A job program's node key: "SJ" & job id & "G" & program id & "#" & "GCO".
    static const QRegularExpression programId(QStringLiteral("^SJ\\d+G(\\d+)#"));
    const QRegularExpressionMatch match = programId.match(treeNodes().selectedKey());
    if (!match.hasMatch())
        return false;
    // A key such as "SJ4G2#GCO" passes on "2", the program id, which ExportProgram reads as a
    // place; this holds while the programs are numbered in order.
    return ExportProgram(match.captured(1));
}

} // namespace velumo
