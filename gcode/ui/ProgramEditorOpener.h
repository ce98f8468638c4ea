#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMdiArea;
class QObject;

namespace velumo {

class IGCodeProgram;
class clsGCodeProgram;
class frmGCodeProgram;

// What the editor windows learn of the open project for their programs' listings, captions and
// renames. The main window fills it in once.
struct ProgramEditorContext
{
    std::function<int()> plcCount;
    std::function<QString()> projectTitle;
    // The text of the tree node above the program's node (its unit or job).
    std::function<QString(const QString &programNodeKey)> ownerNodeText;
    // The program's node shows a new title.
    std::function<void(const QString &programNodeKey, const QString &title)> renameNode;
    // The project's table of units and their program files, for the question of which model a
    // program shared by units of several models is compiled for: its unit rows and program
    // slots (from 1), a slot's file name and a row's model.
    std::function<int()> unitRows;
    std::function<int()> programSlots;
    std::function<QString(int unit, int slot)> programFile;
    std::function<QString(int unit)> unitModel;
};
void setProgramEditorContext(ProgramEditorContext context);

// Makes the editors through which a program opens a window on itself (an upload shown in a
// window): in the area, or top-level without one. They live as long as the owner.
void installProgramEditors(QMdiArea *area, QObject *owner);

// Shows a program in a new editor window of the area, filled from its source lines.
frmGCodeProgram *showProgramEditor(QMdiArea &area, std::shared_ptr<clsGCodeProgram> document,
                                   std::shared_ptr<IGCodeProgram> item, const QString &caption);

// Opens the editor on a program of the project (or brings its open editor to the front); the
// window's handle, or 0 when nothing opened.
int openProgramNode(QMdiArea &area, const std::shared_ptr<IGCodeProgram> &program,
                    const QString &caption);

// Opens a program file (either format) in a new editor window; null when it could not be read.
frmGCodeProgram *openProgramFile(QMdiArea &area, const QString &path, bool olderFormat);

} // namespace velumo
