// The serial unit's own link: a selected T310K-MV281 unit is reached over the serial line named
// by its COM port (one side of a pseudo-terminal pair, with a small peer or the unit simulator on
// the other), through a PLC entry the link helpers make for it and take away again.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"

#include "CommsFixture.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/SimulatorProcess.h"

using namespace CorvaneInterface;
using velumo::test::PtyPeer;

namespace {

const QByteArray kControllerText = "T310K-MV281 MC UNIT v3.02";
const QByteArray kSerialEntry = "Default_System_PLC";

// Unit 0, a T310K-MV281 whose COM port is the given line, selected with a 3 s response time.
class SerialUnitFixture : public velumo::testing::CommsFixture
{
protected:
    void selectSerialUnit(const QString &line)
    {
        setModel(QStringLiteral("T310K-MV281"));
        Trnx::values().bMCUnitSelected = true;
        Trnx::values().currentUnitCOMport = line;
        Trnx::values().currentUnitResponseTime = 3;
        data().ResponseTimeout = 3;
        velumo::commsClass().Unit = QStringLiteral("0");
        data().CommandBuffer.setDestination(0);
    }
};

class SerialUnitLink : public SerialUnitFixture
{
protected:
    void SetUp() override
    {
        SerialUnitFixture::SetUp();
        ASSERT_TRUE(peer.isOpen()) << peer.errorString().toStdString();
        peer.setAnswer([](const velumo::link::Frame &request) {
            const auto header = velumo::link::BlockHeader::read(request.block);
            const bool controllerData = header && header->code == 0x0501;
            return PtyPeer::replyFrame(request, 0x0000,
                                       controllerData ? kControllerText : QByteArray());
        });
        ASSERT_GT(CorvaneOpenProject(0), 0);
        selectSerialUnit(peer.terminalPath());
    }
    void TearDown() override
    {
        CorvaneCloseProject();
        SerialUnitFixture::TearDown();
    }

    std::optional<velumo::PlcEntry> serialEntry() const
    {
        for (const velumo::PlcEntry &entry : velumo::middleware().entries(data().ProjectHandle)) {
            if (entry.name == kSerialEntry)
                return entry;
        }
        return std::nullopt;
    }
    QList<quint16> codesSeen() const
    {
        QList<quint16> codes;
        for (const velumo::link::Frame &frame : peer.received())
            codes << velumo::link::BlockHeader::read(frame.block)
                             .value_or(velumo::link::BlockHeader{})
                             .code;
        return codes;
    }

    PtyPeer peer;
};

TEST_F(SerialUnitLink, TheUnitIsReachedOverTheLineOfItsComPort)
{
    ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    const auto entry = serialEntry();
    ASSERT_TRUE(entry) << "the link helpers made the serial entry";
    EXPECT_EQ(velumo::ConfigString::entry(entry->device, "DRVR", "PORT"),
              peer.terminalPath().toLocal8Bit() + ",9600,None,8,2");
    EXPECT_EQ(velumo::ConfigString::entry(entry->device, "NET", "TMO"), QByteArray("3000"));

    ASSERT_TRUE(CrvAccessAcq());
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_EQ(data().ReplyText, kControllerText);
    EXPECT_EQ(codesSeen(), (QList<quint16>{0x0C01, 0x0501}));
    for (const velumo::link::Frame &frame : peer.received())
        EXPECT_EQ(velumo::link::BlockHeader::read(frame.block)->destination, 0);
    EXPECT_EQ(shellFake.lamps, (std::vector<int>{1, 1}));
    EXPECT_TRUE(prompts.messages().isEmpty());

    EXPECT_TRUE(CommsNew::CloseUnitLink(QStringLiteral("test")));
    EXPECT_FALSE(serialEntry()) << "closing takes the serial entry away";
}

// The same unit served by the simulator on a pseudo-terminal it made: the access right is
// taken and given back on the unit, and the controller data is the unit's own.
class SerialUnitOnSimulator : public SerialUnitFixture
{
protected:
    void SetUp() override
    {
        SerialUnitFixture::SetUp();
        ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("0"),
                               QStringLiteral("--model"), QStringLiteral("T310K-MV281"),
                               QStringLiteral("--serial"), QStringLiteral("pty")}))
                << sim.errorString().toStdString();
        ASSERT_FALSE(sim.serialPath().isEmpty());
        ASSERT_GT(CorvaneOpenProject(0), 0);
        selectSerialUnit(sim.serialPath());
    }
    void TearDown() override
    {
        CorvaneCloseProject();
        sim.stop();
        SerialUnitFixture::TearDown();
    }
    QString status() { return sim.control(QStringLiteral("status 0")); }

    velumo::test::SimulatorProcess sim;
};

TEST_F(SerialUnitOnSimulator, TheUnitAnswersOnItsLine)
{
    ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
    ASSERT_TRUE(CrvAccessAcq());
    EXPECT_FALSE(status().contains(QStringLiteral("access=none"))) << status().toStdString();
    ASSERT_TRUE(Crv0501());
    EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
    EXPECT_TRUE(data().ReplyText.startsWith("T310K-MV281")) << data().ReplyText.constData();
    EXPECT_TRUE(Crv0C03());
    EXPECT_TRUE(status().contains(QStringLiteral("access=none"))) << status().toStdString();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    EXPECT_TRUE(CommsNew::CloseUnitLink(QStringLiteral("test")));
}

} // namespace
