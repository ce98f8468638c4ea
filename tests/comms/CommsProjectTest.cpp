// Communications projects, PLC entries and connections through the middleware of this run.
#include "comms/CommsProject.h"

#include "CommsFixture.h"
#include "platform/middleware/Middleware.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

using namespace CorvaneInterface;

namespace {

// Tests for projects and PLC entries share one middleware and one set of module data, so what a
// test opens or installs has to be undone before the next.
class CommsProject : public velumo::testing::CommsFixture
{
protected:
    void TearDown() override
    {
        // Runs before the base class takes away the prompts and the event log, which the project
        // code uses to report failures.
        CorvaneCloseProject();
        // Removes the editor a test may have installed; otherwise its answer would carry over into
        // later tests.
        velumo::middleware().setEntryEditor({});
        CommsFixture::TearDown();
    }
    // The module keeps the files it made as one text separated by '*'. Empty parts are skipped, so
    // a separator at either end does not count as a file.
    static QStringList listedFiles()
    {
        return data().ProjectFileList.split(u'*', Qt::SkipEmptyParts);
    }
    // The entry goes in through the module data, not through arguments, and needs an open project.
    // A failed assertion here ends only this helper; the calling test runs on.
    void addEntry(const QByteArray &name, const QByteArray &device)
    {
        data().EntryName = name;
        data().EntryDeviceString = device;
        ASSERT_TRUE(CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
    }
};

// A second open does not replace the first file in the list: both stay listed, in the order they
// were opened, until the close deletes them and shuts the middleware down.
TEST_F(CommsProject, EveryOpenMakesAFileThatTheExitDeletes)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    const QString first = data().ProjectFileName;
    // Just over a second, so that a file name built from the time to the second comes out
    // different for the second open.
    QThread::msleep(1100);
    ASSERT_GT(CorvaneOpenProject(0), 0);
    const QString second = data().ProjectFileName;
    EXPECT_NE(first, second);
    EXPECT_EQ(listedFiles(), (QStringList{first, second}));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo(first).fileName().contains(
            QRegularExpression(QStringLiteral("^VLM\\d{12}\\.rlx$"))));
    EXPECT_TRUE(first.startsWith(Trnx::values().sTempFolder));

    CorvaneCloseProject();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_FALSE(velumo::middleware().isInitialized());
}

// The close at exit is for good: a later start in the same process opens new projects and adds
// its PLCs there, instead of handing the middleware handles it no longer knows.
TEST_F(CommsProject, TheCloseAtExitLeavesNoHandleForALaterStart)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    // The script project has a handle of its own beside the main one, so the close has to reset
    // both.
    ASSERT_GT(CorvaneOpenProjectForScript(0), 0);
    CorvaneCloseProject();
    EXPECT_EQ(data().ProjectHandle, 0);
    EXPECT_EQ(data().ScriptProjectHandle, 0);
    EXPECT_TRUE(listedFiles().isEmpty());

    ASSERT_GT(CorvaneOpenProject(0), 0);
    // Adding an entry is the real proof of the restart: it works only if the project handle
    // belongs to the newly started middleware.
    addEntry("Line 1", "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;");
    EXPECT_EQ(velumo::middleware().entries(data().ProjectHandle).size(), 1);
}

// CorvaneShowInfo also initialises the middleware, but without the set-up that belongs to opening
// a project. The open therefore cannot skip that set-up merely because bMiddlewareInitialised is
// already true.
TEST_F(CommsProject, TheFirstSuccessfulOpenPresetsTheHeaderEvenAfterShowInfoInitialised)
{
    CorvaneShowInfo(0);
    ASSERT_TRUE(data().bMiddlewareInitialised);
    // Set by hand so that the clearing by the first open can be seen; it is set again below to
    // show that the second open leaves it alone.
    data().bAccessRightHeld = true;
    ASSERT_GT(CorvaneOpenProject(0), 0);
    const CommandBufferRecord &b = data().CommandBuffer;
    // Compares the first sixteen bytes of the header. The blank inside the hex text has no effect,
    // as fromHex skips characters that are not hex digits.
    EXPECT_EQ(b.head(16).toHex(' '),
              QByteArray::fromHex("FFFF0D00FD010900010C00000100 0000").toHex(' '));
    EXPECT_FALSE(data().bAccessRightHeld);
    EXPECT_EQ(velumo::middleware().deviceTypes().size(), 14);
    EXPECT_EQ(velumo::middleware().deviceTypes().first(), QByteArray("ZENTA"));

    data().bAccessRightHeld = true;
    ASSERT_GT(CorvaneOpenProject(0), 0);
    EXPECT_TRUE(data().bAccessRightHeld) << "only the first open makes the set-up";
}

// The failure is injected for a single call, so the open after it succeeds. The file name of the
// failed attempt is listed all the same, which is why the list then holds two names.
TEST_F(CommsProject, AFailedOpenKeepsItsNegativeHandleAndIsDeletedAtExit)
{
    velumo::middleware().failNext(velumo::RlxCall::OpenProject, -7);
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_EQ(CorvaneOpenProject(0), -7);
    EXPECT_EQ(data().ProjectHandle, -7);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Project Open Fail (Pylonet)")});
    EXPECT_EQ(prompts.asked()[0].message.icon, velumo::MsgIcon::Critical);
    EXPECT_EQ(listedFiles().size(), 1);
    ASSERT_GT(CorvaneOpenProject(0), 0);
    EXPECT_EQ(listedFiles().size(), 2);
}

// The entry fields carry values both ways: the call reads name and device from them and leaves the
// middleware's answer there. The key must come back without null characters, so that it can be
// used as plain text.
TEST_F(CommsProject, AnAddedEntryComesBackCutAndTrimmed)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    addEntry("Line 1", "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;");
    EXPECT_EQ(data().EntryName, QByteArray("Line 1"));
    EXPECT_FALSE(data().EntryKey.isEmpty());
    EXPECT_FALSE(data().EntryKey.contains('\0'));
    EXPECT_TRUE(data().ReplyDone);
    const auto entries = velumo::middleware().entries(data().ProjectHandle);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].comment, QByteArray("PLC"));
}

// Two ways to end without a new PLC, both silent: the user cancels the editor, or the name is
// taken. In either case the call returns false and neither a message nor a log line appears.
TEST_F(CommsProject, AddFailuresReportOnlyWhenThePlcWasDefined)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    // Stays installed for the rest of the test. The entry added below with "E" still succeeds, so
    // only the "N" call is stopped by the cancelling editor.
    velumo::middleware().setEntryEditor(
            [](velumo::PlcEntry &, bool, const QByteArrayList &, const QByteArrayList &) {
                return false; // the user cancels the new PLC
            });
    EXPECT_FALSE(CorvaneAddPLC(QStringLiteral("N"), QStringLiteral("P")));
    EXPECT_TRUE(prompts.messages().isEmpty());

    // A name already in use: the middleware hands back no key, so no PLC was defined.
    addEntry("Line 1", "[DEV]DEV:RN700;");
    // Both fields are set again because the preceding add may have replaced them with what the
    // middleware returned.
    data().EntryName = "Line 1";
    data().EntryDeviceString = "[DEV]DEV:RN700;";
    EXPECT_FALSE(CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_TRUE(logTexts().isEmpty());
}

// Unlike a cancelled or duplicate entry, a refusal by the middleware must show a critical message
// and leave a line in the event log.
TEST_F(CommsProject, ASerialEntryTheMiddlewareRefusesIsReported)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    velumo::middleware().failNext(velumo::RlxCall::ChangePLC, -6);
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_FALSE(CorvaneAddSerialPLC(QStringLiteral("Default_System_PLC")));
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Project Add PLC Fail (Pylonet)")});
    EXPECT_EQ(prompts.asked()[0].message.icon, velumo::MsgIcon::Critical);
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("CorvaneAddPLC Failed to Add ")});
}

TEST_F(CommsProject, OpenCloseAndDeleteAConnection)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    addEntry("Line 1", "[DEV]DEV:RN700;[DRVR]HOST:127.0.0.1:47399;");
    // A value other than 1, so that the reset by the open can be seen.
    data().TransactionNumber = 300;
    const qint32 handle = CorvaneOpenPLC(QStringLiteral("P"));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(data().TransactionNumber, 1);
    // The open returns the handle, and the close, which has no parameter, takes it from the module
    // data; the caller has to store it in between.
    data().PLCHandle = handle;
    // The order matters: the connection is closed before its entry is deleted. Repeating either
    // step returns false and does not bring up a message.
    EXPECT_TRUE(CorvaneClosePLC());
    EXPECT_FALSE(CorvaneClosePLC()) << "already closed";
    EXPECT_TRUE(CorvaneDeletePLC());
    EXPECT_FALSE(CorvaneDeletePLC()) << "nothing left to delete";
}

// No project is opened here; the missing name alone gives -1. ReplyDone must be set on this path
// too, or code that waits for it would go on waiting.
TEST_F(CommsProject, AnOpenWithoutANameFailsWithMessageAndLog)
{
    data().EntryName.clear();
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_EQ(CorvaneOpenPLC(QStringLiteral("P")), -1);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Failed to Open ")});
    EXPECT_EQ(logTexts(), QStringList{QStringLiteral("CorvaneOpenPLC Failed to Open ")});
    EXPECT_TRUE(data().ReplyDone);
}

TEST_F(CommsProject, AMissingEntryFailsToOpenWithItsName)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    data().EntryName = "Nowhere";
    // With a monitor open the first failure is still shown, but it switches further error messages
    // off, so that repeated polling does not stack up boxes.
    data().bMonitorOpen = true;
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_LT(CorvaneOpenPLC(QStringLiteral("P")), 0);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Failed to Open Nowhere")});
    EXPECT_FALSE(data().bShowCommsErrors) << "one box while a monitor polls";
}

// The response time is cut to whole seconds before it becomes milliseconds: 3.7 gives 3000, where
// rounding would give 4000. The blanks around the port name must be gone from the device text.
TEST_F(CommsProject, TheSerialEntryCarriesTimeOutAndPort)
{
    ASSERT_GT(CorvaneOpenProject(0), 0);
    Trnx::values().currentUnitResponseTime = 3.7;
    Trnx::values().currentUnitCOMport = QStringLiteral(" COM2 ");
    ASSERT_TRUE(CorvaneAddSerialPLC(QStringLiteral("Default_System_PLC")));
    EXPECT_EQ(data().EntryName, QByteArray("Default_System_PLC"));
    const QByteArray device = data().EntryDeviceString;
    EXPECT_TRUE(device.startsWith("[DEV]DEV:RN700;CPU:CPU01;")) << device.constData();
    EXPECT_TRUE(device.contains("TMO:3000;")) << device.constData();
    EXPECT_TRUE(device.contains("PORT:COM2,9600,None,8,2;")) << device.constData();
}

// A missing time-out goes in front of FRAME, or at the end if there is no FRAME. The search is
// case-sensitive, so "tmo:500;" does not count and gets a second one. FRAME at position 0 or 1
// leaves the text unchanged; from position 2, as in "XYFRAME:1;", the insertion takes place. The
// appended form has no closing semicolon.
TEST(EnsureTimeout, InsertsOrAppendsTheDefault)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
            {"[NET]NET:TREKOS;FRAME:542;", "[NET]NET:TREKOS;TMO:2000;FRAME:542;"},
            {"[NET]NET:TREKOS;", "[NET]NET:TREKOS;TMO:2000"},
            {"[NET]TMO:500;", "[NET]TMO:500;"},
            {"[NET]tmo:500;", "[NET]tmo:500;TMO:2000"},
            {"FRAME:1;", "FRAME:1;"},
            {"XFRAME:1;", "XFRAME:1;"},
            {"XYFRAME:1;", "XYTMO:2000;FRAME:1;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CorvaneInterface::EnsureTimeout(QString::fromLatin1(c.in)),
                  QString::fromLatin1(c.out));
}

// The match is case-sensitive, so the lower-case name passes through unchanged.
TEST(MapNetworkType, ReplacesTheFirstOccurrenceOnly)
{
    EXPECT_EQ(MapNetworkType(QStringLiteral("[NET]NET:CMAVRIKS;X:CMAVRIKS;")),
              QStringLiteral("[NET]NET:TREKOS;X:CMAVRIKS;"));
    EXPECT_EQ(MapNetworkType(QStringLiteral("[NET]NET:cmavriks;")),
              QStringLiteral("[NET]NET:cmavriks;"));
}

TEST_F(CommsProject, VersionTextOrBlank)
{
    QString buffer;
    EXPECT_EQ(CorvaneVersion(buffer), QStringLiteral("1.0"));
    // A positive result counts as a failure here as well, and the caller then gets a single blank,
    // not an empty text.
    velumo::middleware().failNext(velumo::RlxCall::Version, 3);
    EXPECT_EQ(CorvaneVersion(buffer), QStringLiteral(" "));
}

} // namespace
