#include "model/ProjectTreeNodes.h"
#include "model/UnitDocuments.h"

namespace velumo {

namespace {
ProjectTreeNodes noTree;
ProjectTreeNodes *currentTree = &noTree;
IParamsMaster *currentCoordinator = nullptr;
} // namespace

ProjectTreeNodes &treeNodes()
{
    return *currentTree;
}

void setTreeNodes(ProjectTreeNodes *tree)
{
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
