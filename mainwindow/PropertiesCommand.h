#pragma once

class frmMDI;

// File > Properties on the project tree: the project's title and description, a PLC's link
// definition through the middleware, or an MC unit's settings, by the selected node's kind.
// Any other node is left alone. A second run, the tree's drags and its context menu wait while
// one runs.
void ShowProperties(frmMDI &main);
