// Communications projects and PLC entries: the results and buffers the callers rely on, and the
// project file that mirrors them.
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velumo;

namespace {

// Gives each test an initialised middleware with one empty project open, stored in a temporary
// folder. The folder is declared before the middleware and so outlives it, which keeps the project
// file's place valid until the middleware is gone.
class MiddlewareProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Initialising has to come first, since opening a project fails without it. A failed
        // ASSERT in here keeps the test body from running.
        ASSERT_EQ(rlx.RLXInitialize(), 0);
        fileName = dir.filePath("VLM261216031500.rlx").toLocal8Bit();
        ASSERT_EQ(rlx.RLXOpenProject(0, 0, fileName, 5, project), 0);
    }

    // Brings the buffers to the widths the middleware works with, 33 for the name, 4096 for the
    // device string and 7 for the key, and adds the entry. They are passed by reference, so
    // afterwards they hold the padded results and can go straight into further calls.
    qint16 add(QByteArray &name, QByteArray &device, QByteArray &key)
    {
        QByteArray comment = padNul("PLC", 255);
        name = padNul(name, 33);
        device = padNul(device, 4096);
        // Any key from an earlier call is cleared, so a key found afterwards was set by this one.
        key = QByteArray(7, '\0');
        return rlx.RLXAddPLC(project, name, device, comment, key);
    }

    QTemporaryDir dir;
    Middleware rlx;
    QByteArray fileName;
    qint32 project = 0;
};

} // namespace

TEST_F(MiddlewareProject, CallsBeforeInitialisationFail)
{
    // A second middleware that was never initialised; the fixture's own is ready by now and could
    // not show this.
    Middleware fresh;
    qint32 handle = 0;
    EXPECT_LT(fresh.RLXOpenProject(0, 0, fileName, 5, handle), 0);
    EXPECT_LT(fresh.RLXUninitialize(), 0);
}

TEST_F(MiddlewareProject, OpenCreatesTheFileAndAddedEntriesAreMirroredInIt)
{
    EXPECT_GT(project, 0);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(fileName)));
    QByteArray name = "Line 1", device = "[DEV]DEV:LQ5H;CPU:CPU01;[NET]NET:TREKOS;TMO:4000;", key;
    ASSERT_EQ(add(name, device, key), 0);
    EXPECT_EQ(name.size(), 33);
    EXPECT_EQ(device.size(), 4096);
    EXPECT_EQ(key.size(), 7);
    // The middleware chooses the key itself: at most six characters, which leaves room for a
    // closing NUL in the seven bytes.
    EXPECT_FALSE(allNul(key));
    EXPECT_LE(ConfigString::cutAtNul(key).size(), 6);

    // The file is read while the project is still open, so the entry must be written when it is
    // added and not only at closing.
    const auto stored = CommsProjectFile::read(QString::fromLocal8Bit(fileName));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->at(0).name, QByteArray("Line 1"));
    EXPECT_EQ(stored->at(0).key, ConfigString::cutAtNul(key));
    // The file holds the plain text, without the NULs that pad the buffer.
    EXPECT_EQ(stored->at(0).device,
              QByteArray("[DEV]DEV:LQ5H;CPU:CPU01;[NET]NET:TREKOS;TMO:4000;"));
    EXPECT_EQ(stored->at(0).comment, QByteArray("PLC"));
}

TEST_F(MiddlewareProject, NewEntryIsDefinedByTheEditorOrNotAtAll)
{
    QByteArray types = "RN700,LQ5H";
    rlx.RLXRegisterDeviceTypes(types);
    // An empty name and device string become all NULs in add, which asks the middleware for a new
    // entry of its own making.
    QByteArray name, device, key;
    // Without an editor a new entry gets a default definition.
    ASSERT_EQ(add(name, device, key), 0);
    EXPECT_EQ(ConfigString::cutAtNul(name), QByteArray("PLC1"));
    // The first of the registered types is the default.
    EXPECT_EQ(ConfigString::entry(ConfigString::cutAtNul(device), "DEV", "DEV"),
              QByteArray("RN700"));

    // The editor sees the registered types; a cancel leaves all-NUL buffers and a failure.
    QByteArrayList seen;
    // Returning false stands for a cancel. The lambda refers to a local variable while the
    // middleware belongs to the fixture, so it must not be called once the test body has ended.
    rlx.setEntryEditor(
            [&](PlcEntry &, bool isNew, const QByteArrayList &typeList, const QByteArrayList &) {
                EXPECT_TRUE(isNew);
                seen = typeList;
                return false;
            });
    // The first add left PLC1 and its definition in these buffers. They are emptied so that this
    // call asks for a new entry again.
    name.clear(), device.clear();
    EXPECT_LT(add(name, device, key), 0);
    EXPECT_EQ(seen, QByteArrayList({"RN700", "LQ5H"}));
    EXPECT_TRUE(allNul(name));
    EXPECT_TRUE(allNul(key));
}

TEST_F(MiddlewareProject, NamesAreUniqueAndChangeDeleteWorkByKeyAndName)
{
    QByteArray name = "A", device = "[DEV]DEV:RN700;", key;
    ASSERT_EQ(add(name, device, key), 0);
    QByteArray again = "A", device2 = "[DEV]DEV:RN700;", key2;
    // The name alone decides: the second entry is refused although its key buffer is empty.
    EXPECT_LT(add(again, device2, key2), 0);

    // Change by key: a new name and string; all-NUL name and string give the entry back.
    QByteArray comment = padNul("PLC", 255);
    QByteArray newName = padNul("B", 33), newDevice = padNul("[DEV]DEV:LQ5H;", 4096);
    ASSERT_EQ(rlx.RLXChangePLC(project, key, newName, newDevice, comment), 0);
    // All-NUL buffers turn the change into a query. They need their full width because the name
    // and string are written back into them.
    QByteArray blankName(33, '\0'), blankDevice(4096, '\0');
    ASSERT_EQ(rlx.RLXChangePLC(project, key, blankName, blankDevice, comment), 0);
    EXPECT_EQ(ConfigString::cutAtNul(blankName), QByteArray("B"));
    EXPECT_EQ(ConfigString::cutAtNul(blankDevice), QByteArray("[DEV]DEV:LQ5H;"));
    QByteArray unknownKey = padNul("K99999", 7);
    EXPECT_LT(rlx.RLXChangePLC(project, unknownKey, newName, newDevice, comment), 0);

    // The result is the number of entries removed, so an unknown name gives 0 and not an error.
    EXPECT_EQ(rlx.RLXDeletePLC(project, padNul("A", 33)), 0); // renamed: not found
    EXPECT_EQ(rlx.RLXDeletePLC(project, padNul("B", 33)), 1);
    EXPECT_TRUE(rlx.entries(project).isEmpty());
}

TEST_F(MiddlewareProject, ConnectionsOpenOnlyToKnownEntriesAndEndWithTheProject)
{
    QByteArray name = "Sim", device = "[DEV]DEV:RN700;[DRVR]HOST:127.0.0.1:47399;", key;
    // Nothing is started at this address, and the open below must succeed all the same: opening
    // does not wait for a device to answer.
    ASSERT_EQ(add(name, device, key), 0);
    qint32 connection = 0;
    EXPECT_LT(rlx.RLXOpenPLC(project, padNul("Other", 33), 5, connection), 0);
    // A failed open also sets the handle to a negative value, so it cannot be mistaken for the 0
    // it held before.
    EXPECT_LT(connection, 0);
    ASSERT_EQ(rlx.RLXOpenPLC(project, name, 5, connection), 0);
    EXPECT_GT(connection, 0);
    EXPECT_EQ(rlx.RLXClosePLC(connection), 0);
    // A handle is good for one close; the second must fail.
    EXPECT_LT(rlx.RLXClosePLC(connection), 0);

    ASSERT_EQ(rlx.RLXOpenPLC(project, name, 5, connection), 0);
    EXPECT_EQ(rlx.RLXCloseProject(project), 0);
    // Closing the project has already ended the connection, so its handle is no longer known.
    EXPECT_LT(rlx.RLXClosePLC(connection), 0);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(fileName))); // the file stays
}

// A PLC reached through another names it as its gateway: the gateway stays while it serves,
// and the one behind it is reached over the gateway's link.
TEST_F(MiddlewareProject, AGatewayIsKeptWhileAnotherEntryIsReachedThroughIt)
{
    QByteArray gate = "Gate", gateDevice = "[DEV]DEV:RN700;GATE:TRUE;[DRVR]HOST:127.0.0.1:47399;",
               gateKey;
    ASSERT_EQ(add(gate, gateDevice, gateKey), 0);
    // GATEWAY gives the name of the other entry, not its key or address.
    QByteArray behind = "Behind",
               behindDevice = "[DEV]DEV:RN700;[ADDRESS]DNA:5;DA1:3;[DRVR]GATEWAY:Gate;", behindKey;
    ASSERT_EQ(add(behind, behindDevice, behindKey), 0);

    // Any result below 1 means that nothing was removed. The list and the file are checked next,
    // since both must still hold the gateway.
    EXPECT_LT(rlx.RLXDeletePLC(project, padNul("Gate", 33)), 1);
    ASSERT_EQ(rlx.entries(project).size(), 2);
    const auto stored = CommsProjectFile::read(QString::fromLocal8Bit(fileName));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2);

    qint32 connection = 0;
    // This entry has no host of its own, so the link has to come from Gate.
    ASSERT_EQ(rlx.RLXOpenPLC(project, padNul("Behind", 33), 5, connection), 0);
    EXPECT_EQ(rlx.RLXClosePLC(connection), 0);

    // Once nothing is reached through it, the gateway goes like any other entry.
    EXPECT_EQ(rlx.RLXDeletePLC(project, padNul("Behind", 33)), 1);
    EXPECT_EQ(rlx.RLXDeletePLC(project, padNul("Gate", 33)), 1);
    EXPECT_TRUE(rlx.entries(project).isEmpty());
}

TEST_F(MiddlewareProject, AnEntryWhoseGatewayIsMissingOrALoopIsNotOpened)
{
    // Orphan names a gateway that does not exist. Ring1 and Ring2 name each other, so following
    // them without a guard would go round for ever.
    const QByteArray entries[][2] = {{"Orphan", "[DEV]DEV:RN700;[DRVR]GATEWAY:Nowhere;"},
                                     {"Ring1", "[DEV]DEV:RN700;[DRVR]GATEWAY:Ring2;"},
                                     {"Ring2", "[DEV]DEV:RN700;[DRVR]GATEWAY:Ring1;"}};
    for (const auto &entry : entries) {
        QByteArray name = entry[0], device = entry[1], key;
        // Adding must succeed even so: Ring1 is added before Ring2 exists, and the gateway is
        // looked up only when a connection is opened.
        ASSERT_EQ(add(name, device, key), 0);
    }
    for (const char *name : {"Orphan", "Ring1"}) {
        qint32 connection = 0;
        EXPECT_LT(rlx.RLXOpenPLC(project, padNul(name, 33), 5, connection), 0) << name;
        EXPECT_LT(connection, 0);
    }
}

TEST_F(MiddlewareProject, InjectedFailuresHitOneCallOnly)
{
    // The given result is returned as it stands by the next call of this kind.
    rlx.failNext(RlxCall::AddPLC, -7);
    QByteArray name = "A", device = "[DEV]DEV:RN700;", key;
    EXPECT_EQ(add(name, device, key), -7);
    // The failed add had the buffers in hand, so both are set anew. The same entry now goes in,
    // which shows that the failure was used up and left nothing behind.
    name = "A", device = "[DEV]DEV:RN700;";
    EXPECT_EQ(add(name, device, key), 0);
}

TEST_F(MiddlewareProject, EntryCallsRefuseAnUnknownProjectAndTakeTheirOwnInjectedFailure)
{
    QByteArray name = "A", device = "[DEV]DEV:RN700;", key;
    ASSERT_EQ(add(name, device, key), 0);
    QByteArray comment = padNul("PLC", 255);
    qint32 connection = 0;
    // Each call on the project's entries, with the project handle it is given.
    const std::vector<std::pair<RlxCall, std::function<qint16(qint32)>>> calls = {
            {RlxCall::AddPLC,
             [&](qint32 handle) {
                 // The call may write to its buffers, so it gets new copies each time and leaves
                 // the shared device string alone.
                 QByteArray newName = padNul("B", 33), newDevice = device, newKey(7, '\0');
                 return rlx.RLXAddPLC(handle, newName, newDevice, comment, newKey);
             }},
            {RlxCall::ChangePLC,
             [&](qint32 handle) {
                 // The key is the real one of entry A, so without the refusal this would rename it
                 // to C.
                 QByteArray newName = padNul("C", 33), newDevice = device, entryKey = key;
                 return rlx.RLXChangePLC(handle, entryKey, newName, newDevice, comment);
             }},
            {RlxCall::OpenPLC,
             [&](qint32 handle) { return rlx.RLXOpenPLC(handle, padNul("A", 33), 5, connection); }},
            {RlxCall::DeletePLC,
             [&](qint32 handle) { return rlx.RLXDeletePLC(handle, padNul("A", 33)); }},
    };
    for (const auto &[call, run] : calls) {
        SCOPED_TRACE(int(call));
        // No project has this handle, and each call must answer -2. This runs before failNext, so
        // it cannot use up the injected failure.
        EXPECT_EQ(run(project + 100), -2);
        rlx.failNext(call, -7);
        // The project is valid this time, so -7 can only be the injected result.
        EXPECT_EQ(run(project), -7);
    }
    // Nothing of the refused calls reached the project.
    ASSERT_EQ(rlx.entries(project).size(), 1);
    // Had a refused call gone through, there would be a B, a renamed C or no entry at all.
    EXPECT_EQ(rlx.entries(project).at(0).name, QByteArray("A"));
}

TEST(MiddlewareVersion, VersionBytesReadMajorDotMinor)
{
    Middleware rlx;
    QByteArray buffer = "0000";
    ASSERT_EQ(rlx.RLXVersion(buffer), 0);
    ASSERT_EQ(buffer.size(), 4);
    // The bytes are numbers, not digits: the major version is at index 2 and the minor at index 0.
    EXPECT_EQ(QString::number(quint8(buffer[2])) + "." + QString::number(quint8(buffer[0])),
              QString("1.0"));
    int shown = 0;
    // The window is a callback here, and the counter proves that one request calls it once.
    rlx.setInfoWindow([&] { ++shown; });
    EXPECT_EQ(rlx.RLXShowInfo(0), 0);
    EXPECT_EQ(shown, 1);
}

TEST(LinkEndpoint, DeviceStringChoosesTheLink)
{
    auto udp = LinkEndpoint::fromDeviceString("[DEV]DEV:RN700;[DRVR]HOST:127.0.0.1:47310;");
    ASSERT_TRUE(udp);
    EXPECT_EQ(udp->kind, LinkEndpoint::Kind::Udp);
    EXPECT_EQ(udp->port, 47310);
    // Without a driver section the link falls back to port 47300 on the local machine.
    auto fallback = LinkEndpoint::fromDeviceString("[DEV]DEV:RN700;");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->port, 47300);
    EXPECT_TRUE(fallback->host.isLoopback());
    auto serial = LinkEndpoint::fromDeviceString("[DRVR]PORT:COM2,19200,Even,7,2;");
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->kind, LinkEndpoint::Kind::Serial);
    // COM ports count from 1 and the Linux devices from 0, so COM2 becomes ttyS1.
    EXPECT_EQ(serial->device, QString("/dev/ttyS1"));
    EXPECT_EQ(serial->baud, 19200);
    // The parity is kept as the first letter of its word.
    EXPECT_EQ(serial->parity, 'E');
    EXPECT_EQ(serial->dataBits, 7);
    EXPECT_EQ(serial->stopBits, 2);
    // A host name in place of an address, port 0, a printer port and an unknown parity are each
    // refused. A bad entry gives no endpoint and does not fall back to the default, which would
    // reach a device nobody chose.
    for (const char *bad : {"[DRVR]HOST:plc.example.com;", "[DRVR]HOST:127.0.0.1:0;",
                            "[DRVR]PORT:LPT1,9600;", "[DRVR]PORT:COM1,9600,Q,8,1;"})
        EXPECT_FALSE(LinkEndpoint::fromDeviceString(bad)) << bad;
}
