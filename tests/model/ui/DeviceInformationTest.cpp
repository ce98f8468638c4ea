// Device Information of the MC unit settings against the unit simulator over loopback: the
// dialog's links are the communications layer's own values, the link and the replies are real.
#include "model/ui/CommsUnitDialogLinks.h"
#include "model/ui/frmSetMC.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/middleware/LinkFrame.h"
#include "platform/middleware/Middleware.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SimulatorProcess.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace velumo;
using CorvaneInterface::data;

namespace {

// The simulator is started with this number, while SetUp also writes it as McUn03 and 03; they
// have to change together.
constexpr int kUnit = 3;
const QString kTimeoutBox
        = QStringLiteral("[Velumo Communications Error]: Timeout waiting for callback");

// Asks the simulator for a unit's access right from a client of its own, as another tool on
// the network would; the end code of the answer, or nothing when none came.
std::optional<quint16> acquireAsAnotherClient(quint16 port, quint16 unit)
{
    QUdpSocket socket;
    // Port 0 lets the system choose a free port, so this client does not collide with the link
    // under test.
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return std::nullopt;
    QByteArray block(link::HeaderSize, '\0');
    // Fills the zeroed block in place, so the block must already have the full header size.
    link::BlockHeader{0xFFFF, 14, 0x01FD, 10, 0x0C01, unit, 1, 0}.write(block);
    const QByteArray frame = link::encodeFrame({4242, link::FrameKind::Request, block});
    socket.writeDatagram(frame, QHostAddress(QHostAddress::LocalHost), port);
    // Waits at most three seconds, so an unanswered request ends with no value instead of hanging
    // the test.
    if (!socket.waitForReadyRead(3000))
        return std::nullopt;
    const auto reply = link::decodeFrame(socket.receiveDatagram().data());
    if (!reply)
        return std::nullopt;
    const auto header = link::BlockHeader::read(reply->block);
    return header ? std::optional<quint16>(header->word6) : std::nullopt;
}

// One RN700 PLC with one RN700-MV481 unit at unit number 3, served by the simulator; the
// communications project holds the PLC's entry, and the settings dialog is open on the unit.
class DeviceInformation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(program.isValid());
        // The module data, the communications object and the program values are global and outlive
        // a test, so each test starts from fresh ones.
        data() = CorvaneInterface::ModuleData{};
        commsClass() = CommsClass{};
        Trnx::values() = Trnx::ProgramValues{};
        // The folders end in a slash. The event log is written below this one, where logTexts
        // looks for it.
        Trnx::values().sProgramFolder = program.path() + u'/';
        Trnx::values().sTempFolder = program.path() + u'/';
        Trnx::values().LogEntries = 500;
        Trnx::ResetEventLog();
        setPlcLinkRow(&row);

        // Unit 0, a serial unit, is also served on a pseudo-terminal of the simulator's.
        ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QString::number(kUnit),
                               QStringLiteral("--model"), QStringLiteral("RN700-MV481"),
                               QStringLiteral("--unit"), QStringLiteral("0"),
                               QStringLiteral("--model"), QStringLiteral("T310K-MV281"),
                               QStringLiteral("--serial"), QStringLiteral("pty")}))
                << sim.errorString().toStdString();
        // The project has to be open before the PLC can be added to it.
        ASSERT_GT(CorvaneInterface::CorvaneOpenProject(0), 0);
        // Built after the simulator has started, because its port is known only then. TMO is in
        // milliseconds and matches the unit's response time of 2 seconds.
        device = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;[DRVR]HOST:127.0.0.1:"
                 + QByteArray::number(sim.port()) + ';';
        // The entry is described in the module data first, and CorvaneAddPLC is called after that.
        // The array rows below must agree with it in key, device string and name.
        data().EntryName = "Cell";
        data().EntryDeviceString = device;
        ASSERT_TRUE(CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
        links.UpdateCorvaneArray(1, 1, QString::fromLatin1(data().EntryKey));
        links.UpdateCorvaneArray(3, 1, QString::fromLatin1(device));
        links.UpdateCorvaneArray(4, 1, QStringLiteral("Cell"));

        plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCnRN700-CPU(/home/u/p.mci");
        unit = std::make_shared<MCClass>();
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCid = 1;
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTiPress");
        unit->MCUnitNumber = QStringLiteral("McUn03");
        unit->ResponseTime = 2;
        plc->colMCunit.Add(unit, QStringLiteral("1"));
        links.plcs = {plc};
        // The PLC, the unit and the selection are all in place before the dialog is built, since
        // the dialog takes what it shows from them.
        setObCurrentPLC(plc);
        setObCurrentMC(unit);
        commsClass().Unit = QStringLiteral("03");
        links.fUnitNodeSelected() = true;

        dialog = std::make_unique<frmSetMC>(links);
        dialog->SetType(QStringLiteral("RN700-CPU"));
        dialog->TypesEnable(true);
        dialog->show();
        // Shows that the dialog picked up this unit: McUn03 appears as 03, without its prefix.
        ASSERT_EQ(dialog->TxtUnit()->text(), QStringLiteral("03"));
        ASSERT_EQ(dialog->TxtResponse()->text(), QStringLiteral("2"));
    }
    void TearDown() override
    {
        // The dialog goes first, as it works through the links and the current unit that are taken
        // down next. The simulator is stopped only after the project has closed.
        dialog.reset();
        clearObCurrentMC();
        setObCurrentPLC(nullptr);
        CorvaneInterface::CorvaneCloseProject();
        sim.stop();
        // Cleared while the row still exists, so that the global pointer never refers to a
        // destroyed member.
        setPlcLinkRow(nullptr);
        Trnx::ResetEventLog();
        QLocale::setDefault(QLocale::c());
    }

    void fault(const QString &rule)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test runs on
        // and is reported as failed.
        ASSERT_EQ(sim.control(QStringLiteral("fault ") + rule), QStringLiteral("OK"));
    }
    bool accessFree(int unitNumber = kUnit)
    {
        // Asks the simulator itself, so the answer does not depend on what the dialog's side
        // believes it holds.
        return sim.control(QStringLiteral("status %1").arg(unitNumber)).contains("access=none");
    }
    // The dialog again, now on a serial unit of a T310KG PLC whose COM port box names `line`.
    void openOnSerialUnit(const QString &line)
    {
        // The old dialog is gone before the unit changes under it. The same PLC and unit objects
        // are altered in place, so the links and the current unit stay valid.
        dialog.reset();
        plc->PLCname = QStringLiteral("PLCnT310KG(/home/u/p.mci");
        unit->setName(QStringLiteral("T310K-MV281"));
        unit->MCName = QStringLiteral("McNaT310K-MV281");
        unit->MCUnitNumber = QStringLiteral("McUn02");
        // The stored port differs from the line typed below, so a read that used the stored one
        // would not reach the peer.
        unit->COMport = QStringLiteral("COM1");
        dialog = std::make_unique<frmSetMC>(links);
        dialog->SetType(QStringLiteral("T310KG"));
        dialog->TypesEnable(true);
        dialog->show();
        dialog->setCOMport(line);
    }
    QStringList logTexts()
    {
        // The log is written out first and then read from the file. When either step fails the
        // list is empty, and a test that looks for an entry fails.
        if (!Trnx::WriteEventLog())
            return {};
        QFile file(program.filePath(QStringLiteral("VLMO.LOG")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QByteArray &line : file.readAll().split('\n'))
            texts.append(QString::fromLatin1(line.trimmed()).mid(18));
        return texts;
    }
    bool resultsShown() const
    {
        for (QLabel *label : {dialog->LblResp(), dialog->LblTime(), dialog->LblRetries(),
                              dialog->LblResp2(), dialog->LblRetries2()}) {
            // A label counts as visible only while its window is shown too, so this holds only for
            // an open dialog.
            if (!label->isVisible())
                return false;
        }
        return true;
    }
    // After every read the window is editable again and shows the off-line lamp.
    void expectControlsBack(bool serialUnit = false)
    {
        for (QWidget *control : std::initializer_list<QWidget *>{
                     dialog->CmdLink(), dialog->ButtonOk(), dialog->CmdCancel(), dialog->CboMCs(),
                     dialog->TxtUnit(), dialog->TxtResponse()})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(dialog->txtComPort()->isEnabled(), serialUnit) << "only a serial unit has a port";
        // Makes sure there is a last state before it is read; 0 must come last, whatever lamps
        // were shown during the read.
        ASSERT_FALSE(shellFake.lampStates.empty());
        EXPECT_EQ(shellFake.lampStates.back(), 0);
    }
    // The click returns once the read is over, so tests can look at the results on the next line.
    void clickDeviceInformation() { QTest::mouseClick(dialog->CmdLink(), Qt::LeftButton); }

    QTemporaryDir program;
    PlcLinkRow row;
    velumo::testing::ScriptedPrompts user;
    velumo::testing::FakeShell shellFake;
    test::SimulatorProcess sim;
    QByteArray device;
    // Declared before the dialog, which is built over it and must not outlive it.
    CommsUnitDialogLinks links;
    std::shared_ptr<clsPLC> plc;
    std::shared_ptr<MCClass> unit;
    std::unique_ptr<frmSetMC> dialog;
};

TEST_F(DeviceInformation, TheReadShowsWhatTheUnitAnswered)
{
    clickDeviceInformation();

    EXPECT_TRUE(user.messages().isEmpty()) << user.messages().join('|').toStdString();
    EXPECT_TRUE(dialog->LblDevice()->text().startsWith(QLatin1String("RN700-MV481")))
            << dialog->LblDevice()->text().toStdString();
    EXPECT_TRUE(resultsShown());
    EXPECT_EQ(dialog->LblRetries2()->text(), QStringLiteral("0"));
    bool number = false;
    // A unit that answers at the first try stays below the response time of 2 seconds.
    const double seconds = dialog->LblResp2()->text().toDouble(&number);
    EXPECT_TRUE(number && seconds >= 0 && seconds < 2) << dialog->LblResp2()->text().toStdString();
    EXPECT_EQ(data().CommandBuffer.destination(), kUnit) << "the read went to the unit shown";
    // The lamp must have been 1 at some moment of the read; expectControlsBack then wants 0 as the
    // last state.
    EXPECT_NE(std::find(shellFake.lampStates.begin(), shellFake.lampStates.end(), 1),
              shellFake.lampStates.end());
    expectControlsBack();
    EXPECT_TRUE(row.handleText().isEmpty()) << "the link is closed again";
    // With no entry in the project, value(0) gives an empty one, so the check below fails cleanly
    // instead of reading past the end.
    const QByteArray handed = middleware().entries(data().ProjectHandle).value(0).device;
    EXPECT_TRUE(handed.contains("TMO:2000;")) << handed.constData();
}

// The right the read took to reach the unit is given back: the unit is free for another tool
// and a later acquire asks the unit again instead of trusting a stale flag.
TEST_F(DeviceInformation, TheAccessRightIsGivenBackAfterTheRead)
{
    clickDeviceInformation();
    // A read that failed at its first wait would leave this caption empty, so 0 means that it
    // succeeded.
    ASSERT_EQ(dialog->LblRetries2()->text(), QStringLiteral("0"));

    // The right is looked at from three sides: the dialog's links and the module data here, the
    // simulator's own state, and a second client that asks for it.
    EXPECT_FALSE(links.fAccessHeld());
    EXPECT_FALSE(data().bAccessRightHeld);
    EXPECT_TRUE(accessFree());
    EXPECT_EQ(acquireAsAnotherClient(sim.port(), kUnit), std::optional<quint16>(0x0000))
            << "another client gets the right";

    // A second read finds the unit taken by that client: it fails at the acquire.
    user.answer(MsgAnswer::Ok);
    clickDeviceInformation();
    EXPECT_EQ(user.messages().size(), 1) << "the layer's own message";
    // The log names the step that failed, here the acquire and not the read that would have
    // followed.
    EXPECT_TRUE(logTexts().contains(QStringLiteral("frmSetMC CrvAccessAcq")));
    EXPECT_TRUE(dialog->LblDevice()->text().isEmpty());
    expectControlsBack();
}

TEST_F(DeviceInformation, ADroppedReplyTimesOutAndShowsNoResult)
{
    // Only the reply to code 0501 is lost, and only once: the acquire before it still works, and
    // so does the second click below.
    fault(QStringLiteral("drop code=0501 times=1"));
    user.answer(MsgAnswer::Ok);
    clickDeviceInformation();

    ASSERT_EQ(user.messages().size(), 1);
    EXPECT_TRUE(user.messages().front().startsWith(kTimeoutBox))
            << user.messages().front().toStdString();
    EXPECT_TRUE(dialog->LblDevice()->text().isEmpty());
    EXPECT_FALSE(dialog->LblResp2()->isVisible());
    EXPECT_FALSE(dialog->LblRetries()->isVisible());
    bool number = false;
    // The caption counts the waits after the first one, so 1 or more means the layer waited at
    // least twice before it gave up.
    EXPECT_GE(dialog->LblRetries2()->text().toInt(&number), 1)
            << "the waits beyond the first: " << dialog->LblRetries2()->text().toStdString();
    EXPECT_TRUE(number);
    EXPECT_TRUE(logTexts().contains(QStringLiteral("frmSetMC Crv0501")));
    EXPECT_TRUE(accessFree()) << "the right was given back before the read";
    expectControlsBack();

    clickDeviceInformation();
    EXPECT_TRUE(dialog->LblDevice()->text().startsWith(QLatin1String("RN700-MV481")));
    EXPECT_TRUE(resultsShown()) << "the next read succeeds";
}

TEST_F(DeviceInformation, ALinkThatCannotOpenEndsTheReadQuietly)
{
    // The project holds only an entry named Cell, so opening the link under this name fails before
    // the unit is asked anything.
    row.setEntryName("Absent");
    user.answer(MsgAnswer::Ok);
    clickDeviceInformation();

    EXPECT_TRUE(logTexts().contains(QStringLiteral("frmSetMC CorvaneOpenPLC")));
    EXPECT_TRUE(dialog->LblDevice()->text().isEmpty());
    EXPECT_FALSE(dialog->LblResp2()->isVisible());
    expectControlsBack();
}

TEST_F(DeviceInformation, CancelPutsTheResponseTimeAndThePlcEntryBack)
{
    // Typed but not confirmed with OK. The read must use it all the same, and Cancel must undo it.
    dialog->TxtResponse()->setText(QStringLiteral("7"));
    clickDeviceInformation();
    ASSERT_TRUE(resultsShown());
    EXPECT_EQ(unit->ResponseTime, 7) << "the read uses the window's values";
    EXPECT_DOUBLE_EQ(Trnx::values().currentUnitResponseTime, 7);
    // Read back from the project, because the typed time has to reach the PLC's entry too: 7
    // seconds become TMO:7000.
    QByteArray handed = middleware().entries(data().ProjectHandle).value(0).device;
    EXPECT_TRUE(handed.contains("TMO:7000;")) << handed.constData();

    // Cancel has four places to put back: the unit, the program values, the PLC entry and the
    // module's timeout.
    QTest::mouseClick(dialog->CmdCancel(), Qt::LeftButton);
    EXPECT_EQ(unit->ResponseTime, 2);
    EXPECT_DOUBLE_EQ(Trnx::values().currentUnitResponseTime, 2);
    handed = middleware().entries(data().ProjectHandle).value(0).device;
    EXPECT_TRUE(handed.contains("TMO:2000;")) << handed.constData();
    EXPECT_DOUBLE_EQ(data().ResponseTimeout, 2);
}

// A serial unit is read over the line typed in the window, with the response time typed there,
// not the ones the unit had when the window opened.
TEST_F(DeviceInformation, ASerialUnitIsReadOverTheLineTypedInTheWindow)
{
    test::PtyPeer peer;
    ASSERT_TRUE(peer.isOpen()) << peer.errorString().toStdString();
    // Has to be collected while the read is running, since the entry is gone again by the time the
    // click returns.
    QByteArrayList serialEntries; // the serial entry's device string when the read went out
    // Runs for every request on the line. Requests other than 0501 get an answer with code 0 and
    // no data, which lets the acquire and the release go through.
    peer.setAnswer([&serialEntries](const link::Frame &request) {
        const auto header = link::BlockHeader::read(request.block);
        if (!header || header->code != 0x0501)
            return test::PtyPeer::replyFrame(request, 0x0000);
        for (const PlcEntry &entry : middleware().entries(data().ProjectHandle)) {
            if (entry.name == "Default_System_PLC")
                serialEntries << entry.device;
        }
        return test::PtyPeer::replyFrame(request, 0x0000, "T310K-MV281 MC UNIT v3.02");
    });
    openOnSerialUnit(peer.terminalPath());
    // The unit still has 2 seconds stored, so TMO:3000 below can only come from the window.
    dialog->TxtResponse()->setText(QStringLiteral("3"));

    clickDeviceInformation();

    EXPECT_TRUE(user.messages().isEmpty()) << user.messages().join('|').toStdString();
    EXPECT_EQ(dialog->LblDevice()->text(), QStringLiteral("T310K-MV281 MC UNIT v3.02"));
    EXPECT_TRUE(resultsShown());
    QList<quint16> codes;
    for (const link::Frame &frame : peer.received()) {
        const auto header = link::BlockHeader::read(frame.block);
        ASSERT_TRUE(header);
        codes << header->code;
        // The unit is numbered McUn02, yet each request on the serial line must carry 0 as its
        // destination.
        EXPECT_EQ(header->destination, 0) << "a serial unit is unit 0";
    }
    // The order matters as much as the codes: the right is acquired and given back, and only then
    // does the read go out.
    EXPECT_EQ(codes, (QList<quint16>{0x0C01, 0x0C03, 0x0501})) << "the right is given back";
    ASSERT_EQ(serialEntries.size(), 1);
    EXPECT_TRUE(serialEntries[0].contains("TMO:3000;")) << serialEntries[0].constData();
    EXPECT_TRUE(serialEntries[0].contains("PORT:" + peer.terminalPath().toLocal8Bit()))
            << serialEntries[0].constData();
    // The typed line and time have also been written to the unit, not just used for the link.
    EXPECT_EQ(unit->COMport, peer.terminalPath());
    EXPECT_EQ(unit->ResponseTime, 3);
    for (const PlcEntry &entry : middleware().entries(data().ProjectHandle))
        EXPECT_NE(entry.name, QByteArray("Default_System_PLC")) << "taken away after the read";
    expectControlsBack(true);
}

// The same read with the simulator on the line: the unit's own answer, and its right given back.
TEST_F(DeviceInformation, ASerialUnitAnswersOnTheSimulatorsLine)
{
    // SetUp had the simulator open a pseudo-terminal; without its path there is no line to type
    // into the window.
    ASSERT_FALSE(sim.serialPath().isEmpty());
    openOnSerialUnit(sim.serialPath());
    clickDeviceInformation();

    EXPECT_TRUE(user.messages().isEmpty()) << user.messages().join('|').toStdString();
    EXPECT_TRUE(dialog->LblDevice()->text().startsWith(QLatin1String("T310K-MV281")))
            << dialog->LblDevice()->text().toStdString();
    EXPECT_TRUE(resultsShown());
    // Asks about unit 0, the number a serial unit answers to, and not the 02 it has in the
    // project.
    EXPECT_TRUE(accessFree(0));
    expectControlsBack(true);
}

// While the unit is being asked, the window cannot be closed and nothing in it can be changed.
TEST_F(DeviceInformation, TheWindowStaysOpenAndLockedWhileTheUnitIsAsked)
{
    test::PtyPeer peer;
    ASSERT_TRUE(peer.isOpen()) << peer.errorString().toStdString();
    // Filled in by the answer function while the click is still waiting. The flags start as false,
    // so a read that never arrives cannot pass.
    struct
    {
        bool visible = false, locked = false, asked = false;
    } duringRead;
    peer.setAnswer([&](const link::Frame &request) {
        const auto header = link::BlockHeader::read(request.block);
        if (!header || header->code != 0x0501)
            return test::PtyPeer::replyFrame(request, 0x0000);
        duringRead.asked = true;
        // Three ways to close the window are tried in turn before the reply goes out, and the
        // window must still be visible after them.
        dialog->close();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        dialog->reject();
        duringRead.visible = dialog->isVisible();
        // Starts as true and turns false at the first control that is still enabled. The port box
        // is included because this unit is serial.
        duringRead.locked = true;
        for (QWidget *control : std::initializer_list<QWidget *>{
                     dialog->CmdLink(), dialog->ButtonOk(), dialog->CmdCancel(), dialog->CboMCs(),
                     dialog->TxtUnit(), dialog->TxtResponse(), dialog->txtComPort()})
            duringRead.locked = duringRead.locked && !control->isEnabled();
        return test::PtyPeer::replyFrame(request, 0x0000, "T310K-MV281 MC UNIT v3.02");
    });
    openOnSerialUnit(peer.terminalPath());
    clickDeviceInformation();

    // Checked first, because the other two flags mean nothing if the unit was never asked.
    ASSERT_TRUE(duringRead.asked);
    EXPECT_TRUE(duringRead.visible) << "the close box, Esc and Cancel are refused";
    EXPECT_TRUE(duringRead.locked);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->LblDevice()->text(), QStringLiteral("T310K-MV281 MC UNIT v3.02"));
    expectControlsBack(true);
    // The same call that was refused during the read, so the lock was lifted and not just the
    // controls enabled.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible()) << "afterwards the window closes again";
}

TEST(DeviceInformationCaptions, RetriesAndReplyTime)
{
    // A successful read shows the waits after the first, never below 0: 3 waits give 2, and 0 or 1
    // give 0. A failed read shows nothing for 0 or 1 waits, and 5 for 6.
    const struct
    {
        int waits;
        bool succeeded;
        const char *shown;
    } retries[] = {{0, true, "0"}, {1, true, "0"}, {3, true, "2"},
                   {0, false, ""}, {1, false, ""}, {6, false, "5"}};
    for (const auto &c : retries)
        EXPECT_EQ(retriesCaption(c.waits, c.succeeded), QLatin1String(c.shown))
                << c.waits << ' ' << c.succeeded;

    // At most two decimals are shown and trailing zeros are dropped: 1.234 becomes 1.23 and 0.004
    // becomes 0. Thousands are not grouped, and the decimal sign follows the default locale.
    const struct
    {
        QLocale::Language language;
        QLocale::Territory territory;
        double seconds;
        const char *shown;
    } times[] = {{QLocale::English, QLocale::UnitedStates, 0.5, "0.5"},
                 {QLocale::English, QLocale::UnitedStates, 2, "2"},
                 {QLocale::English, QLocale::UnitedStates, 1.234, "1.23"},
                 {QLocale::English, QLocale::UnitedStates, 0.004, "0"},
                 {QLocale::English, QLocale::UnitedStates, 1234.5, "1234.5"},
                 {QLocale::German, QLocale::Germany, 0.5, "0,5"},
                 {QLocale::German, QLocale::Germany, 2, "2"}};
    for (const auto &c : times) {
        // The caption function takes no locale, so each row sets the default one before the call.
        QLocale::setDefault(QLocale(c.language, c.territory));
        EXPECT_EQ(replyTimeCaption(c.seconds), QLatin1String(c.shown)) << c.seconds;
    }
    // Back to the C locale, as the fixture's TearDown leaves it, so that later tests do not run
    // with German number formats.
    QLocale::setDefault(QLocale::c());
}

} // namespace
