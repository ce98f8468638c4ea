#pragma once

#include "platform/middleware/LinkFrame.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace velumo::test {

// The far end of a serial line for a test: a pseudo-terminal pair whose terminal side the code
// under test opens by its path, as it would open a serial port, while the test reads the frames
// that arrive on the other side and writes bytes back.
class PtyPeer : public QObject
{
    Q_OBJECT
public:
    // What to write back for a frame that arrived; nothing writes nothing.
    using Answer = std::function<std::optional<QByteArray>(const link::Frame &request)>;

    PtyPeer();
    ~PtyPeer() override;
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    // False when the system gave no pseudo-terminal; errorString() says why.
    bool isOpen() const { return m_master >= 0; }
    QString errorString() const { return m_error; }
    // The terminal side's device path ("/dev/pts/N").
    QString terminalPath() const { return m_path; }
    // The descriptor of the terminal side the peer keeps open (for reading its line settings).
    int terminalDescriptor() const { return m_slave; }

    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    // Writes bytes into the line as they stand (split frames, noise, several frames at once).
    bool write(const QByteArray &bytes);

    // The frames that arrived, in order.
    const QList<link::Frame> &received() const { return m_received; }

    // The reply a unit gives to a request: the request's header echoed with the end code, the
    // data count and length words for `data`, as one frame with the request's transaction.
    static QByteArray replyFrame(const link::Frame &request, quint16 endCode,
                                 const QByteArray &data = {},
                                 std::optional<quint16> transaction = {});

signals:
    void frameArrived(const velumo::link::Frame &frame);

private:
    void readPending();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_error;
    std::unique_ptr<QSocketNotifier> m_notifier;
    link::StreamDecoder m_decoder;
    QList<link::Frame> m_received;
    Answer m_answer;
};

} // namespace velumo::test
