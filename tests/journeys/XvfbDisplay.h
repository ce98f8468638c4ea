#pragma once

#include <string>
#include <sys/types.h>

namespace velumo::journeys {

// A private X server (Xvfb) for one test run: started on the first free display number, reached
// only through its local socket, and stopped when the object goes. Plain POSIX so that it can run
// before the application object exists.
class XvfbDisplay
{
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server and waits until it names its display; false with error() otherwise.
    bool start(int timeoutMs = 10000);
    void stop();

    // ":N" once started.
    const std::string &display() const { return m_display; }
    const std::string &error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};

} // namespace velumo::journeys
