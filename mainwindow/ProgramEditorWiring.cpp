/*
 * Connects the program editor to the main window through callbacks. Editors ask for project data
 * through a program-wide context, whose project callbacks look up the open project at each call,
 * so they follow a project being opened or closed without a new installation. Programs reach an
 * editor by two ways, from a tree node through the openers and from a file of their own through
 * the file viewers. The G-code card is a separate window, which takes its codes from the active
 * editor or from a given model.
 */
#include "mainwindow/ProgramEditorWiring.h"

#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramEditorOpener.h"
#include "gcode/ui/frmCueCard.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "platform/Seams.h"
#include "platform/Twips.h"
#include "project/FileOpening.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeHost.h"

#include <QComboBox>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

velumo::frmGCodeProgram *activeEditor(const frmMDI &main)
{
    // Null both when no child window is active and when the active one is of another kind.
    const QMdiSubWindow *active = main.mdiArea()->activeSubWindow();
    return active ? qobject_cast<velumo::frmGCodeProgram *>(active->widget()) : nullptr;
}

using Project = velumo::TreeClass;

// What the open project says, or nothing (0, empty) while no project is open.
template<typename Read>
auto ofProject(Read read)
{
    const std::shared_ptr<Project> project = velumo::currentProject();
    // The fallback has the type that the read returns, so one lambda serves for numbers and texts
    // alike.
    return project ? read(*project) : decltype(read(*project)){};
}

// The main window whose program viewer and editor context are installed.
velumo::SeamOwner programViewerOwner;

} // namespace

void installProgramEditor(frmMDI &main, velumo::NodeWindowOpeners &openers)
{
    velumo::ProgramEditorContext context;
    context.plcCount = [] { return ofProject([](const Project &p) { return int(p.PLCCount); }); };
    context.projectTitle = [] { return ofProject([](const Project &p) { return p.ProjTitle; }); };
    context.unitRows = [] { return ofProject([](const Project &p) { return p.NoOfMCs(); }); };
    context.programSlots = [] { return ofProject([](const Project &p) { return p.NoOfProgs(); }); };
    context.programFile = [](int unit, int slot) {
        return ofProject([=](const Project &p) { return p.ProgramFile(unit, slot); });
    };
    context.unitModel
            = [](int unit) { return ofProject([=](const Project &p) { return p.MCType(unit); }); };
    context.ownerNodeText = [&main](const QString &programNodeKey) {
        // A node that is missing or has no parent in the tree gives an empty text.
        const velumo::TreeNode *owner
                = main.projectTree().node(main.projectTree().parentOf(programNodeKey));
        return owner ? owner->text : QString();
    };
    context.renameNode = [&main](const QString &programNodeKey, const QString &title) {
        if (main.projectTree().node(programNodeKey))
            main.projectTree().setText(programNodeKey, title);
    };
    velumo::setProgramEditorContext(std::move(context));
    // A program file opened on its own shows in an editor of its own.
    QPointer<frmMDI> window(&main);
    // The viewer table is program-wide and can be called after the window is gone; the guarded
    // pointer then turns the call into nothing.
    FileHandling::openedFileViewers().program
            = [window](std::shared_ptr<velumo::clsGCodeProgram> program) {
                  if (!window || !program)
                      return;
                  velumo::frmGCodeProgram *editor = velumo::showProgramEditor(
                          *window->mdiArea(), program, nullptr, program->sTitle);
                  if (editor)
                      editor->setOpenedFromOwnFile();
              };
    // The undo step clears both program-wide registrations. It matters most for the context, whose
    // node callbacks hold the main window by plain reference.
    programViewerOwner.connectedBy(main, [] {
        FileHandling::openedFileViewers().program = nullptr;
        velumo::setProgramEditorContext({});
    });
    openers.program = [&main](const std::shared_ptr<velumo::IGCodeProgram> &program,
                              const QString &caption) {
        return velumo::openProgramNode(*main.mdiArea(), program, caption);
    };
}

void addProgramMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // A card already loaded is only shown again; opened from a program, it shows the codes of
    // that program's model.
    table.add(QStringLiteral("MenuHelpGCode"), [&main](velumo::MenuTool &) {
        velumo::frmCueCard &card = velumo::frmCueCard::load(&main);
        card.show();
        card.raise();
        // Without an active program editor the card keeps the codes it has.
        if (velumo::frmGCodeProgram *editor = activeEditor(main))
            editor->SetCueCard();
    });
}

void openCueCardWindow(QWidget &main, const QString &model)
{
    velumo::frmCueCard &card = velumo::frmCueCard::load(&main);
    // The edit text need not be one of the box's entries, so a model the list does not hold can
    // still be shown. cueCardWindowPlacement reads the same text back.
    card.cboCurrent->setEditText(model);
    card.SetCodes(1);
    card.show();
}

std::optional<Trnx::CueCardPlacement> cueCardWindowPlacement()
{
    const velumo::frmCueCard *card = velumo::frmCueCard::loaded();
    if (!card)
        return std::nullopt;
    const QPoint twips = velumo::Twips::fromPixels(card->pos());
    // The vertical position goes first, then the horizontal one, both in twips and not in pixels.
    return Trnx::CueCardPlacement{twips.y(), twips.x(), card->cboCurrent->currentText()};
}
