#pragma once

// The download script is polling.
bool scriptPolling();
