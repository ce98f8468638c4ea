#pragma once

class frmMDI;

// Edit > New PLC: the middleware defines the PLC (its name, device configuration and key); the
// project gets it as its last PLC, the tree is rebuilt with the root selected.
void MenuNewPLC(frmMDI &main);
