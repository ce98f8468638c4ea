#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace velumo::test {

// Runs the unit simulator velumo-unitsim as a child process on a free loopback port for a test,
// and stops it when the test is done. Starting fails at once, with the reason, when the
// program is missing.
class SimulatorProcess
{
public:
    SimulatorProcess();
    ~SimulatorProcess();

    // The program the build made.
    static QString programPath();

    // arguments: the units and options, e.g. {"--unit", "0", "--model", "RN700-MV481"}. Without
    // a --port the simulator picks a free port. True once it listens; else errorString() says why.
    bool start(const QStringList &arguments, int timeoutMs = 10000);
    void stop();
    bool running() const;
    quint16 port() const { return m_port; }
    // With "--serial pty" (or a device path) among the arguments: the line a client opens.
    QString serialPath() const { return m_serialPath; }
    QString errorString() const { return m_error; }
    // What the simulator wrote to its standard error (for a failing test's report).
    QString errors() const;

    // Sends a control command (see the simulator's control language) and returns its answer,
    // "OK ..." or "ERROR ...", or an empty text when none came in time.
    QString control(const QString &command, int timeoutMs = 3000);

private:
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_serialPath;
    QString m_error;
    quint16 m_controlTransaction = 0;
};

} // namespace velumo::test
