// The main window's commands that add items to the project: default titles, a new script and
// the import dialog.
#include "mainwindow/frmMDI.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/NextName.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/TreeController.h"
#include "scripts/clsScript.h"

// Gathers the captions in use and leaves the choice of a free title to nextName. `replaced` is the
// document whose window is not counted, matched by address; null leaves no window out.
QString frmMDI::sNextName(const QString &base, const void *replaced) const
{
    // Every loaded window counts, the main window included.
    QStringList captions{windowTitle()};
    for (const velumo::FormEntry *form : forms()) {
        if (!replaced || form->document() != replaced)
            captions << form->caption();
    }
    return nextName(base, captions);
}

// Answering No to the question about an existing script leaves the project and the tree as they
// were.
void frmMDI::MenuNewScript()
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (Trnx::values().fScriptPolling || !project) {
        // The flag is set on this early way out too, just as it is after a finished or declined
        // command.
        m_fSkipFocusMenus = true;
        return;
    }
    bool make = true;
    if (project->obScript()) {
        make = velumo::msgBox(velumo::LoadResString(1964), velumo::MsgButtons::YesNo,
                              velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"))
               == velumo::MsgAnswer::Yes;
        if (make) {
            const QString scriptKey = QStringLiteral("S#SCR");
            m_tree->setSelectedKey(scriptKey);
            RemoveNode(scriptKey);
            // The removed node was the selected one, so the selection moves to the first node of
            // the tree.
            m_tree->setSelectedKey(m_tree->firstKey());
        }
    }
    if (make) {
        auto script = std::make_shared<velumo::clsScript>();
        script->sFilename = QStringLiteral("cantseemyname.mcs");
        script->DefaultName(velumo::LoadResString(1316));
        // The project takes the script before AddScriptToTree runs, because that call is given
        // only the tree. Selecting and expanding by key need the node to be there, so they follow.
        project->setObScript(script);
        project->AddScriptToTree(*m_tree);
        const QString scriptKey = QStringLiteral("S#SCR");
        m_tree->setSelectedKey(scriptKey);
        m_tree->setExpanded(scriptKey, true);
        m_treeController->ApplySelectedNode();
    }
    m_fSkipFocusMenus = true;
}

// Only the project root and a unit node lead to the dialog; with another node selected, the
// command ends without a message.
void frmMDI::ImportFileDialog()
{
    using velumo::TreeNodeKeys::isUnitImage;
    const velumo::TreeNode *selected = m_tree->node(m_tree->SelectedKey());
    const int image = selected ? selected->image : 0;
    velumo::FileRequest request;
    request.title = velumo::LoadResString(1929);
    if (image == velumo::TreeNodeKeys::ImgRoot) {
        request.filter = velumo::LoadResString(1299) + u'|' + velumo::LoadResString(654);
    } else if (isUnitImage(image)) {
        request.filter = velumo::LoadResString(180) + QStringLiteral("(*.mcq)|*.mcq|")
                         + velumo::LoadResString(526) + QStringLiteral("(*.mca)|*.mca|")
                         + velumo::LoadResString(1255) + QStringLiteral("(*.mcp)|*.mcp|")
                         + velumo::LoadResString(654);
    } else {
        return;
    }
    request.folder = Trnx::values().LastUsedPath;
    request.filterIndex = m_importFilterIndex;
    request.multiSelect = true;
    const velumo::FileAnswer answer = velumo::prompts().openFile(request);
    const QStringList files = answer.chosen();
    // An empty choice leaves the remembered filter and folder unchanged.
    if (files.isEmpty())
        return;
    m_importFilterIndex = answer.filterIndex;
    // The folder is remembered from a file chosen on its own.
    if (files.size() == 1) {
        const QString &name = files.constFirst();
        // Cutting off only the file name keeps the separator: "C:/jobs/a.mcq" has 13 characters
        // and "a.mcq" 5, so the first 8, "C:/jobs/", are stored.
        Trnx::values().LastUsedPath = name.left(name.size() - fileNameOfPath(name).size());
    }
    // Each file reports its own trouble; the rest of the list is still imported.
    for (const QString &name : files)
        m_handlers->bImportFile(name);
}
