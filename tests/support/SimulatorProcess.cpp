/*
 * Launches the simulator as a child process, reads the UDP port it took from its standard output,
 * and exchanges link frames with it over loopback. A successful start() must come before
 * control(), which needs the port. Both start() and the destructor go through stop(), so one
 * object runs one child at a time. The QProcess stays after stop(), so its error output can still
 * be read.
 */
#include "tests/support/SimulatorProcess.h"

#include "platform/middleware/LinkFrame.h"
#include "tests/support/EndWithParent.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>

namespace velumo::test {

SimulatorProcess::SimulatorProcess() = default;

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::programPath()
{
    return QStringLiteral(VELUMO_UNITSIM);
}

bool SimulatorProcess::start(const QStringList &arguments, int timeoutMs)
{
    stop();
    const QFileInfo program(programPath());
    if (!program.isFile() || !program.isExecutable()) {
        m_error = QStringLiteral("the simulator is missing: %1").arg(programPath());
        return false;
    }
    QStringList all = arguments;
    if (!all.contains(QStringLiteral("--port")))
        all << QStringLiteral("--port") << QStringLiteral("0");
    m_process = std::make_unique<QProcess>();
    endWithParent(*m_process);
    m_process->start(program.filePath(), all);
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("the simulator did not start: %1").arg(m_process->errorString());
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
    // With a serial line the simulator names its device on the next line.
    static const QRegularExpression serialOn(QStringLiteral("serial on (\\S+)\n"));
    const bool serial = all.contains(QStringLiteral("--serial"));
    const QDeadlineTimer deadline(timeoutMs);
    // Gathered over all reads, since the port and the serial device are on separate lines and may
    // arrive in separate chunks.
    QByteArray output;
    while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
        // At least 1 ms, because the deadline can pass between the loop's check and this call.
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += m_process->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        const auto serialMatch = serialOn.match(QString::fromUtf8(output));
        if (match.hasMatch() && (!serial || serialMatch.hasMatch())) {
            m_port = quint16(match.captured(1).toUInt());
            m_serialPath = serial ? serialMatch.captured(1) : QString();
            return true;
        }
    }
    // Gives a child that is just ending a moment to do so, so that its last error text gets into
    // the message.
    m_process->waitForFinished(100);
    m_error = QStringLiteral("the simulator did not report its port: %1").arg(errors());
    stop();
    return false;
}

void SimulatorProcess::stop()
{
    if (!m_process)
        return;
    // Asks first and kills only after 3 s without an exit, so stopping can block for about 6 s.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
    }
    m_port = 0;
    m_serialPath.clear();
}

bool SimulatorProcess::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString SimulatorProcess::errors() const
{
    // Reading empties the buffer, so a second call returns only what was written since the first.
    return m_process ? QString::fromUtf8(m_process->readAllStandardError()) : QString();
}

QString SimulatorProcess::control(const QString &command, int timeoutMs)
{
    if (!running())
        return {};
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return {};
    // Runs from 1 to 32767 and then back to 1, so 0 is never sent.
    m_controlTransaction = m_controlTransaction >= 32767 ? 1 : m_controlTransaction + 1;
    socket.writeDatagram(link::encodeFrame({m_controlTransaction, link::FrameKind::ControlRequest,
                                            command.toUtf8()}),
                         QHostAddress(QHostAddress::LocalHost), m_port);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams()
            && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            continue;
        // A frame that does not decode, or has another kind or transaction number, is dropped and
        // the wait goes on until the deadline. The command itself is sent only once.
        const auto frame = link::decodeFrame(socket.receiveDatagram().data());
        if (frame && frame->kind == link::FrameKind::ControlReply
            && frame->transaction == m_controlTransaction)
            return QString::fromUtf8(frame->block);
    }
    return {};
}

} // namespace velumo::test
