#pragma once

#include <functional>

// The waits of the communications layer: window events keep flowing while the layer waits, and
// the wait ends as soon as what it waits for has happened. Kept behind these two functions so
// that the program's one wait helper can take their place without touching the callers.
namespace CommsWait {

enum class WokeBy { Condition, Timeout };

// Processes window events until `done` holds or `milliseconds` have passed. `done` is tested at
// once, and again each time the layer reports progress through notify().
WokeBy waitFor(const std::function<bool()> &done, int milliseconds);

// Wakes every wait in progress so that it tests its condition again (the reply callback calls
// it when it has handled a reply).
void notify();

// Lets pending window events through once.
void processEventsOnce();

// Seconds on a monotonic clock since the first call: the layer's "timer", which never jumps
// back at midnight.
double now();

} // namespace CommsWait
