// What LeakSanitizer must not report in the test programs, compiled into each test program's main
// so it holds however the test is started (a test runner's environment can lose variables).
// Include it from exactly one file per program: the hooks are definitions.
//
// Only allocations that a library keeps on purpose until the process ends belong here, each with
// the reason; a leak in Velumo's own code is a fault to mend, never a line in this list.
#pragma once

extern "C" {

// On a real X display Qt asks the desktop bus about the session; the bus library keeps its
// connection buffers until the process ends.
const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// A suppressed leak is not news: keep the report to leaks that fail the test.
const char *__lsan_default_options()
{
    return "print_suppressions=0";
}
}
