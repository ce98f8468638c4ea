// The serial unit's own link: a selected T310K-MV281 unit is reached over the serial line named
// by its COM port (here one side of a pseudo-terminal pair, with a peer answering on the other),
// through a PLC entry the link helpers make for it and take away again.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"

#include "CommsFixture.h"
#include "tests/support/PtyPeer.h"

using namespace CorvaneInterface;
using velumo::test::PtyPeer;

namespace {

const QByteArray kControllerText = "T310K-MV281 MC UNIT v3.02";
const QByteArray kSerialEntry = "Default_System_PLC";

class SerialUnitLink : public velumo::testing::CommsFixture
{
protected:
    void SetUp() override
    {
        CommsFixture::SetUp();
        ASSERT_TRUE(peer.isOpen()) << peer.errorString().toStdString();
        peer.setAnswer([](const velumo::link::Frame &request) {
            const auto header = velumo::link::BlockHeader::read(request.block);
            const bool controllerData = header && header->code == 0x0501;
            return PtyPeer::replyFrame(request, 0x0000,
                                       controllerData ? kControllerText : QByteArray());
        });
        ASSERT_GT(CorvaneOpenProject(0), 0);
        setModel(QStringLiteral("T310K-MV281"));
        Trnx::values().bMCUnitSelected = true;
        Trnx::values().currentUnitCOMport = peer.terminalPath();
        Trnx::values().currentUnitResponseTime = 3;
        data().ResponseTimeout = 3;
        velumo::commsClass().Unit = QStringLiteral("0");
        data().CommandBuffer.setDestination(0);
    }
    void TearDown() override
    {
        CorvaneCloseProject();
        CommsFixture::TearDown();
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

} // namespace
