/*
 * Plays the far end of a serial line over a pseudo-terminal. Bytes that arrive wake a notifier,
 * pass through a decoder and come out as frames, which are stored, announced by signal and then
 * offered to the answer function, whose bytes go back down the line. The notifier works through
 * the Qt event loop, so frames arrive only while the test lets that loop run.
 */
#include "tests/support/PtyPeer.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace velumo::test {

PtyPeer::PtyPeer()
{
    char name[256] = {};
    // The terminal side stays open here as well, so the master sees no hang-up when the code under
    // test closes its own descriptor.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_master = m_slave = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
    // Raw until the code under test sets the line up: no echo of what the peer writes.
    termios raw{};
    if (tcgetattr(m_slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
    }
    // readPending reads until nothing is left; on a blocking descriptor its last read would hang
    // the test.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyPeer::readPending);
}

PtyPeer::~PtyPeer()
{
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPeer::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the rest is offered again from where it
        // stopped.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void PtyPeer::readPending()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_decoder.append(QByteArrayView(buffer, n));
    }
    // One read can bring several frames, so the decoder is asked until it has none to give.
    while (auto frame = m_decoder.next()) {
        m_received.append(*frame);
        emit frameArrived(*frame);
        if (!m_answer)
            continue;
        // The answer comes after the signal, so a directly connected slot can still change it for
        // this very frame.
        if (const std::optional<QByteArray> bytes = m_answer(*frame))
            write(*bytes);
    }
}

QByteArray PtyPeer::replyFrame(const link::Frame &request, quint16 endCode, const QByteArray &data,
                               std::optional<quint16> transaction)
{
    link::BlockHeader header = link::BlockHeader::read(request.block).value_or(link::BlockHeader{});
    // Six bytes of data give a length of 20, a word3 of 16 and a count of 6.
    header.length = quint16(14 + data.size());
    header.word3 = quint16(header.length - 4);
    header.word6 = endCode;
    header.count = quint16(data.size());
    QByteArray block(link::HeaderSize, '\0');
    header.write(block);
    block += data;
    return link::encodeFrame(
            {transaction.value_or(request.transaction), link::FrameKind::Reply, block});
}

} // namespace velumo::test
