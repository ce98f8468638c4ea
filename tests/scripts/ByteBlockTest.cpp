// A position block of a Windows-1252 project is read from the file's bytes: each case is read
// both from its bytes and from its decoded lines, and the two must make the same table and show
// the same messages.
#include "scripts/DocumentBlocks.h"

#include "platform/TextFile.h"
#include "positions/clsPosData.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace velumo;
using velumo::testing::ScriptedPrompts;

namespace {

struct Read
{
    bool loaded = false;
    QString fileName, title, comment;
    QStringList values, labels; // every address, so that any difference shows
    QStringList messages;
};

Read readAs(const QByteArray &bytes, bool fromBytes)
{
    ScriptedPrompts prompts;
    const auto positions
            = fromBytes ? DocumentBlocks::loadPositions(DocumentBlocks::ByteBlock{bytes})
                        : DocumentBlocks::loadPositions(
                                DocumentBlocks::Block{QStringLiteral("/p.mci"), 0,
                                                      TextFile::decode(bytes, CodePage::Windows1252)
                                                              .split(QStringLiteral("\r\n"))});
    Read read;
    read.messages = prompts.messages();
    if (!positions)
        return read;
    const clsPosData &table = *positions->document();
    read.loaded = true;
    read.fileName = table.sFilename;
    read.title = table.sTitle;
    read.comment = table.sComment;
    for (int a = 0; a < clsPosData::Positions; ++a) {
        read.values << table.Posvalue(a);
        read.labels << table.PosLabelValue(a);
    }
    return read;
}

QByteArray block(const QByteArray &body, const QByteArray &head = "Desc\r\nline one\r\nEDSC")
{
    return "FilApos\xe9.mca\r\nIdntMCA\r\n" + head + "\r\nTitlTable \x80\r\n" + body;
}

TEST(ByteBlock, PositionBlocksReadFromBytesAsFromTheirLines)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
            {"plain lines", block("\"0\",\"1.5\",\"first\"\r\n\"1999\",\"-2\",\"\"\r\nFeoa"), true},
            {"end tag in any case", block("\"3\",\"4\",\"x\"\r\nfEoA"), true},
            {"empty line ends the table", block("\"3\",\"4\",\"x\"\r\n\r\n\"5\",\"6\",\"y\""),
             true},
            {"no end line", block("\"3\",\"4\",\"x\""), true},
            {"code page characters and commas in a label",
             block("\"7\",\"8.25\",\"\xe9\xe8, \x80\x81\x9f\",\"q\"\r\nFEOA"), true},
            {"a label cut to 255 characters",
             block("\"9\",\"1\",\"" + QByteArray(300, 'L') + "\"\r\nFEOA"), true},
            {"negative address stored at 0", block("\"-4\",\"3\",\"neg\"\r\nFEOA"), true},
            {"address written as a number", block("\"12.0\",\"3\",\"n\"\r\nFEOA"), true},
            {"address past the table", block("\"2000\",\"1\",\"a\"\r\nFEOA"), false},
            {"address not a number", block("\"x1\",\"1\",\"a\"\r\nFEOA"), false},
            {"value not a position value", block("\"1\",\"1e99\",\"a\"\r\nFEOA"), false},
            {"line too short", block("\"1\",\"2\"\r\nFEOA"), false},
            {"description never ends", block("\"1\",\"2\",\"3\"", "Desc\r\nno end"), false},
            {"lone line feed kept in a label", block("\"2\",\"1\",\"a\nb\"\r\nFEOA"), true},
            {"empty description", block("\"2\",\"1\",\"a\"\r\nFEOA", "Desc\r\nEdsc"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Read lines = readAs(c.bytes, false);
        const Read bytes = readAs(c.bytes, true);
        EXPECT_EQ(lines.loaded, c.loads);
        EXPECT_EQ(bytes.loaded, lines.loaded);
        EXPECT_EQ(bytes.messages, lines.messages);
        EXPECT_EQ(bytes.fileName, lines.fileName);
        EXPECT_EQ(bytes.title, lines.title);
        EXPECT_EQ(bytes.comment, lines.comment);
        EXPECT_EQ(bytes.values, lines.values);
        EXPECT_EQ(bytes.labels, lines.labels);
    }
}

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
        EXPECT_EQ(read.values.mid(1, 5), (QStringList{"12.5", "3", "", "7", "1"}));
        EXPECT_EQ(read.labels.mid(1, 5),
                  (QStringList{QStringLiteral("long label \u20ac"), "ab", "", "\u20ac", "z"}));
    }
}
