#pragma once

#include "core/Settings.h"

#include <optional>

class QString;
class QWidget;

class frmMDI;
class MenuCommandTable;

namespace velumo {
struct NodeWindowOpeners;
} // namespace velumo

// The program editor in the main window: the window behind a program node of the tree, what
// the editors learn of the open project, and the menu commands that act on the active editor.
void installProgramEditor(frmMDI &main, velumo::NodeWindowOpeners &openers);
void addProgramMenuCommands(frmMDI &main, MenuCommandTable &table);

// The G-code reference card as the start-up and the settings see it: loaded showing a model
// (its codes in G-code order), and its placement while it is loaded.
void openCueCardWindow(QWidget &main, const QString &model);
std::optional<Trnx::CueCardPlacement> cueCardWindowPlacement();
