#pragma once

class frmMDI;

// Edit > New PLC: the middleware defines the PLC (its name, device configuration and key); the
// project gets it as its last PLC, the tree is rebuilt with the root selected.
void MenuNewPLC(frmMDI &main);

// The PLC of the middleware's entry just added (the communications layer's current name,
// device configuration and key) joins the project as its last PLC, marked as the tool suite's
// target when asked; the tree is rebuilt with the root selected. An entry whose configuration
// names no PLC model is taken out of the middleware again and the project is left alone.
void addPLCOfLinkEntry(frmMDI &main, bool suiteTarget);
