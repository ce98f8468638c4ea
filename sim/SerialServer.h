#pragma once

#include "platform/middleware/LinkFrame.h"
#include "sim/UnitSimulator.h"

#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace velumo::sim {

// Serves a UnitSimulator over a serial line: requests and replies framed as on the UDP link,
// back to back, cut out of the byte stream by their blocks' own length words, as the
// middleware's serial transport sends them. Control texts carry no length word, so they stay
// on UDP. The line is a device path (a real port, or one end of a pseudo-terminal pair made by
// someone else), or a pseudo-terminal this server makes itself, whose other end a client opens
// by the path devicePath() tells.
class SerialServer : public QObject
{
    Q_OBJECT
public:
    explicit SerialServer(UnitSimulator &simulator, QObject *parent = nullptr);
    ~SerialServer() override;

    // Opens a terminal device in raw mode at a baud rate; false with errorString() when it
    // cannot.
    bool openDevice(const QString &path, qint32 baud = 9600);
    // Makes a pseudo-terminal pair and serves its master side.
    bool openPseudoTerminal();
    // The path a client opens: the device, or the pseudo-terminal's other end.
    QString devicePath() const { return m_devicePath; }
    QString errorString() const { return m_error; }

    int requestsServed() const { return m_served; }
    // Frames on the line that were refused (damaged, or not frames at all).
    int framesRefused() const { return m_refused; }

private:
    bool startServing(int fd);
    void readPending();
    void send(const QByteArray &bytes);
    void flush();
    bool fail(const QString &what);

    UnitSimulator &m_simulator;
    int m_fd = -1;
    // Held open so that the master side never sees the line hang up between clients.
    int m_otherEnd = -1;
    QString m_devicePath;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_reader;
    std::unique_ptr<QSocketNotifier> m_writer;
    link::StreamDecoder m_decoder;
    QByteArray m_pending;
    int m_served = 0;
    int m_refused = 0;
};

} // namespace velumo::sim
