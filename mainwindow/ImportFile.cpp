/*
 * Brings one file into the open project. The type number found by the probe picks the way: unit
 * files go to the current MC unit and need a unit node selected, a script file replaces the
 * project's script and needs the root node, and types 1 and 7 only show a message. Imports not
 * turned away early end by updating the change mark, the tree captions and the main window's
 * labels.
 */
#include "mainwindow/ImportFile.h"

#include "core/ProgramValues.h"
#include "mainwindow/ProjectFileProbe.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/UnitOldFiles.h"
#include "project/ui/TreeController.h"
#include "scripts/clsScript.h"

#include <QFileInfo>
#include <QTabBar>

namespace ImportFile {

namespace {

// The script file replaces the project's script only once it was read whole: a file that
// cannot be read leaves the old script in place.
bool importScript(frmMDI &main, velumo::TreeClass &project, const QString &fileName)
{
    // Any answer but Yes keeps the old script and returns true, since declining the replacement is
    // not a failed import.
    if (project.obScript()
        && velumo::msgBox(velumo::LoadResString(1964), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"))
                   != velumo::MsgAnswer::Yes)
        return true;
    auto script = std::make_shared<velumo::clsScript>();
    if (!script->V1LoadFile(fileName))
        return false;
    velumo::KeyedTree &tree = main.projectTree();
    if (project.obScript()) {
        // The removal closes the old script's windows with its nodes.
        const QString scriptKey = QStringLiteral("S#SCR");
        // The old script's node is selected for its removal. Afterwards the selection moves to the
        // first node, so that it does not stay on a key that has left the tree.
        tree.setSelectedKey(scriptKey);
        main.RemoveNode(scriptKey);
        tree.setSelectedKey(tree.firstKey());
    }
    project.setObScript(script);
    project.AddScriptToTree(tree);
    return true;
}

} // namespace

bool bImportFile(frmMDI &main, const QString &fileName)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (!project)
        return false;
    bool result = true;
    const QFileInfo info(fileName);
    // A file that does not exist gets an empty name, which sets the result to false.
    const QString name = info.exists() ? info.fileName() : QString();
    if (name.isEmpty())
        result = false;
    const int type = ProjectFileProbe::GetMCFileType(fileName);
    // Types 1 to 14 are accepted; 0 or 15, for example, ends here with the message.
    if (type < 1 || type > 14) {
        velumo::msgBox(u'\'' + name + QStringLiteral("' ") + velumo::LoadResString(612),
                       velumo::MsgButtons::Ok, velumo::MsgIcon::Information);
        return false;
    }
    const velumo::KeyedTree &tree = main.projectTree();
    const velumo::TreeNode *node = tree.node(tree.SelectedKey());
    const int image = node ? node->image : 0;
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 12:
    case 13:
    case 14:
        if (!velumo::TreeNodeKeys::isUnitImage(image)) {
            velumo::msgBox(velumo::LoadResString(1267), velumo::MsgButtons::Ok,
                           velumo::MsgIcon::Exclamation);
            return false;
        }
        // A result that is already false keeps a missing file from being passed to the unit.
        if (result)
            result = velumo::UnitOldFiles::bAddOldFile(*velumo::obCurrentMC(), fileName,
                                                       &main.projectTree());
        break;
    case 1:
    case 7:
        velumo::msgBox(velumo::LoadResString(1971) + u'"' + name + u'"', velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Information, QStringLiteral("Velumo"));
        break;
    case 5:
        // With another node selected the script is refused without a message, and the old one
        // stays.
        if (image != velumo::TreeNodeKeys::ImgRoot)
            return false;
        result = importScript(main, *project, fileName);
        break;
    default:
        break;
    }
    // The mark is only ever raised here: if bProjectChanged is already true, a TreeChanged of
    // false cannot clear it.
    if (result && !Trnx::values().bProjectChanged)
        Trnx::values().bProjectChanged = project->TreeChanged;
    main.treeController().SetTreeCaptions(main.projectPanel()->vaTabBottom()->currentIndex());
    main.ClearMDILbls();
    return result;
}

} // namespace ImportFile
