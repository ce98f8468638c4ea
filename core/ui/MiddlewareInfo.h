#pragma once

// The communications middleware's own information window (its product and version), which the
// About box opens through the communications layer.
namespace velumo::MiddlewareInfo {

// Registers the middleware's information window with the middleware of this run.
void registerInfoWindow();

} // namespace velumo::MiddlewareInfo
