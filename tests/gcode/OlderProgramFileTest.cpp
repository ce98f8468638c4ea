// The older program file: the warnings before a write, the header line, the compiled lines,
// and the two readers that take such files in.
#include "GCodeFixture.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"

#include <QFile>
#include <QRegularExpression>

using namespace velumo;

namespace {

// The second line is typed in lower case on purpose: only a file that holds the compiled text, not
// the typed text, can match the upper-case list below.
const QStringList source{QStringLiteral("N000 P004 XY"), QStringLiteral("n001 g01 x10.5"),
                         QStringLiteral("N002 G79")};
const QStringList compiled{QStringLiteral("N000 P004 XY"), QStringLiteral("N001 G01 X10.5"),
                           QStringLiteral("N002 G79")};

class OlderProgramFile : public velumo::testing::GCodeTest
{
protected:
    // The panes are taken away again, so the source has to come from sGCodeTextLine. The title is
    // 40 characters long and the comment is set, because the older format shortens the one and
    // drops the other.
    void SetUp() override
    {
        GCodeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Trnx::values().bShowMessages = true;
        Trnx::values().currentUnitModel = QStringLiteral("T310K-MV281");
        program.DBName = velumo::testing::shippedDatabase();
        program.setPanes(nullptr);
        program.sTitle = QStringLiteral("A title of exactly forty characters long");
        program.sComment = QStringLiteral("lost in this format");
        program.sGCodeTextLine = source;
    }
    void TearDown() override
    {
        // A scripted answer left over means that an expected dialog never came up. This is asked
        // before the base class takes the prompts out of use.
        EXPECT_TRUE(prompts.allAnswersUsed());
        GCodeTest::TearDown();
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir folder;
};

TEST_F(OlderProgramFile, AnExportWritesTheHeaderAndTheCompiledLines)
{
    // The number after the path selects the file type in the dialog: 2 gives this older format,
    // while ProgramFileTest.cpp uses 1 for the current one.
    prompts.answerFile(path(QStringLiteral("old.mcp")), 2);
    prompts.answer(MsgAnswer::Yes);
    ASSERT_EQ(program.ExportToFile(), 6);
    EXPECT_EQ(prompts.messages().back(),
              QStringLiteral("This file format will not save some of the information in the "
                             "program.\r\nIt must also first compile sucessfully.\r\n\r\n"
                             "Continue?"));
    EXPECT_EQ(program.iFileVersion, 2) << "an export keeps the program's own format";
    const QByteArray written = bytes(QStringLiteral("old.mcp"));
    const QList<QByteArray> lines = written.split('\n');
    // Splitting at LF gives the header, an empty line, three program lines and the empty piece
    // after the last break, six in all. Each full line still ends in its CR.
    ASSERT_EQ(lines.size(), 6);
    // Only the first 32 of the title's 40 characters fit, so it stops inside "characters".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#\\d{3,} A title of exactly forty charact\\r$"))
                        .match(QString::fromLatin1(lines[0]))
                        .hasMatch())
            << lines[0].constData();
    // Adding 1 steps over the LF that the split removed after the header.
    EXPECT_EQ(written.mid(lines[0].size() + 1),
              "\r\nN000 P004 XY\r\nN001 G01 X10.5\r\nN002 G79\r\n");

    clsGCodeProgram back;
    back.sFilename = QStringLiteral("old.mcp");
    ASSERT_TRUE(back.LoadFileV1IntoMemory(path(QStringLiteral("old.mcp"))));
    // The reader takes everything after the digits as the title, so the blank that separates them
    // comes back as its first character.
    EXPECT_EQ(back.sTitle, QStringLiteral(" A title of exactly forty charact"));
    EXPECT_EQ(back.sComment, QStringLiteral("Imported from TORVEL-KNT v1 file: \r\nold.mcp"));
    EXPECT_EQ(back.sGCodeTextLine, compiled);
    EXPECT_EQ(back.nProgNo, 4);
}

// A refusal gives 2, the same result as a failed save, and the chosen path must not become the
// program's name.
TEST_F(OlderProgramFile, NoToTheWarningWritesNothing)
{
    prompts.answerFile(path(QStringLiteral("never.mcp")), 2);
    prompts.answer(MsgAnswer::No);
    EXPECT_EQ(program.ExportToFile(), 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("never.mcp"))));
    EXPECT_TRUE(program.sFilename.isEmpty());
}

TEST_F(OlderProgramFile, TheSilentLoaderReadsAndCompilesEitherFormat)
{
    QFile file(path(QStringLiteral("in.mcp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The empty line after the header belongs to the format and is dropped. The one between the
    // two blocks is a source line, which makes three.
    file.write("#004 Old\r\n\r\nN000 P004 XY\r\n\r\nN001 G79\r\n");
    file.close();
    clsGCodeProgram loaded;
    loaded.DBName = velumo::testing::shippedDatabase();
    ASSERT_TRUE(loaded.Loadf(file.fileName()));
    EXPECT_EQ(loaded.sTitle, QStringLiteral(" Old"));
    EXPECT_EQ(loaded.sGCodeTextLine.size(), 3) << "empty lines are kept";
    // N001 is at index 2 of the source lines but at index 1 here, because the compiled lines leave
    // out the empty one.
    EXPECT_EQ(loaded.CompiledProgramLine(1), QStringLiteral("N001 G79"));

    QFile text(path(QStringLiteral("note.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just a note\r\n");
    text.close();
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(loaded.Loadf(text.fileName()));
    EXPECT_EQ(prompts.messages().back(),
              u'\'' + text.fileName() + QStringLiteral("' unknown file type"));
}

} // namespace
