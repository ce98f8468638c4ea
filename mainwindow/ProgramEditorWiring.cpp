#include "mainwindow/ProgramEditorWiring.h"

#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramEditorOpener.h"
#include "gcode/ui/frmCueCard.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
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
    const QMdiSubWindow *active = main.mdiArea()->activeSubWindow();
    return active ? qobject_cast<velumo::frmGCodeProgram *>(active->widget()) : nullptr;
}

} // namespace

void installProgramEditor(frmMDI &main, velumo::NodeWindowOpeners &openers)
{
    velumo::ProgramEditorContext context;
    context.plcCount = [] {
        const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
        return project ? int(project->PLCCount) : 0;
    };
    context.projectTitle = [] {
        const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
        return project ? project->ProjTitle : QString();
    };
    context.ownerNodeText = [&main](const QString &programNodeKey) {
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
    FileHandling::openedFileViewers().program
            = [window](std::shared_ptr<velumo::clsGCodeProgram> program) {
                  if (window && program)
                      velumo::showProgramEditor(*window->mdiArea(), program, nullptr,
                                                program->sTitle);
              };
    QObject::connect(&main, &QObject::destroyed,
                     [] { FileHandling::openedFileViewers().program = nullptr; });
    openers.program = [&main](const std::shared_ptr<velumo::IGCodeProgram> &program,
                              const QString &caption) {
        return velumo::openProgramNode(*main.mdiArea(), program, caption);
    };
}

void addProgramMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    const auto onActive = [&main](void (velumo::frmGCodeProgram::*command)()) {
        return [&main, command](velumo::MenuTool &) {
            if (velumo::frmGCodeProgram *editor = activeEditor(main))
                (editor->*command)();
        };
    };
    table.add(QStringLiteral("MenuToolsRenumber"), onActive(&velumo::frmGCodeProgram::ReNumber));
    table.add(QStringLiteral("MenuToolsCompile"), onActive(&velumo::frmGCodeProgram::Compile));
    // A card already loaded is only shown again.
    table.add(QStringLiteral("MenuHelpGCode"), [&main](velumo::MenuTool &) {
        velumo::frmCueCard &card = velumo::frmCueCard::load(&main);
        card.show();
        card.raise();
    });
}

void openCueCardWindow(QWidget &main, const QString &model)
{
    velumo::frmCueCard &card = velumo::frmCueCard::load(&main);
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
    return Trnx::CueCardPlacement{twips.y(), twips.x(), card->cboCurrent->currentText()};
}
