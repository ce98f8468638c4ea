#pragma once

namespace velumo {

// Lets the unit link helpers work on the open project's communications table: the current
// PLC's row holds the open connection handle (column 2) and the PLC's name in the
// communications project (column 4). Without an open project or a current PLC the plain row
// answers, as before. The windowed program installs it once at start-up.
void installProjectPlcLinkRow();
// Back to the plain row (the program's end).
void removeProjectPlcLinkRow();

} // namespace velumo
