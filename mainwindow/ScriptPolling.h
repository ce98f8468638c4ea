#pragma once

// The download script is polling: its own flag or the one the main window's poll tick keeps.
bool scriptPolling();
