#pragma once

class frmMDI;

// File > New > Parameters: the current MC unit gets a new parameter set with its model's
// defaults, its unit window open, replacing the unit's set after a question. True when the new
// set is in place with its window open.
bool MenuNewParameters(frmMDI &main);
