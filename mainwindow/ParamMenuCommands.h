#pragma once

#include <memory>

class MenuCommandTable;
class frmMDI;

namespace velumo {
class IParameterSet;
} // namespace velumo

// The parameter navigator's tools and the Edit items that copy, paste and reset parameter
// windows, axes and sets: each is carried out by the parameter-window coordinator.
void addParamMenuCommands(frmMDI &main, MenuCommandTable &table);

// Opens a set's windows from its node in the project tree: false when the user backed out.
bool openParameterSetWindows(const std::shared_ptr<velumo::IParameterSet> &set);
