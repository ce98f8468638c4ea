/*
 * Starts an Xvfb child process and learns its display number through a pipe. start() forks, the
 * child becomes the server, and the parent reads the pipe until a line end arrives, then keeps the
 * number as the display. stop() ends and reaps the child for both the failed start and the
 * destructor, with m_pid recording whether there is a child to end.
 */
#include "tests/journeys/XvfbDisplay.h"

#include "tests/support/XvfbOptions.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // Built before the fork: the child only changes its outputs and runs the server.
    std::vector<char *> arguments{const_cast<char *>("Xvfb"), const_cast<char *>("-displayfd"),
                                  const_cast<char *>(fd.c_str())};
    for (const char *option : velumo::test::XvfbOptions)
        arguments.push_back(const_cast<char *>(option));
    arguments.push_back(nullptr);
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
        execvp("Xvfb", arguments.data());
        // Reached only if exec fails; _exit() keeps the copied process from running the parent's
        // exit handlers or flushing its buffers twice.
        _exit(127);
    }
    // With this copy left open, read() would never report end of file when the server dies early.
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
    // "99\n" gives ":99".
    m_display = ':' + number.substr(0, end);
    return true;
}

void XvfbDisplay::stop()
{
    // kill() with 0 or a negative id would signal a whole group of processes.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace velumo::journeys
