// Downloads and uploads of parameter sets against the unit simulator over loopback: the real
// communications layer, the real link, the unit's own parameter memory.
#include "ParamSetFixture.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CommsProject.h"
#include "tests/comms/CommsFixture.h"
#include "tests/support/SimulatorProcess.h"

namespace {

using namespace CorvaneInterface;

// Ties each model name to the number its simulated unit is started with and select() later
// addresses, so both ends agree. A new row is enough to start another unit and to take it into
// EveryModelComesBackEqual. Some tests name units by literal number in their simulator commands
// ("firmware 4", "firmware 2", "status 3"), so renumbering the rows means changing those too.
struct UnitOfModel
{
    const char *model;
    const char *unit;
};
// One unit of each model; the T310K answers as unit 0, as it is addressed.
constexpr UnitOfModel kUnits[] = {{"T310K-MV281", "0"},
                                  {"RN700-MV281", "1"},
                                  {"RN700-MV481", "2"},
                                  {"LQ5W-MV281", "3"},
                                  {"LQ5W-MV481", "4"}};

// Each test starts its own simulator and stops it at the end, so nothing a test writes reaches the
// next one. Within a test the units keep what was downloaded, which lets a test download one set
// and compare it with a second set uploaded afterwards.
class ParamTransfer : public velumo::testing::CommsFixture
{
protected:
    void SetUp() override
    {
        CommsFixture::SetUp();
        const QString database = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        ASSERT_TRUE(QFile::exists(database));
        Trnx::values().currentUnitDatabase = database;
        QStringList arguments;
        // Gives one process all the units: "--unit 0 --model T310K-MV281 --unit 1 --model
        // RN700-MV281" and so on.
        for (const UnitOfModel &u : kUnits)
            arguments << "--unit" << u.unit << "--model" << u.model;
        // The simulator has to run before the device string below is built, because that string
        // carries sim.port(). A fatal failure in SetUp() also keeps the test body from running.
        ASSERT_TRUE(sim.start(arguments)) << sim.errorString().toStdString();
        ASSERT_GT(CorvaneOpenProject(0), 0);
        data().EntryName = "Cell";
        data().EntryDeviceString = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                   "[DRVR]HOST:127.0.0.1:"
                                   + QByteArray::number(sim.port()) + ';';
        ASSERT_TRUE(CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
        m_row.setEntryName("Cell");
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        data().ResponseTimeout = 2;
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the project is closed while the simulator is still there to talk
        // to, then the simulator stops.
        CorvaneCloseProject();
        sim.stop();
        CommsFixture::TearDown();
    }

    // Selects the unit of the model, as the main window does before a transfer.
    void select(const QString &model)
    {
        // A model missing from kUnits matches no row and leaves the previously selected unit in
        // place without a failure. For LQ5W-MV281 the text "3" goes into Unit and the number 3
        // into the destination of the command buffer.
        for (const UnitOfModel &u : kUnits) {
            if (model == QLatin1String(u.model)) {
                setModel(model);
                velumo::commsClass().Unit = QLatin1String(u.unit);
                data().CommandBuffer.setDestination(quint16(QByteArray(u.unit).toInt()));
            }
        }
        // (the firmware check closes the link when it refuses)
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        // Cleared so that a right gained on the unit selected before does not count for this one.
        // The assertions here end only select(), not the calling test.
        data().bAccessRightHeld = false;
        ASSERT_TRUE(CommsNew::CheckAccessRight(QStringLiteral("test")));
    }
    // The type is set first because NewParameters() builds the defaults for it. The check is an
    // EXPECT since a fatal assertion needs a function returning void. The dirty flag is cleared so
    // that a test starts from an unedited set.
    static std::unique_ptr<clsParameters> newSet(const QString &model)
    {
        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters());
        set->setDirty(false);
        return set;
    }
    // The unit's bytes of an area, read straight from the unit.
    QByteArray unitBytes(const QString &header, int size)
    {
        // The read command follows the unit selected last, so select() must have run for the unit
        // whose bytes are wanted.
        const bool lq5 = Trnx::values().currentUnitModel.startsWith(QLatin1String("LQ"));
        EXPECT_TRUE(lq5 ? Crv0201b(header) : Crv0201(header));
        EXPECT_EQ(data().EndCode, QStringLiteral("0000"));
        // The data starts after six leading bytes of the reply. A short reply gives fewer bytes
        // than asked for, which is why a caller slicing the result checks its size first.
        return data().ReplyText.mid(6, size);
    }
    // Hands the simulator a rule such as "endcode 1101 code=0201 times=1": the next 0201 command
    // is answered with end code 1101, and later ones work again.
    void fault(const QString &rule)
    {
        ASSERT_EQ(sim.control(QStringLiteral("fault ") + rule), QStringLiteral("OK"));
    }

    velumo::test::SimulatorProcess sim;
};

TEST_F(ParamTransfer, EveryModelComesBackEqual)
{
    for (const UnitOfModel &u : kUnits) {
        const QString model = QLatin1String(u.model);
        SCOPED_TRACE(u.model);
        select(model);
        auto set = newSet(model);
        changeEveryGroup(*set);
        // Models other than LQ5 hold the absolute encoder values outside the named parameters, so
        // they are set by their own call to take part in the comparison.
        if (!isLq5Model(model))
            set->MachineGroup(1)->restoreAbsValues(1234, 567);
        set->setTitle(QStringLiteral("Press line ") + model);
        // Counted after select(), so that only writes made by the download itself can raise it.
        const quint32 writes = data().WritesMaybeTaken;
        ASSERT_TRUE(set->Dload());
        // The transfer learns that the unit's memory changed (its flash reminder rests on it).
        EXPECT_GT(data().WritesMaybeTaken, writes);

        // The upload goes into a fresh default set, so a changed value can only have come from the
        // unit.
        auto uploaded = newSet(model);
        ASSERT_TRUE(uploaded->ULoad());
        EXPECT_EQ(snapshot(*uploaded), snapshot(*set));
        EXPECT_EQ(uploaded->Title(), set->Title());
        EXPECT_EQ(uploaded->Caption(), set->Title());
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    }
}

TEST_F(ParamTransfer, TheUnitAreaBytes)
{
    for (const char *model : {"LQ5W-MV481", "RN700-MV481"}) {
        SCOPED_TRACE(model);
        select(QLatin1String(model));
        auto set = newSet(QLatin1String(model));
        clsUnitParameters &unit = *set->UnitGroup();
        put(unit, "MPGEnc", 300);
        put(unit, "OUT", 5);
        put(unit, "T1MS", 1000);
        put(unit, "T1ME", 1100);
        // 70 characters, the last of them past the 64 bytes of the title.
        set->setTitle(QString(63, u'a') + QStringLiteral("\u00e9xyzuvw"));
        // The assertions below rely on this exact layout: title in bytes 0 to 63, OUT and MPGEnc
        // from byte 76 on LQ5, T1MS at byte 84.
        ASSERT_TRUE(set->Dload());
        const bool lq5 = isLq5Model(QLatin1String(model));
        // Both headers ask for the same 104 bytes: the LQ one ends in hex 68, which is 104, the
        // other in hex 1A, which is 26, a quarter of it.
        const QByteArray area = unitBytes(
                lq5 ? QStringLiteral("000000000068") : QStringLiteral("C0000000001A"), 104);
        ASSERT_EQ(area.size(), 104);
        // The accented letter is the 64th character and takes the single byte E9, so it just fits,
        // and the six letters after it are cut off.
        EXPECT_EQ(area.left(64), QByteArray(63, 'a') + '\xe9');
        // 1000 is hex 03E8, stored high byte first.
        EXPECT_EQ(area.mid(84, 2), QByteArray::fromHex("03E8"));
        // OUT comes before MPGEnc: 5 is 0005 and 300 is 012c. On the RN700 the same values are in
        // the set but must reach the unit as zeros.
        if (lq5)
            EXPECT_EQ(area.mid(76, 4).toHex(), QByteArray("0005012c"));
        else
            EXPECT_EQ(area.mid(76, 8), QByteArray(8, '\0')) << "LQ5 settings only for LQ5";
        EXPECT_EQ(area.mid(100, 4), QByteArray(4, '\0'));
    }
}

TEST_F(ParamTransfer, ProgressOfADownloadAndAnUpload)
{
    select(QStringLiteral("RN700-MV481"));
    auto set = newSet(QStringLiteral("RN700-MV481"));
    std::vector<int> percents;
    set->ProgressLen(10000);
    // With a length of 10000, width / 100 is the percentage. 9955 would give 99, so it is mapped
    // to 100 to tell it from a real 99.
    set->ProgressInd([&](int width) { percents.push_back(width == 9955 ? 100 : width / 100); });
    ASSERT_TRUE(set->Dload());
    // The order is part of the check, and it is not steadily rising: 37 falls back to 22 and 73 to
    // 58, as runs of four steps are repeated.
    EXPECT_EQ(percents, (std::vector<int>{2,  4,  7,  10, 20, 22, 27, 32, 37, 22, 27,  32, 37,
                                          46, 62, 58, 63, 68, 73, 58, 63, 68, 73, 100, 99, 100}));
    // The callback stays installed and holds the vector by reference, so the upload would
    // otherwise add to the download's steps.
    percents.clear();
    ASSERT_TRUE(set->ULoad());
    EXPECT_EQ(percents, (std::vector<int>{10, 17, 40, 53, 76, 89, 100}));
}

TEST_F(ParamTransfer, TheFirmwareDecidesOnTheNewEncoderType)
{
    select(QStringLiteral("LQ5W-MV481"));
    auto before = newSet(QStringLiteral("LQ5W-MV481"));
    before->setTitle(QStringLiteral("Before"));
    ASSERT_TRUE(before->Dload());

    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    set->setTitle(QStringLiteral("After"));
    put(*set->MachineGroup(2), "EAI", 2);
    // The version changes after select(), here and again below, so Dload() has to go by what the
    // unit reports at that moment. Unit 4 is the LQ5W-MV481.
    ASSERT_EQ(sim.control(QStringLiteral("firmware 4 3.01")), QStringLiteral("OK"));
    EXPECT_FALSE(set->Dload());
    EXPECT_EQ(prompts.messages(),
              QStringList{velumo::LoadResString(1551) + '\n'
                          + "This MC unit does not support Encoder Type: ABS(KX40-G)."});
    EXPECT_EQ(prompts.asked().back().message.icon, velumo::MsgIcon::Critical);

    select(QStringLiteral("LQ5W-MV481"));
    // The title is still the old one, so the refusal came before the unit area was written.
    EXPECT_EQ(unitBytes(QStringLiteral("000000000068"), 6), QByteArray("Before"));
    ASSERT_EQ(sim.control(QStringLiteral("firmware 4 3.02")), QStringLiteral("OK"));
    // The same set, unchanged, passes once the unit reports 3.02 instead of 3.01.
    EXPECT_TRUE(set->Dload());
    EXPECT_EQ(unitBytes(QStringLiteral("000000000068"), 5), QByteArray("After"));

    // The same set for an RN700 unit goes without the check.
    select(QStringLiteral("RN700-MV481"));
    auto rn = newSet(QStringLiteral("RN700-MV481"));
    put(*rn->MachineGroup(0), "EAI", 2);
    ASSERT_EQ(sim.control(QStringLiteral("firmware 2 1.00")), QStringLiteral("OK"));
    EXPECT_TRUE(rn->Dload());
}

TEST_F(ParamTransfer, TheKeptAbsoluteEncoderValuesSurviveTheDownload)
{
    for (const char *model : {"RN700-MV481", "LQ5W-MV481"}) {
        SCOPED_TRACE(model);
        const bool lq5 = isLq5Model(QLatin1String(model));
        select(QLatin1String(model));
        auto inUnit = newSet(QLatin1String(model));
        // Each axis gets its own value (-1000 to -4000, or 100 to 103 and 200 to 203), so values
        // landing on the wrong axis would show.
        for (int a = 0; a < clsParameters::kAxes; ++a) {
            if (lq5)
                put(*inUnit->MachineGroup(a), "APSV", -1000 * (a + 1));
            else
                inUnit->MachineGroup(a)->restoreAbsValues(100 + a, 200 + a);
        }
        ASSERT_TRUE(inUnit->Dload());

        auto set = newSet(QLatin1String(model));
        put(*set->ServoGroup(3), "PLG", 77);
        // With this flag Dload() first reads the absolute encoder values from the unit and keeps
        // them, in place of the defaults this set holds. PLG 77 shows that the rest of the set is
        // still written.
        set->bTemporaryUpload = true;
        ASSERT_TRUE(set->Dload());
        auto uploaded = newSet(QLatin1String(model));
        ASSERT_TRUE(uploaded->ULoad());
        for (int a = 0; a < clsParameters::kAxes; ++a) {
            if (lq5) {
                EXPECT_EQ(get(*uploaded->MachineGroup(a), "APSV"), -1000 * (a + 1));
            } else {
                EXPECT_EQ(uploaded->MachineGroup(a)->ABSEncValue(), 100 + a);
                EXPECT_EQ(uploaded->MachineGroup(a)->AbsSoftReset(), 200 + a);
            }
        }
        EXPECT_EQ(get(*uploaded->ServoGroup(3), "PLG"), 77);
    }
}

TEST_F(ParamTransfer, AFailedReadOfTheKeptValuesStopsTheDownload)
{
    select(QStringLiteral("RN700-MV481"));
    auto inUnit = newSet(QStringLiteral("RN700-MV481"));
    inUnit->setTitle(QStringLiteral("In unit"));
    inUnit->MachineGroup(0)->restoreAbsValues(321, 45);
    ASSERT_TRUE(inUnit->Dload());

    auto set = newSet(QStringLiteral("RN700-MV481"));
    set->setTitle(QStringLiteral("New"));
    set->bTemporaryUpload = true;
    // Refuses only the first read, the one for the kept values. The upload further down uses the
    // same command and must succeed.
    fault(QStringLiteral("endcode 1101 code=0201 times=1"));
    EXPECT_FALSE(set->Dload());
    EXPECT_TRUE(logTexts().contains("ParametersClass ULoadTemporary Crv0201/2 fail"));
    auto uploaded = newSet(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(uploaded->ULoad());
    EXPECT_EQ(uploaded->Title(), "In unit") << "nothing was written";
    EXPECT_EQ(uploaded->MachineGroup(0)->ABSEncValue(), 321);
}

TEST_F(ParamTransfer, AFailedOrCancelledWriteEndsTheDownload)
{
    select(QStringLiteral("LQ5W-MV281"));
    auto set = newSet(QStringLiteral("LQ5W-MV281"));
    set->setTitle(QStringLiteral("Second"));
    fault(QStringLiteral("endcode 1101 code=0202 times=1"));
    // The access check of select() came before: the next 0202 is the unit area write.
    const quint32 writes = data().WritesMaybeTaken;
    EXPECT_FALSE(set->Dload());
    EXPECT_TRUE(logTexts().contains("ParametersClass Dload Crv0202 fail (LQ5W-MV281)"));
    EXPECT_EQ(data().WritesMaybeTaken, writes) << "the unit refused the only write it was sent";

    // Cancel once the unit area is written: an LQ unit gets the abort, the axes stay.
    set->ProgressLen(10000);
    // 2000 of 10000 is the 20 percent step. The one-time fault is used up by now, so this second
    // download gets past the unit area before the callback sets the cancel flag.
    set->ProgressInd([&](int width) {
        if (width == 2000)
            set->CmdLink(true);
    });
    const QString before = sim.control(QStringLiteral("status 3"));
    EXPECT_FALSE(set->Dload());
    EXPECT_TRUE(set->CmdLink()) << "the flag stays for the dialog";
    const QString after = sim.control(QStringLiteral("status 3"));
    EXPECT_NE(before, after) << "abort counted";
    EXPECT_EQ(unitBytes(QStringLiteral("000000000068"), 6), QByteArray("Second"));
}

TEST_F(ParamTransfer, ASetTheUnitAreasCannotHoldIsNotSent)
{
    select(QStringLiteral("RN700-MV281"));
    auto set = newSet(QStringLiteral("RN700-MV281"));
    // 40000 is above 32767, the largest signed 16-bit number. The transaction number not moving
    // shows that the set is refused before any command goes out.
    put(*set->UnitGroup(), "T2ME", 40000);
    const qint32 sent = data().TransactionNumber;
    EXPECT_FALSE(set->Dload());
    EXPECT_EQ(data().TransactionNumber, sent) << "nothing sent";
    EXPECT_EQ(prompts.messages(), QStringList{velumo::LoadResString(1551)});

    auto servo = newSet(QStringLiteral("RN700-MV281"));
    // 70000 does not even fit 16 unsigned bits. Index 3 is the fourth axis, which this two-axis
    // model does not use, yet its value still blocks the download.
    put(*servo->ServoGroup(3), "PLG", 70000);
    EXPECT_FALSE(servo->Dload()) << "an unused axis too";
    EXPECT_EQ(data().TransactionNumber, sent);
}

TEST_F(ParamTransfer, AnEmptyTitleComesBackAsABlankTitle)
{
    select(QStringLiteral("T310K-MV281"));
    auto set = newSet(QStringLiteral("T310K-MV281"));
    ASSERT_TRUE(set->Dload());
    auto uploaded = newSet(QStringLiteral("T310K-MV281"));
    ASSERT_TRUE(uploaded->ULoad());
    // The uploaded title is not left empty: it becomes the text of resource 1719 followed by 1.
    EXPECT_EQ(uploaded->Title(), velumo::LoadResString(1719) + "1");
}

} // namespace
