#include "ParamSetFixture.h"

#include "platform/StringTable.h"

namespace {

template<typename Group>
QStringList encoded(const Group &group)
{
    ParamFileWriter file;
    EXPECT_TRUE(group.encode(file));
    return file.lines();
}

template<typename Group>
bool decoded(Group &group, const QStringList &lines, bool atEnd = false)
{
    bool feoq = false;
    ParamFileReader file(lines.join(QStringLiteral("\r\n")) + (atEnd ? "" : "\r\n\r\n"));
    group.decode(file, feoq);
    return feoq;
}

void setMsu(clsParameters &set, int axis, int msu)
{
    put(*set.MachineGroup(axis), "MSU", msu);
    set.SetUpMSU_DU();
}

using ParamSections = ParamSetFixture;

TEST_F(ParamSections, ServoSection)
{
    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    clsServoParameters &servo = *t3->ServoGroup(0);
    put(servo, "BCV", -1);
    EXPECT_EQ(encoded(servo), QStringList({"00004E20", "0000000A", "001E", "0000", "FFFF", "0000",
                                           "0000", "0000", "0000"}));
    const auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    clsServoParameters &lqServo = *lq->ServoGroup(3);
    put(lqServo, "BOFT", 100);
    put(lqServo, "BONT", 50);
    EXPECT_EQ(encoded(lqServo).mid(5, 2), QStringList({"0064", "0032"}));

    // A hand-made section: -1 read back from FFFF, "FEOQ" taken as the value of its line (FE)
    // and sets the end flag, reading goes on to the empty line.
    EXPECT_TRUE(decoded(lqServo, {"000003E8", "12X4", "0020", "feoq", "FFFF", "0010"}));
    EXPECT_EQ(get(lqServo, "APWV"), 1000);
    EXPECT_EQ(get(lqServo, "IP"), 0x12);
    EXPECT_EQ(get(lqServo, "PLFFG"), 254);
    EXPECT_EQ(get(lqServo, "BCV"), -1);
    EXPECT_EQ(get(lqServo, "BOFT"), 16);
    EXPECT_EQ(get(lqServo, "BONT"), 50) << "a file ending early leaves the rest";
    // APWV takes only a wholly hexadecimal line.
    decoded(lqServo, {"12X4"});
    EXPECT_EQ(get(lqServo, "APWV"), 1000);
}

TEST_F(ParamSections, ZoneSection)
{
    const auto lq = newSet(QStringLiteral("LQ5W-MV281"));
    clsZoneParameters &zone = *lq->ZoneGroup(1);
    setMsu(*lq, 1, 2);
    put(zone, "ZS", 5);
    put(zone, "ZT", 1);
    put(zone, "Z1NDSV", -12.5);
    const QStringList lines = encoded(zone);
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], QStringLiteral("0105"));
    EXPECT_EQ(lines[1], QStringLiteral("500004E2"));
    EXPECT_EQ(lines[2], QStringLiteral("40000000"));

    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    put(*t3->ZoneGroup(0), "ZS", 5);
    EXPECT_EQ(encoded(*t3->ZoneGroup(0))[0], QStringLiteral("0005"));
    decoded(*t3->ZoneGroup(0), {"0105"});
    EXPECT_EQ(get(*t3->ZoneGroup(0), "ZS"), 5);

    decoded(zone, {"FF03"});
    EXPECT_EQ(get(zone, "ZS"), 3);
    EXPECT_EQ(get(zone, "ZT"), 1);

    // A blank positive value reads 0 and the next item is the next zone's negative value;
    // extra lines beyond zone 8 change nothing.
    QStringList section{"0001", "00000064", "", "00000032", "00000096"};
    for (int k = 0; k < 16; ++k)
        section << QStringLiteral("00000007");
    decoded(zone, section);
    EXPECT_EQ(get(zone, "Z1NDSV"), 100);
    EXPECT_EQ(get(zone, "Z1PDSV"), 0);
    EXPECT_EQ(get(zone, "Z2NDSV"), 50);
    EXPECT_EQ(get(zone, "Z2PDSV"), 150);
    EXPECT_EQ(get(zone, "Z8PDSV"), 7);

    // The last section of a file without its closing empty line.
    decoded(zone, {"0002", "00000010", "00000020", "00000030"}, true);
    EXPECT_EQ(get(zone, "Z2NDSV"), 48);
    EXPECT_EQ(get(zone, "Z2PDSV"), 150);
}

TEST_F(ParamSections, FeedRateSection)
{
    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    clsFeedRateParameters &feed = *t3->FeedRateGroup(0);
    setMsu(*t3, 0, 2);
    put(feed, "MFR", 1000.5);
    put(feed, "ADC", 1);
    put(feed, "AT", 100);
    const QStringList lines = encoded(feed);
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("400186D2"));
    EXPECT_EQ(lines[5], QStringLiteral("0001"));
    EXPECT_EQ(lines[6], QStringLiteral("0064"));
    for (int line : {12, 14, 16, 18, 19, 20})
        EXPECT_EQ(lines[line - 1], QStringLiteral("0000")) << line;
    EXPECT_EQ(lines[10], QStringLiteral("0001"));

    const auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    clsFeedRateParameters &lqFeed = *lq->FeedRateGroup(2);
    put(lqFeed, "MPG3D", 9);
    EXPECT_EQ(encoded(lqFeed)[15], QStringLiteral("0009"));

    // Line 11 "FEOQ" is MPG1 = 0xFE; AT takes only a wholly hex line; the section may stop
    // after line 18.
    QStringList section = lines.mid(0, 18);
    section[5] = QStringLiteral("00ff");
    section[6] = QStringLiteral("12X4");
    section[7] = QStringLiteral("8000");
    section[10] = QStringLiteral("Feoq");
    EXPECT_TRUE(decoded(feed, section));
    EXPECT_EQ(get(feed, "MFR"), 1000.5);
    EXPECT_EQ(get(feed, "ADC"), 255);
    EXPECT_EQ(get(feed, "AT"), 100);
    EXPECT_EQ(get(feed, "DT"), -32768);
    EXPECT_EQ(get(feed, "MPG1"), 254);
}

TEST_F(ParamSections, CoordinateSection)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    clsCoordinateParameters &coordinate = *set->CoordinateGroup(3);
    put(coordinate, "ROOV", 12.5);
    put(coordinate, "WOOV", -12.5);
    const QStringList lines = encoded(coordinate);
    EXPECT_EQ(lines, QStringList({"600030D4", "700030D4", "0000", "0000"}));
    put(coordinate, "ROOV", 0);
    put(coordinate, "WOOV", 0);
    EXPECT_TRUE(decoded(coordinate, QStringList{"", ""} + lines + QStringList{"feoq"}));
    EXPECT_EQ(get(coordinate, "ROOV"), 12.5);
    EXPECT_EQ(get(coordinate, "WOOV"), -12.5);
    // Blank lines up to the end of the file end the reader instead of holding it.
    bool feoq = false;
    ParamFileReader blank(QStringLiteral("\r\n\r\n"));
    coordinate.decode(blank, feoq);
    EXPECT_EQ(get(coordinate, "ROOV"), 12.5);
}

TEST_F(ParamSections, MachineSection)
{
    const auto lq = newSet(QStringLiteral("LQ5W-MV281"));
    clsMachineParameters &machine = *lq->MachineGroup(0);
    put(machine, "DU", 1);
    put(machine, "AM", 1);
    put(machine, "APSV", -1);
    setMsu(*lq, 0, 1);
    put(machine, "NSL", -100.5);
    QStringList lines = encoded(machine);
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[1], QStringLiteral("0101"));
    EXPECT_EQ(lines[13], QStringLiteral("300003ED"));
    EXPECT_EQ(lines[22], QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(lines[23], QStringLiteral("0000"));

    put(machine, "DU", 0);
    put(machine, "AM", 0);
    put(machine, "APSV", 5);
    decoded(machine, lines);
    EXPECT_EQ(get(machine, "DU"), 1);
    EXPECT_EQ(get(machine, "AM"), 1);
    EXPECT_EQ(get(machine, "APSV"), -1);
    EXPECT_EQ(machine.ABSEncValue(), -1);
    EXPECT_EQ(machine.AbsSoftReset(), 0);

    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    clsMachineParameters &other = *t3->MachineGroup(1);
    lines = encoded(other);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[6], QStringLiteral("0000")) << "no EMF on this series";
    EXPECT_EQ(lines[22], QStringLiteral("0000")) << "nothing kept yet";
    EXPECT_EQ(lines[23], QStringLiteral("0000"));

    lines[1] = QStringLiteral("0101");
    lines[5] = QStringLiteral("12X4");  // ER: refused
    lines[10] = QStringLiteral("12X4"); // MMF: its leading digits
    lines[22] = QStringLiteral("8000");
    lines[23] = QStringLiteral("0007");
    decoded(other, lines);
    EXPECT_EQ(get(other, "DU"), 1);
    EXPECT_EQ(get(other, "ER"), 2048);
    EXPECT_EQ(get(other, "MMF"), 0x12);
    EXPECT_EQ(other.ABSEncValue(), -32768);
    EXPECT_EQ(other.AbsSoftReset(), 7);
    EXPECT_EQ(encoded(other)[22], QStringLiteral("8000"));

    // An empty first line ends the section at once.
    put(other, "MSU", 2);
    decoded(other, QStringList{""} + lines);
    EXPECT_EQ(get(other, "MSU"), 2);
}

TEST_F(ParamSections, UnitAndMemorySections)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    clsUnitParameters &unit = *set->UnitGroup();
    put(unit, "TBTU", 1);
    put(unit, "Task4", -1);
    ParamFileWriter file;
    ASSERT_TRUE(unit.encode(file));
    QStringList lines = file.lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("0004"));
    EXPECT_EQ(lines[1], QStringLiteral("0002"));
    EXPECT_EQ(lines[5], QStringLiteral("FFFF"));
    EXPECT_EQ(lines[9], QStringLiteral("0001"));
    ParamFileWriter memory;
    ASSERT_TRUE(unit.encodeM(memory));
    EXPECT_EQ(memory.lines(), QStringList({"0000", "01F3", "01F4", "03E7", "03E8", "05DB", "05DC",
                                           "07CF", "0000", "0000"}));

    // A section header where a value should be: error 1009, nothing set.
    bool feoq = false;
    ParamFileReader header(QStringLiteral("$Memory parameters\r\n0001\r\n"));
    const auto error = unit.decode(header, feoq);
    ASSERT_FALSE(error.ok());
    EXPECT_EQ(quint32(error.error().number), 0x800403F1u);
    EXPECT_EQ(error.error().message, velumo::LoadResString(1662));
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("NumAxis")), QStringLiteral("4"));

    // A short section sets its first values; TBTU takes only a hex word, OUT its leading digits.
    ParamFileReader shortSection(
            QStringLiteral("0002\r\n0001\r\n0003\r\n0\r\n0\r\n0\r\n1X\r\n0\r\n0\r\nX1\r\n\r\n"));
    ASSERT_TRUE(unit.decode(shortSection, feoq).ok());
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("NumAxis")), QStringLiteral("2"));
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("OUT")), QStringLiteral("1"));
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("TBTU")), QStringLiteral("1"));

    // The memory section takes eight lines, an empty one included.
    ParamFileReader memorySection(
            QStringLiteral("000A\r\n\r\n0014\r\nfeoq\r\n0\r\n0\r\n0\r\n0\r\n0000\r\n"));
    feoq = false;
    unit.decodeM(memorySection, feoq);
    EXPECT_TRUE(feoq);
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("T1MS")), QStringLiteral("10"));
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("T1ME")), QStringLiteral("0"));
    EXPECT_EQ(unit.ParamValue(feoq, QStringLiteral("T2MS")), QStringLiteral("20"));
    EXPECT_EQ(memorySection.LineInput(), QStringLiteral("0000"));
}

// Writing then reading every section gives the set back, for each model.
TEST_F(ParamSections, EverySectionReadsBackWhatItWrote)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        const auto original = newSet(QLatin1String(model));
        changeEveryGroup(*original);
        const auto copy = newSet(QLatin1String(model));

        ParamFileWriter unit, memory;
        ASSERT_TRUE(original->UnitGroup()->encode(unit));
        ASSERT_TRUE(original->UnitGroup()->encodeM(memory));
        bool feoq = false;
        ParamFileReader unitFile(unit.text() + "\r\n");
        ASSERT_TRUE(copy->UnitGroup()->decode(unitFile, feoq).ok());
        ParamFileReader memoryFile(memory.text());
        copy->UnitGroup()->decodeM(memoryFile, feoq);
        for (int a = 0; a < clsParameters::kAxes; ++a) {
            // The machine section first: the others are written with the axis's decimals.
            decoded(*copy->MachineGroup(a), encoded(*original->MachineGroup(a)));
            copy->SetUpMSU_DU();
            decoded(*copy->CoordinateGroup(a), encoded(*original->CoordinateGroup(a)));
            decoded(*copy->FeedRateGroup(a), encoded(*original->FeedRateGroup(a)));
            decoded(*copy->ZoneGroup(a), encoded(*original->ZoneGroup(a)));
            decoded(*copy->ServoGroup(a), encoded(*original->ServoGroup(a)));
        }
        EXPECT_FALSE(feoq);
        const auto expected = snapshot(*original);
        const auto actual = snapshot(*copy);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(actual.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A value the parameter word cannot hold stops the writer instead of being written as another.
TEST_F(ParamSections, UnwritableValueFailsTheSection)
{
    const auto set = newSet(QStringLiteral("RN700-MV281"));
    put(*set->CoordinateGroup(0), "ROOV", 300000); // 300000000 with three decimals
    ParamFileWriter file;
    EXPECT_FALSE(set->CoordinateGroup(0)->encode(file));
    put(*set->ZoneGroup(0), "Z4PDSV", -5e12);
    EXPECT_FALSE(set->ZoneGroup(0)->encode(file));
}

} // namespace
