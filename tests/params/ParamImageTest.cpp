#include "ParamSetFixture.h"

#include <QByteArray>
#include <algorithm>

namespace {

// The bytes of a block as the unit reads them, most significant byte first.
class Bytes
{
public:
    Bytes &w16(int v)
    {
        m_bytes.append(char(v >> 8)).append(char(v & 0xFF));
        return *this;
    }
    Bytes &w32(quint32 v) { return w16(int(v >> 16)).w16(int(v & 0xFFFF)); }
    Bytes &b(int v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    Bytes &zeros(int n)
    {
        m_bytes.append(QByteArray(n, '\0'));
        return *this;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The 216-byte axis block of a new set of the series: machine, coordinate, feed rate, zone and
// servo blocks at 0, 66, 78, 128 and 194.
QByteArray defaultAxisBlock(bool lq5)
{
    Bytes block;
    // Machine: MSU 3, DU..EAI 0, ER 2048, EMF/zero, EP, PRN 10, PRD 8192, MMF 3000, six zero
    // bytes, NSL -100.000, PSL 1000.000, OSM..WC 0, WCT 10, WCP 100, APSV or kept values 0.
    block.w16(3).w16(0).w16(0).w16(0).w16(0).w32(2048).w16(0).w16(0).w32(10).w32(8192).w32(3000);
    block.zeros(6).w32(0x700186A0).w32(0x600F4240);
    block.w16(0).w16(0).w16(0).w16(0).w16(0).w16(10).w16(100).w32(0).zeros(4);
    // Coordinate: ROOV and WOOV 0 with three decimals.
    block.w32(0x60000000).w32(0x60000000).zeros(4);
    // Feed rate: MFR 500, MIFR 400, HSOSS 50, LSOSS 5, MJFR 100 with three decimals, ADC 0,
    // the four times (100 ms; 50 steps of 2 ms on LQ5 units), the four ratios 1, 10, 50, 100.
    block.w32(0x6007A120).w32(0x60061A80).w32(0x6000C350).w32(0x60001388).w32(0x600186A0);
    const int time = lq5 ? 50 : 100;
    block.w16(0).w16(time).w16(time).w16(time).w16(time);
    for (int ratio : {1, 10, 50, 100})
        block.w16(ratio).w16(lq5 ? 1 : 0);
    block.zeros(4);
    // Zone: the zone word 0 and sixteen set values 0.
    block.b(0).b(0);
    for (int k = 0; k < 16; ++k)
        block.w32(0x60000000);
    // Servo: APWV 20000, IP 10, PLG 30, PLFFG, BCV and the brake times 0, four zero bytes.
    block.w32(20000).w32(10).w16(30).w16(0).w16(0).w16(0).w16(0).zeros(4);
    return block.bytes();
}

int blockBase(int axis)
{
    return axis % 2 == 0 ? 6 : 222;
}

bool downAxis(clsParameters &set, int axis)
{
    bool ok = set.MachineGroup(axis)->Down_Machine();
    ok = set.CoordinateGroup(axis)->Down_Coordinate() && ok;
    ok = set.FeedRateGroup(axis)->Down_Feed() && ok;
    ok = set.ZoneGroup(axis)->Down_Zone() && ok;
    return set.ServoGroup(axis)->Down_Servo() && ok;
}

void upAxis(clsParameters &set, int axis, int pt, const QString &area)
{
    set.MachineGroup(axis)->Up_Machine(pt, area);
    set.SetUpMSU_DU();
    set.CoordinateGroup(axis)->Up_coordinate(pt, area);
    set.FeedRateGroup(axis)->Up_Feed(pt, area);
    set.ZoneGroup(axis)->Up_Zone(pt, area);
    set.ServoGroup(axis)->Up_Servo(pt, area);
}

QByteArray imageBytes(clsParameters &set, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(set.DownloadImage().data()) + from, count);
}

// The area text of one axis pair as the upload gives it: two upper-case hex digits a byte.
QString areaText(clsParameters &set)
{
    return QString::fromLatin1(imageBytes(set, 6, 432).toHex().toUpper());
}

void fillImage(clsParameters &set, quint8 byte)
{
    std::ranges::fill(set.DownloadImage(), byte);
}

using ParamImage = ParamSetFixture;

// Each group writes its block of a new set at its offset in the axis block, for every model and
// axis, and nothing outside it.
TEST_F(ParamImage, DefaultSetOfEveryModelPerGroupAndAxis)
{
    const struct
    {
        const char *name;
        int offset;
        int size;
    } kGroups[] = {{"machine", 0, 66},
                   {"coordinate", 66, 12},
                   {"feed rate", 78, 50},
                   {"zone", 128, 66},
                   {"servo", 194, 22}};
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        const auto set = newSet(QLatin1String(model));
        const QByteArray expected = defaultAxisBlock(isLq5Model(QLatin1String(model)));
        for (int axis = 0; axis < clsParameters::kAxes; ++axis) {
            SCOPED_TRACE(axis);
            fillImage(*set, 0xEE);
            ASSERT_TRUE(downAxis(*set, axis));
            const int base = blockBase(axis);
            for (const auto &group : kGroups) {
                EXPECT_EQ(imageBytes(*set, base + group.offset, group.size).toHex(' '),
                          expected.mid(group.offset, group.size).toHex(' '))
                        << group.name;
            }
            const QByteArray before = imageBytes(*set, 0, base);
            const QByteArray after = imageBytes(*set, base + 216, 600);
            EXPECT_EQ(before.count(char(0xEE)), base);
            EXPECT_EQ(after.count(char(0xEE)), 600);
        }
    }
}

TEST_F(ParamImage, FieldsAtTheirPlaces)
{
    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    const auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    put(*t3->ServoGroup(0), "PLG", 300);
    put(*t3->ServoGroup(0), "APWV", 1000);
    put(*t3->FeedRateGroup(1), "MPG1", 300);
    put(*t3->FeedRateGroup(0), "AT", 1000);
    put(*t3->ZoneGroup(0), "ZS", 5);
    put(*t3->MachineGroup(1), "DU", 2);
    put(*t3->MachineGroup(0), "ER", 4096);
    put(*t3->MachineGroup(0), "MSU", 1);
    t3->SetUpMSU_DU();
    put(*t3->MachineGroup(0), "NSL", -100.5);
    put(*lq->MachineGroup(2), "AM", 1);
    put(*lq->MachineGroup(2), "DU", 2);
    put(*lq->MachineGroup(3), "APSV", -2);
    put(*lq->ZoneGroup(3), "ZS", 5);
    put(*lq->ZoneGroup(3), "ZT", 1);
    put(*lq->MachineGroup(3), "MSU", 2);
    lq->SetUpMSU_DU();
    put(*lq->ZoneGroup(3), "Z1NDSV", -12.5);

    ASSERT_TRUE(downAxis(*t3, 0));
    ASSERT_TRUE(downAxis(*t3, 1));
    ASSERT_TRUE(downAxis(*lq, 2));
    ASSERT_TRUE(downAxis(*lq, 3));
    const struct
    {
        clsParameters *set;
        int index;
        const char *bytes;
    } cases[] = {
            {t3.get(), 200 + 8, "01 2c"},         // PLG, X
            {t3.get(), 200, "00 00 03 e8"},       // APWV, X
            {t3.get(), 330, "01 2c 00 00"},       // MPG1 and its zero word, Y
            {t3.get(), 106, "03 e8"},             // AT, X
            {t3.get(), 134, "00 05"},             // zone word, X
            {t3.get(), 222, "00 03 00 02"},       // MSU and DU, Y
            {t3.get(), 6 + 10, "00 00 10 00"},    // ER, X
            {t3.get(), 6 + 36, "30 00 03 ed"},    // NSL, X, one decimal
            {t3.get(), 6 + 58, "00 00 00 00"},    // kept values never read
            {lq.get(), 6 + 2, "01 02"},           // AM and DU, Z
            {lq.get(), 222 + 58, "ff ff ff fe"},  // APSV, U
            {lq.get(), 350, "01 05 50 00 04 e2"}, // zone word and Z1NDSV, U
    };
    for (const auto &c : cases) {
        const QByteArray expected = QByteArray::fromHex(QByteArray(c.bytes).replace(' ', ""));
        EXPECT_EQ(imageBytes(*c.set, c.index, expected.size()).toHex(' '), expected.toHex(' '))
                << c.index;
    }
}

// A value the image cannot hold leaves zeros in its field, never the bytes of an earlier
// download, and the member reports it.
TEST_F(ParamImage, OutOfRangeValueNeverLeavesStaleBytes)
{
    const struct
    {
        const char *group;
        const char *name;
        double value;
        int index; // of the field in the X block of the image
        int size;
    } cases[] = {
            {"servo", "PLG", 40000, 200 + 8, 2},
            {"servo", "BCV", -1, 200 + 12, 2},
            {"servo", "APWV", -3, 200, 4},
            {"zone", "ZS", 300, 134 + 1, 1},
            {"zone", "ZT", -1, 134, 1},
            {"zone", "Z2PDSV", 1e9, 134 + 14, 4},
            {"feed", "AT", 70000, 84 + 22, 2},
            {"feed", "MFR", 300000, 84, 4},
            {"machine", "AM", 200, 6 + 2, 2},
            {"machine", "APSV", 3e9, 6 + 58, 4},
            {"machine", "ER", 268435456, 6 + 10, 4},
            {"coordinate", "WOOV", -1e6, 72 + 4, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = newSet(QStringLiteral("LQ5W-MV281"));
        const QString group = QLatin1String(c.group);
        AxisParamGroup *target = set->CoordinateGroup(0);
        if (group == "servo")
            target = set->ServoGroup(0);
        else if (group == "zone")
            target = set->ZoneGroup(0);
        else if (group == "feed")
            target = set->FeedRateGroup(0);
        else if (group == "machine")
            target = set->MachineGroup(0);
        bool fvalid = true;
        target->setParamValue(fvalid, QLatin1String(c.name), c.value);
        EXPECT_FALSE(fvalid) << "the definitions' limits refuse it too";
        fillImage(*set, 0xEE);
        EXPECT_FALSE(downAxis(*set, 0));
        const QByteArray block = imageBytes(*set, 6, 216);
        EXPECT_EQ(block.count(char(0xEE)), 0);
        EXPECT_EQ(imageBytes(*set, c.index, c.size), QByteArray(c.size, '\0'));
    }
}

// Building the image and uploading it again gives the set back, for each model and axis pair.
TEST_F(ParamImage, UploadOfTheImageGivesTheSetBack)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        const auto original = newSet(QLatin1String(model));
        changeEveryGroup(*original);
        if (!isLq5Model(QLatin1String(model))) {
            // Kept absolute-encoder values travel to the unit and back unchanged.
            original->MachineGroup(1)->Up_Machine2(1, QString(116, u'0') + "FFFF0005");
            original->MachineGroup(2)->Up_Machine2(433, QString(548, u'0') + "80007FFF");
        }
        const auto copy = newSet(QLatin1String(model));
        for (int first : {0, 2}) {
            fillImage(*original, 0);
            ASSERT_TRUE(downAxis(*original, first));
            ASSERT_TRUE(downAxis(*original, first + 1));
            const QString area = areaText(*original);
            upAxis(*copy, first, 1, area);
            upAxis(*copy, first + 1, 433, area);
        }
        const auto expected = snapshot(*original);
        const auto actual = snapshot(*copy);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key().startsWith(QLatin1String("unit.")))
                continue; // the unit area is built by the download itself
            EXPECT_EQ(actual.value(it.key()), it.value()) << it.key().toStdString();
        }
        if (!isLq5Model(QLatin1String(model))) {
            EXPECT_EQ(copy->MachineGroup(1)->ABSEncValue(), -1);
            EXPECT_EQ(copy->MachineGroup(2)->AbsSoftReset(), 32767);
        }
    }
}

TEST_F(ParamImage, ShortOrForeignUploadText)
{
    const auto t3 = newSet(QStringLiteral("T310K-MV281"));
    clsServoParameters &servo = *t3->ServoGroup(1);
    put(servo, "PLG", 44);
    // Characters beyond the end read as empty: APWV keeps its value, the others read 0.
    servo.Up_Servo(433, QString(820, u'0'));
    EXPECT_EQ(get(servo, "APWV"), 20000);
    EXPECT_EQ(get(servo, "PLG"), 0);

    // Up_Machine2 on an LQ5 set takes APSV alone and marks the group changed.
    const auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    clsMachineParameters &machine = *lq->MachineGroup(0);
    machine.Up_Machine2(1, QString(116, u'0') + "FFFFFFFE" + QString(300, u'F'));
    EXPECT_EQ(get(machine, "APSV"), -2);
    EXPECT_EQ(get(machine, "MSU"), 3);
    EXPECT_TRUE(machine.Dirty());
    EXPECT_EQ(machine.ABSEncValue(), 0);

    // An uploaded word "000A" sets its parameter to 10; Up_Machine gives MSU back.
    QString area(864, u'0');
    area.replace(0, 4, QStringLiteral("0002"));
    area.replace(2 * 54, 4, QStringLiteral("000A")); // WCT
    EXPECT_EQ(t3->MachineGroup(0)->Up_Machine(1, area), 2);
    EXPECT_EQ(get(*t3->MachineGroup(0), "WCT"), 10);
}

TEST_F(ParamImage, UnitAreaUpload)
{
    // The unit area after its title: NumAxis, NumTasks, Task1-4, OUT, MPGEnc, PAMode, TBTU,
    // the task ranges and two zero words.
    const QString area = QStringLiteral("0002"
                                        "0001"
                                        "0003"
                                        "0000"
                                        "0000"
                                        "0000"
                                        "0005"
                                        "0101"
                                        "0003"
                                        "0A01"
                                        "0000"
                                        "0063"
                                        "0064"
                                        "00C7"
                                        "0000"
                                        "0000"
                                        "0000"
                                        "0000"
                                        "00000000");
    const auto lq = newSet(QStringLiteral("LQ5W-MV481"));
    clsUnitParameters &unit = *lq->UnitGroup();
    unit.Up_Unit(area);
    bool fvalid = false;
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("NumAxis")), QStringLiteral("2"));
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("MPGEnc")), QStringLiteral("257"));
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("TBTU")), QStringLiteral("2561"));
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("T2ME")), QStringLiteral("199"));

    const auto rn = newSet(QStringLiteral("RN700-MV481"));
    rn->UnitGroup()->Up_Unit(area);
    EXPECT_EQ(rn->UnitGroup()->ParamValue(fvalid, QStringLiteral("OUT")), QStringLiteral("0"))
            << "LQ5 settings are not read from another unit";
    EXPECT_EQ(rn->UnitGroup()->ParamValue(fvalid, QStringLiteral("T1ME")), QStringLiteral("99"));

    // TBTU takes only a hex word; the others their leading digits.
    QString odd = area;
    odd.replace(36, 4, QStringLiteral("0X01"));
    odd.replace(24, 4, QStringLiteral("7Z00"));
    unit.Up_Unit(odd);
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("TBTU")), QStringLiteral("2561"));
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("OUT")), QStringLiteral("7"));
}

} // namespace
