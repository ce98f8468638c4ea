/*
 * Imports script list files through V1LoadFile, whose Prog: and Pos: lines name document files of
 * their own. The fixture writes the list and its documents into one temporary folder, scripts the
 * answers to prompts and registers a tree with the project's root selected, which the import needs
 * before it adds a program. Each test then compares the resulting jobs, documents or messages with
 * what the lines should give. Answers must be queued before the load, because the prompts come up
 * during that call.
 */
#include "scripts/clsScript.h"

#include "core/ProgramValues.h"
#include "model/ProjectTreeNodes.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A tree whose selected node is the project's root.
class ProjectSelected : public ProjectTreeNodes
{
public:
    // The object registers itself as the global tree for as long as it lives, so no pointer to it
    // is left behind after a test.
    ProjectSelected() { setTreeNodes(this); }
    ~ProjectSelected() override { setTreeNodes(nullptr); }
    QString selectedKey() const override { return QStringLiteral("1#/p.mci"); }
};

// GoogleTest builds a new fixture for each test, so the folder, the recorded prompts and the
// registered tree start fresh every time.
class OlderScript : public ::testing::Test
{
protected:
    // Gives back the full path, ready for V1LoadFile. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    QString write(const QString &name, const QStringList &lines)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(TextFile::saveLines(file, lines, CodePage::Windows1252).ok());
        return file;
    }
    // A program file of the current format.
    static QStringList program(const QString &title)
    {
        // The title follows its tag without a blank: program("First") holds the line "TitlFirst".
        return {"IdntMCP",         "Desc",   "",          "Edsc", QStringLiteral("Titl") + title,
                "MCTyRN700-MV481", "Prog10", "N10 G00 X0"};
    }
    QString script(const QStringList &list)
    {
        return write(QStringLiteral("s.mcs"),
                     QStringList{"IdntMCS", "Desc", "", "Edsc", "TitlLine 2"} + list);
    }

    QTemporaryDir dir;
    velumo::testing::ScriptedPrompts prompts;
    ProjectSelected tree;
};

TEST_F(OlderScript, ListFileWithItsDocumentsBesideIt)
{
    write(QStringLiteral("a.mcp"), program("First"));
    write(QStringLiteral("b.mca"),
          {"IdntMCA", "Desc", "", "Edsc", "TitlPlaces", "\"0\",\"1\",\"\""});
    clsScript imported;
    // The list gives bare file names, which are looked up in the folder of s.mcs itself.
    ASSERT_TRUE(imported.V1LoadFile(script(
            {"Project: x", "Interval: 3", "Jobs: 1", "Job: 00004", "Prog: a.mcp", "Pos: b.mca"})));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(imported.sTitle, QStringLiteral("Line 2"));
    EXPECT_EQ(imported.Interval, 3);
    ASSERT_EQ(imported.colJobs.Count(), 1);
    const auto job = imported.colJobs.at(0);
    EXPECT_EQ(job->JobNumber, 4);
    ASSERT_EQ(job->colMCPrograms.Count(), 1);
    EXPECT_EQ(job->colMCPrograms.at(0)->GCodeProgramId(), 1);
    EXPECT_EQ(job->colMCPrograms.at(0)->sTitle(), QStringLiteral("First"));
    ASSERT_TRUE(job->obMCPositionData);
    EXPECT_EQ(job->obMCPositionData->sTitle(), QStringLiteral("Places"));
    EXPECT_EQ(imported.sFilename, dir.filePath(QStringLiteral("s.mcs")));
}

// A list file and its documents whose CR LF became LF and that an editor began with a UTF-8
// byte-order mark import as they were.
TEST_F(OlderScript, LineEndsAndAByteOrderMarkChangeNothing)
{
    // All bytes are read before the file is emptied. Shrinking it to 0 also moves the write
    // position back to the start, so the new bytes replace the old ones. The file closes when the
    // lambda returns, before the import reads it.
    const auto rewrite = [](const QString &file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = "\xEF\xBB\xBF" + f.readAll().replace("\r\n", "\n");
        f.resize(0);
        f.write(bytes);
    };
    rewrite(write(QStringLiteral("a.mcp"), program("First")));
    rewrite(write(QStringLiteral("b.mca"),
                  {"IdntMCA", "Desc", "", "Edsc", "TitlPlaces", "\"0\",\"1\",\"\""}));
    const QString list = script(
            {"Project: x", "Interval: 3", "Jobs: 1", "Job: 00004", "Prog: a.mcp", "Pos: b.mca"});
    // The list is converted as well as both documents, so each of the three readings meets the
    // mark and the bare LF.
    rewrite(list);
    clsScript imported;
    ASSERT_TRUE(imported.V1LoadFile(list));
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(imported.sTitle, QStringLiteral("Line 2"));
    EXPECT_EQ(imported.Interval, 3);
    ASSERT_EQ(imported.colJobs.Count(), 1);
    const auto job = imported.colJobs.at(0);
    ASSERT_EQ(job->colMCPrograms.Count(), 1);
    EXPECT_EQ(job->colMCPrograms.at(0)->sTitle(), QStringLiteral("First"));
    ASSERT_TRUE(job->obMCPositionData);
    EXPECT_EQ(job->obMCPositionData->sTitle(), QStringLiteral("Places"));
}

TEST_F(OlderScript, JobNumbersFollowTheRules)
{
    struct Case
    {
        const char *language;
        std::vector<int> numbers;
    };
    // The repeated 4 becomes 5 and 8 is kept in both languages. The last line, "Job: 7", gives 7
    // under JP, but under GB the job gets 9, one more than the job before it.
    const Case cases[] = {{"GB", {4, 5, 8, 9}}, {"JP", {4, 5, 8, 7}}};
    for (const auto &c : cases) {
        // The language is a global value shared with other tests, so it is put back right after
        // the load and before anything is checked.
        const QString saved = Trnx::values().sLanguageCode;
        Trnx::values().sLanguageCode = QLatin1String(c.language);
        clsScript imported;
        imported.V1LoadFile(script({"Job: 00004", "Job: 00004", "Job: 00008", "Job: 7"}));
        Trnx::values().sLanguageCode = saved;
        std::vector<int> numbers;
        for (const auto &job : imported.colJobs)
            numbers.push_back(job->JobNumber);
        EXPECT_EQ(numbers, c.numbers) << c.language;
    }
}

// The first line outside the list is named by its place in the file once the rest is read; blank
// lines at the end belong to no list and are no error. The list starts on line 6.
TEST_F(OlderScript, TheFirstLineOutsideTheListIsNamedOnceAfterTheRest)
{
    const struct
    {
        QStringList list;
        const char *said; // "" when nothing is said
    } cases[] = {
            {{"Job: 00001", "", "Job: 00002"},
             "Line 7 of the script file is blank, but lines of the list follow it."},
            {{"Job: 00001", "Job: 00002", ""}, ""},
            {{"Job: 00001", "Job: 00002", "", "  ", ""}, ""},
            {{"Job: 00001", "Jobs 2", "Job: 00002", "Pog: a.mcp"},
             "Line 7 of the script file is not part of its list: \"Jobs 2\""},
            {{"Job: 00001", "", " ", "Job: 00002", "%1 job"},
             "Line 7 of the script file is blank, but lines of the list follow it."},
            {{"job: 00001", "Job: 00001", "Job: 00002", ""},
             "Line 6 of the script file is not part of its list: \"job: 00001\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list.join(u'|').toStdString());
        // The prompts object collects messages over all cases, so only those added after this
        // point belong to the current one.
        const qsizetype before = prompts.messages().size();
        // An answer is queued only where a message is expected, which keeps answers and messages
        // paired from case to case.
        if (*c.said)
            prompts.answer(MsgAnswer::Ok);
        clsScript imported;
        // A stray line is reported but does not fail the import: both jobs are still there.
        EXPECT_TRUE(imported.V1LoadFile(script(c.list)));
        EXPECT_EQ(imported.colJobs.Count(), 2);
        const QStringList expected
                = *c.said ? QStringList{LoadResString(986) + u'\n' + QString::fromUtf8(c.said)}
                          : QStringList{};
        EXPECT_EQ(prompts.messages().mid(before), expected);
    }
}

TEST_F(OlderScript, AnotherKindOfFileIsRefused)
{
    prompts.answer(MsgAnswer::Ok);
    clsScript imported;
    // The extension is right but the first line names another kind, and the first line decides.
    EXPECT_FALSE(imported.V1LoadFile(write(QStringLiteral("p.mcs"), {"IdntMCP", "Desc"})));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1855)});
    EXPECT_EQ(imported.colJobs.Count(), 0);
}

TEST_F(OlderScript, AMissingFileCanBeFoundOrLeftOut)
{
    const QString found = write(QStringLiteral("found.mcp"), program("Found"));
    // The answers are used in this order: No leaves lost.mcp out, Yes asks to look for gone.mcp,
    // and the file dialog then returns found.mcp. That makes three prompts, with the dialog at
    // index 2.
    prompts.answer(MsgAnswer::No).answer(MsgAnswer::Yes).answerFile(found);
    clsScript imported;
    imported.V1LoadFile(script({"Job: 00001", "Prog: lost.mcp", "Prog: gone.mcp"}));
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].message.text, dir.filePath(QStringLiteral("lost.mcp"))
                                                       + QStringLiteral(" - ")
                                                       + LoadResString(1903));
    EXPECT_EQ(prompts.asked()[2].file.filter,
              LoadResString(1255) + QStringLiteral("(*.mcp)|*.mcp|") + LoadResString(654));
    ASSERT_EQ(imported.colJobs.Count(), 1);
    ASSERT_EQ(imported.colJobs.at(0)->colMCPrograms.Count(), 1);
    EXPECT_EQ(imported.colJobs.at(0)->colMCPrograms.at(0)->sTitle(), QStringLiteral("Found"));
}

TEST_F(OlderScript, WithoutTheProjectNodeSelectedNothingIsAdded)
{
    // Takes away the tree that the fixture registered, so there is no selected node at all.
    setTreeNodes(nullptr);
    write(QStringLiteral("a.mcp"), {"IdntMCP", "TitlFirst"});
    prompts.answer(MsgAnswer::Ok);
    clsScript imported;
    imported.V1LoadFile(script({"Job: 00001", "Prog: a.mcp"}));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1856)});
    // The job itself is still created; only its program is left out.
    EXPECT_EQ(imported.colJobs.at(0)->colMCPrograms.Count(), 0);
    setTreeNodes(&tree);
}

} // namespace
