// A position block of a Windows-1252 project is read from the file's bytes: each case is read
// both from its bytes and from its decoded lines, and the two must make the same table and show
// the same messages.
#include "scripts/DocumentBlocks.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/TextFile.h"
#include "positions/clsPosData.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TextPrinter.h"

#include <gtest/gtest.h>

using namespace velumo;
using velumo::testing::ScriptedPrompts;

namespace {

// A block that fails to load leaves all fields but the messages at their defaults, so two failed
// reads compare equal if they said the same.
struct Read
{
    bool loaded = false;
    QString fileName, title, comment;
    QStringList values, labels; // every address, so that any difference shows
    QStringList messages;
};

// Runs one of the two loaders on the same bytes. For the line form the bytes are decoded and split
// at CR LF alone, so a lone line feed stays inside its line.
Read readAs(const QByteArray &bytes, bool fromBytes)
{
    // Must exist before the load, so that the messages raised during it are caught here.
    ScriptedPrompts prompts;
    const auto positions
            = fromBytes ? DocumentBlocks::loadPositions(DocumentBlocks::ByteBlock{bytes})
                        : DocumentBlocks::loadPositions(
                                DocumentBlocks::Block{QStringLiteral("/p.mci"), 0,
                                                      TextFile::decode(bytes, CodePage::Windows1252)
                                                              .split(QStringLiteral("\r\n"))});
    Read read;
    // Taken before the early return, because a failed load has messages to compare too.
    read.messages = prompts.messages();
    if (!positions)
        return read;
    const clsPosData &table = *positions->document();
    read.loaded = true;
    read.fileName = table.sFilename;
    read.title = table.sTitle;
    read.comment = table.sComment;
    // Reads the table from address 0 upward, so the list index is the address.
    for (int a = 0; a < clsPosData::Positions; ++a) {
        read.values << table.Posvalue(a);
        read.labels << table.PosLabelValue(a);
    }
    return read;
}

// Puts a complete header before the given position lines. Nothing is added after the body, so a
// case decides itself whether the block has an end line. Passing another head replaces the
// description part.
QByteArray block(const QByteArray &body, const QByteArray &head = "Desc\r\nline one\r\nEDSC")
{
    return "FilApos\xe9.mca\r\nIdntMCA\r\n" + head + "\r\nTitlTable \x80\r\n" + body;
}

// A line that cannot be read is left out and told while the block loads with its other lines;
// only a block that ends before its positions fails.
enum Outcome { Loads, LeavesALineOut, Fails };

TEST(ByteBlock, PositionBlocksReadFromBytesAsFromTheirLines)
{
    // The pairs close to a limit fix the rule: address 1999 loads and 2000 is left out; 39999999
    // loads and 40000000 is left out. A no-break space before a value is skipped, but the byte 85
    // is a visible character in Windows-1252 and spoils the value. Literals are split after such a
    // byte because a hex escape would otherwise take in the digit 5 that follows.
    const struct
    {
        const char *what;
        QByteArray bytes;
        Outcome outcome;
    } cases[] = {
            {"plain lines", block("\"0\",\"1.5\",\"first\"\r\n\"1999\",\"-2\",\"\"\r\nFeoa"),
             Loads},
            {"end tag in any case", block("\"3\",\"4\",\"x\"\r\nfEoA"), Loads},
            {"empty line ends the table", block("\"3\",\"4\",\"x\"\r\n\r\n\"5\",\"6\",\"y\""),
             Loads},
            {"no end line", block("\"3\",\"4\",\"x\""), Loads},
            {"code page characters and commas in a label",
             block("\"7\",\"8.25\",\"\xe9\xe8, \x80\x81\x9f\",\"q\"\r\nFEOA"), Loads},
            {"a label cut to 255 characters",
             block("\"9\",\"1\",\"" + QByteArray(300, 'L') + "\"\r\nFEOA"), Loads},
            {"negative address stored at 0", block("\"-4\",\"3\",\"neg\"\r\nFEOA"), Loads},
            {"address written as a number", block("\"12.0\",\"3\",\"n\"\r\nFEOA"), Loads},
            {"address past the table", block("\"2000\",\"1\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"address not a number", block("\"x1\",\"1\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"value not a position value", block("\"1\",\"1e99\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"line too short", block("\"1\",\"2\"\r\nFEOA"), LeavesALineOut},
            {"description never ends", block("\"1\",\"2\",\"3\"", "Desc\r\nno end"), Fails},
            {"lone line feed kept in a label", block("\"2\",\"1\",\"a\nb\"\r\nFEOA"), Loads},
            {"empty description", block("\"2\",\"1\",\"a\"\r\nFEOA", "Desc\r\nEdsc"), Loads},
            {"values with a sign, a point or spaces around",
             block("\"1\",\"+5\",\"a\"\r\n\"2\",\".5\",\"b\"\r\n\"3\",\"5.\",\"c\"\r\n"
                   "\"4\",\" 7 \",\"d\"\r\n\"5\",\"-0.0001\",\"e\"\r\n\"6\",\"39999999\",\"f\"\r\n"
                   "\"7\",\"\t-3.25\",\"g\"\r\nFEOA"),
             Loads},
            {"value with a no-break space",
             block("\"1\",\"\xa0"
                   "5\",\"a\"\r\nFEOA"),
             Loads},
            {"value with a code page character",
             block("\"1\",\"\x85"
                   "5\",\"a\"\r\nFEOA"),
             LeavesALineOut},
            {"value of nine digits", block("\"1\",\"123456789\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"value past the largest", block("\"1\",\"40000000\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"value of five decimals", block("\"1\",\"1.00001\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"value of a sign or a point alone", block("\"1\",\"-\",\"a\"\r\nFEOA"),
             LeavesALineOut},
            {"value with two points", block("\"1\",\"1.2.3\",\"a\"\r\nFEOA"), LeavesALineOut},
            {"value with a space inside", block("\"1\",\"1 2\",\"a\"\r\nFEOA"), LeavesALineOut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Read lines = readAs(c.bytes, false);
        const Read bytes = readAs(c.bytes, true);
        // The line reading is checked against the expected outcome first; the byte reading is then
        // compared with it field by field. A skipped line and a failed block both leave a message,
        // so that check separates just the clean loads.
        EXPECT_EQ(lines.loaded, c.outcome != Fails);
        EXPECT_EQ(lines.messages.isEmpty(), c.outcome == Loads);
        EXPECT_EQ(bytes.loaded, lines.loaded);
        EXPECT_EQ(bytes.messages, lines.messages);
        EXPECT_EQ(bytes.fileName, lines.fileName);
        EXPECT_EQ(bytes.title, lines.title);
        EXPECT_EQ(bytes.comment, lines.comment);
        EXPECT_EQ(bytes.values, lines.values);
        EXPECT_EQ(bytes.labels, lines.labels);
    }
}

// The comparison above would also pass if both readings were wrong in the same way. Here the byte
// reading is held against fixed texts: byte E9 must become U+00E9 and byte 80 the euro sign
// U+20AC.
TEST(ByteBlock, ReadFromBytesKeepsTheFileNameTitleAndCodePageCharacters)
{
    const Read read = readAs(block("\"7\",\"8.25\",\"\xe9\x80\"\r\nFEOA"), true);
    ASSERT_TRUE(read.loaded);
    EXPECT_EQ(read.fileName, QStringLiteral("pos\u00e9.mca"));
    EXPECT_EQ(read.title, QStringLiteral("Table \u20ac"));
    EXPECT_EQ(read.comment, QStringLiteral("line one"));
    EXPECT_EQ(read.values.at(7), QStringLiteral("8.25"));
    EXPECT_EQ(read.labels.at(7), QStringLiteral("\u00e9\u20ac"));
}

} // namespace

// Guards against text left over from the line before: if a buffer were reused without being cut,
// ab would still carry the end of the long label, and address 3 would not be empty.
TEST(ByteBlock, EachLineKeepsOnlyItsOwnTexts)
{
    // Longer texts before shorter and empty ones, and code page characters between plain ones.
    const QByteArray body = "\"1\",\"12.5\",\"long label \x80\"\r\n"
                            "\"2\",\"3\",\"ab\"\r\n"
                            "\"3\",\"\",\"\"\r\n"
                            "\"4\",\"7\",\"\x80\"\r\n"
                            "\"5\",\"1\",\"z\"\r\nFEOA";
    for (const bool fromBytes : {true, false}) {
        SCOPED_TRACE(fromBytes ? "from bytes" : "from lines");
        const Read read = readAs(block(body), fromBytes);
        ASSERT_TRUE(read.loaded);
        // Takes the five entries from address 1 on, since address 0 is not written by this body.
        EXPECT_EQ(read.values.mid(1, 5), (QStringList{"12.5", "3", "", "7", "1"}));
        EXPECT_EQ(read.labels.mid(1, 5),
                  (QStringList{QStringLiteral("long label \u20ac"), "ab", "", "\u20ac", "z"}));
    }
}

namespace {

// The field order matters: readProgramAs fills this by position.
struct ProgramRead
{
    QString fileName, title, comment, type, code;
    QStringList source;
    qint16 number = 0;
    QStringList messages;
};

// The result is used without a null check, so this relies on loadProgram giving back a program
// even for a broken block, unlike loadPositions, which can return nothing. Both forms get the same
// second argument, so it cannot cause a difference.
ProgramRead readProgramAs(const QByteArray &bytes, bool fromBytes)
{
    ScriptedPrompts prompts;
    const auto program
            = fromBytes ? DocumentBlocks::loadProgram(DocumentBlocks::ByteBlock{bytes}, 3)
                        : DocumentBlocks::loadProgram(
                                DocumentBlocks::Block{QStringLiteral("/p.mci"), 0,
                                                      TextFile::decode(bytes, CodePage::Windows1252)
                                                              .split(QStringLiteral("\r\n"))},
                                3);
    // Refers into the loaded program, which lives until the function returns; the values are
    // copied into the result before that.
    const clsGCodeProgram &read = *program->document();
    return {read.sFilename, read.sTitle,         read.sComment, read.sMCType,
            read.sCode,     read.sGCodeTextLine, read.nProgNo,  prompts.messages()};
}

// The header gives the number 12. The source lines follow straight after it, and a case supplies
// its own end line if it wants one.
QByteArray programBlock(const QByteArray &source, const QByteArray &head = "Desc\r\nnote\r\nEDSC")
{
    return "FilPprog\xe9.mcp\r\nIdntMCP\r\n" + head + "\r\nTitlCut \x80\r\nMCTyRN700\r\nProg12\r\n"
           + source;
}

TEST(ByteBlock, ProgramBlocksReadFromBytesAsFromTheirLines)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        // Empty lines do not count: N000 P012, N1 X1 and N2 with blanks between them give 3. FEOPX
        // and FEOP with a space before it are kept as source, because the end tag must be the
        // whole line. A block without any source still yields 2 lines, while one that breaks off
        // in its header yields 1.
        int lines; // source lines kept
    } cases[] = {
            {"plain lines", programBlock("N000 P012 XY\r\nN1 G01 X1\r\nN2 G01 X2\r\nFEOP"), 3},
            {"empty lines left out", programBlock("N000 P012\r\n\r\nN1 X1\r\n\r\n\r\nN2\r\nfeop"),
             3},
            {"first line trimmed, others kept",
             programBlock(" \xa0N000 P034 \t\r\n  N1 X1  \r\nFeOp"), 2},
            {"code page characters", programBlock("N000 P001 \x80\xe9\r\n(\x9f\x81)\r\nFEOP"), 2},
            {"end tag only as a whole line", programBlock("N000 P001\r\nFEOPX\r\n FEOP\r\nFEOP"),
             3},
            {"lone line feed inside a line", programBlock("N000 P001\r\nN1\nX1\r\nFEOP"), 2},
            {"no source lines", programBlock("FEOP"), 2},
            {"only empty lines", programBlock("\r\n\r\nFEOP"), 2},
            {"no end line", programBlock("N000 P001\r\nN1"), 2},
            {"description never ends", programBlock("", "Desc\r\nno end"), 1},
            {"title line too short", "FilPp.mcp\r\nIdntMCP\r\nDesc\r\nEdsc\r\nTi\r\n", 1},
            {"block ends in the header", "FilPp.mcp\r\nIdntMCP\r\nDesc\r\nEdsc\r\nTitlT", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRead lines = readProgramAs(c.bytes, false);
        const ProgramRead bytes = readProgramAs(c.bytes, true);
        // The count is checked on the line reading alone; the next comparison carries it over to
        // the bytes.
        EXPECT_EQ(lines.source.size(), c.lines);
        EXPECT_EQ(bytes.source, lines.source);
        EXPECT_EQ(bytes.code, lines.code);
        EXPECT_EQ(bytes.fileName, lines.fileName);
        EXPECT_EQ(bytes.title, lines.title);
        EXPECT_EQ(bytes.comment, lines.comment);
        EXPECT_EQ(bytes.type, lines.type);
        EXPECT_EQ(bytes.number, lines.number);
        EXPECT_EQ(bytes.messages, lines.messages);
    }
}

// Fixes the exact result for one block, where the comparison test shows just that both readings
// agree.
TEST(ByteBlock, AProgramReadFromBytesKeepsItsLinesAndTheirCompiledInput)
{
    const ProgramRead read
            = readProgramAs(programBlock(" N000 P034 XY\r\n\r\nN1 G01 X\x80\r\nFEOP"), true);
    EXPECT_EQ(read.fileName, QStringLiteral("prog\u00e9.mcp"));
    EXPECT_EQ(read.title, QStringLiteral("Cut \u20ac"));
    EXPECT_EQ(read.comment, QStringLiteral("note"));
    EXPECT_EQ(read.type, QStringLiteral("RN700"));
    // The number comes from P034 in the first source line, not from the 12 in the header.
    EXPECT_EQ(read.number, 34);
    // The space before N000 is trimmed off and the empty line is dropped, which leaves two lines.
    EXPECT_EQ(read.source, (QStringList{"N000 P034 XY", QStringLiteral("N1 G01 X\u20ac")}));
    // The compiled input is the kept lines joined in order, with a zero character after each one,
    // the last included.
    EXPECT_EQ(read.code, QStringLiteral("N000 P034 XY") + QChar(0)
                                 + QStringLiteral("N1 G01 X\u20ac") + QChar(0));
}

} // namespace
