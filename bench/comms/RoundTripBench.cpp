// Round trips per second on loopback: a 0101 memory read through the real send path (command
// wrapper, send routine, middleware, link frame, reply callback, woken wait) against the unit
// simulator, beside a bare UDP echo of a datagram of the same size. The ratio of the two rates
// is the cost of our layers (and of the simulator's command handling) over the bare socket.
#include "bench/support/SimulatorPort.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/ProgramValues.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace CorvaneInterface;

// The 0101 request and its reply as they travel: an 8-byte envelope and the command buffer.
constexpr int RequestFrameBytes = 8 + 22;

QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_comms";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// One RN700 unit served by the simulator and a link to it opened through the layer, as an
// on-line window has it.
class SendPath
{
public:
    SendPath()
    {
        app();
        if (!startSimulator())
            return;
        Trnx::values().sProgramFolder = m_dir.path() + u'/';
        Trnx::values().sTempFolder = m_dir.path() + u'/';
        Trnx::values().currentUnitModel = QStringLiteral("RN700-MV481");
        velumo::setPlcLinkRow(&m_row);
        if (CorvaneOpenProject(0) <= 0) {
            m_error = "the communications project did not open";
            return;
        }
        data().EntryName = "Bench";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(m_port) + ';';
        if (!CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P"))) {
            m_error = "the PLC entry was refused";
            return;
        }
        m_row.setEntryName("Bench");
        if (!CommsNew::OpenUnitLink(QStringLiteral("bench"))) {
            m_error = "the unit link did not open";
            return;
        }
        data().ResponseTimeout = 2;
        data().CommandBuffer.setDestination(0);
    }
    ~SendPath()
    {
        CorvaneCloseProject();
        velumo::setPlcLinkRow(nullptr);
        m_sim.kill();
        m_sim.waitForFinished(3000);
    }

    // Empty when the link is ready.
    const std::string &error() const { return m_error; }

private:
    bool startSimulator()
    {
        m_sim.start(QStringLiteral(VELUMO_UNITSIM),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--unit"),
                     QStringLiteral("0"), QStringLiteral("--model"), QStringLiteral("RN700-MV481"),
                     QStringLiteral("--state"), m_dir.path()});
        m_port = velumo::bench::waitForSimulatorPort(m_sim);
        if (m_port != 0)
            return true;
        m_error = "the simulator did not start: " + m_sim.errorString().toStdString();
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_sim;
    quint16 m_port = 0;
    velumo::PlcLinkRow m_row;
    std::string m_error;
};

void MemoryReadThroughTheSendPath(benchmark::State &state)
{
    static SendPath path;
    if (!path.error().empty()) {
        state.SkipWithError(path.error().c_str());
        return;
    }
    bool answered = true;
    for (auto _ : state) {
        // Eight 4-byte position elements from address 0 of the unit.
        const bool sent = Crv0101(QStringLiteral("C0"), 0x00, 0x00, QStringLiteral("0008"));
        answered = answered && sent && data().EndCode == QLatin1String("0000");
    }
    if (!answered)
        state.SkipWithError("a read was not answered with end code 0000");
    state.counters["round_trips_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MemoryReadThroughTheSendPath)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A socket on loopback that sends every datagram back to its sender, on its own thread.
class EchoSocket
{
public:
    EchoSocket()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_address = address;
        m_thread = std::thread([this] { serve(); });
    }
    ~EchoSocket()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool ready() const { return m_thread.joinable(); }
    const sockaddr_in &address() const { return m_address; }

private:
    void serve()
    {
        char buffer[2048];
        while (!m_stop) {
            pollfd wanted{m_socket, POLLIN, 0};
            if (::poll(&wanted, 1, 50) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t n = ::recvfrom(m_socket, buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr *>(&from), &size);
            if (n > 0)
                ::sendto(m_socket, buffer, size_t(n), 0, reinterpret_cast<sockaddr *>(&from), size);
        }
    }

    int m_socket = -1;
    sockaddr_in m_address{};
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
};

void BareUdpEcho(benchmark::State &state)
{
    EchoSocket echo;
    const int client = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (!echo.ready() || client < 0
        || ::connect(client, reinterpret_cast<const sockaddr *>(&echo.address()),
                     sizeof echo.address())
                   != 0) {
        state.SkipWithError("no loopback socket");
        if (client >= 0)
            ::close(client);
        return;
    }
    char frame[RequestFrameBytes] = {'V', 'L', 'M', '1'};
    char reply[2048];
    bool echoed = true;
    for (auto _ : state) {
        ::send(client, frame, sizeof frame, 0);
        pollfd wanted{client, POLLIN, 0};
        echoed = echoed && ::poll(&wanted, 1, 2000) == 1
                 && ::recv(client, reply, sizeof reply, 0) == RequestFrameBytes;
    }
    ::close(client);
    if (!echoed)
        state.SkipWithError("a datagram did not come back");
    state.counters["round_trips_per_second"]
            = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BareUdpEcho)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
