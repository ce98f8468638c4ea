/*
 * Turns the tree selection into an export call. The menu entry looks up the selected node, the
 * node's image picks the exporter, and a program or position table is first traced to its owner
 * through its parent node. The other exports take the current project, PLC or MC unit, not an
 * object looked up from the node's key. The load progress timer starts at the end unless a branch
 * has cleared its flag.
 */
#include "mainwindow/ExportMenuCommands.h"

#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/NotExported.h"
#include "model/clsPLC.h"
#include "project/KeyedTree.h"
#include "project/ProjectExport.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsJobs.h"

using velumo::TreeNodeKeys::Image;

namespace {

// A program or position table under a job belongs to that job, else to the current unit. True
// when something was handed to an exporter (a job that cannot be found from the key is not).
bool exportDocument(frmMDI &main, const velumo::TreeNode &node, bool program)
{
    const velumo::KeyedTree &tree = main.projectTree();
    const velumo::TreeNode *parent = tree.node(node.parentKey);
    // The parent decides the owner, since a document's own image is the same under a job and under
    // a unit. A node whose parent is not found counts as a unit's document.
    if (parent && parent->image == Image::ImgJobs) {
        const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
        std::shared_ptr<velumo::clsJobs> job;
        if (!project || !project->fExtractObjectType(job, node.key) || !job)
            return false;
        if (program)
            job->ExportSelectedProgram();
        else
            job->ExportPositions();
        return true;
    }
    const std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    if (program)
        unit->ExportSelectedProgram();
    else
        unit->ExportPositions();
    return true;
}

} // namespace

void ExportSelected(frmMDI &main)
{
    const velumo::KeyedTree &tree = main.projectTree();
    const velumo::TreeNode *node = tree.node(tree.SelectedKey());
    if (!node)
        return;
    bool armTimer = true;
    switch (node->image) {
    case Image::ImgRoot:
        if (const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject())
            FileHandling::ExportProject(*project);
        break;
    case Image::ImgPLC:
    case Image::ImgSuitePLC: {
        QStringList notExported;
        // The exporter gets a pointer to the list, so telling the user has to wait until the
        // export has returned.
        velumo::obCurrentPLC()->ExportPLC({}, &notExported);
        velumo::NotExported::tell(notExported);
        break;
    }
    case Image::ImgMC:
    case Image::ImgSuiteMC: {
        QStringList notExported;
        velumo::obCurrentMC()->ExportMC({}, &notExported);
        velumo::NotExported::tell(notExported);
        break;
    }
    case Image::ImgParams:
        velumo::obCurrentMC()->ExportParameters();
        break;
    case Image::ImgProgram:
        // A program whose job is not found gives false here, so the progress timer stays off when
        // nothing was exported.
        armTimer = exportDocument(main, *node, true);
        break;
    case Image::ImgPositions:
        // A position table's export leaves the progress bar alone.
        exportDocument(main, *node, false);
        armTimer = false;
        break;
    default:
        armTimer = false;
        break;
    }
    if (armTimer)
        main.StartLoadProgressTimer();
}

void addExportMenuCommands(frmMDI &main, MenuCommandTable &table)
{
    // The entry holds a reference to the main window, which must outlive the table.
    table.add(QStringLiteral("MenuFileExportToFile"),
              [&main](velumo::MenuTool &) { ExportSelected(main); });
}
