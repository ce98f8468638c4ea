/*
 * Opens the unit settings dialog on a PLC and a unit made for the test, types and clicks in it,
 * and checks where the values land: in the unit, in the link values, and in the middleware's copy
 * of the device string. The fixture makes the PLC and unit current first, because open() hands the
 * dialog just the links. A typed value is taken when its box is left, which enter() imitates; OK
 * stores the unit's data, while Cancel, Esc and the close box put the old data back. The last test
 * covers the time-out rewriting alone.
 */
#include "model/ui/UnitDialogLinks.h"
#include "model/ui/frmSetMC.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

const QString kDevice = QStringLiteral("[DEV]DEV:LQ5;TMO:5000;FRAME:2;");

// A project with one PLC whose middleware entry is registered, the dialog's link values, and a
// scripted user().
class UnitSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process. It is fixed here so that a response
        // time such as 2.5 reads the same on any machine, and TearDown sets the C locale
        // afterwards.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        freshUser();
        Middleware &rlx = middleware();
        ASSERT_EQ(rlx.RLXInitialize(), 0);
        ASSERT_EQ(
                rlx.RLXOpenProject(0, 0, QFile::encodeName(scratch.filePath("p.rlx")), 5, project),
                0);
        // The middleware works on fixed-size buffers padded with NUL. The key is read after the
        // call, up to its first NUL, and becomes the short name of the PLC, so the buffer must be
        // filled in before the links are set up.
        QByteArray name = padNul("LQ5PLC", 33), device = padNul(kDevice.toLatin1(), 4096),
                   comment = padNul("PLC", 255), key = padNul({}, 7);
        ASSERT_EQ(rlx.RLXAddPLC(project, name, device, comment, key), 0);
        shortName = QString::fromLatin1(key.left(key.indexOf('\0')));
        links = std::make_unique<HeldUnitDialogLinks>(project);
        plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        links->plcs = {plc};
        // The first argument is the field and the second the PLC's id. PLCCorvane() takes them the
        // other way round, so the device string stored here as (3, 1) is read back as
        // PLCCorvane(1, 3). It matches the string given to RLXAddPLC, so both copies start out
        // equal.
        links->UpdateCorvaneArray(1, 1, shortName);
        links->UpdateCorvaneArray(3, 1, kDevice);
        links->UpdateCorvaneArray(4, 1, QStringLiteral("LQ5PLC"));
        links->CommsClass().NetworkId = QStringLiteral("1");
        links->CommsClass().Node = QStringLiteral("2");
        setObCurrentPLC(plc);
        unit = std::make_shared<MCClass>();
        setObCurrentMC(unit);
    }
    void TearDown() override
    {
        // The dialog goes first because it was built on *links and works on the current unit and
        // PLC, which the next lines clear. The project is closed after that, while its number is
        // still known.
        dialog.reset();
        clearObCurrentMC();
        setObCurrentPLC(nullptr);
        middleware().RLXCloseProject(project);
        m_user.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Another unit of the PLC, at a unit number, with a name.
    std::shared_ptr<MCClass> addOther(const char *model, const char *number, const char *name)
    {
        auto other = std::make_shared<MCClass>();
        other->setName(QString::fromLatin1(model));
        // The id is taken before Add(), so the first unit of an empty collection gets id 1. The
        // same id as text is the key in the collection.
        other->MCid = plc->colMCunit.Count() + 1;
        // Unit fields carry a four-letter tag before the value: number 40 is held as McUn40 and
        // the name Press as McTiPress. A comparison without the tag would never match.
        other->MCUnitNumber = QStringLiteral("McUn") + QString::fromLatin1(number);
        other->MCTitle = QStringLiteral("McTi") + QString::fromLatin1(name);
        plc->colMCunit.Add(other, QString::number(other->MCid));
        return other;
    }

    // Builds and shows the dialog for a PLC model. The PLC's name, the type and the enabling of
    // the model list are all set before show(). The new dialog is constructed before the
    // assignment destroys the old one, so tests that open several call reject() at the end of each
    // pass.
    void open(const char *plcModel, bool typesEnabled = true)
    {
        plc->PLCname = QStringLiteral("PLCn%1(/home/u/p.mci").arg(QLatin1String(plcModel));
        dialog = std::make_unique<frmSetMC>(*links);
        dialog->SetType(QString::fromLatin1(plcModel));
        dialog->TypesEnable(typesEnabled);
        dialog->show();
    }
    // Types into a box and leaves it, as tabbing out of it would.
    void enter(QLineEdit *box, const QString &text)
    {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent delivers the event before it returns, so the box has already checked and
        // rewritten its text when enter() ends. The window need not be active for this.
        QApplication::sendEvent(box, &out);
    }
    void choose(const QString &model)
    {
        const int index = dialog->CboMCs()->findText(model);
        // A fatal assertion leaves just this helper. The test itself runs on, so a missing model
        // may be followed by further failures that come from it.
        ASSERT_GE(index, 0) << model.toStdString();
        dialog->CboMCs()->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex(), so the
        // signal is sent by hand to make the dialog treat this as a pick.
        emit dialog->CboMCs()->activated(index);
    }
    QStringList listed() const
    {
        QStringList texts;
        for (int i = 0; i < dialog->CboMCs()->count(); ++i)
            texts << dialog->CboMCs()->itemText(i);
        return texts;
    }
    QString middlewareDevice() const
    {
        // Entry 0 is the PLC added in SetUp, the one PLC in this project. Reading it here shows
        // what the middleware holds, independently of the copy in the links.
        return QString::fromLatin1(middleware().entries(project).value(0).device);
    }

    // Declared first and so destroyed last: the project file p.rlx lies in this folder.
    QTemporaryDir scratch;
    // A new scripted user (the old one is gone first: each one installs itself).
    void freshUser()
    {
        m_user.reset();
        m_user = std::make_unique<velumo::testing::ScriptedPrompts>();
    }
    velumo::testing::ScriptedPrompts &user() { return *m_user; }
    std::unique_ptr<velumo::testing::ScriptedPrompts> m_user;
    qint32 project = 0;
    QString shortName;
    std::unique_ptr<HeldUnitDialogLinks> links;
    std::shared_ptr<clsPLC> plc;
    std::shared_ptr<MCClass> unit;
    // Declared after links, so that even without TearDown it would be destroyed before the links
    // it refers to.
    std::unique_ptr<frmSetMC> dialog;
};

TEST_F(UnitSettings, ModelListFollowsThePlc)
{
    const struct
    {
        const char *plc;
        QStringList models;
    } cases[] = {{"RN700-CPU", {"RN700-MV481", "RN700-MV281"}},
                 {"T310KG", {"T310K-MV281"}},
                 {"LQ5G-H", {"T310K-MV281", "LQ5W-MV281", "LQ5W-MV481"}}};
    for (const auto &c : cases) {
        // Opening the dialog writes the first listed model into a new unit. A unit left over from
        // the previous case would already have a name, so each case gets its own.
        unit = std::make_shared<MCClass>();
        setObCurrentMC(unit);
        open(c.plc);
        EXPECT_EQ(listed(), c.models) << c.plc;
        EXPECT_EQ(unit->name(), c.models.first()) << "a new unit takes the first listed model";
        // The COM port box follows the selected model and not the PLC: it is enabled for T310KG
        // and also for LQ5G-H, whose list starts with the serial T310K-MV281.
        EXPECT_EQ(dialog->txtComPort()->isEnabled(), c.models.first() == "T310K-MV281");
        dialog->reject();
    }
}

TEST_F(UnitSettings, OkWritesTheUnitAndTheReplyTimeout)
{
    open("LQ5G-H");
    choose(QStringLiteral("LQ5W-MV481"));
    enter(dialog->TxtMCName(), QStringLiteral("Feeder"));
    enter(dialog->TxtUnit(), QStringLiteral("7"));
    // Leaving the box pads the number to two digits, and this is the form stored later as McUn07.
    EXPECT_EQ(dialog->TxtUnit()->text(), QStringLiteral("07"));
    enter(dialog->TxtResponse(), QStringLiteral("7"));
    QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);

    EXPECT_TRUE(user().messages().isEmpty()) << user().messages().join('|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->fXClicked());
    EXPECT_EQ(unit->name(), QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(unit->MCName, QStringLiteral("McNaLQ5W-MV481"));
    EXPECT_EQ(unit->MCTitle, QStringLiteral("McTiFeeder"));
    EXPECT_EQ(unit->MCNodeName, QStringLiteral("Feeder"));
    EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn07"));
    // Network and node do not come from the dialog's boxes: they are the NetworkId 1 and Node 2
    // that SetUp put in CommsClass(), with their tags added.
    EXPECT_EQ(unit->MCNe, QStringLiteral("McNe1"));
    EXPECT_EQ(unit->MCno, QStringLiteral("McNo2"));
    EXPECT_EQ(unit->MCResp, QStringLiteral("Resp7"));
    EXPECT_EQ(unit->ResponseTime, 7);
    EXPECT_EQ(links->CommsClass().MCName, QStringLiteral("Feeder"));
    EXPECT_EQ(links->CommsClass().Unit, QStringLiteral("07"));
    EXPECT_EQ(links->nCurrentUnit(), 7);
    EXPECT_TRUE(links->fProjectChanged());
    EXPECT_EQ(links->lblMCName(), QStringLiteral("LQ5W-MV481"));
    // The response time is in seconds and the TMO entry in milliseconds, so 7 becomes 7000. The
    // entries around it must stay as they were.
    const QString expected = QStringLiteral("[DEV]DEV:LQ5;TMO:7000;FRAME:2;");
    EXPECT_EQ(links->PLCCorvane(1, 3), expected);
    EXPECT_EQ(middlewareDevice(), expected) << "the middleware holds the new time-out";
}

// A project file may name a unit longer than can be typed: OK without an edit keeps the name.
TEST_F(UnitSettings, ALongerStoredNameIsShownWholeAndKept)
{
    // The name also has spaces and a comma, which the box drops when they are typed. A stored name
    // must not go through that filter merely because it is shown.
    const QString stored = QStringLiteral("Feeder of the second press line, left");
    unit->MCTitle = QStringLiteral("McTi") + stored;
    unit->MCNodeName = stored;
    open("LQ5G-H");
    EXPECT_EQ(dialog->TxtMCName()->text(), stored);
    QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(unit->MCTitle, QStringLiteral("McTi") + stored);
    EXPECT_EQ(unit->MCNodeName, stored);
}

TEST_F(UnitSettings, OkWithoutANameNamesTheUnitMc)
{
    open("LQ5G-H");
    // The name box was left empty, and OK fills in MC instead of refusing.
    QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(unit->MCTitle, QStringLiteral("McTiMC"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(UnitSettings, ASerialUnitKeepsItsComPortAndLeavesTheDeviceString)
{
    open("T310KG");
    // Blanks around the port name are trimmed before it is shown, and the trimmed text is what OK
    // stores.
    dialog->setCOMport(QStringLiteral(" /dev/ttyS1 "));
    EXPECT_EQ(dialog->txtComPort()->text(), QStringLiteral("/dev/ttyS1"));
    enter(dialog->TxtUnit(), QStringLiteral("3"));
    QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(unit->COMport, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn03"));
    EXPECT_EQ(links->CommsClass().Unit, QStringLiteral("0")) << "a serial unit is unit 0";
    // The response time of a serial unit is its own, so OK leaves the PLC's time-out at 5000.
    EXPECT_EQ(links->PLCCorvane(1, 3), kDevice);
}

// Each refusal: what the user typed and pressed, and the one message shown.
TEST_F(UnitSettings, EachRefusalShowsItsMessageOnce)
{
    struct Case
    {
        const char *plc, *model, *unitText;
        // False checks the number on leaving the box, true checks it on pressing OK.
        bool pressOk;
        const char *message;
        // The text left in the box after the message: a number that is refused outright falls back
        // to 00, while one already taken by another unit stays as typed.
        const char *unitAfter;
    };
    // The highest number depends on the model and, for the T310K-MV281, on the PLC as well: 14 on
    // a T310KG but 08 on a T310K-B. Being in range is not enough. On the T310KG, 9 lies within 0
    // to 14 and is still refused as an address, and 38 fails on the LQ5G-H because an MV481 there
    // takes 38 to 41 and runs into the unit at 40.
    const Case cases[] = {
            {"LQ5G-H", "LQ5W-MV481", "ab", false,
             "LQ5W-MV481 MC Unit Numbers must be a number between 0 and 91", "00"},
            {"LQ5G-H", "LQ5W-MV481", "92", false,
             "LQ5W-MV481 MC Unit Numbers must be a number between 0 and 91", "00"},
            {"LQ5G-H", "LQ5W-MV281", "94", false,
             "LQ5W-MV281 MC Unit Numbers must be a number between 0 and 93", "00"},
            {"T310KG", "T310K-MV281", "9", false, "Invalid address entered, please re-enter", "00"},
            {"T310KG", "T310K-MV281", "15", false,
             "T310K-MV281 MC Unit Numbers must be a number between 0 and 14", "00"},
            {"T310K-B", "T310K-MV281", "9", false,
             "T310K-MV281 MC Unit Numbers must be a number between 0 and 08", "00"},
            {"RN700-CPU", "RN700-MV481", "16", false,
             "RN700-MV481 MC Unit Numbers must be a number between 0 and 15", "00"},
            // another unit sits at 40: the four numbers of an MV481 at 38 would reach it
            {"LQ5G-H", "LQ5W-MV481", "38", false, "Invalid address entered, please re-enter", "00"},
            {"LQ5G-H", "LQ5W-MV481", "40", false, "MC unit number already in use", "40"},
            {"LQ5G-H", "LQ5W-MV481", "40", true, "MC unit number already in use", "40"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.plc) + " " + c.model + " " + c.unitText);
        // Starts each case with one neighbour at 40. The unit being edited is not added to the
        // collection, so it cannot be taken for its own duplicate.
        plc->colMCunit.clear();
        addOther("LQ5W-MV281", "40", "Other");
        unit = std::make_shared<MCClass>();
        setObCurrentMC(unit);
        // A new script empties the message list, so the comparison below sees the messages of this
        // case alone.
        freshUser();
        open(c.plc);
        choose(QString::fromLatin1(c.model));
        user().answer(MsgAnswer::Ok);
        if (c.pressOk) {
            // The text is set without leaving the box, so that the check made by OK is the one
            // under test.
            dialog->TxtUnit()->setText(QString::fromLatin1(c.unitText));
            QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << "a refused OK keeps the window open";
        } else {
            enter(dialog->TxtUnit(), QString::fromLatin1(c.unitText));
        }
        EXPECT_EQ(user().messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(dialog->TxtUnit()->text(), QString::fromLatin1(c.unitAfter));
        dialog->reject();
    }
}

TEST_F(UnitSettings, ANameInUseIsRefusedWhateverItsCase)
{
    addOther("LQ5W-MV281", "40", "Press");
    open("LQ5G-H");
    enter(dialog->TxtMCName(), QStringLiteral("PRESS"));
    user().answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(user().messages(), QStringList{QStringLiteral("MC unit name already in use")});
    EXPECT_TRUE(dialog->isVisible());
    // The name is checked before anything is written, so the title is still empty. A number
    // refused by OK comes later, when the title has already been stored.
    EXPECT_TRUE(unit->MCTitle.isEmpty());
}

TEST_F(UnitSettings, ResponseTimeIsKeptBetweenTwoAndSixHundredSeconds)
{
    const struct
    {
        const char *typed, *kept;
        double seconds;
    } cases[] = {{"1", "2", 2},       {"999", "600", 600}, {"x", "600", 600},
                 {"2.5", "2.5", 2.5}, {"-9", "2", 2},      {"45", "45", 45}};
    // One dialog serves all the cases, so their order counts: x is typed straight after 999 was
    // cut to 600, and 600 is what the box must show again.
    open("LQ5G-H");
    for (const auto &c : cases) {
        enter(dialog->TxtResponse(), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->TxtResponse()->text(), QString::fromLatin1(c.kept)) << c.typed;
        // The limited value goes to the links and to CommsClass() as soon as the box is left,
        // without waiting for OK.
        EXPECT_DOUBLE_EQ(links->nResponseTime(), c.seconds) << c.typed;
        EXPECT_DOUBLE_EQ(links->CommsClass().RespTime, c.seconds) << c.typed;
    }
}

TEST_F(UnitSettings, ChangingTheModelSeriesSwapsTheResponseTexts)
{
    open("LQ5G-H");
    ASSERT_EQ(unit->name(), QStringLiteral("T310K-MV281"));
    EXPECT_EQ(dialog->TxtResponse()->text(), QStringLiteral("10")) << "a new serial unit";
    // Picking a model of the other series exchanges the shown text for the one kept for that
    // series. The 5 comes from the PLC's TMO:5000, and the serial unit's 10 has to return when its
    // model is picked again.
    choose(QStringLiteral("LQ5W-MV281"));
    EXPECT_EQ(dialog->TxtResponse()->text(), QStringLiteral("5")) << "the PLC's time-out";
    choose(QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(dialog->TxtResponse()->text(), QStringLiteral("5")) << "same series: no swap";
    choose(QStringLiteral("T310K-MV281"));
    EXPECT_EQ(dialog->TxtResponse()->text(), QStringLiteral("10"));
}

// The response time shown for each kind of PLC and unit, and the one swapped in when the user
// picks a model of the other series. The PLC's device string holds a 5 s time-out; the unit's
// own time is 7 s.
TEST_F(UnitSettings, TheResponseTimeShownFollowsThePlcAndTheModel)
{
    struct Case
    {
        const char *plc, *model;
        bool unitNodeSelected;
        const char *shown;
        // Null where the PLC's list has no model of another series to pick, in which case the swap
        // is not tested.
        const char *otherSeries; // model of the other series to pick, or nullptr
        const char *swappedIn;
    };
    // The unit's own 7 s shows up just for a serial unit whose node is selected; without the
    // selection it is 10. An LQ5W or RN700 unit shows the PLC's 5 s. Swapping from LQ5W-MV481 to
    // the serial model gives 10 when the node is selected and 5 when it is not.
    const Case cases[] = {
            {"T310KG", "T310K-MV281", true, "7", nullptr, nullptr},
            {"T310KG", "T310K-MV281", false, "10", nullptr, nullptr},
            {"LQ5G-H", "T310K-MV281", true, "7", "LQ5W-MV281", "5"},
            {"LQ5G-H", "LQ5W-MV481", true, "5", "T310K-MV281", "10"},
            {"LQ5G-H", "LQ5W-MV481", false, "5", "T310K-MV281", "5"},
            {"RN700-CPU", "RN700-MV481", true, "5", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.plc) + " " + c.model + (c.unitNodeSelected ? " selected" : ""));
        unit = std::make_shared<MCClass>();
        unit->setName(QString::fromLatin1(c.model));
        unit->ResponseTime = 7;
        setObCurrentMC(unit);
        links->fUnitNodeSelected() = c.unitNodeSelected;
        // The links live through all the cases, so the time left by the previous dialog is cleared
        // before the next one opens.
        links->nResponseTime() = 0;
        open(c.plc);
        EXPECT_EQ(dialog->TxtResponse()->text(), QString::fromLatin1(c.shown));
        if (c.otherSeries) {
            choose(QString::fromLatin1(c.otherSeries));
            EXPECT_EQ(dialog->TxtResponse()->text(), QString::fromLatin1(c.swappedIn));
        }
        dialog->reject();
    }
}

TEST_F(UnitSettings, TheNameBoxDropsCharactersThatWouldBreakTheProjectFile)
{
    open("LQ5G-H");
    dialog->TxtMCName()->setFocus();
    QTest::keyClicks(dialog->TxtMCName(), QStringLiteral("A b;c"));
    // The space and the semicolon are dropped while typing goes on, and the letters after them
    // still arrive.
    EXPECT_EQ(dialog->TxtMCName()->text(), QStringLiteral("Abc"));
    // The user is told what the box refuses, at the box.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), LoadResString(1817));
    // A paste arrives as one edit.
    dialog->TxtMCName()->clear();
    // Eight characters have to go in a single pass here: the double quote, ampersand, asterisk,
    // question mark, colon, slash, backslash and comma.
    dialog->TxtMCName()->insert(QStringLiteral("x\"y&z*?:/\\,"));
    emit dialog->TxtMCName()->textEdited(dialog->TxtMCName()->text());
    EXPECT_EQ(dialog->TxtMCName()->text(), QStringLiteral("xyz"));
}

TEST_F(UnitSettings, ClickingTheResponseLabelExplainsRetries)
{
    open("LQ5G-H");
    user().answer(MsgAnswer::Ok);
    QTest::mouseClick(dialog->LblResponse(), Qt::LeftButton);
    EXPECT_EQ(user().messages(),
              QStringList{QStringLiteral("Adjust Response Time by Clicking Device Information,\r\n"
                                         "Noting Retries, and Modifying Until Retries Returns "
                                         "Zero")});
}

TEST_F(UnitSettings, HelpOpensTheDialogsTopicAndKeepsItOpen)
{
    velumo::testing::RecordingHelp help;
    Trnx::values().HelpFile = QStringLiteral("/opt/velumo/VLMOGB.html");
    open("LQ5G-H");
    dialog->findChild<QPushButton *>(QStringLiteral("HelpButton"))->click();
    using Call = velumo::testing::RecordingHelp::Call;
    // The topic is 6000 here, not the 6010 of the model chooser, so each dialog must ask for its
    // own id.
    EXPECT_EQ(help.calls, (std::vector<Call>{{Call::Topic, Trnx::values().HelpFile, 6000}}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(user().messages().isEmpty());
}

// Every way out but OK puts the unit and the link values back as the window found them.
// A click on Cancel right after typing a number that cannot be used closes the dialog without a
// word about that number: Cancel uses nothing the boxes hold.
TEST_F(UnitSettings, CancelAfterAnUnusableNumberClosesWithoutAMessage)
{
    open("LQ5G-H");
    choose(QStringLiteral("LQ5W-MV481"));
    dialog->activateWindow();
    // Focus moves between widgets only in an active window. Without this wait the unit box might
    // never hold the focus, the click on Cancel would not take it away, and the test would pass
    // without trying the case it is meant for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->TxtUnit()->setFocus();
    dialog->TxtUnit()->setText(QStringLiteral("ab"));
    QTest::mouseClick(dialog->CmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(user().messages().isEmpty()) << user().messages().join(u'\n').toStdString();
}

TEST_F(UnitSettings, CancelEscAndTheCloseBoxRestoreTheUnit)
{
    enum Way { CancelButton, Escape, CloseBox };
    for (Way way : {CancelButton, Escape, CloseBox}) {
        SCOPED_TRACE(int(way));
        plc->colMCunit.clear();
        addOther("LQ5W-MV281", "40", "Other");
        unit = std::make_shared<MCClass>();
        unit->setName(QStringLiteral("T310K-MV281"));
        unit->MCid = 2;
        unit->MCName = QStringLiteral("McNaT310K-MV281");
        unit->MCTitle = QStringLiteral("McTiOld");
        unit->MCNodeName = QStringLiteral("Old");
        unit->MCUnitNumber = QStringLiteral("McUn02");
        unit->COMport = QStringLiteral("COM3");
        unit->ResponseTime = 5;
        unit->FlashMemory = false;
        // Here the edited unit belongs to the PLC's collection, as one opened from an existing
        // project would, with the key matching its MCid of 2.
        plc->colMCunit.Add(unit, QStringLiteral("2"));
        setObCurrentMC(unit);
        links->setLblMCName(QStringLiteral("T310K-MV281"));
        links->fUnitNodeSelected() = true;
        links->CommsClass().Unit = QStringLiteral("0");
        freshUser();

        open("LQ5G-H");
        EXPECT_EQ(dialog->TxtMCName()->text(), QStringLiteral("Old"));
        EXPECT_EQ(dialog->TxtUnit()->text(), QStringLiteral("02"));
        EXPECT_EQ(dialog->TxtResponse()->text(), QStringLiteral("5"));
        choose(QStringLiteral("LQ5W-MV281"));
        // The pick changes the unit at once, before OK. Cancelling therefore has to undo real
        // changes and cannot just throw away the text in the boxes.
        ASSERT_EQ(unit->name(), QStringLiteral("LQ5W-MV281"));
        enter(dialog->TxtMCName(), QStringLiteral("New"));
        dialog->setCOMport(QStringLiteral("COM9"));
        enter(dialog->TxtResponse(), QStringLiteral("30"));
        // A refused OK has already written the title.
        dialog->TxtUnit()->setText(QStringLiteral("40"));
        user().answer(MsgAnswer::Ok);
        QTest::mouseClick(dialog->ButtonOk(), Qt::LeftButton);
        ASSERT_EQ(unit->MCTitle, QStringLiteral("McTiNew"));

        if (way == CancelButton)
            QTest::mouseClick(dialog->CmdCancel(), Qt::LeftButton);
        else if (way == Escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->close();

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(links->CommsClass().MCName.isEmpty()) << "the opener adds nothing";
        EXPECT_EQ(unit->name(), QStringLiteral("T310K-MV281"));
        EXPECT_EQ(unit->NumberOfGeneralOutputs, 2);
        EXPECT_FALSE(unit->FlashMemory);
        EXPECT_EQ(unit->MCTitle, QStringLiteral("McTiOld"));
        EXPECT_EQ(unit->MCNodeName, QStringLiteral("Old"));
        EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn02"));
        EXPECT_EQ(unit->COMport, QStringLiteral("COM3"));
        EXPECT_EQ(unit->ResponseTime, 5);
        EXPECT_EQ(links->lblMCName(), QStringLiteral("T310K-MV281"));
        EXPECT_DOUBLE_EQ(links->nResponseTime(), 5);
        EXPECT_EQ(links->CommsClass().Unit, QStringLiteral("02"));
        // The 30 s typed above reached the links' response time but not the device string, which
        // OK alone rewrites. Both copies must still say TMO:5000.
        EXPECT_EQ(links->PLCCorvane(1, 3), kDevice);
        EXPECT_EQ(middlewareDevice(), kDevice);
        EXPECT_TRUE(dialog->fXClicked()) << "the unit box still held a taken number";
        // Both flags are shared by the whole program, so one left set would make other windows
        // believe that this dialog is still open.
        EXPECT_FALSE(Trnx::values().fModalDialogShown);
        EXPECT_FALSE(Trnx::values().fOnlineWindowOpen);
    }
}

TEST(ReplyTimeout, ReplacesOrInsertsTheTmoEntry)
{
    const struct
    {
        const char *device;
        // Empty when the device string offers no place for the time-out, which is different from a
        // string returned unchanged.
        std::optional<QString> result;
    } cases[] = {
            {"[DEV]DEV:LQ5;TMO:5000;FRAME:2;", QStringLiteral("[DEV]DEV:LQ5;TMO:7000;FRAME:2;")},
            {"[NET]TMO:5000", QStringLiteral("[NET]TMO:7000")},
            {"[DEV]FRAME:2;", QStringLiteral("[DEV]TMO:7000;FRAME:2;")},
            {"FRAME:2;", std::nullopt}, // "FRAME:" must not lead the string
            {"[DEV]DEV:LQ5;", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withReplyTimeout(QString::fromLatin1(c.device), 7000), c.result) << c.device;
}

} // namespace
