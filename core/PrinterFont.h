#pragma once

namespace velumo {
class PrintSurface;
}

namespace Trnx {

// Chooses the font a listing prints in: for a Japanese unit the font of the main window's
// project panel caption, otherwise "Courier New" as the printer spells it, else a fixed-pitch
// font so that columns stay aligned. A printer without fonts keeps its font. Always true.
bool SetPrinterFont(velumo::PrintSurface &printer);

} // namespace Trnx
