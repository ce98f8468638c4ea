// Reading a position file of either format into the undo snapshot: the values and labels it
// gives, and a bad file that leaves the snapshot as it was.
#include "PositionsFixture.h"

using namespace velumo;

namespace {

class SnapshotFile : public velumo::testing::PositionsFixture
{
};

// Loads a file of each format into the same set, one after the other, so the second load also has
// to replace what the first one left in the snapshot.
TEST_F(SnapshotFile, EitherFormatFillsTheSnapshotNotTheValues)
{
    write(QStringLiteral("current.mca"),
          "IdntMCA\r\nDesc\r\nmore\r\nEDSC\r\nTitlCurrent\r\n\"0\",\"12.5\",\"home\"\r\n"
          "\"1999\",\"-3\",\"\"\r\n");
    // The older format has fixed columns: a five-character address followed by ten fields of 11
    // characters, 115 in all. This one line therefore fills addresses 0 to 9.
    QByteArray older = "#Older\r\n\r\nA0000" + QByteArray("2.5").rightJustified(11, ' ');
    for (int i = 1; i < 10; ++i)
        older += QByteArray("0").rightJustified(11, ' ');
    write(QStringLiteral("older.mca"), older + "\r\n");

    clsPosData set;
    set.sComment = QStringLiteral("kept");
    ASSERT_TRUE(set.LoadPosFile(path(QStringLiteral("current.mca"))));
    EXPECT_EQ(set.sTitle, QStringLiteral("Current"));
    // The file's description is added to the comment already there, on a new line.
    EXPECT_EQ(set.sComment, QStringLiteral("kept\r\nmore"));
    EXPECT_EQ(set.snapshot(0).value, 12.5);
    EXPECT_EQ(set.snapshot(0).label, QStringLiteral("home"));
    EXPECT_EQ(set.snapshot(1999).value, -3);
    EXPECT_EQ(set.Posvalue(0), QString()) << "the values are not touched";

    ASSERT_TRUE(set.LoadPosFile(path(QStringLiteral("older.mca"))));
    EXPECT_EQ(set.sTitle, QStringLiteral("Older"));
    EXPECT_EQ(set.snapshot(0).value, 2.5);
    EXPECT_TRUE(set.snapshot(9).hasValue);
    EXPECT_EQ(set.sFilename, path(QStringLiteral("older.mca")));
}

TEST_F(SnapshotFile, ABadFileLeavesTheSnapshotAsItWas)
{
    // In the first row address 0 is valid and only address 1 is bad. The snapshot must still be
    // empty at 0, so nothing may be taken over until the whole file has been read.
    const struct
    {
        const char *name;
        const char *content;
    } cases[] = {
            {"letters.mca",
             "IdntMCA\r\nDesc\r\nEDSC\r\nTitlT\r\n\"0\",\"1\",\"\"\r\n\"1\",\"abc\",\"\"\r\n"},
            {"address.mca", "IdntMCA\r\nDesc\r\nEDSC\r\nTitlT\r\n\"2000\",\"1\",\"\"\r\n"},
            {"negative.mca", "IdntMCA\r\nDesc\r\nEDSC\r\nTitlT\r\n\"-1\",\"1\",\"\"\r\n"},
            {"huge.mca", "IdntMCA\r\nDesc\r\nEDSC\r\nTitlT\r\n\"0\",\"999999999\",\"\"\r\n"},
            {"noend.mca", "IdntMCA\r\nDesc\r\nnever ends\r\n"},
            {"short.mca", "#T\r\n\r\nA0000          1\r\n"},
            {"long.mca", "#T\r\n\r\n"},
    };
    QByteArray longFile = "#T\r\n\r\n";
    // At ten addresses a line, 200 lines cover the 2000 positions, so the 201st is one too many.
    for (int line = 0; line < 201; ++line)
        longFile += "A0000" + QByteArray(110, ' ').replace(10, 1, "1").left(110) + "\r\n";
    for (const auto &c : cases) {
        write(QString::fromLatin1(c.name),
              QByteArray(c.name) == "long.mca" ? longFile : QByteArray(c.content));
        // A new set for each file, so a value left by one bad file cannot hide behind another.
        clsPosData set;
        set.sTitle = QStringLiteral("before");
        ASSERT_FALSE(set.LoadPosFile(path(QString::fromLatin1(c.name)))) << c.name;
        EXPECT_FALSE(set.snapshot(0).hasValue) << c.name;
        EXPECT_EQ(set.snapshot(0).value, 0) << c.name;
        EXPECT_EQ(set.sTitle, QStringLiteral("before")) << c.name;
    }
    // One message for each bad file, no more and no fewer.
    EXPECT_EQ(prompts.messages().size(), std::size(cases));
    EXPECT_TRUE(logTexts().last().startsWith(QStringLiteral("clsPosData.LoadPosFile ")));
}

} // namespace
