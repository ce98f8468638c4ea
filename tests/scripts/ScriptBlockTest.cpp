/*
 * Reads and writes the block that a script occupies in a project file, from its Scrp line through
 * the header and the jobs with their documents to Eosc. The helper read() feeds lines from memory
 * to readBlock, and written() saves a script to a temporary file and returns its lines, so the
 * output of one can go into the other for a round trip. Tests that provoke a message queue the
 * answer first, since it is asked for while the block is read. The registered host decides whether
 * there is memory for a new document.
 */
#include "scripts/clsScript.h"

#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "scripts/HeldDocuments.h"
#include "scripts/LineSource.h"
#include "scripts/ProjectHost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TextPrinter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

class MemoryHost : public ProjectHost
{
public:
    // Registers itself as the global host and unregisters on destruction; as a fixture member it
    // does so around each test.
    MemoryHost() { setProjectHost(this); }
    ~MemoryHost() override { setProjectHost(nullptr); }
    bool enoughMemoryForNewItem() override { return enough; }
    // A test sets this to false before reading to have new documents turned down.
    bool enough = true;
};

class ScriptBlock : public ::testing::Test
{
protected:
    // Reads a block given as lines (the start line and "IdntMCS" included).
    std::shared_ptr<clsScript> read(const QStringList &block)
    {
        auto script = std::make_shared<clsScript>();
        ListLineSource lines(block, 0);
        script->readBlock(lines, QStringLiteral("/p.mci"), {4, 2});
        return script;
    }
    // Saves the script, commits the file and reads its raw bytes back, so the line ends can be
    // checked before the text is split. The commit has to come before the file is opened for
    // reading.
    QStringList written(clsScript &script, const QString &projectFile = QStringLiteral("/p.mci"))
    {
        const QString file = dir.filePath(QStringLiteral("s.mci"));
        TextFileWriter out(file, CodePage::Windows1252);
        const auto saved = script.SaveFile(true, out, projectFile);
        EXPECT_TRUE(saved.ok());
        EXPECT_TRUE(out.commit().ok());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // With CR LF ends a blank line gives "\r\n\r\n", so two LF in a row can only come from a
        // bare LF.
        EXPECT_FALSE(bytes.contains("\n\n"));
        return TextFile::splitLines(TextFile::decode(bytes, CodePage::Windows1252));
    }
    // Supplies a complete header with an empty description and the title T, so a test lists only
    // what follows the title.
    static QStringList blockOf(const QStringList &body)
    {
        return QStringList{"Scrp/p.mci", "IdntMCS", "Desc", "", "Edsc", "TitlT"} + body;
    }

    QTemporaryDir dir;
    velumo::testing::ScriptedPrompts prompts;
    MemoryHost host;
};

TEST_F(ScriptBlock, PumpExampleIsWrittenExactlyAndReadsBack)
{
    clsScript script;
    // The name must not be empty or SaveFile refuses to write; the save then replaces it with the
    // project file's path.
    script.sFilename = QStringLiteral("cantseemyname.mcs");
    script.DefaultName(QStringLiteral(" Pump "));
    script.Interval = 5;
    auto job = std::make_shared<clsJobs>();
    job->JobID = 1;
    job->JobNumber = 12;
    script.colJobs.Add(job, QStringLiteral("1"));
    // Set by hand so that the check after the save proves that saving clears it.
    script.setDirty(true);
    const QStringList block = written(script, QStringLiteral("/home/u/Rig.mci"));
    // The start line is Scrp joined to the project path, the blanks around " Pump " are gone, and
    // job number 12 is padded to five digits.
    EXPECT_EQ(block, QStringList({"Scrp/home/u/Rig.mci", "IdntMCS", "Desc", "", "Edsc", "TitlPump",
                                  "Interval: 5", "Jobs", "Job: 00012", "Eojb", "Eosc"}));
    EXPECT_EQ(script.sFilename, QStringLiteral("/home/u/Rig.mci"));
    EXPECT_FALSE(script.isDirty());

    const auto back = read(block);
    EXPECT_EQ(back->sTitle, QStringLiteral("Pump"));
    EXPECT_EQ(back->Interval, 5);
    ASSERT_EQ(back->colJobs.Count(), 1);
    // The block holds no JobID; the reader gives it by the job's place, here 1.
    EXPECT_EQ(back->colJobs.at(0)->JobID, 1);
    EXPECT_EQ(back->colJobs.at(0)->JobNumber, 12);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ScriptBlock, ScriptWithoutAFileNameWritesNothing)
{
    clsScript script;
    const QString file = dir.filePath(QStringLiteral("n.mci"));
    TextFileWriter out(file, CodePage::Windows1252);
    // The empty sFilename makes the save fail, and cancelling the writer then leaves no file
    // behind.
    EXPECT_FALSE(script.SaveFile(true, out, QStringLiteral("/p.mci")).ok());
    out.cancel();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ScriptBlock, DescriptionAndJobDocumentsSurviveARoundTrip)
{
    // Program b has no lines: it stands as Prog-1 with two blank lines before Feop, and must be
    // written in that same form again.
    const QStringList block
            = {"Scrp/p.mci", "IdntMCS", "Desc", "first", "second", "Edsc", "Titl  spaced  ",
               "Interval: 2", "Jobs", "Job: 00003",
               // two programs, one with a description, one without lines
               "Prog: ", "FilPa.mcp", "IdntMCP", "Desc", "", "Edsc", "Titla", "MCTyLQ5W-MV281",
               "Prog1", "PROG  001", "N1", "Feop", "Prog: ", "FilPb.mcp", "IdntMCP", "Desc",
               "b text", "Edsc", "Titlb", "MCTyLQ5W-MV281", "Prog-1", "", "", "Feop", "Pos: c.mca",
               "FilAc.mca", "IdntMCA", "Desc", "", "Edsc", "TitlPlaces", "\"5\",\"2.5\",\"top\"",
               "Feoa", "Eojb", "Eosc"};
    auto script = read(block);
    // The lines between Desc and Edsc are joined by CR LF, with none after the last.
    EXPECT_EQ(script->sComment, QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(script->sTitle, QStringLiteral("  spaced  "));
    ASSERT_EQ(script->colJobs.Count(), 1);
    const auto job = script->colJobs.at(0);
    ASSERT_EQ(job->colMCPrograms.Count(), 2);
    // Programs are keyed by their place counted from one, so index 1 has the key "2".
    EXPECT_EQ(job->colMCPrograms.keyAt(1), QStringLiteral("2"));
    ASSERT_TRUE(job->obMCPositionData);
    EXPECT_EQ(job->obMCPositionData->sTitle(), QStringLiteral("Places"));

    QStringList expected = block;
    // Reading keeps the blanks around the title but writing trims them, so the title at index 6 is
    // the one line that differs from the input.
    expected[6] = QStringLiteral("Titlspaced");
    EXPECT_EQ(written(*script), expected);
}

TEST_F(ScriptBlock, ExtractAndParse)
{
    struct Case
    {
        QString text, digits;
    };
    // The results fit one rule: the first unbroken run of digits and minus signs is taken, and it
    // must form a number. "a-1b2" gives the run "-1", while "12-3" is a single run that is no
    // number and gives an empty text.
    const Case cases[] = {{"Interval (s): 10", "10"},
                          {"a-1b2", "-1"},
                          {"12-3", ""},
                          {"--5", ""},
                          {"none", ""},
                          {"", ""},
                          {"x 7 8", "7"}};
    for (const auto &c : cases)
        EXPECT_EQ(clsScript::extract(c.text), c.digits) << c.text.toStdString();
    // Only the number is kept from the line; the label in front is replaced by the one from the
    // string table.
    EXPECT_EQ(clsScript::Parse(QStringLiteral("Interval (s): 30")),
              LoadResString(1291) + QStringLiteral("30"));
}

TEST_F(ScriptBlock, IntervalLineTakesOnlyANumber)
{
    struct Case
    {
        QString line;
        int interval;
    };
    // "2.5" stops at the point and gives 2. "5-" is no number and 99999999999 does not fit a
    // 32-bit int, so both leave the preset 9.
    const Case cases[] = {{"Interval: 2.5", 2}, {"Interval: 5-", 9},          {"Interval: -5", -5},
                          {"Interval: abc", 9}, {"Interval: 99999999999", 9}, {"interval: 3", 9}};
    for (const auto &c : cases) {
        clsScript script;
        script.Interval = 9;
        ListLineSource none(QStringList{}, 0);
        // The result tells whether the line was recognised, not whether its value was usable:
        // "Interval: abc" still returns 64, while the lower-case tag returns 0.
        EXPECT_EQ(script.ParseLine(c.line, none, {}, {}), c.line.startsWith('I') ? 64 : 0);
        EXPECT_EQ(script.Interval, c.interval) << c.line.toStdString();
    }
}

TEST_F(ScriptBlock, JobNumbersFromTheFileFollowTheRules)
{
    // The repeated 7, the out-of-range 10001 and 0, and the text "ab" each get one more than the
    // job before, giving 8, 9, 10 and 11. The 5 is valid and unused, so it is kept despite its
    // blanks and the higher numbers before it.
    const auto script = read(
            blockOf({"Job: 00007", "Eojb", "Job: 00007", "Eojb", "Job: 10001", "Eojb", "Job: 00000",
                     "Eojb", "Job: ab", "Eojb", "Job:    5 ", "Eojb", "Eosc"}));
    std::vector<int> numbers;
    for (const auto &job : script->colJobs)
        numbers.push_back(job->JobNumber);
    EXPECT_EQ(numbers, std::vector<int>({7, 8, 9, 10, 11, 5}));
    EXPECT_EQ(script->colJobs.at(5)->JobID, 6);
}

TEST_F(ScriptBlock, JobWithoutItsEndIsDropped)
{
    // The lines run out after the program block of the second job, before its Eojb. That job is
    // discarded without a message and the finished first job stays.
    const auto script
            = read(blockOf({"Job: 00001", "Eojb", "Job: 00002", "Prog: ", "FilPx", "Feop"}));
    ASSERT_EQ(script->colJobs.Count(), 1);
    EXPECT_EQ(script->colJobs.at(0)->JobNumber, 1);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ScriptBlock, MissingDocumentBlocksAreReported)
{
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    // Both lines name a document, but Eojb follows where its block should begin. The program's
    // message gives the file name and the job number 4; the one for positions is a fixed text.
    const auto script = read(blockOf({"Job: 00004", "Prog: lost.mcp", "Eojb", "Job: 00005",
                                      "Pos: gone.mca", "Eojb", "Eosc"}));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].message.text,
              QStringLiteral("lost.mcp") + LoadResString(1854) + QStringLiteral("4"));
    EXPECT_EQ(prompts.asked()[0].message.icon, MsgIcon::Information);
    EXPECT_EQ(prompts.asked()[1].message.text, LoadResString(1922));
    // The job end after a missing block still ends its job.
    ASSERT_EQ(script->colJobs.Count(), 2);
    EXPECT_EQ(script->colJobs.at(0)->colMCPrograms.Count(), 0);
    EXPECT_FALSE(script->colJobs.at(1)->obMCPositionData);
}

TEST_F(ScriptBlock, TooLittleMemoryCreatesNoDocument)
{
    host.enough = false;
    prompts.answer(MsgAnswer::Ok);
    // Only the document is refused: the job around it is still read to its end and added.
    const auto script = read(blockOf({"Job: 00001", "Prog: ", "FilPx", "Feop", "Eojb", "Eosc"}));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1911)});
    ASSERT_EQ(script->colJobs.Count(), 1);
    EXPECT_EQ(script->colJobs.at(0)->colMCPrograms.Count(), 0);
}

TEST_F(ScriptBlock, ADescriptionLineThatEndsItEarlyIsCutThereOnReadingAndRefusedOnWriting)
{
    // The lower-case "edsc" ends the description like the tag itself, so the next line is taken as
    // the title.
    const auto script
            = read({"Scrp/p.mci", "IdntMCS", "Desc", "a", "edsc", "Titlreal title", "Eosc"});
    EXPECT_EQ(script->sComment, QStringLiteral("a"));
    EXPECT_EQ(script->sTitle, QStringLiteral("real title"));

    clsScript bad;
    bad.sFilename = QStringLiteral("x");
    // The second line begins with the tag that ends a script block, in another case and with text
    // after it. Saving refuses it with an error instead of writing the line into the block.
    bad.sComment = QStringLiteral("notes\r\nEOSC here");
    TextFileWriter out(dir.filePath(QStringLiteral("b.mci")), CodePage::Windows1252);
    const auto saved = bad.SaveFile(true, out, QStringLiteral("/p.mci"));
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error().message.endsWith(LoadResString(1853)));
    out.cancel();
}

TEST_F(ScriptBlock, AReaderErrorIsReportedAndKeepsWhatWasRead)
{
    prompts.answer(MsgAnswer::Ok);
    // The lines end inside the description, before any Edsc.
    const auto script = read({"Scrp/p.mci", "IdntMCS", "Desc", "only"});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.asked()[0].message.text.startsWith(LoadResString(986)));
    EXPECT_EQ(script->sComment, QStringLiteral("only"));
}

TEST_F(ScriptBlock, LoadFileReadsTheBlockAtItsLineInTheFile)
{
    const QString file = dir.filePath(QStringLiteral("f.mci"));
    ASSERT_TRUE(TextFile::saveLines(file,
                                    {"Idntmci", "TitlP", "Scrp/f.mci", "IdntMCS", "Desc", "",
                                     "Edsc", "TitlFromFile", "Interval: 7", "Eosc"},
                                    CodePage::Windows1252)
                        .ok());
    clsScript script;
    // The position counts lines from zero: 2 is the Scrp line, after Idntmci at 0 and TitlP at 1.
    script.LoadFile(file, 2);
    EXPECT_EQ(script.sTitle, QStringLiteral("FromFile"));
    EXPECT_EQ(script.Interval, 7);

    prompts.answer(MsgAnswer::Ok);
    clsScript withoutPosition;
    // Without a position the block in the file is not used: one message appears and the title is
    // not the one from the file.
    withoutPosition.LoadFile(file, std::nullopt);
    EXPECT_EQ(withoutPosition.sTitle, QStringLiteral("Caption"));
    EXPECT_EQ(prompts.messages().size(), 1);
}

} // namespace
