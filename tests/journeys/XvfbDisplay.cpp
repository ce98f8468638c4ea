#include "tests/journeys/XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velumo::journeys {

XvfbDisplay::~XvfbDisplay()
{
    stop();
}

bool XvfbDisplay::start(int timeoutMs)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const std::string fd = std::to_string(pipeEnds[1]);
    m_pid = fork();
    if (m_pid < 0) {
        m_error = std::string("fork: ") + std::strerror(errno);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (m_pid == 0) {
        close(pipeEnds[0]);
        // The server's chatter stays out of the test's output.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "1280x1024x24", "-nocursor", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes its display number and a line end once it accepts clients.
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&wait, 1, timeoutMs) <= 0)
            break;
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, size_t(got));
    }
    close(pipeEnds[0]);
    const size_t end = number.find('\n');
    if (end == std::string::npos || end == 0) {
        m_error = "Xvfb did not start (is the xvfb package installed? bash tools/setup.sh)";
        stop();
        return false;
    }
    m_display = ':' + number.substr(0, end);
    return true;
}

void XvfbDisplay::stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace velumo::journeys
