/*
 * Runs the Edit menu's commands by comparing the tool's name down one chain and passing the work
 * to the document in front, the parameter windows' coordinator or the project tree. The front form
 * is looked up afresh on each call, and no state is kept here between calls. Clipboard commands do
 * nothing unless a program or position editor is in front, while node commands act on the tree's
 * selected key. The result tells whether the name was recognised, not whether anything was done.
 */
#include "mainwindow/EditMenuCommands.h"

#include "mainwindow/ActiveDocument.h"
#include "mainwindow/NewPLC.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/ScriptPolling.h"
#include "mainwindow/frmMDI.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/DocumentWindow.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuTool.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/TreeController.h"

#include <QTabBar>

namespace EditMenuCommands {

namespace {

using ActiveDocument::isNamed;

// Tool names are compared without regard to case, so a layout may spell them differently.
bool is(const velumo::MenuTool &tool, const char *name)
{
    return tool.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The commands of the parameter windows' coordinator.
const char *const kParameterCommands[]
        = {"MenuEditCopyWindow", "MenuEditPasteWindow",  "MenuEditCopyAxis", "MenuEditPasteAxis",
           "MenuEditResetAxis",  "MenuEditResetAllAxes", "MenuEditCopySet",  "MenuEditPasteSet"};

// The program or position editor in front, whose document takes the clipboard commands.
velumo::DocumentWindow *editorDocument(velumo::FormEntry *form)
{
    // Any other form gives null, which is how the clipboard commands below come to do nothing in
    // parameter windows.
    if (isNamed(form, u"frmPositions") || isNamed(form, u"frmGCodeProgram"))
        return ActiveDocument::document(form);
    return nullptr;
}

// Only programs and position data sets can be taken for a later paste; cutting any other
// node would delete it with nothing to paste back.
bool isCopyableNode(const QString &key)
{
    // The kind of a node is read from the last three characters of its key.
    return key.endsWith(u"GCO", Qt::CaseInsensitive) || key.endsWith(u"POS", Qt::CaseInsensitive);
}

void undo(velumo::FormEntry *form)
{
    if (velumo::DocumentWindow *doc = editorDocument(form))
        doc->Undo();
    else if (ActiveDocument::isParameterWindow(form)) {
        // The coordinator may not exist yet, so it is tested at each use.
        if (clsParamsMaster *coordinator = clsParamsMaster::instance())
            coordinator->Undo();
    }
}

void remove(frmMDI &main)
{
    // Checked before the question is asked, so no prompt appears while a script polls.
    if (scriptPolling())
        return;
    if (velumo::msgBox(velumo::LoadResString(967), velumo::MsgButtons::YesNo,
                       velumo::MsgIcon::Exclamation, velumo::LoadResString(1718))
        != velumo::MsgAnswer::Yes)
        return;
    // A hidden tree has no selection the user can see, so nothing is removed even after a Yes.
    if (main.TreeView1()->isVisible())
        main.RemoveNode(main.projectTree().SelectedKey());
}

void cutNode(frmMDI &main)
{
    // The key is read once, so the copy and the removal act on the same node even if the selection
    // moves in between.
    const QString key = main.projectTree().SelectedKey();
    const auto project = velumo::currentProject();
    if (!project || !isCopyableNode(key))
        return;
    // The copy must come first, since after the removal there is no node left to take. Unlike
    // Remove, this path asks no question.
    project->CopyMyNode(main.projectTree(), key);
    main.RemoveNode(key);
}

void pasteNode(frmMDI &main)
{
    const auto project = velumo::currentProject();
    if (!project)
        return;
    project->PasteMyNode(main.projectTree(), main.projectTree().SelectedKey());
    // The tree changes first; then the captions are set for the bottom tab now chosen, and last
    // the selected node is applied.
    main.treeController().SetTreeCaptions(main.projectPanel()->vaTabBottom()->currentIndex());
    main.treeController().ApplySelectedNode();
}

} // namespace

bool ProcessEditMenu(frmMDI &main, velumo::MenuTool &tool)
{
    velumo::FormEntry *form = main.activeForm();
    velumo::DocumentWindow *editor = editorDocument(form);
    if (is(tool, "MenuEditUndo")) {
        undo(form);
    } else if (is(tool, "MenuEditCut")) {
        // Cut takes the program editor's selection; it never deletes a tree node.
        if (isNamed(form, u"frmGCodeProgram") && editor)
            editor->Cut();
    } else if (is(tool, "MenuEditCopy")) {
        if (editor)
            editor->Copy();
    } else if (is(tool, "MenuEditPaste")) {
        if (editor)
            editor->Paste();
    } else if (is(tool, "MenuEditClear")) {
        if (editor)
            editor->Clear();
    } else if (is(tool, "MenuEditSelectAll")) {
        if (editor)
            editor->SelectAll();
    } else if (is(tool, "MenuEditFind")) {
        if (isNamed(form, u"frmGCodeProgram") && editor)
            editor->OpenFind();
    } else if (is(tool, "MenuEditNewPLC")) {
        MenuNewPLC(main);
    } else if (is(tool, "MenuEditAddFile")) {
        // In menu context 4 the file goes to the document in front, if there is one; in any other
        // context the import dialog opens.
        if (main.menuState().currentContext() != 4)
            main.ImportFileDialog();
        else if (velumo::DocumentWindow *doc = ActiveDocument::document(form))
            doc->AddFile();
    } else if (is(tool, "MenuEditRemove")) {
        remove(main);
    } else if (is(tool, "MenuEditCopyNode")) {
        if (const auto project = velumo::currentProject())
            project->CopyMyNode(main.projectTree(), main.projectTree().SelectedKey());
    } else if (is(tool, "MenuEditCutNode")) {
        cutNode(main);
    } else if (is(tool, "MenuEditPasteNode")) {
        pasteNode(main);
    } else {
        for (const char *name : kParameterCommands) {
            if (is(tool, name)) {
                // The coordinator gets the tool's own spelling of the name, not the one in the
                // table. Without a coordinator the command still counts as handled.
                if (clsParamsMaster *coordinator = clsParamsMaster::instance())
                    coordinator->RunTool(tool.name());
                return true;
            }
        }
        // The name belongs to no command here, so the caller can tell that the tool was not
        // handled.
        return false;
    }
    return true;
}

} // namespace EditMenuCommands
