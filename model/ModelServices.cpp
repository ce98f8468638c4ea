/*
 * Holds the two pointers through which the model reaches the project tree and the parameter-window
 * coordinator. The tree pointer is never null, so callers use it unchecked; the coordinator can be
 * null and has to be tested. Neither pointer owns its object.
 */
#include "model/ProjectTreeNodes.h"
#include "model/UnitDocuments.h"
#include "platform/Seams.h"

namespace velumo {

namespace {
ProjectTreeNodes noTree;
ProjectTreeNodes *currentTree = &noTree;
IParamsMaster *currentCoordinator = nullptr;
// The project tree's controller, and the main window's stand-in for the coordinator.
const SeamDeclaration treeNodesSeam(QStringLiteral("ProjectTreeNodes"),
                                    [] { return currentTree != &noTree; });
const SeamDeclaration paramsMasterSeam(QStringLiteral("IParamsMaster"),
                                       [] { return currentCoordinator != nullptr; });
} // namespace

ProjectTreeNodes &treeNodes()
{
    return *currentTree;
}

void setTreeNodes(ProjectTreeNodes *tree)
{
    // Null brings back the base-class tree, which reports no project and finds no node.
    currentTree = tree ? tree : &noTree;
}

IParamsMaster *obParamsMaster()
{
    return currentCoordinator;
}

void setParamsMaster(IParamsMaster *coordinator)
{
    currentCoordinator = coordinator;
}

} // namespace velumo
