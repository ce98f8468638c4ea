// The older position file: the exact lines of the format, the warning before every write and
// the fields the reader refuses.
#include "PositionsFixture.h"

using namespace velumo;

namespace {

// Checks the fixed-width text of the older position file from both ends. field and zeros build the
// expected bytes of a value line; the tests then drive clsPosData through export, save and load
// and compare the files, the values read back and the messages shown. Answers are queued on the
// fixture's prompts before the call that needs them, in the order of the questions. field pads on
// the left to 11 characters and does not cut a longer value.
QByteArray field(const char *value)
{
    return QByteArray(value).rightJustified(11, ' ');
}

QByteArray zeros(int n)
{
    QByteArray line;
    for (int i = 0; i < n; ++i)
        line += field("0");
    return line;
}

class OlderPositionFile : public velumo::testing::PositionsFixture
{
};

TEST_F(OlderPositionFile, TheExampleSetWritesItsTwoHundredValueLines)
{
    clsPosData set;
    set.sTitle = QStringLiteral("Axis X home table, with a long tail");
    set.sComment = QStringLiteral("not written");
    set.setPosvalue(0, QStringLiteral("12.5"));
    set.setPosvalue(11, QStringLiteral("-3"));
    set.setPosvalue(25, QStringLiteral("+7"));
    set.setPosLabelValue(1, QStringLiteral("lost"));
    // The 2 picks the older format for this export only; the one Ok answers the label warning.
    prompts.answerFile(path(QStringLiteral("old.mca")), 2);
    prompts.answer(MsgAnswer::Ok);
    ASSERT_TRUE(set.ExportToFile());
    EXPECT_EQ(set.iFileVersion, 2) << "an export keeps the set's own format";
    EXPECT_EQ(prompts.messages().front(),
              QStringLiteral("TORVEL-KNT v1 files do not contain label information. This "
                             "operation will not save all the data."));
    const QList<QByteArray> lines = bytes(QStringLiteral("old.mca")).split('\n');
    // Title, empty line and 200 value lines make 202; the split adds an empty piece after the last
    // newline.
    ASSERT_EQ(lines.size(), 203);
    EXPECT_EQ(lines[0], "#Axis X home table, with a long t\r");
    EXPECT_EQ(lines[1], "\r");
    EXPECT_EQ(lines[2], "A0000" + field("12.5") + zeros(9) + '\r');
    // Address a stands in lines[2 + a / 10] at field a % 10: 11 gives lines[3], second field, and
    // 25 gives lines[4], sixth field, where +7 loses its sign.
    EXPECT_EQ(lines[3], "A0010" + field("0") + field("-3") + zeros(8) + '\r');
    EXPECT_EQ(lines[4], "A0020" + zeros(5) + field("7") + zeros(4) + '\r');
    EXPECT_EQ(lines[201], "A1990" + zeros(10) + '\r');
    // 5 characters of address, ten fields of 11 and the carriage return: 5 + 110 + 1.
    EXPECT_EQ(lines[2].size(), 116);

    clsPosData back;
    ASSERT_TRUE(back.LoadFileV1(path(QStringLiteral("old.mca"))));
    EXPECT_EQ(back.sTitle, QStringLiteral("Axis X home table, with a long t"));
    EXPECT_EQ(back.sComment, QStringLiteral("Imported from TORVEL-KNT v1 file: \r\n")
                                     + path(QStringLiteral("old.mca")));
    EXPECT_EQ(back.Posvalue(0), QStringLiteral("12.5"));
    EXPECT_EQ(back.Posvalue(11), QStringLiteral("-3"));
    EXPECT_EQ(back.Posvalue(25), QStringLiteral("7"));
    // Never set before the export, yet not empty now: the format has no gap for a missing value,
    // so it was written as 0.
    EXPECT_EQ(back.Posvalue(1999), QStringLiteral("0"));
    EXPECT_EQ(back.PosLabelValue(1), QString());
}

TEST_F(OlderPositionFile, CancelledQuestionsWriteNothing)
{
    velumo::testing::TableGrid grid;
    grid.set(4, QStringLiteral("40000000"));
    clsPosData set;
    set.setGrid(&grid);
    set.iFileVersion = 1;
    set.sFilename = path(QStringLiteral("never.mca"));
    // The label warning comes first, so this Cancel ends the save before the number is asked
    // about.
    prompts.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(set.SaveFile());
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Cancel);
    EXPECT_FALSE(set.SaveFile());
    EXPECT_TRUE(prompts.messages().back().startsWith(
            QStringLiteral("Position value exceeds maximum magnitude. Save as zero or cancel?")));
    EXPECT_FALSE(QFile::exists(set.sFilename));

    // Yes stores the 40000000 of position 4 as 0, which makes the whole first row zeros.
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Yes);
    ASSERT_TRUE(set.SaveFile());
    EXPECT_TRUE(bytes(QStringLiteral("never.mca")).contains("A0000" + zeros(10)));
}

// A value line with a field that is no position value is left out and named; the lines around
// it are kept.
TEST_F(OlderPositionFile, ALineWithAFieldThatIsNoPositionValueIsLeftOut)
{
    // The rows before and after the bad one show that reading goes on past it.
    const QByteArray before = "A0000" + field("100") + zeros(9);
    const QByteArray after = "A0020" + field("500") + zeros(9);
    const struct
    {
        const char *name;
        QByteArray line;
    } cases[] = {
            {"nine fields", "A0010" + zeros(9)},
            {"letters", "A0010" + field("abc") + zeros(9)},
            {"too large", "A0010" + field("99999999999") + zeros(9)},
            {"too many decimals", "A0010" + field("1.23456") + zeros(9)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(QStringLiteral("bad.mca"),
              "#T\r\n\r\n" + before + "\r\n" + c.line + "\r\n" + after + "\r\n");
        prompts.answer(MsgAnswer::Ok);
        clsPosData set;
        EXPECT_TRUE(set.LoadFileV1(path(QStringLiteral("bad.mca"))));
        // The shortest of these lines has 5 + 9 * 11 = 104 characters, so each is shown as its
        // first 80 and the dots.
        EXPECT_EQ(prompts.messages().back(),
                  QStringLiteral("Error loading file\r\nA value field of the older position "
                                 "file is not a number\r\nThis line was left out; the other "
                                 "positions were read: ")
                          + QString::fromLatin1(c.line.left(80))
                          + (c.line.size() > 80 ? QStringLiteral("...") : QString()));
        EXPECT_EQ(set.Posvalue(0), QStringLiteral("100"));
        // The left-out row leaves its position empty, not 0.
        EXPECT_EQ(set.Posvalue(10), QString());
        EXPECT_EQ(set.Posvalue(20), QStringLiteral("500"));
    }
}

TEST_F(OlderPositionFile, ABlankTitleGetsADefaultName)
{
    // A title of spaces counts as none, and a file without value lines still loads.
    write(QStringLiteral("blank.mca"), "#   \r\n\r\n");
    prompts.answer(MsgAnswer::Ok);
    clsPosData set;
    ASSERT_TRUE(set.LoadFileV1(path(QStringLiteral("blank.mca"))));
    EXPECT_EQ(prompts.messages().back(),
              QStringLiteral("File contains no title. Generating a default one."));
    EXPECT_EQ(set.sTitle, QStringLiteral("Positions1"));
}

} // namespace
