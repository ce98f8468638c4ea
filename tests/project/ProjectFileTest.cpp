/*
 * Loads project files into a TreeClass and saves them again, then compares the lines on disk, the
 * model, the messages shown and the calls the host received. A line's first four characters select
 * its record: after the header come PLCs closed by Eopl, inside them units closed by Eomc, inside
 * those document blocks with end lines of their own, and last a script closed by Eosc. The
 * fixture's prompts and host keep recording through a whole test, so answers are queued before the
 * call that asks, and records of an earlier step are cleared or counted in.
 */
#include "ProjectFixture.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/ProjectFileWriter.h"
#include "scripts/HeldDocuments.h"
#include "scripts/clsScript.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace velumo;
using namespace velumo::testing;

namespace {

using ProjectFile = ProjectFixture;

TEST_F(ProjectFile, EmptyProjectIsItsFiveHeaderLines)
{
    TreeClass project;
    project.ProjFile = path("empty.mci");
    project.ProjTitle = QStringLiteral("Line 3, north");
    ASSERT_TRUE(project.SaveProject());
    // The first line carries the moment of creation, so it is matched by its beginning and its
    // end, and the other four are compared exactly. Other tests skip it with mid(1) for the same
    // reason.
    const QStringList written = lines(project.ProjFile);
    ASSERT_EQ(written.size(), 5);
    EXPECT_TRUE(written[0].startsWith(QLatin1String("Idntmci (Created ")));
    EXPECT_TRUE(written[0].endsWith(QLatin1Char(')')));
    EXPECT_EQ(written.mid(1), QStringList({"Desc", "", "EDsc", "TitlLine 3, north"}));
    // The last line gets its CR LF as well; a file without it would read as the same lines, so the
    // bytes are checked.
    EXPECT_TRUE(bytes(project.ProjFile).endsWith("north\r\n"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(host.mru, QStringList{project.ProjFile});
    EXPECT_EQ(host.newProjStatusSet, std::optional<bool>(false));
    // The host is told that a save begins and that it has ended, in this order.
    EXPECT_EQ(host.savingFlags, std::vector<bool>({true, false}));
}

TEST_F(ProjectFile, RecordsAreWrittenFromTheHeldValues)
{
    TreeClass project;
    project.ProjFile = path("records.mci");
    project.ProjDesc = QStringLiteral("one\r\ntwo");
    // The count must be set and the tables grown before UpdateCorvaneArray, which fills column 3
    // of row 1 and needs that row to exist.
    project.PLCCount = 1;
    project.growTables();
    project.UpdateCorvaneArray(
            3, 1, QStringLiteral("cfg") + QChar(0) + QStringLiteral("junk") + QChar(0));
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    // Held names, units and titles carry their four-letter tag already, so the writer puts them
    // out as whole lines. The text from the last parenthesis on imitates what the reader adds at a
    // load.
    plc->PLCname = QStringLiteral("PLCnPress (old)(/x/p.mci");
    plc->PLCunit = QStringLiteral("PLCuLQ5G-H");
    plc->PLCtitle = QStringLiteral("PLCtT");
    plc->PLCHalvon = true;
    auto unit = std::make_shared<MCClass>();
    unit->MCName = QStringLiteral("McNaLQ5W-MV281");
    unit->MCUnitNumber = QStringLiteral("McUn5");
    // The port is trimmed and joined to the padded number, which gives "McUn05COM1" on one line.
    unit->COMport = QStringLiteral(" COM1 ");
    unit->ResponseTime = 10;
    unit->bHalvon = true;
    plc->colMCunit.Add(unit, QStringLiteral("1"));
    project.colPLCs().Add(plc, QStringLiteral("1"));
    auto empty = std::make_shared<clsPLC>();
    empty->PLCid = 2;
    empty->PLCname = QStringLiteral("PLCnSpare");
    project.colPLCs().Add(empty, QStringLiteral("2"));

    ASSERT_TRUE(project.SaveProject());
    // Fields without a value still take up an empty line, while an unset HLVP line is left out:
    // after "Crvi" the second PLC has seven empty lines and then Eopl. The configuration text ends
    // at its first null character, so "cfg", a null and "junk" become "Crvicfg".
    const QStringList expected
            = {"Desc", "one", "two", "EDsc", "Titl",
               // The user's own parenthesis stays; only the path the reader appended goes.
               "PLCnPress (old)", "PLCuLQ5G-H", "Crvicfg", "PLCtT", "", "", "", "", "", "",
               "HLVPTrue", "McNaLQ5W-MV281", "", "", "", "HLVMTrue", "McUn05COM1", "Resp10", "Eomc",
               "Eopl", "PLCnSpare", "", "Crvi", "", "", "", "", "", "", "", "Eopl"};
    EXPECT_EQ(lines(project.ProjFile).mid(1), expected);
    // The save also changes the model: the padded number replaces the held "McUn5".
    EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn05"));
}

TEST_F(ProjectFile, NameAndUnitNumberForms)
{
    struct Case
    {
        QString held, written;
    };
    // The cut is made at the last opening parenthesis when nothing closes it: "PLCnPress
    // (old)(/lines/p.mci" loses its path and keeps "(old)". A parenthesis at the very start is
    // left alone, or the whole name would be lost.
    const Case names[] = {{"PLCnPress(C:\\Projects\\Line3.mci", "PLCnPress"},
                          {"PLCnPress", "PLCnPress"},
                          {"(PLCn", "(PLCn"},
                          {"", ""},
                          // The user's own brackets stay; the path the reader added goes.
                          {"PLCnPress (old)(/lines/p.mci", "PLCnPress (old)"},
                          {"PLCnPress (old)", "PLCnPress (old)"},
                          {"PLCnPress(", "PLCnPress"}};
    for (const auto &c : names)
        EXPECT_EQ(ProjectFileWriter::plcNameLine(c.held), c.written) << c.held.toStdString();
    // A single digit is padded to two. Longer numbers, text that is no number and a bare tag pass
    // unchanged.
    const Case numbers[] = {{"McUn5", "McUn05"},
                            {"McUn05", "McUn05"},
                            {"McUn123", "McUn123"},
                            {"McUnx", "McUnx"},
                            {"McUn", "McUn"}};
    for (const auto &c : numbers)
        EXPECT_EQ(ProjectFileWriter::unitNumberText(c.held), c.written) << c.held.toStdString();
}

TEST_F(ProjectFile, SaveAfterLoadGivesTheSameFile)
{
    const QString file = path("full.mci");
    const QStringList original = fullProjectLines(file);
    writeLines(QStringLiteral("full.mci"), original);
    bool ok = false;
    auto project = load(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Description and title are set to the text the file has already, so the comparison covers the
    // header too. The CR LF inside the description must come out as two separate lines.
    project->ProjDesc = QStringLiteral("Test rig\r\nsecond line, with a comma");
    project->ProjTitle = QStringLiteral("Line 3");
    ASSERT_TRUE(project->SaveProject());
    const QStringList saved = lines(file);
    EXPECT_EQ(saved.mid(1), original.mid(1));
    // The script is written after the PLCs, so its end line closes the file.
    EXPECT_TRUE(bytes(file).endsWith("Eosc\r\n"));
}

// An empty line left among a unit's positions by a hand edit costs no later position, neither
// at the load nor at the save after it.
TEST_F(ProjectFile, AnEmptyLineAmongThePositionsKeepsTheLaterOnesThroughASave)
{
    const QString file = path("gap.mci");
    // This local list hides the fixture's lines() for the rest of the test, hence the this-> in
    // the last check.
    QStringList lines = fullProjectLines(file);
    const qsizetype second = lines.indexOf(QStringLiteral("\"7\",\"-20\",\"\""));
    // indexOf gives -1 when the fixture's lines no longer hold this position; without the check
    // the empty line would be put in the wrong place or nowhere.
    ASSERT_GT(second, 0);
    lines.insert(second, QString());
    writeLines(QStringLiteral("gap.mci"), lines);
    bool ok = false;
    auto project = load(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(prompts.messages().isEmpty());
    const auto held = project->colPLCs().at(0)->colMCunit.at(0)->obMCPositionData();
    ASSERT_TRUE(held && held->document());
    EXPECT_EQ(held->document()->Posvalue(7), QStringLiteral("-20"));
    ASSERT_TRUE(project->SaveProject());
    EXPECT_TRUE(this->lines(file).contains(QStringLiteral("\"7\",\"-20\",\"\"")));
}

TEST_F(ProjectFile, LoadBuildsTheModel)
{
    const QString file = writeLines(QStringLiteral("full.mci"), fullProjectLines(path("full.mci")));
    bool ok = false;
    auto project = load(file, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(project->colPLCs().Count(), 1);
    const auto plc = project->colPLCs().item(QStringLiteral("1"));
    ASSERT_TRUE(plc);
    // The reader appends "(" and the file's path to the held name. The save has to take it off
    // again, or the name in the file would grow with every round.
    EXPECT_EQ(plc->PLCname, QStringLiteral("PLCnPress(") + file);
    EXPECT_TRUE(plc->PLCHalvon);
    EXPECT_EQ(project->PLCCorvane.cell(1, 3), QStringLiteral("NET=1;NODE=2;"));
    ASSERT_EQ(plc->colMCunit.Count(), 2);
    const auto unit = plc->colMCunit.at(0);
    EXPECT_EQ(unit->name(), QStringLiteral("RN700-MV481"));
    EXPECT_EQ(unit->MCsPLCnumber, QStringLiteral("PLCn1"));
    EXPECT_EQ(unit->MCUnitNumber, QStringLiteral("McUn00"));
    EXPECT_EQ(unit->COMport, QStringLiteral("COM1"));
    EXPECT_TRUE(unit->bHalvon);
    EXPECT_TRUE(unit->obMCParameter());
    EXPECT_TRUE(unit->obMCPositionData());
    ASSERT_EQ(unit->colMCPrograms.Count(), 2);
    // Programs are keyed by their running number, counted from 1, while at() counts from 0: the
    // second program has index 1, key "2" and id 2.
    EXPECT_EQ(unit->colMCPrograms.keyAt(1), QStringLiteral("2"));
    EXPECT_EQ(unit->colMCPrograms.at(1)->GCodeProgramId(), 2);
    EXPECT_EQ(unit->colMCPrograms.at(1)->sTitle(), QStringLiteral("Second"));
    EXPECT_EQ(plc->colMCunit.at(1)->MCid, 2);
    EXPECT_EQ(plc->colMCunit.at(1)->ResponseTime, 3);

    const auto script = project->obScript();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->sTitle, QStringLiteral("Pump"));
    EXPECT_EQ(script->Interval, 5);
    ASSERT_EQ(script->colJobs.Count(), 2);
    EXPECT_EQ(script->colJobs.at(0)->JobNumber, 12);
    EXPECT_EQ(script->colJobs.at(0)->colMCPrograms.Count(), 1);
    EXPECT_TRUE(script->colJobs.at(0)->obMCPositionData);
    EXPECT_EQ(script->colJobs.at(1)->JobNumber, 40);

    // The job's program and position blocks count among the items.
    EXPECT_EQ(project->iNumPLCs, 1);
    EXPECT_EQ(project->iNumPars, 1);
    EXPECT_EQ(project->iNumPos, 2);
    EXPECT_EQ(project->iNumProg, 3);
    // The total is the sum of the four kinds: 1 PLC, 1 parameter set, 2 position tables and 3
    // programs make 7. The tables are one of a unit and one of a job; the programs are two of a
    // unit and one of a job.
    EXPECT_EQ(project->iNumItems, 7);
    EXPECT_EQ(project->workingFileName(), QStringLiteral("full.mci"));
}

TEST_F(ProjectFile, HeaderOnlyFileIsAProjectWithoutPLCs)
{
    bool ok = false;
    auto project = load(writeLines(QStringLiteral("h.mci"),
                                   {"Idntmci (Created x)", "Desc", "d", "EDsc", "TitlT"}),
                        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(project->colPLCs().Count(), 0);
    EXPECT_TRUE(host.progressShown);
    // Without items there is no step to make, so the bar is shown and set to 0 once.
    EXPECT_EQ(host.progress, std::vector<double>{0});
}

// Each broken file gives string 986, titled for a line out of place and plain otherwise.
TEST_F(ProjectFile, BrokenFilesAreRefusedWithTheRightMessage)
{
    // Titled stands for a box with the exclamation icon and the program's name, Plain for one with
    // neither.
    enum Kind { Titled, Plain };
    struct Case
    {
        const char *name;
        QStringList lines;
        Kind kind;
    };
    const QStringList head = {"Idntmci (Created x)", "Desc", "", "EDsc", "TitlT"};
    // The unit is left open on purpose, so that the lines a case adds fall inside it.
    const QStringList unit = {"PLCnP", "McNaRN700-MV481"};
    // Some cases differ by little. Eomc inside an open PLC without a unit is out of place and
    // titled, but after Eopl, with the unit still open, it gives the plain box. "FEOQ " with its
    // blank is no end line, so the block runs to the end of the file; Eojb does not close a
    // script, which needs Eosc; and 99999999999 does not fit into 32 bits.
    const Case cases[] = {
            {"PLCu before any PLC", head + QStringList{"PLCuX"}, Titled},
            {"McNe without a unit", head + QStringList{"PLCnP", "McNe1"}, Titled},
            {"Eopl twice", head + QStringList{"PLCnP", "Eopl", "Eopl"}, Titled},
            {"Eomc without a unit", head + QStringList{"PLCnP", "Eomc"}, Titled},
            {"block without a unit", head + QStringList{"PLCnP", "FilP", "Feop"}, Titled},
            {"HLVP before any PLC", head + QStringList{"HLVPTrue"}, Plain},
            {"HLVP not a truth value", head + QStringList{"PLCnP", "HLVPmaybe"}, Plain},
            {"short line", head + QStringList{"PLCnP", "abc"}, Plain},
            {"unknown tag", head + QStringList{"Zzzz"}, Plain},
            {"end line with a trailing blank", head + unit + QStringList{"FilQ", "x", "FEOQ "},
             Plain},
            {"description without end", QStringList{"Idntmci", "Desc", "a"}, Plain},
            {"script without end", head + QStringList{"Scrp/p.mci", "IdntMCS", "Eojb"}, Plain},
            {"response time out of range", head + unit + QStringList{"Resp99999999999"}, Plain},
            {"unit outliving its PLC", head + unit + QStringList{"Eopl", "Eomc"}, Plain},
    };
    for (const auto &c : cases) {
        // A responder for each case makes the count of one question belong to that case alone.
        ScriptedPrompts responder;
        responder.answer(MsgAnswer::Ok);
        // Starting from true makes a load that leaves the flag untouched fail the check.
        bool ok = true;
        load(writeLines(QStringLiteral("bad.mci"), c.lines), &ok);
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(responder.asked().size(), 1u) << c.name;
        const auto &box = responder.asked()[0].message;
        EXPECT_EQ(box.text, LoadResString(986)) << c.name;
        EXPECT_EQ(box.icon, c.kind == Titled ? MsgIcon::Exclamation : MsgIcon::None) << c.name;
        EXPECT_EQ(box.title, c.kind == Titled ? QStringLiteral("Velumo") : QString()) << c.name;
    }
}

// Garbage of any size is refused without holding it in memory: 200 MB without a line end, and
// random bytes with line ends in them.
TEST_F(ProjectFile, GarbageIsRefusedWithThePlainMessage)
{
    const QString huge = path("huge.mci");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Setting the length gives 200 MB without a buffer of that size in the test. The block
        // around it closes the file before it is loaded.
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024));
    }
    QByteArray random(1 << 20, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The
    // multiplication wraps around, which is defined for unsigned numbers, and the top byte is used
    // because the low bits of such a generator repeat after few steps.
    quint32 seed = 12345;
    for (char &c : random) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    const QString noise = path("noise.mci");
    {
        QFile file(noise);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(random);
    }
    for (const QString &file : {huge, noise}) {
        ScriptedPrompts responder;
        responder.answer(MsgAnswer::Ok);
        bool ok = true;
        auto project = load(file, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(responder.messages(), QStringList{LoadResString(986)});
    }
}

TEST_F(ProjectFile, MissingFileGivesThePlainMessage)
{
    // An absent file is reported with the same string 986 as a broken one, and the flag comes back
    // false.
    prompts.answer(MsgAnswer::Ok);
    bool ok = true;
    load(path("absent.mci"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(986)});
}

TEST_F(ProjectFile, ReaderRulesForTaggedValues)
{
    struct Case
    {
        QString resp;
        int seconds;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A number is read as far as it
    // goes, so "7x" gives 7 and a bare tag gives 0, and a negative value is kept.
    const Case cases[] = {{"Resp10", 10}, {"Resp2.5", 2}, {"Resp3.5", 4},
                          {"Resp", 0},    {"Resp7x", 7},  {"Resp-2", -2}};
    for (const auto &c : cases) {
        // These files have no header lines at all and are still read.
        auto project = load(writeLines(QStringLiteral("r.mci"),
                                       {"PLCnP", "McNaRN700-MV481", c.resp, "Eomc", "Eopl"}));
        ASSERT_EQ(project->colPLCs().Count(), 1) << c.resp.toStdString();
        const auto unit = project->colPLCs().at(0)->colMCunit.at(0);
        EXPECT_EQ(unit->ResponseTime, c.seconds) << c.resp.toStdString();
        // The line itself is kept as it was read, beside the number made from it.
        EXPECT_EQ(unit->MCResp, c.resp);
    }
    // What follows the two digits of the unit number is the port. "McUn03COM4" gives COM4, and
    // "McUn07", with nothing after the digits, gives COM1.
    auto project = load(
            writeLines(QStringLiteral("u.mci"), {"PLCnP", "McNaRN700-MV481", "McUn07", "Eomc",
                                                 "McNaRN700-MV481", "McUn03COM4", "Eomc", "Eopl"}));
    const auto &units = project->colPLCs().at(0)->colMCunit;
    EXPECT_EQ(units.at(0)->MCUnitNumber, QStringLiteral("McUn07"));
    EXPECT_EQ(units.at(0)->COMport, QStringLiteral("COM1"));
    EXPECT_EQ(units.at(1)->COMport, QStringLiteral("COM4"));
}

TEST_F(ProjectFile, BlockEndLinesMatchInAnyCaseAndDescriptionsEndAtTheirPrefix)
{
    bool ok = false;
    QStringList set = parameterBlock(QStringLiteral("RN700-MV481"), {});
    // The set's own end line is replaced by a lower-case one. Blocks need the whole line to match,
    // in any case, while "EDSC and more" ends a description by its first four letters.
    set.last() = QStringLiteral("feoq");
    auto project = load(
            writeLines(QStringLiteral("c.mci"),
                       QStringList{"Desc", "x", "EDSC and more", "PLCnP", "McNaRN700-MV481"} + set
                               + QStringList{"FilA", "IdntMCA", "Desc", "", "Edsc", "Titl", "fEoA",
                                             "Eomc", "Eopl"}),
            &ok);
    ASSERT_TRUE(ok);
    const auto unit = project->colPLCs().at(0)->colMCunit.at(0);
    EXPECT_TRUE(unit->obMCParameter());
    EXPECT_TRUE(unit->obMCPositionData());
}

TEST_F(ProjectFile, RecordsWithoutEndLinesAreDroppedOrMove)
{
    bool ok = false;
    // First is replaced by Second before any Eopl and is lost with its finished unit Spindle. In
    // Second the RN700-MV481 unit is replaced by the next McNa line before its Eomc and is lost
    // too. Eopl then closes Second while the LQ5W-MV281 unit is still open, and the Eomc inside
    // Third puts that unit there. Last has no end line and is lost.
    auto project = load(
            writeLines(QStringLiteral("e.mci"),
                       {"PLCnFirst", "McNaRN700-MV481", "McTiSpindle", "FilA", "IdntMCA", "Desc",
                        "", "Edsc", "TitlTable", "FEOA", "Eomc", "PLCnSecond", "McNaRN700-MV481",
                        "McNaLQ5W-MV281", "Eopl", "PLCnThird", "Eomc", "Eopl", "PLCnLast"}),
            &ok);
    ASSERT_TRUE(ok);
    // The first PLC is replaced before its end line; the third gets the second's open unit.
    ASSERT_EQ(project->colPLCs().Count(), 2);
    // Keys come from the running number of the PLCn lines, and a dropped PLC uses up its number:
    // the two that are kept have the keys 2 and 3.
    EXPECT_EQ(project->colPLCs().keyAt(0), QStringLiteral("2"));
    EXPECT_EQ(project->colPLCs().at(0)->colMCunit.Count(), 0);
    EXPECT_EQ(project->colPLCs().keyAt(1), QStringLiteral("3"));
    ASSERT_EQ(project->colPLCs().at(1)->colMCunit.Count(), 1);
    EXPECT_EQ(project->colPLCs().at(1)->colMCunit.at(0)->name(), QStringLiteral("LQ5W-MV281"));
    // The count and the table rows cover all four PLCn lines, though two PLCs were kept.
    EXPECT_EQ(project->PLCCount, 4);
    EXPECT_EQ(project->PLCCorvane.lastRow(), 4);
    // The PLCs that could not be kept are named, by their model when they have no title, and
    // so are the units and documents that went with them or never ended; the user learns that
    // a save makes the loss final.
    const QString units = LoadResString(1737).arg(QStringLiteral("\"Spindle\": \"Table\""),
                                                  QStringLiteral("\"First\""))
                          + QStringLiteral("\r\n")
                          + LoadResString(1737).arg(QStringLiteral("\"RN700-MV481\""),
                                                    QStringLiteral("\"Second\""));
    // One box holds it all: the lost PLCs, then the lost units with the PLC each was in, then the
    // warning about saving.
    EXPECT_EQ(prompts.messages(),
              QStringList{LoadResString(1811).arg(QStringLiteral("\"First\", \"Last\""))
                          + QStringLiteral("\r\n\r\n") + LoadResString(1735).arg(units)
                          + QStringLiteral("\r\n\r\n") + LoadResString(1736)});
}

TEST_F(ProjectFile, ParameterBlockOfAUnitWithoutModelStopsTheLoad)
{
    // Two boxes come up, so two answers are needed; string 986 is not among them.
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    bool ok = true;
    auto project = load(
            writeLines(QStringLiteral("m.mci"), {"PLCnP", "McNa", "FilQ", "Feoq", "Eomc", "Eopl"}),
            &ok);
    EXPECT_FALSE(ok);
    // The unit itself refuses the empty model; the reader adds nothing to the set's message.
    EXPECT_EQ(prompts.messages(), QStringList({LoadResString(693), LoadResString(1661)}));
    // The load stopped before Eopl, and a PLC joins the collection at its end line, so none is
    // there.
    EXPECT_EQ(project->colPLCs().Count(), 0);
}

TEST_F(ProjectFile, FailedMemoryCheckKeepsTheClosedPLCsAndAsksForANewName)
{
    // The second check is the one that fails, after the first PLC has been closed; the second PLC
    // is dropped.
    host.failMemoryAt = 2;
    prompts.answer(MsgAnswer::Ok);
    bool ok = false;
    auto project = load(writeLines(QStringLiteral("mem.mci"),
                                   {"PLCnA", "McNaRN700-MV481", "FilPa", "Feop", "Eomc", "Eopl",
                                    "PLCnB", "McNaRN700-MV481", "FilPb", "Feop", "Eomc", "Eopl"}),
                        &ok);
    // The load counts as done although it is partial. That is why a new name is asked for: saving
    // under the old one would replace the full file with the one PLC that was kept.
    EXPECT_TRUE(ok);
    EXPECT_EQ(project->colPLCs().Count(), 1);
    EXPECT_TRUE(host.projectNeedsSaveAs());
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1911)});
}

TEST_F(ProjectFile, ProgressMovesInEqualStepsToItsMaximum)
{
    const QStringList unit
            = QStringList{"McNaRN700-MV481"} + parameterBlock(QStringLiteral("RN700-MV481"), {})
              + QStringList{"FilPp",           "IdntMCP", "Desc", "", "Edsc", "Titlp",
                            "MCTyRN700-MV481", "Prog-1",  "",     "", "Feop", "Eomc"};
    const QString file = writeLines(QStringLiteral("p.mci"), QStringList{"PLCnA"} + unit
                                                                     + QStringList{"Eopl", "PLCnB"}
                                                                     + unit + QStringList{"Eopl"});
    auto project = load(file);
    // Each PLC brings three items, itself, a parameter set and a program, so two of them make 6.
    ASSERT_EQ(project->iNumItems, 6);
    // The start at 0 is recorded too, which makes seven values from 0 over 16.67 and 33.33 up to
    // 100.
    std::vector<double> expected{0};
    for (int step = 1; step <= 6; ++step)
        expected.push_back(100.0 * step / 6);
    // The sizes must agree before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(host.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(host.progress[i], expected[i], 1e-9);

    // The load's steps are removed first, so that the seven values counted next are those of the
    // save alone.
    host.progress.clear();
    ASSERT_TRUE(project->SaveProject());
    ASSERT_EQ(host.progress.size(), expected.size());
    EXPECT_NEAR(host.progress.back(), 100, 1e-9);
}

TEST_F(ProjectFile, SaveWithoutAFileNameDoesNothing)
{
    TreeClass project;
    EXPECT_FALSE(project.SaveProject());
    EXPECT_TRUE(prompts.asked().empty());
    // Leaving early must still undo what the save began: the busy state is back at 0 and the
    // saving flag is lowered again.
    EXPECT_EQ(prompts.busyDepth(), 0);
    EXPECT_EQ(host.savingFlags, std::vector<bool>({true, false}));
}

TEST_F(ProjectFile, EverySaveOverAnOldFileKeepsItsOwnBackup)
{
    TreeClass project;
    project.ProjFile = path("b.mci");
    ASSERT_TRUE(project.SaveProject());
    // There was no file to replace, so the first save makes no backup.
    EXPECT_TRUE(project.lastBackupName().isEmpty());
    const QByteArray first = bytes(project.ProjFile);
    project.ProjTitle = QStringLiteral("second");
    ASSERT_TRUE(project.SaveProject());
    const QString firstBackup = project.lastBackupName();
    ASSERT_FALSE(firstBackup.isEmpty());
    // The name is digits, possibly followed by an underscore and more digits, and ".tmp".
    EXPECT_TRUE(
            QFileInfo(firstBackup).fileName().contains(QRegularExpression("^\\d+(_\\d+)?\\.tmp$")));
    EXPECT_EQ(bytes(firstBackup), first);
    project.ProjTitle = QStringLiteral("third");
    ASSERT_TRUE(project.SaveProject());
    EXPECT_NE(project.lastBackupName(), firstBackup);
    // The third save must neither reuse nor change the earlier backup, which still holds the file
    // as the first save left it.
    EXPECT_EQ(bytes(firstBackup), first);
}

TEST_F(ProjectFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    const QString file = writeLines(QStringLiteral("full.mci"), fullProjectLines(path("full.mci")));
    auto project = load(file);
    const QByteArray before = bytes(file);
    // The load may have entered the file in this list; clearing it shows that the failed save adds
    // nothing.
    host.mru.clear();
    // Room for the backup copy but not for the longer new file.
    project->ProjTitle = QString(300, QLatin1Char('x'));
    {
        // The limit is in force only while this object lives, so the checks after the block run
        // without it.
        FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.isSet());
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(project->SaveProject());
    }
    EXPECT_EQ(bytes(file), before);
    EXPECT_FALSE(project->lastBackupName().isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(LoadResString(968) + QLatin1Char('\n')));
    EXPECT_TRUE(host.mru.isEmpty());
    EXPECT_FALSE(host.newProjStatusSet.has_value());
    // No other file may stay in the project's folder, neither a half-written one nor a backup,
    // even though the backup's name is still known.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"full.mci"});
}

// A save that fails says why in the user's language, once, and a character the file cannot
// store is placed where the user finds it: the document by its title and the line of the
// program the editor shows it on, quoted, not a line of the project file.
TEST_F(ProjectFile, AFailedSaveSaysWhyInTheUsersLanguageAndWhereInTheDocument)
{
    const QString file = writeLines(QStringLiteral("full.mci"), fullProjectLines(path("full.mci")));
    auto project = load(file);
    const QByteArray before = bytes(file);
    const int offset = languageOffset();
    // With this offset the strings come in German, which the expected texts below rely on. The
    // former offset is kept and put back after the second save.
    setLanguageOffset(4000);
    {
        FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.isSet());
        project->ProjTitle = QString(300, QLatin1Char('x'));
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(project->SaveProject());
    }
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].endsWith(QStringLiteral("Datentr\u00e4ger voll")))
            << qPrintable(prompts.messages()[0]);

    auto program = project->colPLCs().at(0)->colMCunit.at(0)->colMCPrograms.at(0)->document();
    ASSERT_TRUE(program);
    ASSERT_EQ(program->sGCodeTextLine.size(), 2);
    program->sGCodeTextLine[1] = QStringLiteral("N10 G01 X\u0141");
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(project->SaveProject());
    setLanguageOffset(offset);
    const QString placed = QStringLiteral(
            "First: Das Zeichen U+0141 kann in der Codepage Windows-1252 nicht gespeichert "
            "werden (Zeile 2: N10 G01 X\u0141)");
    // Both failed saves are counted here, one box for each.
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.messages()[1].endsWith(placed)) << qPrintable(prompts.messages()[1]);
    EXPECT_EQ(bytes(file), before);
}

TEST_F(ProjectFile, ADescriptionLineThatWouldEndItsPartEarlyRefusesTheSave)
{
    TreeClass project;
    project.ProjFile = writeLines(QStringLiteral("d.mci"), {"old"});
    project.ProjTitle = QStringLiteral("Rig");
    // The second line begins with the end tag of a description, and a description ends at that
    // prefix whatever follows. Written as it stands, it would cut the text after "first".
    project.ProjDesc = QStringLiteral("first\r\nEdsc notes");
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(project.SaveProject());
    // The old content must survive, so the refusal has to come before the file is replaced.
    EXPECT_EQ(lines(project.ProjFile), QStringList{"old"});
    ASSERT_EQ(prompts.messages().size(), 1);
    // The message names the project by its title, since the faulty description is the project's
    // own.
    EXPECT_TRUE(prompts.messages()[0].contains(QStringLiteral("Rig") + LoadResString(1853)));
}

TEST_F(ProjectFile, ProjectWithOnlyAScriptIsHeaderAndScriptBlock)
{
    TreeClass project;
    project.ProjFile = path("s.mci");
    auto script = std::make_shared<clsScript>();
    script->sFilename = QStringLiteral("cantseemyname.mcs");
    // The blanks around the name are dropped: "  Pump " is written as "TitlPump".
    script->DefaultName(QStringLiteral("  Pump "));
    project.setObScript(script);
    ASSERT_TRUE(project.SaveProject());
    EXPECT_EQ(lines(project.ProjFile).mid(1),
              QStringList({"Desc", "", "EDsc", "Titl", "Scrp" + project.ProjFile, "IdntMCS", "Desc",
                           "", "Edsc", "TitlPump", "Interval: 1", "Jobs", "Eosc"}));
    // The save replaces the script's former file name with the project's path, since the script
    // now lives in that file.
    EXPECT_EQ(script->sFilename, project.ProjFile);
}

} // namespace
