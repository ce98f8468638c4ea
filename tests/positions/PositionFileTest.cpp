// The current position file and its project block: the exact bytes each writer puts down,
// what the reader takes back, and the files it refuses.
#include "PositionsFixture.h"

#include "core/DocumentHost.h"
#include "core/ProgramValues.h"

#include <QDir>

using namespace velumo;

namespace {

// Pins the bytes of the current position format and how they are read back. The same head,
// comment, title and position lines appear in three places: a position file saved from the grid,
// an export, and a block inside a project file, framed there by FilA and Feoa. The tests fill a
// clsPosData, write it through one of these ways and compare bytes, or write bytes and load them
// with LoadFile, LoadBlock or Loadf. Message answers are queued before the call that asks, and
// refused input is checked through the messages and the log.
const QByteArray Head = "IdntMCA\r\nDesc\r\n";

// Lends the set a writer during a project save. It does not own the writer, which has to outlive
// the time the host is installed.
class ProjectHost : public DocumentHost
{
public:
    TextFileWriter *writer = nullptr;
    TextFileWriter *projectWriter() override { return writer; }
};

class PositionFile : public velumo::testing::PositionsFixture
{
protected:
    void TearDown() override
    {
        // The hosts of these tests are locals, so the global pointer must not outlast a test.
        setDocumentHost(nullptr);
        PositionsFixture::TearDown();
    }
    // The set's project block, as a project save writes it.
    QByteArray block(clsPosData &set)
    {
        const QString file = path(QStringLiteral("project.mci"));
        {
            // The inner scope ends the writer before the file is read back below.
            TextFileWriter writer(file, CodePage::Windows1252);
            ProjectHost host;
            host.writer = &writer;
            // SaveFile(true) is given no writer; it reaches this one through the installed host.
            setDocumentHost(&host);
            EXPECT_TRUE(set.SaveFile(true));
            setDocumentHost(nullptr);
            EXPECT_TRUE(writer.commit());
        }
        return bytes(QStringLiteral("project.mci"));
    }
};

TEST_F(PositionFile, AnEmptySetIsASevenLineBlock)
{
    clsPosData set;
    set.sFilename = QStringLiteral("Cell.mca");
    set.sTitle = QStringLiteral("  Home table ");
    set.Dirty(true);
    // The seven lines are FilA, the two of the head, the empty comment, Edsc, Titl and Feoa. The
    // title is trimmed, and with no position set there is no position line.
    EXPECT_EQ(block(set), "FilACell.mca\r\n" + Head + "\r\nEdsc\r\nTitlHome table\r\nFeoa\r\n");
    EXPECT_FALSE(set.isDirty());
}

TEST_F(PositionFile, EachWriterChoosesItsOwnPositionsAndValues)
{
    clsPosData set;
    set.sComment = QStringLiteral("first\r\nsecond");
    // Position 0 separates the two writers: the block keeps a set value of 0, while the export
    // skips a plain 0 without a label.
    set.setPosvalue(0, QStringLiteral("0"));
    set.setPosvalue(3, QStringLiteral("+5"));
    set.setPosLabelValue(7, QStringLiteral("Label, with \"quotes\""));
    set.setPosvalue(1999, QStringLiteral("-0.000"));
    const QByteArray body = Head + "first\r\nsecond\r\nEdsc\r\nTitl\r\n";
    // The block writes values as they are stored, so +5 keeps its sign and the label alone at 7
    // has an empty value. Quotes inside a label are not doubled.
    EXPECT_EQ(block(set), "FilA\r\n" + body
                                  + "\"0\",\"0\",\"\"\r\n\"3\",\"+5\",\"\"\r\n"
                                    "\"7\",\"\",\"Label, with \"quotes\"\"\r\n"
                                    "\"1999\",\"-0.000\",\"\"\r\nFeoa\r\n");

    set.sFilename = path(QStringLiteral("export.mca"));
    prompts.answerFile(set.sFilename, 1);
    ASSERT_TRUE(set.ExportToFile());
    // The export drops the sign of +5 and gives the label at 7 the value 0. The -0.000 is still
    // written, so only the plain text 0 counts as nothing to export. FilA and Feoa belong to the
    // block alone.
    EXPECT_EQ(bytes(QStringLiteral("export.mca")),
              body
                      + "\"3\",\"5\",\"\"\r\n\"7\",\"0\",\"Label, with \"quotes\"\"\r\n"
                        "\"1999\",\"-0.000\",\"\"\r\n");
}

// A full table is many kilobytes of lines: every line comes out once, in order, labels cut at
// their limit; a character the code page lacks fails the save at its own line.
TEST_F(PositionFile, AFullTableWritesEveryLineAndFailsAtTheLineItCannotWrite)
{
    clsPosData set;
    QByteArray lines;
    for (int a = 0; a < clsPosData::Positions; ++a) {
        const QByteArray value = QByteArray::number(a) + ".5";
        // Label lengths run from 0 to 299, so the table holds empty labels, whole ones and ones to
        // be cut: address 299 has 299 characters and keeps 255.
        const QByteArray label(a % 300, char('a' + a % 26));
        set.setPosvalue(a, QString::fromLatin1(value));
        set.setPosLabelValue(a, QString::fromLatin1(label));
        lines += "\"" + QByteArray::number(a) + "\",\"" + value + "\",\"" + label.left(255)
                 + "\"\r\n";
    }
    EXPECT_EQ(block(set), "FilA\r\n" + Head + "\r\nEdsc\r\nTitl\r\n" + lines + "Feoa\r\n");

    // U+0100 does not exist in Windows-1252, so the line of address 1500 cannot be encoded.
    set.setPosLabelValue(1500, QStringLiteral("Stop \u0100"));
    TextFileWriter writer(path(QStringLiteral("failed.mci")), CodePage::Windows1252);
    EXPECT_FALSE(set.WriteProjectBlock(writer));
    // Here the writer itself has failed, unlike a refused value, which leaves the writer able to
    // commit.
    ASSERT_TRUE(writer.failed());
    // FilA, the five head lines, then one line per address from 0.
    EXPECT_TRUE(writer.error().message.endsWith(
            QStringLiteral("(line 1507: \"1500\",\"1500.5\",\"Stop \u0100\")")))
            << qPrintable(writer.error().message);
}

TEST_F(PositionFile, TheOwnFileIsWrittenFromTheGridAndReadBack)
{
    velumo::testing::TableGrid grid;
    grid.set(0, QStringLiteral("12.50"), QStringLiteral("Home"));
    grid.set(5, QStringLiteral("-3"));
    clsPosData set;
    set.setGrid(&grid);
    set.sTitle = QStringLiteral("Axis X");
    set.sFilename = path(QStringLiteral("own.mca"));
    ASSERT_TRUE(set.SaveFile());
    const QByteArray written = bytes(QStringLiteral("own.mca"));
    // The grid's 12.50 loses its last zero, and position 1, empty in the grid, is written as 0.
    EXPECT_TRUE(written.startsWith(Head
                                   + "\r\nEdsc\r\nTitlAxis X\r\n\"0\",\"12.5\",\"Home\"\r\n"
                                     "\"1\",\"0\",\"\"\r\n"));
    EXPECT_TRUE(written.contains("\"5\",\"-3\",\"\"\r\n"));
    // Five head lines and one line for each of the 2000 positions, with no FilA or Feoa around
    // them.
    EXPECT_EQ(written.count("\r\n"), 5 + 2000);

    clsPosData back;
    ASSERT_TRUE(back.LoadFile(set.sFilename));
    EXPECT_EQ(back.sTitle, QStringLiteral("Axis X"));
    EXPECT_EQ(back.Posvalue(0), QStringLiteral("12.5"));
    EXPECT_EQ(back.PosLabelValue(0), QStringLiteral("Home"));
    EXPECT_EQ(back.Posvalue(5), QStringLiteral("-3"));
    EXPECT_EQ(back.Posvalue(6), QStringLiteral("0"));
}

TEST_F(PositionFile, ABlockIsReadFromTheFileTheCallerNames)
{
    clsPosData set;
    set.sTitle = QStringLiteral("Block");
    set.setPosvalue(12, QStringLiteral("1.5"));
    set.setPosLabelValue(12, QStringLiteral("Home"));
    const QByteArray project
            = "Project line 1\r\nProject line 2\r\n" + block(set) + "After the block\r\n";
    write(QStringLiteral("script.vls"), project);
    // Cleared here so that the check at the end sees only what loading does: reading a block must
    // not mark the project as changed.
    Trnx::values().bProjectChanged = false;
    clsPosData back;
    // The 2 stands for the two project lines before the block.
    ASSERT_TRUE(back.LoadFile(path(QStringLiteral("script.vls")), 2));
    EXPECT_EQ(back.sTitle, QStringLiteral("Block"));
    EXPECT_EQ(back.Posvalue(12), QStringLiteral("1.5"));
    EXPECT_EQ(back.PosLabelValue(12), QStringLiteral("Home"));
    EXPECT_EQ(back.Posvalue(11), QString()) << "a block does not fill missing positions";
    EXPECT_FALSE(back.isDirty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(PositionFile, LinesAreSplitAtTheirFirstTwoCommas)
{
    // The comment ends at edsc in lower case too, and the title keeps 62 of its 70 characters.
    const QByteArray file = Head + "one\r\nedsc\r\nTitl" + QByteArray(70, 'T')
                            + "\r\n\"-1\",\"7\",\"low\"\r\n\"4\",\"2\",\"a,\"b\"\"\r\n"
                              "\"9\",\"\",\""
                            + QByteArray(300, 'L')
                            + "\"\r\n"
                              "\"0\",\"8\",\"zero\"\r\n";
    write(QStringLiteral("split.mca"), file);
    clsPosData set;
    ASSERT_TRUE(set.LoadFile(path(QStringLiteral("split.mca"))));
    EXPECT_EQ(set.sComment, QStringLiteral("one"));
    EXPECT_EQ(set.sTitle, QString(62, u'T'));
    EXPECT_EQ(set.Posvalue(0), QStringLiteral("8")) << "-1 is stored at 0, then replaced";
    EXPECT_EQ(set.PosLabelValue(0), QStringLiteral("zero"));
    // Only the first two commas separate fields, so the third one and the inner quotes stay in the
    // label; just the outer quotes are taken off.
    EXPECT_EQ(set.PosLabelValue(4), QStringLiteral("a,\"b\""));
    // This position has a line of its own with an empty value, so it stays empty. A position file
    // fills in 0 only where no line was taken.
    EXPECT_EQ(set.Posvalue(9), QString());
    EXPECT_EQ(set.PosLabelValue(9), QString(255, u'L'));
}

// A project block is read from its bytes, a position file from its text: both take the same
// lines alike, the code page's own characters and values with spaces included.
TEST_F(PositionFile, ABlockOfBytesReadsItsLinesAsTheFileDoes)
{
    // The accepted lines have to give equal results in both readers, and the refused ones have to
    // be refused by both. Besides ordinary values the table holds bytes above 0x7F in the label
    // and in the value, a label over the 255 limit and numbers with too many digits.
    const struct
    {
        const char *name;
        QByteArray line;
        bool accepted;
    } cases[] = {
            {"plain", "\"1\",\"1.25\",\"Home\"", true},
            {"sign", "\"2\",\"+3\",\"\"", true},
            {"code page", "\"3\",\"-0.5\",\"\x80 caf\xE9 \x9F\"", true},
            {"spaces", "\"4\",\" 5 \",\"x\"", true},
            {"long label", "\"5\",\"7\",\"" + QByteArray(300, '\xE9') + "\"", true},
            {"code page in value", "\"6\",\"\x80\",\"x\"", false},
            {"inner space", "\"7\",\"5 5\",\"x\"", false},
            {"too many digits", "\"8\",\"123456789\",\"x\"", false},
            {"long value", "\"9\",\"" + QByteArray(40, '1') + "\",\"x\"", false},
    };
    const QByteArray head = Head + "\r\nEdsc\r\nTitl\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's line is at the address of its place in the table.
        const int a = int(&c - cases) + 1;
        write(QStringLiteral("one.mca"), head + c.line + "\r\n");
        // Counted from here, since the messages of earlier cases stay in the list.
        const qsizetype told = prompts.messages().size();
        // Each reader reports a refused line once, so an Ok is queued before each of the two
        // loads.
        if (!c.accepted)
            prompts.answer(MsgAnswer::Ok);
        clsPosData fromFile;
        EXPECT_TRUE(fromFile.LoadFile(path(QStringLiteral("one.mca"))));

        if (!c.accepted)
            prompts.answer(MsgAnswer::Ok);
        // LoadBlock is given the bytes from the head on, without FilA, and Feoa needs no line end
        // after it.
        const QByteArray block = head + c.line + "\r\nFeoa";
        DocumentByteLines lines(block);
        clsPosData fromBytes;
        EXPECT_TRUE(fromBytes.LoadBlock(lines));
        // A refused line is told and leaves its position as it was, label and all.
        EXPECT_EQ(prompts.messages().size() - told, c.accepted ? 0 : 2);
        if (!c.accepted) {
            // The two readers differ here: the file gives the position 0, the block leaves it
            // empty.
            EXPECT_EQ(fromFile.Posvalue(a), QStringLiteral("0"));
            EXPECT_EQ(fromBytes.Posvalue(a), QString());
            EXPECT_EQ(fromBytes.PosLabelValue(a), QString());
            continue;
        }
        EXPECT_EQ(fromBytes.Posvalue(a), fromFile.Posvalue(a));
        EXPECT_EQ(fromBytes.PosLabelValue(a), fromFile.PosLabelValue(a));
    }
    // The loop compares the readers only with each other, so both could decode a byte wrongly and
    // still agree. This checks the real characters: 0x80 is the euro sign, 0xE9 is e with an acute
    // accent and 0x9F is Y with a diaeresis.
    clsPosData sample;
    const QByteArray sampleBlock = head + cases[2].line + "\r\nFeoa";
    DocumentByteLines lines(sampleBlock);
    ASSERT_TRUE(sample.LoadBlock(lines));
    EXPECT_EQ(sample.PosLabelValue(3), QStringLiteral("\u20AC caf\u00E9 \u0178"));
}

// A position line that cannot be read is left out with a word naming it; the lines around it
// are kept, in a file of its own and in a project block alike. Only a file that ends before its
// positions begin is refused whole.
TEST_F(PositionFile, ABadLineIsLeftOutAndNamedWhileTheOthersAreKept)
{
    // The value 99999999 has eight digits and fails on size alone, while 999999999 has nine. An
    // exponent is refused in a file although the editor takes one when typed. The address case
    // fails just past the last position, 1999.
    const struct
    {
        const char *name;
        QByteArray line;
        const char *reason;
    } cases[] = {
            {"letters", "\"1\",\"abc\",\"x\"",
             "A position line holds a value that is not a position value"},
            {"beyond the limit", "\"1\",\"99999999\",\"\"",
             "A position line holds a value that is not a position value"},
            {"too long", "\"1\",\"999999999\",\"\"",
             "A position line holds a value that is not a position value"},
            {"exponent", "\"1\",\"1e5\",\"\"",
             "A position line holds a value that is not a position value"},
            {"address", "\"2000\",\"1\",\"\"", "A position address is outside 0 to 1999"},
            {"one comma", "\"1\",\"1\"", "A line is too short for its fields"},
    };
    const QByteArray head = Head + "\r\nEdsc\r\nTitl\r\n";
    QStringList logged;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The bad line stands between two good ones, which shows that reading neither stops at it
        // nor loses its place.
        const QByteArray lines
                = "\"0\",\"100\",\"start\"\r\n" + c.line + "\r\n\"2\",\"500\",\"\"\r\n";
        const QString told = QStringLiteral("Error loading file\r\n")
                             + QString::fromLatin1(c.reason)
                             + QStringLiteral("\r\nThis line was left out; the other positions "
                                              "were read: ")
                             + QString::fromLatin1(c.line);
        write(QStringLiteral("bad.mca"), head + lines);
        prompts.answer(MsgAnswer::Ok);
        clsPosData set;
        EXPECT_TRUE(set.LoadFile(path(QStringLiteral("bad.mca"))));
        ASSERT_FALSE(prompts.messages().isEmpty());
        EXPECT_EQ(prompts.messages().back(), told);
        EXPECT_EQ(set.Posvalue(0), QStringLiteral("100"));
        EXPECT_EQ(set.PosLabelValue(0), QStringLiteral("start"));
        // Position 1 has no usable line, so the file load gives it 0.
        EXPECT_EQ(set.Posvalue(1), QStringLiteral("0"));
        EXPECT_EQ(set.Posvalue(2), QStringLiteral("500"));

        prompts.answer(MsgAnswer::Ok);
        const QByteArray block = head + lines + "Feoa\r\nAfter";
        DocumentByteLines byteLines(block);
        clsPosData fromBlock;
        EXPECT_TRUE(fromBlock.LoadBlock(byteLines));
        EXPECT_EQ(prompts.messages().back(), told);
        EXPECT_EQ(fromBlock.Posvalue(0), QStringLiteral("100"));
        EXPECT_EQ(fromBlock.Posvalue(2), QStringLiteral("500"));
        // The next line after loading is the one behind Feoa, so a bad line does not leave the
        // reader inside the block for whoever reads on.
        EXPECT_EQ(*byteLines.next(), "After") << "the block is read to its end";
        // Two entries for each case, one from the file and one from the block; both are logged
        // under LoadFile.
        logged << QStringLiteral("clsPosData.LoadFile ") + QString::fromLatin1(c.reason)
               << QStringLiteral("clsPosData.LoadFile ") + QString::fromLatin1(c.reason);
    }

    // Several bad lines: the first is named, and how many were left out in all.
    write(QStringLiteral("many.mca"), head
                                              + "\"0\",\"x\",\"\"\r\n\"1\",\"5\",\"\"\r\n\"2\","
                                                "\"y\",\"\"\r\n\"3\",\"z\",\"\"\r\n");
    // One answer is enough: the three bad lines share one message, and they add one log entry, not
    // three.
    prompts.answer(MsgAnswer::Ok);
    clsPosData many;
    EXPECT_TRUE(many.LoadFile(path(QStringLiteral("many.mca"))));
    EXPECT_EQ(many.Posvalue(1), QStringLiteral("5"));
    EXPECT_TRUE(prompts.messages().back().endsWith(
            QStringLiteral("read: \"0\",\"x\",\"\"\r\n3 lines were left out in all.")))
            << qPrintable(prompts.messages().back());
    logged << QStringLiteral("clsPosData.LoadFile A position line holds a value that is not a "
                             "position value");

    // Both contents end inside the comment, without an Edsc, once with CRLF and once with LF line
    // ends. The load returns false here, while a bad position line still lets it return true.
    for (const QByteArray &content :
         {Head + "\r\nnever ends\r\n", QByteArray("IdntMCA\nDesc\n\nnever ends\n")}) {
        write(QStringLiteral("short.mca"), content);
        prompts.answer(MsgAnswer::Ok);
        clsPosData set;
        EXPECT_FALSE(set.LoadFile(path(QStringLiteral("short.mca"))));
        EXPECT_EQ(prompts.messages().back(),
                  QStringLiteral("Error loading file\r\nInput past end of file"));
        logged << QStringLiteral("clsPosData.LoadFile Input past end of file");
    }
    // Sorting leaves the order out of the comparison but keeps the number of entries: 6 * 2 for
    // the single lines, 1 for the file with several and 2 for the short files, 15 in all.
    QStringList texts = logTexts();
    texts.sort();
    logged.sort();
    EXPECT_EQ(texts, logged);
}

// An empty line among the positions, as a hand edit leaves it, ends nothing: every position
// after it is read, from a file of its own, a project block and by the script's reader, and
// nothing is reported.
TEST_F(PositionFile, AnEmptyLineAmongThePositionsLosesNoLaterPosition)
{
    const QByteArray head = Head + "\r\nEdsc\r\nTitlTable\r\n";
    // The gaps are one empty line, two in a row and one after the last position.
    const QByteArray positions = "\"0\",\"100\",\"start\"\r\n\r\n\"1\",\"200\",\"\"\r\n\r\n\r\n"
                                 "\"1999\",\"300\",\"last\"\r\n\r\n";
    write(QStringLiteral("gap.mca"), head + positions);

    clsPosData own;
    ASSERT_TRUE(own.LoadFile(path(QStringLiteral("gap.mca"))));
    const QByteArray block = head + positions + "Feoa\r\nAfter";
    DocumentByteLines byteLines(block);
    clsPosData fromBlock;
    ASSERT_TRUE(fromBlock.LoadBlock(byteLines));
    // An empty line must not be taken for the end of the block; only Feoa ends it, and the reader
    // then stands on the line after.
    EXPECT_EQ(*byteLines.next(), "After") << "the block ends at its end line";
    clsPosData forScript;
    ASSERT_TRUE(forScript.Loadf(path(QStringLiteral("gap.mca"))));
    for (const clsPosData *set : {&own, &fromBlock, &forScript}) {
        EXPECT_EQ(set->Posvalue(0), QStringLiteral("100"));
        EXPECT_EQ(set->Posvalue(1), QStringLiteral("200"));
        EXPECT_EQ(set->Posvalue(1999), QStringLiteral("300"));
    }
    EXPECT_EQ(own.PosLabelValue(1999), QStringLiteral("last"));
    EXPECT_EQ(fromBlock.PosLabelValue(1999), QStringLiteral("last"));
    EXPECT_TRUE(prompts.messages().isEmpty()) << qPrintable(prompts.messages().join(u'|'));
}

// A value the readers refuse (a number beyond the limit the user chose to keep) is never
// written: the block and the export refuse with the position and the value named, and leave
// what is on disk as it was.
TEST_F(PositionFile, AValueTheReaderRefusesIsNeverWritten)
{
    clsPosData set;
    set.sTitle = QStringLiteral("Axis");
    set.setPosvalue(0, QStringLiteral("100"));
    // Eight digits are allowed, but the number is above 39999999. setPosvalue stores it without
    // objection, so the check has to happen when writing.
    set.setPosvalue(1, QStringLiteral("99999999"));
    const QString named = QStringLiteral(
            "Position 1 holds 99999999, which is no position value (at most 8 digits, 4 of them "
            "decimals, and 39999999 at most). Change it and save again.");
    // The text is what the user sees after the heading of the error message; a set that can be
    // written gives no value at all.
    EXPECT_EQ(set.unwritableValue(), named);

    TextFileWriter writer(path(QStringLiteral("project.mci")), CodePage::Windows1252);
    EXPECT_FALSE(set.WriteProjectBlock(writer));
    // The refusal comes before the first line is written and does not put the writer into a failed
    // state, so the commit works and gives an empty file, not half a block.
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(bytes(QStringLiteral("project.mci")), QByteArray()) << "not a line of the block";

    // An export in either format: the older one warns of its labels first.
    for (const int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        // Existing content makes a wrongly started export visible: a file emptied or replaced
        // before the check would no longer hold these bytes.
        write(QStringLiteral("export.mca"), "as it was");
        prompts.answerFile(path(QStringLiteral("export.mca")), filter);
        if (filter == 2)
            prompts.answer(MsgAnswer::Ok);
        // This Ok answers the error message. For the older format it is the second one, after the
        // label warning.
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(set.ExportToFile());
        EXPECT_EQ(prompts.messages().back(), QStringLiteral("Error saving file\r\n") + named);
        EXPECT_EQ(bytes(QStringLiteral("export.mca")), "as it was");
    }

    // The limit itself still counts as a position value.
    set.setPosvalue(1, QStringLiteral("39999999"));
    EXPECT_EQ(set.unwritableValue(), std::nullopt);
    EXPECT_NE(block(set), QByteArray());
}

TEST_F(PositionFile, SaveAsKeepsTheNameWhenTheSaveDoesNotHappen)
{
    velumo::testing::TableGrid grid;
    clsPosData set;
    set.setGrid(&grid);
    set.sFilename = path(QStringLiteral("kept.mca"));
    // There is no third format, so the choice is refused before the set takes over the name or
    // changes its version.
    prompts.answerFile(path(QStringLiteral("other.mca")), 3);
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(set.SaveFileAs());
    EXPECT_EQ(prompts.messages().back(), QStringLiteral("Invalid File Type Selected"));
    EXPECT_EQ(set.sFilename, path(QStringLiteral("kept.mca")));
    EXPECT_EQ(set.iFileVersion, 2);

    // An empty file name stands for a cancelled dialog; no message follows, so no answer is
    // queued.
    prompts.answerFile(QString());
    EXPECT_FALSE(set.SaveFileAs()) << "cancelled";
    EXPECT_EQ(set.sFilename, path(QStringLiteral("kept.mca")));

    const QString folderBefore = Trnx::values().LastUsedPath;
    // The name and type are acceptable this time and the write itself fails, so the old name must
    // be in place again after the attempt. Otherwise the next plain save would go to the missing
    // folder.
    prompts.answerFile(folder.filePath(QStringLiteral("missing/new.mca")), 1);
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(set.SaveFileAs()) << "the folder does not exist";
    EXPECT_EQ(set.sFilename, path(QStringLiteral("kept.mca")));
    EXPECT_TRUE(prompts.messages().back().startsWith(QStringLiteral("Error saving file\r\n")));
    // The folder is remembered only for a save that worked.
    EXPECT_EQ(Trnx::values().LastUsedPath, folderBefore) << "the next dialog starts where it did";
}

TEST_F(PositionFile, AFileThatCannotBeReplacedIsReportedNotSaved)
{
    // A folder stands where the file should go: the save must fail and say so.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.mca")));
    // An empty grid is enough, since its positions are written as 0 and raise no question; the
    // only answer needed is for the error message.
    velumo::testing::TableGrid grid;
    clsPosData set;
    set.setGrid(&grid);
    set.sFilename = path(QStringLiteral("taken.mca"));
    set.Dirty(true);
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(set.SaveFile());
    // A successful copy from the grid clears this flag, so a save that fails while writing must
    // end with it set, or the edits would count as saved.
    EXPECT_TRUE(set.isDirty());
    EXPECT_TRUE(QFileInfo(set.sFilename).isDir());
    EXPECT_TRUE(prompts.messages().back().startsWith(QStringLiteral("Error saving file\r\n")));
    // The failure also goes to the log, under SaveData, not under the SaveFile that was called.
    EXPECT_TRUE(logTexts().last().startsWith(QStringLiteral("clsPosData.SaveData ")));
}

} // namespace
