#pragma once

class frmMDI;

namespace velumo {
struct NodeWindowOpeners;
} // namespace velumo

// Fills in who opens the window behind each kind of document node in the project tree.
void installDocumentWindowOpeners(frmMDI &main, velumo::NodeWindowOpeners &openers);
