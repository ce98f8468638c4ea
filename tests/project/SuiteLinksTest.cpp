// The project's marks for the tool suite's target PLC and unit: set, found, checked against the
// suite's devices, cleared; and the PLCs' entries in the communications project.
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QTemporaryDir>

namespace velumo::testing {
namespace {

// The two configurations differ in device type, RN700 against LQ5, as well as in CPU. The checks
// against the suite compare the type.
const QString kPressConfig = QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;[NET]TMO:2000;");
const QString kOvenConfig = QStringLiteral("[DEV]DEV:LQ5;CPU:CPU02;");

// Three PLCs are registered both in the communications project and in the project's link table, so
// a test can compare the two sides after a change.
class SuiteLinks : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        // The module's data is shared by all its users, so it is reset before the communications
        // project is opened; no handle or entry field stays from an earlier test.
        CorvaneInterface::data() = CorvaneInterface::ModuleData{};
        Trnx::values().sTempFolder = temp.path() + u'/';
        ASSERT_GT(CorvaneInterface::CorvaneOpenProject(0), 0);
        // The count is set before ReDimArray1 and both before register_, which writes one row of
        // the table for each PLC.
        project.PLCCount = 3;
        project.ReDimArray1();
        register_(*press, QStringLiteral("Press"), kPressConfig);
        // Press2 has the oven's configuration, so that a lookup which wrongly returned Press would
        // show in the configuration as well as in the name.
        register_(*press2, QStringLiteral("Press2"), kOvenConfig);
        register_(*oven, QStringLiteral("Oven"), kOvenConfig);
        project.SetTree(tree, 1, true);
    }
    void TearDown() override
    {
        CorvaneInterface::CorvaneCloseProject();
        TreeFixture::TearDown();
    }
    // The PLC's entry in the communications project and its row of the link table.
    void register_(const clsPLC &plc, const QString &name, const QString &config)
    {
        // CorvaneAddPLC takes its input from these module fields and leaves the new key in
        // EntryKey. The key must be copied to the table before the next PLC is added, which
        // overwrites it. Column 1 holds the key, column 3 the configuration and column 4 the link
        // name.
        CorvaneInterface::data().EntryName = name.toLatin1();
        CorvaneInterface::data().EntryDeviceString = config.toLatin1();
        ASSERT_TRUE(CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
        project.UpdateCorvaneArray(1, plc.PLCid,
                                   QString::fromLatin1(CorvaneInterface::data().EntryKey));
        project.UpdateCorvaneArray(3, plc.PLCid, config);
        project.UpdateCorvaneArray(4, plc.PLCid, name);
    }
    // Read from the middleware and not from the project's table. The names come in the order of
    // registration.
    QStringList entryNames() const
    {
        QStringList names;
        for (const PlcEntry &e : middleware().entries(CorvaneInterface::data().ProjectHandle))
            names << QString::fromLatin1(e.name);
        return names;
    }
    // Gives an empty array when no entry has the name.
    QByteArray entryDevice(const QString &name) const
    {
        for (const PlcEntry &e : middleware().entries(CorvaneInterface::data().ProjectHandle))
            if (QString::fromLatin1(e.name) == name)
                return e.device;
        return {};
    }

    QTemporaryDir temp;
    ScriptedPrompts user;
};

TEST_F(SuiteLinks, ATargetIsMarkedByItsNodeKeyAndFoundAgain)
{
    // A key that no node has must mark nothing. The texts preset to "kept" show that the getter
    // leaves its arguments alone when there is no target.
    project.SetProjectTarget(tree, QStringLiteral("no such key"), QStringLiteral("X"));
    QString name = QStringLiteral("kept"), config = QStringLiteral("kept");
    project.GetProjectTargetPLC(name, config);
    EXPECT_EQ(name + config, QStringLiteral("keptkept")) << "nothing is marked";

    // The marks for the unit and for the PLC are independent: setting the second one does not
    // clear the first.
    project.SetProjectTarget(tree, bare->MCNodeKey, QStringLiteral("Axis"));
    project.SetProjectTarget(tree, press2->PLCNodeKey, QStringLiteral("Cell"));
    EXPECT_TRUE(press2->PLCHalvon);
    EXPECT_EQ(tree.node(press2->PLCNodeKey)->image, 13);
    EXPECT_EQ(tree.text(press2->PLCNodeKey), QStringLiteral("Cell"));
    EXPECT_TRUE(bare->bHalvon);
    EXPECT_FALSE(spindle->bHalvon);
    EXPECT_EQ(tree.node(bare->MCNodeKey)->image, 14);
    EXPECT_EQ(tree.text(bare->MCNodeKey), QStringLiteral("Axis"));

    project.GetProjectTargetPLC(name, config);
    EXPECT_EQ(name, QStringLiteral("Press2")) << "the link name, not the shown one";
    EXPECT_EQ(config, kOvenConfig);
    QString model;
    project.GetProjectTargetMC(name, model);
    EXPECT_EQ(name, QStringLiteral("Axis"));
    // The model comes back with its "McNa" prefix, while the name above comes without one.
    EXPECT_EQ(model, QStringLiteral("McNaRN700-MV481"));

    // The relay PLC is found by its node name, not by a mark, and the result is again the link
    // name, "Oven".
    oven->PLCNodeName = QStringLiteral("RelayPLC");
    project.GetProjectRelayPLC(name, config);
    EXPECT_EQ(name, QStringLiteral("Oven"));
}

// Only the device type after DEV: decides about the protection. CPU09 against CPU01 still agrees,
// "rn700" does not because the case of the letters counts, and a configuration without a type
// never agrees.
TEST_F(SuiteLinks, TheTargetPLCTakesTheSuitesNameAndIsProtectedOnlyWhenTheDeviceTypesAgree)
{
    EXPECT_FALSE(project.CheckTargetProjectPLC(tree, QStringLiteral("Cell"), kPressConfig));
    EXPECT_EQ(press->PLCtitle, QStringLiteral("PLCtPress")) << "no target: nothing changes";

    const struct
    {
        QString suiteConfig;
        bool protect;
    } cases[] = {{QStringLiteral("[DEV]DEV:RN700;CPU:CPU09;"), true},
                 {QStringLiteral("[DEV]DEV:rn700;"), false},
                 {QStringLiteral("[NET]TMO:1;"), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.suiteConfig.toStdString());
        press->PLCHalvon = true;
        // Preset to the opposite of the expected value, so the check below fails if the call does
        // not write the flag. The same is done for the unit's flag further down.
        press->PLCProtect = !c.protect;
        // An answer is queued only where a message is expected, and the count of questions
        // confirms that no other came.
        if (!c.protect)
            user.answer(MsgAnswer::Ok);
        const auto asked = user.asked().size();
        EXPECT_TRUE(project.CheckTargetProjectPLC(tree, QStringLiteral("Cell"), c.suiteConfig));
        EXPECT_EQ(press->PLCProtect, c.protect);
        EXPECT_EQ(user.asked().size(), asked + (c.protect ? 0 : 1));
        if (!c.protect) {
            EXPECT_TRUE(user.asked().back().text.startsWith(LoadResString(766)));
            EXPECT_EQ(user.asked().back().title, QStringLiteral("Halvon Project"));
        }
        EXPECT_EQ(press->PLCtitle, QStringLiteral("PLCtCell"));
        EXPECT_EQ(press->PLCNodeName, QStringLiteral("Cell"));
        EXPECT_EQ(tree.text(press->PLCNodeKey), QStringLiteral("Cell"));
        EXPECT_EQ(tree.node(press->PLCNodeKey)->image, 13);
        EXPECT_TRUE(entryNames().contains(QStringLiteral("Cell")))
                << "the middleware's entry follows the name: "
                << entryNames().join(u',').toStdString();
        // The list is searched for whole names, so the entry "Press2" does not count as "Press".
        EXPECT_FALSE(entryNames().contains(QStringLiteral("Press")));
    }
    // The last case had no device type: the message begins and ends with the same string, so
    // nothing follows it.
    EXPECT_TRUE(user.asked().back().text.endsWith(LoadResString(766)))
            << "a suite configuration without a device type names none";
}

// The model is compared first: "RN700-MV481 rev.2" passes because it begins with the unit's model,
// and MV281 ends in a message and no protection. If only the number differs, the user chooses: No
// keeps 05, Yes takes the suite's number, and both leave the unit protected.
TEST_F(SuiteLinks, TheTargetUnitIsCheckedByModelPrefixAndUnitNumber)
{
    EXPECT_FALSE(project.CheckTargetSIOUProject(tree, QStringLiteral("Axis"),
                                                QStringLiteral("RN700-MV481"), 5));
    // The target unit is "Spindle", an RN700-MV481 at number 05.
    const struct
    {
        const char *model;
        int number;
        MsgAnswer answer; // Ok: a message only; Yes/No: the number question
        bool protect;
        const char *numberAfter;
        int message;
    } cases[] = {
            {"RN700-MV481", 5, MsgAnswer::Ok, true, "McUn05", 0},
            {"RN700-MV481 rev.2", 5, MsgAnswer::Ok, true, "McUn05", 0},
            {"RN700-MV281", 5, MsgAnswer::Ok, false, "McUn05", 766},
            {"RN700-MV481", 7, MsgAnswer::No, true, "McUn05", 768},
            {"RN700-MV481", 7, MsgAnswer::Yes, true, "McUn07", 768},
            {"RN700-MV481", 12, MsgAnswer::Yes, true, "McUn12", 768},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.number));
        spindle->bHalvon = true;
        spindle->bProtect = !c.protect;
        // Set back for each case, because a Yes changes it: after 07 was taken, the case with 12
        // would otherwise start from 07.
        spindle->MCUnitNumber = QStringLiteral("McUn05");
        if (c.message)
            user.answer(c.answer);
        const auto asked = user.asked().size();
        EXPECT_TRUE(project.CheckTargetSIOUProject(tree, QStringLiteral("Axis"),
                                                   QLatin1String(c.model), c.number));
        // An assertion, because back() on an empty list below would be undefined.
        ASSERT_EQ(user.asked().size(), asked + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_TRUE(user.asked().back().text.startsWith(LoadResString(c.message)));
        }
        EXPECT_EQ(spindle->bProtect, c.protect);
        EXPECT_EQ(spindle->MCUnitNumber, QLatin1String(c.numberAfter));
        EXPECT_EQ(spindle->MCTitle, QStringLiteral("McTiAxis"));
        EXPECT_EQ(tree.text(spindle->MCNodeKey), QStringLiteral("Axis"));
        EXPECT_EQ(tree.node(spindle->MCNodeKey)->image, 14);
    }
}

// The call still returns true, since there is a target, but it stops after the message: the title
// stays "Spindle" and number 9 is neither taken nor asked about.
TEST_F(SuiteLinks, AnEmptySuiteModelLeavesTheTargetUnitUncheckedAndUnprotected)
{
    spindle->bHalvon = true;
    spindle->bProtect = true;
    user.answer(MsgAnswer::Ok);
    EXPECT_TRUE(project.CheckTargetSIOUProject(tree, QStringLiteral("Axis"), QString(), 9));
    EXPECT_EQ(user.asked().back().text, LoadResString(767));
    EXPECT_FALSE(spindle->bProtect);
    EXPECT_EQ(spindle->MCTitle, QStringLiteral("McTiSpindle"));
    EXPECT_EQ(spindle->MCUnitNumber, QStringLiteral("McUn05"));
}

TEST_F(SuiteLinks, TheRelayPLCIsRegisteredAgainWithTheSuitesConfiguration)
{
    // A name that no PLC has leaves the entries as they are.
    project.UpdateRelayPLC(QStringLiteral("Nobody"), kPressConfig);
    EXPECT_EQ(entryNames(), (QStringList{"Press", "Press2", "Oven"}));

    const QString relay = QStringLiteral("[DEV]DEV:LQ5;CPU:CPU07;");
    project.UpdateRelayPLC(QStringLiteral("Oven"), relay);
    EXPECT_EQ(entryDevice(QStringLiteral("Oven")), relay.toLatin1());
    EXPECT_EQ(project.PLCCorvane.cell(3, 3), relay);
    // The table keeps the new entry's key: a later change of the PLC finds it.
    const QString key = project.PLCCorvane.cell(3, 1);
    // The key is taken from the table and put into the module's field, so the change reaches the
    // entry only if the table was given the new key. Going back to the oven's first configuration
    // makes the effect visible.
    CorvaneInterface::data().EntryKey = key.toLatin1();
    CorvaneInterface::data().EntryName = "Oven";
    CorvaneInterface::data().EntryDeviceString = kOvenConfig.toLatin1();
    EXPECT_TRUE(CorvaneInterface::CorvaneChangePLC("Oven"));
    EXPECT_EQ(entryDevice(QStringLiteral("Oven")), kOvenConfig.toLatin1());
}

// The middleware's entries go, while the project keeps its three PLCs and their rows in the link
// table, here the name in row 2.
TEST_F(SuiteLinks, RemovingTheProjectsPLCsEmptiesTheCommunicationsProjectOnly)
{
    project.RemoveProjectPLCs();
    EXPECT_TRUE(entryNames().isEmpty());
    EXPECT_EQ(project.colPLCs().Count(), 3);
    EXPECT_EQ(project.PLCCorvane.cell(2, 4), QStringLiteral("Press2"));
}

} // namespace
} // namespace velumo::testing
