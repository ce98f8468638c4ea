// The program file and its project block: the exact bytes written, what each reader takes
// back, Save As and Export, and files the readers refuse.
#include "GCodeFixture.h"

#include "core/DocumentHost.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "platform/TextFile.h"

#include <QFile>

using namespace velumo;
using velumo::testing::Nul;

namespace {

// Lends the program a project file that is already open, which SaveFile(true) writes into. The
// pointer does not own the writer, so the test must keep the writer alive during the save.
class ProjectHost : public DocumentHost
{
public:
    TextFileWriter *writer = nullptr;
    TextFileWriter *projectWriter() override { return writer; }
};

class ProgramFile : public velumo::testing::GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // These values are shared by the whole process, so they are reset as a whole before the
        // few that matter are set.
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().sProgramFolder = folder.path() + u'/';
        Trnx::values().LogEntries = 100;
        Trnx::values().bShowMessages = true;
        Trnx::values().currentUnitModel = QStringLiteral("T310K-MV281");
        Trnx::ResetEventLog();
        program.DBName = velumo::testing::shippedDatabase();
        program.setPanes(nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompts.allAnswersUsed());
        // The host is a local object of the test that registered it, so the registration is
        // withdrawn here and no later test can reach it. The flags are reset because some tests
        // set the project file's path in them.
        setDocumentHost(nullptr);
        Trnx::ResetEventLog();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        GCodeTest::TearDown();
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without the file. On success the file is closed, and so flushed, when the QFile goes out
        // of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void fill(clsGCodeProgram &p)
    {
        // The blanks around the title show where it is trimmed: a saved file holds "Clamp cycle",
        // while the export dialog is offered the text as it stands. The two-line comment shows
        // that its inner break survives.
        p.sTitle = QStringLiteral("  Clamp cycle ");
        p.sComment = QStringLiteral("first\r\nsecond");
        p.nProgNo = 5;
        p.sGCodeTextLine = {QStringLiteral("N000 P005 XY"), QStringLiteral("N001 G79")};
    }

    QTemporaryDir folder;
};

TEST_F(ProgramFile, TheOwnFileIsTenExactLines)
{
    fill(program);
    // The file lies in its project's folder, where a plain save writes it.
    Trnx::projectFlags().g_sProjFile = path(QStringLiteral("project.mci"));
    program.sFilename = path(QStringLiteral("clamp.mcp"));
    program.fDirty = true;
    EXPECT_EQ(program.SaveFile(), 6);
    // Each header line starts with a four-character tag with its value directly behind it, so
    // "Prog5" is program number 5. The comment has no tag of its own and runs from Desc to Edsc.
    // The program lines follow without an end mark, since the end of the file closes them.
    EXPECT_EQ(bytes(QStringLiteral("clamp.mcp")),
              "IdntMCP\r\nDesc\r\nfirst\r\nsecond\r\nEdsc\r\nTitlClamp cycle\r\n"
              "MCTyT310K-MV281\r\nProg5\r\nN000 P005 XY\r\nN001 G79\r\n");
    EXPECT_FALSE(program.fDirty);

    clsGCodeProgram back;
    ASSERT_TRUE(back.LoadFile(program.sFilename));
    EXPECT_EQ(back.sTitle, QStringLiteral("Clamp cycle"));
    EXPECT_EQ(back.sComment, QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(back.sMCType, QStringLiteral("T310K-MV281"));
    EXPECT_EQ(back.nProgNo, 5);
    EXPECT_EQ(back.sGCodeTextLine, program.sGCodeTextLine);
    EXPECT_EQ(back.sCode, QStringLiteral("N000 P005 XY") + Nul + QStringLiteral("N001 G79") + Nul);
}

TEST_F(ProgramFile, ABlockInAProjectFileReadsBackFromThatFile)
{
    fill(program);
    program.sFilename = QStringLiteral("clamp.mcp");
    // The empty line is put in to show that the writer keeps it while the block reader drops it.
    program.sGCodeTextLine.insert(1, QString());
    const QString project = path(QStringLiteral("project.mci"));
    {
        TextFileWriter writer(project, CodePage::Windows1252);
        writer.writeLine(u"Before");
        ProjectHost host;
        host.writer = &writer;
        setDocumentHost(&host);
        // With true, the program goes to the host's writer at its current position instead of to a
        // file of its own. The lines before and after it show that the rest of the project file is
        // left alone.
        EXPECT_EQ(program.SaveFile(true), 6);
        writer.writeLine(u"After");
        // The file is read back only after the commit, which puts the written lines in place.
        ASSERT_TRUE(writer.commit());
    }
    // Inside a project the same ten-line layout is framed by a FilP line with the file name and a
    // closing Feop line. The reader needs that end mark because other project lines follow.
    EXPECT_EQ(bytes(QStringLiteral("project.mci")),
              "Before\r\nFilPclamp.mcp\r\nIdntMCP\r\nDesc\r\nfirst\r\nsecond\r\nEdsc\r\n"
              "TitlClamp cycle\r\nMCTyT310K-MV281\r\nProg5\r\nN000 P005 XY\r\n\r\nN001 G79\r\n"
              "Feop\r\nAfter\r\n");
    clsGCodeProgram back;
    // The second argument fits the position of the FilP line counted from zero: 1 here, after
    // "Before", and 0 in BlockReaderEdgeCases, where FilP comes first.
    ASSERT_TRUE(back.LoadFile(project, 1));
    EXPECT_EQ(back.sGCodeTextLine,
              (QStringList{QStringLiteral("N000 P005 XY"), QStringLiteral("N001 G79")}))
            << "empty lines do not survive the block reader";
}

TEST_F(ProgramFile, TheTwoReadersDifferAsTheyAlwaysDid)
{
    // The file has an empty line in its comment and another among its program lines, because the
    // readers treat both differently. LoadFile keeps the first and drops the second; Loadf does
    // the reverse and ends each comment line with CR LF.
    write(QStringLiteral("odd.mcp"),
          "IdntMCP\r\nDesc\r\na\r\n\r\nkept\r\nEdsc\r\nTitlT\r\nMCTyRN700-MV481\r\n"
          "Prog-1\r\nN000 Pabc XY\r\n\r\nN001 G79\r\n");
    clsGCodeProgram block;
    ASSERT_TRUE(block.LoadFile(path(QStringLiteral("odd.mcp"))));
    EXPECT_EQ(block.nProgNo, -1);
    EXPECT_EQ(block.sComment, QStringLiteral("a\r\n\r\nkept"));
    EXPECT_EQ(block.sGCodeTextLine.size(), 2);

    clsGCodeProgram silent;
    silent.DBName = velumo::testing::shippedDatabase();
    // Only Loadf needs an answer and a rule database, because it compiles what it has read. It
    // returns false for "Pabc", yet the fields keep what was read, so a caller cannot take a
    // failed load for an untouched program.
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(silent.Loadf(path(QStringLiteral("odd.mcp"))));
    EXPECT_EQ(prompts.messages().back(), QStringLiteral("Unable to compile this program"));
    EXPECT_EQ(silent.nProgNo, 0);
    EXPECT_EQ(silent.sComment, QStringLiteral("a\r\nkept\r\n"));
    EXPECT_EQ(silent.sGCodeTextLine,
              (QStringList{QStringLiteral("N000 Pabc XY"), QString(), QStringLiteral("N001 G79")}));
}

TEST_F(ProgramFile, BlockReaderEdgeCases)
{
    // The header is complete, with one empty comment line and no program lines, so each case below
    // decides what comes after it.
    const QByteArray head = "IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlT\r\nMCTyT310K-MV281\r\nProg-1\r\n";
    {
        SCOPED_TRACE("end line right after the header");
        write(QStringLiteral("b.mci"), "FilPx\r\n" + head + "Feop\r\n");
        clsGCodeProgram p;
        ASSERT_TRUE(p.LoadFile(path(QStringLiteral("b.mci")), 0));
        // A block without program lines gives two empty lines, not the single one of a new
        // program.
        EXPECT_EQ(p.sGCodeTextLine, (QStringList{QString(), QString()}));
        EXPECT_EQ(p.nProgNo, -1);
        EXPECT_TRUE(p.sCode.isEmpty());
    }
    {
        SCOPED_TRACE("file ends after its header: silent");
        write(QStringLiteral("e.mcp"), head);
        clsGCodeProgram p;
        // The load fails without a message, and the title read before the end of the file stays in
        // the program.
        EXPECT_FALSE(p.LoadFile(path(QStringLiteral("e.mcp"))));
        EXPECT_EQ(p.sTitle, QStringLiteral("T"));
        EXPECT_EQ(p.sGCodeTextLine, (QStringList{QString(), QString()}));
    }
    {
        SCOPED_TRACE("title line too short");
        // "Ti" is shorter than the four-character tag that the reader expects at this place.
        write(QStringLiteral("s.mcp"), "IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTi\r\n");
        prompts.answer(MsgAnswer::Ok);
        clsGCodeProgram p;
        EXPECT_FALSE(p.LoadFile(path(QStringLiteral("s.mcp"))));
        EXPECT_EQ(prompts.messages().back(),
                  QStringLiteral("Error loading file\r\nA line is too short for its fields"));
    }
}

// A program file whose CR LF became LF (a Linux editor, a diff tool, version control) or that an
// editor began with a UTF-8 byte-order mark is the same program, in both formats and through
// both readers; a file that truly ends early still says so, whatever its line ends.
TEST_F(ProgramFile, LineEndsAndAByteOrderMarkReadAlike)
{
    const QByteArray current = "IdntMCP\r\nDesc\r\nfirst\r\nEdsc\r\nTitlCaf\xE9\r\n"
                               "MCTyT310K-MV281\r\nProg5\r\nN000 P005 XY\r\nN001 G79\r\n";
    const QByteArray older = "#005 Caf\xE9\r\n\r\nN000 P005 XY\r\nN001 G79\r\n";
    // The array is taken by value because replace() changes it in place, and the CR LF original is
    // needed for the other cases.
    const auto lf = [](QByteArray bytes) { return bytes.replace("\r\n", "\n"); };
    // The mark announces UTF-8, so the single byte E9 for "é" must also become the pair C3 A9.
    // With the mark alone the text would not be valid UTF-8.
    const auto marked
            = [](QByteArray bytes) { return "\xEF\xBB\xBF" + bytes.replace("\xE9", "\xC3\xA9"); };
    const struct
    {
        const char *what;
        QByteArray current;
        QByteArray older;
    } cases[] = {
            {"LF alone", lf(current), lf(older)},
            {"a lone CR", QByteArray(current).replace("\r\n", "\r"),
             QByteArray(older).replace("\r\n", "\r")},
            {"byte-order mark", marked(current), marked(older)},
            {"byte-order mark and LF", lf(marked(current)), lf(marked(older))},
    };
    clsGCodeProgram expected;
    write(QStringLiteral("crlf.mcp"), current);
    ASSERT_TRUE(expected.LoadFile(path(QStringLiteral("crlf.mcp"))));
    // The accented title is checked first. Otherwise a reader that garbled it in the same way
    // every time would still pass the comparisons below.
    ASSERT_EQ(expected.sTitle, QStringLiteral("Caf\u00e9"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("p.mcp"), c.current);
        clsGCodeProgram p;
        ASSERT_TRUE(p.LoadFile(path(QStringLiteral("p.mcp"))));
        EXPECT_EQ(p.sTitle, expected.sTitle);
        EXPECT_EQ(p.sComment, expected.sComment);
        EXPECT_EQ(p.nProgNo, expected.nProgNo);
        EXPECT_EQ(p.sGCodeTextLine, expected.sGCodeTextLine);

        write(QStringLiteral("old.mcp"), c.older);
        clsGCodeProgram old;
        // Loadf compiles after reading, so it needs the rules, while LoadFile above works without
        // them.
        old.DBName = velumo::testing::shippedDatabase();
        ASSERT_TRUE(old.Loadf(path(QStringLiteral("old.mcp"))));
        EXPECT_EQ(old.sTitle, QStringLiteral(" Caf\u00e9"));
        EXPECT_EQ(old.sGCodeTextLine.size(), 2);
    }
    // This has to come before the short file, which raises a message on purpose.
    EXPECT_TRUE(prompts.messages().isEmpty()) << qPrintable(prompts.messages().join(u'|'));

    // The file stops inside the comment, before any Edsc line. Its LF line ends show that
    // accepting them does not hide a real early end.
    write(QStringLiteral("short.mcp"), "IdntMCP\nDesc\nfirst\n");
    prompts.answer(MsgAnswer::Ok);
    clsGCodeProgram cut;
    EXPECT_FALSE(cut.LoadFile(path(QStringLiteral("short.mcp"))));
    EXPECT_EQ(prompts.messages().back(),
              QStringLiteral("Error loading file\r\nInput past end of file"));
}

TEST_F(ProgramFile, SaveAsAndExportKeepTheNameUnlessTheyWrite)
{
    fill(program);
    // Type 3 is not one that can be written. The result is 2 and the name stays empty, even though
    // a path was chosen.
    prompts.answerFile(path(QStringLiteral("x.mcp")), 3);
    prompts.answer(MsgAnswer::Ok);
    EXPECT_EQ(program.SaveFileAs(), 2);
    EXPECT_EQ(prompts.messages().back(), QStringLiteral("Invalid File Type Selected"));
    EXPECT_TRUE(program.sFilename.isEmpty());

    // An empty file name stands for a cancelled dialog, which gives 0 and no message, unlike the 2
    // of a failure.
    prompts.answerFile(QString());
    EXPECT_EQ(program.ExportToFile(), 0) << "cancelled";
    EXPECT_TRUE(program.sFilename.isEmpty());
    EXPECT_EQ(prompts.asked().back().file.fileName, QStringLiteral("  Clamp cycle "));

    prompts.answerFile(path(QStringLiteral("exported.mcp")), 1);
    // A folder that does not exist is passed over and the dialog is asked instead, so the file
    // ends up at the path answered there. This export also takes that path as the program's name.
    EXPECT_EQ(program.ExportToFile(QStringLiteral("ThisIsNotADirectory!£$%^&*()")), 6);
    EXPECT_EQ(program.sFilename, path(QStringLiteral("exported.mcp")));
    EXPECT_EQ(program.iFileVersion, 2);
    EXPECT_TRUE(bytes(QStringLiteral("exported.mcp")).startsWith("IdntMCP\r\n"));

    Trnx::projectFlags().g_sProjFile = path(QStringLiteral("project.mci"));
    // The folder is missing, so the write itself fails. Only the start of the message is compared,
    // and the reason after it is left open.
    program.sFilename = path(QStringLiteral("no/such/folder.mcp"));
    prompts.answer(MsgAnswer::Ok);
    EXPECT_EQ(program.SaveFile(), 2);
    EXPECT_TRUE(prompts.messages().back().startsWith(QStringLiteral("Error saving file\r\n")));

    // A Save As that fails keeps the name and the folder the next dialog starts in.
    const QString folderBefore = Trnx::values().LastUsedPath;
    // The name is emptied first, so that it can only be filled again by the failing Save As.
    program.sFilename.clear();
    prompts.answerFile(path(QStringLiteral("no/such/chosen.mcp")), 1);
    prompts.answer(MsgAnswer::Ok);
    EXPECT_EQ(program.SaveFileAs(), 2);
    EXPECT_TRUE(program.sFilename.isEmpty());
    EXPECT_EQ(Trnx::values().LastUsedPath, folderBefore);
}

TEST_F(ProgramFile, ExportIntoAFolderAsksBeforeReplacing)
{
    fill(program);
    // Only the part after the slash becomes the file name, so the title "a/b" leads to b.mcp,
    // which already exists.
    program.sTitle = QStringLiteral("a/b");
    write(QStringLiteral("b.mcp"), "old\r\n");
    prompts.answer(MsgAnswer::Cancel);
    // With an existing folder no file dialog is scripted, only the question about replacing.
    // Cancel returns 0 and leaves the old bytes; Yes returns 6 and replaces them.
    EXPECT_EQ(program.ExportToFile(folder.path()), 0);
    EXPECT_EQ(prompts.messages().back(),
              QStringLiteral("Do you want to replace the existing b.mcp"));
    EXPECT_EQ(bytes(QStringLiteral("b.mcp")), "old\r\n");
    prompts.answer(MsgAnswer::Yes);
    EXPECT_EQ(program.ExportToFile(folder.path()), 6);
    EXPECT_TRUE(bytes(QStringLiteral("b.mcp")).startsWith("IdntMCP"));
}

} // namespace
