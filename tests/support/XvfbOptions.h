#pragma once

#include <array>

namespace velumo::test {

// How a test's private X server (Xvfb) runs, given after "-displayfd <descriptor>": reached only
// through its local socket, with no cursor so that pictures show only the windows, and never reset
// when its last client leaves. A reset closes the connections still being made: a window manager
// that connects just as a short X tool (a look at the root window) leaves is turned away and ends.
inline constexpr std::array<const char *, 7> XvfbOptions{
        "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-nocursor", "-noreset"};

} // namespace velumo::test
