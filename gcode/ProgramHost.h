#pragma once

#include <QString>
#include <QStringList>

namespace velumo {

class clsGCodeProgram;

// What the checker asks of the levels above it: the selected unit's model, the editor window's
// captions, the open project's units and their program files, and the model choice dialog.
// The program document's owner registers it; without one the checker runs on its own.
class ProgramHost
{
public:
    virtual ~ProgramHost() = default;

    // The model of the currently selected unit.
    virtual QString selectedUnitModel() const = 0;
    // Rebuilds the editor window's caption and tree node text for the program's unit type.
    virtual void resetCaptions(clsGCodeProgram &program) { (void)program; }

    // The open project: its PLCs, and its table of units and their program files (rows and
    // slots from 1; names and models without their 4-character tags).
    virtual int PLCCount() const { return 0; }
    virtual QString ProjTitle() const { return {}; }
    virtual int NoOfMCs() const { return 0; }
    virtual int NoOfProgs() const { return 0; }
    virtual QString ProgramFile(int unit, int slot) const
    {
        (void)unit, (void)slot;
        return {};
    }
    virtual QString MCType(int unit) const
    {
        (void)unit;
        return {};
    }

    // The text of the tree node above the program's node (its unit or job); the program's
    // title changed (its tree node shows the new title).
    virtual QString ownerNodeText(const clsGCodeProgram &program) const
    {
        (void)program;
        return {};
    }
    virtual void programRenamed(clsGCodeProgram &program) { (void)program; }

    // The model choice dialog: shows the program's type and the models to choose from; the
    // chosen model, or empty when the user cancelled.
    virtual QString chooseModel(const QString &programType, const QStringList &models)
    {
        (void)programType, (void)models;
        return {};
    }
};

// The host of a program that no editor window hosts (a unit's, a job's or the project's export):
// the same project and model question as an editor's, so the checks of an older-format file run
// the same with or without a window. The program's editors register it; null before.
ProgramHost *windowlessProgramHost();
void setWindowlessProgramHost(ProgramHost *host);

} // namespace velumo
