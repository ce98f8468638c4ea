#pragma once

#include <QString>

// What the About box shows of the communications middleware: its version text and its own
// information window.
namespace velumo::MiddlewareInfo {

// "major.minor" from the middleware's version call, or one blank when the call fails.
QString versionText();
// Initialises the middleware when this run has not, then shows its information window. A
// failed initialisation is reported and nothing is shown.
int showInfo(int value);
// Registers the middleware's information window with the middleware of this run.
void registerInfoWindow();

} // namespace velumo::MiddlewareInfo
