/*
 * Shows the properties dialog that fits the selected tree node and carries the answers back to the
 * tree. ShowProperties() picks the handler from the node's image. For a PLC or unit, the handler
 * first makes that object the current one, because the communications record and the dialogs work
 * on the current objects. It then reads the result and updates the node.
 */
#include "mainwindow/PropertiesCommand.h"

#include "core/ProjectFlags.h"
#include "core/modMemory.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/UnitDialogLinks.h"
#include "model/ui/frmSetMC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/FrmTitleDesc.h"
#include "project/ui/TreeController.h"

#include <QScopeGuard>
#include <QTabBar>

namespace {

using velumo::KeyedTree;
using velumo::TreeNode;

// An unknown key and a node without a tag give the same empty answer.
std::optional<QString> tagOf(const KeyedTree &tree, const QString &key)
{
    const TreeNode *node = tree.node(key);
    return node ? node->tag : std::nullopt;
}

// Makes the PLC or unit that `lookupTag` names the current one, unless the current one is
// already the object `ownerTag` names.
template<typename T>
bool makeCurrent(velumo::TreeClass &project, std::shared_ptr<T> current, const QString &currentKey,
                 const std::optional<QString> &ownerTag, const QString &lookupTag,
                 void (*setCurrent)(std::shared_ptr<T>))
{
    if (velumo::TreeNodeKeys::fIsSameObject(currentKey, ownerTag))
        return true;
    // The object in use must go back to its collection before another is taken out; if that fails,
    // the current one stays and the command is dropped.
    if (current && !project.fReturnObjectToCollection(current))
        return false;
    std::shared_ptr<T> found;
    if (!project.fExtractObjectType(found, lookupTag))
        return false;
    setCurrent(found);
    return true;
}

bool makePlcCurrent(velumo::TreeClass &project, const std::optional<QString> &ownerTag,
                    const QString &lookupTag)
{
    const auto plc = velumo::obCurrentPLC();
    return makeCurrent<velumo::clsPLC>(project, plc, plc ? plc->PLCNodeKey : QString(), ownerTag,
                                       lookupTag, &velumo::setObCurrentPLC);
}

bool makeUnitCurrent(velumo::TreeClass &project, const std::optional<QString> &ownerTag,
                     const QString &lookupTag)
{
    const auto unit = velumo::obCurrentMC();
    return makeCurrent<velumo::MCClass>(project, unit, unit ? unit->MCNodeKey : QString(), ownerTag,
                                        lookupTag, &velumo::setObCurrentMC);
}

void projectProperties(frmMDI &main, velumo::TreeClass &project, const QString &rootKey)
{
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    velumo::ProjectProperties values{flags.g_sProjFile, flags.g_sProjTitle, flags.g_sProjDesc,
                                     flags.g_bLinkedToSuite, main.fOldVersionProjectLoaded};
    {
        // The dialog changes values, which is declared outside this block so that it outlives the
        // dialog and can be read afterwards.
        velumo::FrmTitleDesc dialog(values, &main);
        dialog.exec();
    }
    flags.g_sProjTitle = values.title;
    flags.g_sProjDesc = values.description;
    // Whatever way the dialog closed, the root, the project and the caption show the values.
    const bool fileView = main.projectPanel()->vaTabBottom()->currentIndex() == 1;
    main.projectTree().setText(rootKey, fileView ? flags.g_sProjFile : flags.g_sProjTitle);
    project.ProjTitle = flags.g_sProjTitle;
    project.ProjDesc = flags.g_sProjDesc;
    main.SetMainCaption();
}

void plcProperties(frmMDI &main, velumo::TreeClass &project, const QString &key)
{
    KeyedTree &tree = main.projectTree();
    const std::optional<QString> tag = tagOf(tree, key);
    if (!tag || !makePlcCurrent(project, tag, *tag))
        return;
    main.SetCommsPLC();
    main.ChangePLC();
    // The title is read only after the two calls above have run for this PLC.
    const QString title = velumo::commsClass().Title;
    // In the files view the title follows the file name in quotes: file A.mci and title Pump give
    // A.mci"Pump".
    const QString text = main.treeController().bFilesView()
                                 ? Trnx::projectFlags().g_sProjFile + u'"' + title + u'"'
                                 : title;
    tree.setText(key, text);
}

// The PLC's model: its name from after the tag up to the first "(".
QString plcModel(const velumo::clsPLC &plc)
{
    // "PLCnAB12(x)" gives "AB12"; without a bracket all the text after the tag is the model.
    return plc.PLCname.mid(4).section(u'(', 0, 0);
}

void unitProperties(frmMDI &main, velumo::TreeClass &project, const QString &key)
{
    // The question is asked only when memory is short, and any answer but Yes drops the command.
    if (!modMemory::bCheckEnoughMemoryForNewWindow()
        && velumo::msgBox(velumo::LoadResString(1699), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation)
                   != velumo::MsgAnswer::Yes)
        return;
    KeyedTree &tree = main.projectTree();
    const std::optional<QString> tag = tagOf(tree, key);
    if (!tag)
        return;
    // The PLC comes before the unit, as its model is needed for the dialog. The parent node's tag
    // tells whether the right PLC is already current; if not, it is looked up by the unit's own
    // tag.
    if (!makePlcCurrent(project, tagOf(tree, tree.parentOf(key)), *tag))
        return;
    if (!makeUnitCurrent(project, tag, *tag))
        return;
    main.SetCommsMCUnit();
    const auto plc = velumo::obCurrentPLC();
    const auto unit = velumo::obCurrentMC();
    const QString model = plc ? plcModel(*plc) : QString();
    if (model.isEmpty() || !unit)
        return;
    bool hasParameters = false;
    // One child with image 4 is enough to lock the choice of unit type in the dialog.
    for (const QString &child : tree.children(key)) {
        if (const TreeNode *node = tree.node(child); node && node->image == 4)
            hasParameters = true;
    }
    {
        velumo::frmSetMC dialog(velumo::unitDialogLinks(), &main);
        dialog.SetType(model);
        dialog.TypesEnable(!hasParameters);
        dialog.exec();
    }
    const QString name = velumo::commsClass().MCName;
    if (name.isEmpty())
        return;
    // Only the part before the first "#" is kept, so "U3#Old" becomes "U3#New" and repeated
    // changes do not pile up names.
    tree.setTag(key, tag->section(u'#', 0, 0) + u'#' + name);
    // In the files view the node keeps its text; only its tag changes.
    if (!main.treeController().bFilesView()) {
        tree.setText(key, unit->MCNodeName);
        unit->UpDateMyObjectsCaptions();
    }
    main.SetMDILbls(QStringLiteral("P"));
}

} // namespace

void ShowProperties(frmMDI &main)
{
    velumo::TreeController &controller = main.treeController();
    if (controller.bMenuShowing)
        return;
    // The dialogs run their own event loop, so the command could be called again while one is
    // open; this flag turns such a call away. The guard clears it on each return.
    controller.bMenuShowing = true;
    const auto done = qScopeGuard([&controller] { controller.bMenuShowing = false; });
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    const QString key = main.projectTree().SelectedKey();
    const TreeNode *node = main.projectTree().node(key);
    if (!project || !node)
        return;
    // Image 1 is the project root, 2 and 13 are PLCs, 3 and 14 are units; nodes with other images
    // have no properties here.
    switch (node->image) {
    case 1:
        projectProperties(main, *project, key);
        break;
    case 2:
    case 13:
        plcProperties(main, *project, key);
        break;
    case 3:
    case 14:
        unitProperties(main, *project, key);
        break;
    default:
        break;
    }
}
