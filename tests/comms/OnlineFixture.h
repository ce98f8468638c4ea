/*
 * Gives communications tests a running simulator process and a link already open to it. SetUp has
 * a fixed order: the simulator starts first because its port goes into the device string, then the
 * project and its entry are made, and the link opens last. TearDown closes the project while the
 * simulator still runs, then stops it.
 */
#pragma once

// A communications layer talking to the unit simulator over loopback: real middleware, real
// link, real replies, and the simulator's faults.
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"

#include "CommsFixture.h"

#include "tests/support/SimulatorProcess.h"

namespace velumo::testing {

inline const QString TimeoutBox
        = QStringLiteral("[Velumo Communications Error]: Timeout waiting for callback");
inline const QString UnexpectedBox
        = QStringLiteral("[Velumo Communications Error]: Velumo received unexpected data.");

// Unit 0 an RN700-MV481, unit 2 an LQ5W-MV281, one PLC entry, the link open to unit 0.
class OnlineExchange : public CommsFixture
{
protected:
    void SetUp() override
    {
        CommsFixture::SetUp();
        ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("0"),
                               QStringLiteral("--model"), QStringLiteral("RN700-MV481"),
                               QStringLiteral("--unit"), QStringLiteral("2"),
                               QStringLiteral("--model"), QStringLiteral("LQ5W-MV281")}))
                << sim.errorString().toStdString();
        ASSERT_GT(CorvaneInterface::CorvaneOpenProject(0), 0);
        CorvaneInterface::data().EntryName = "Cell";
        CorvaneInterface::data().EntryDeviceString
                = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                  "[DRVR]HOST:127.0.0.1:"
                  + QByteArray::number(sim.port()) + ';';
        ASSERT_TRUE(CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
        m_row.setEntryName("Cell");
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        // Two seconds here, the same wait as the TMO:2000 milliseconds of the device string.
        CorvaneInterface::data().ResponseTimeout = 2;
        setModel(QStringLiteral("RN700-MV481"));
        CorvaneInterface::data().CommandBuffer.setDestination(0);
    }
    void TearDown() override
    {
        CorvaneInterface::CorvaneCloseProject();
        sim.stop();
        CommsFixture::TearDown();
    }

    void useLqUnit()
    {
        // Changes the selected model and unit number to those of the simulator's second unit;
        // SetUp's link and entry stay as they are.
        setModel(QStringLiteral("LQ5W-MV281"));
        velumo::commsClass().Unit = QStringLiteral("02");
    }
    // A failed ASSERT leaves just this helper: the test is marked failed, but its body runs on.
    void fault(const QString &rule)
    {
        ASSERT_EQ(sim.control(QStringLiteral("fault ") + rule), QStringLiteral("OK"));
    }
    QString status(int unit) { return sim.control(QStringLiteral("status %1").arg(unit)); }
    // Counts log lines containing "ignored", the word the callback logs for a reply of another
    // transaction.
    int ignoredLines() { return int(logTexts().filter(QStringLiteral("ignored")).size()); }

    velumo::test::SimulatorProcess sim;
};

} // namespace velumo::testing
