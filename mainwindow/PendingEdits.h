#pragma once

class frmMDI;

// Ends an edit in progress in the active child window (a parameter field, a grid cell, a
// program line) so that its value is in the document before a menu command reads or saves it.
// It runs at once, whatever else the project holds, and moves no menu context.
namespace PendingEdits {

void commit(frmMDI &main);

} // namespace PendingEdits
