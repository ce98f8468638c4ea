// The unit and job documents inside a project file: the edits of their open editor windows are
// saved, a text line that would end its part early refuses the save, and an older project's
// data files are read into its units by their own readers.
#include "ProjectFixture.h"

#include "gcode/clsGCodeProgram.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/StringTable.h"
#include "positions/PositionGrid.h"
#include "positions/clsPosData.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsScript.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// Stands in for an editor's grid: row 1 answers "42.5" in column 1 and "edited" in any other
// column, and the other rows are empty. The test reads these back as the value and the label of
// position 0, so grid row 1 belongs to position 0.
class OneCellGrid : public PositionGrid
{
public:
    bool isVisible() const override { return true; }
    QString cellText(int row, int column) const override
    {
        return row == 1 ? (column == 1 ? QStringLiteral("42.5") : QStringLiteral("edited"))
                        : QString();
    }
};

class ProjectDocuments : public ProjectFixture
{
protected:
    // A project of one PLC and one unit, saved once to p.mci.
    std::shared_ptr<TreeClass> saved()
    {
        // The path goes into the lines because the script block's first line names the project
        // file, as a save writes it.
        const QString file = writeLines(QStringLiteral("p.mci"), fullProjectLines(path("p.mci")));
        auto project = load(file);
        // Saving once brings the file into the writer's own form before a test changes anything.
        // EXPECT stands here because ASSERT needs a function that returns void.
        EXPECT_TRUE(project->SaveProject());
        return project;
    }
    static clsGCodeProgram &firstProgram(TreeClass &project)
    {
        return *project.colPLCs().at(0)->colMCunit.at(0)->colMCPrograms.at(0)->document();
    }
    std::shared_ptr<clsJobs> firstJob(TreeClass &project) const
    {
        return project.obScript()->colJobs.at(0);
    }
};

TEST_F(ProjectDocuments, EachPositionTableSavesWhatItsOwnEditorShows)
{
    auto project = saved();
    OneCellGrid unitGrid;
    OneCellGrid jobGrid;
    clsPosData *tables[]
            = {project->colPLCs().at(0)->colMCunit.at(0)->obMCPositionData()->document(),
               firstJob(*project)->obMCPositionData->document()};
    tables[0]->setGrid(&unitGrid);
    tables[1]->setGrid(&jobGrid);
    // With this flag set and a visible grid attached, the table counts as open in an editor, and
    // the save takes the grid's cells instead of the positions read at the load.
    for (clsPosData *table : tables)
        table->IsMyFormShown = true;
    ASSERT_TRUE(project->SaveProject());

    auto reloaded = load(path("p.mci"));
    const clsPosData *read[]
            = {reloaded->colPLCs().at(0)->colMCunit.at(0)->obMCPositionData()->document(),
               firstJob(*reloaded)->obMCPositionData->document()};
    for (const clsPosData *table : read) {
        EXPECT_EQ(table->Posvalue(0), QStringLiteral("42.5"));
        EXPECT_EQ(table->PosLabelValue(0), QStringLiteral("edited"));
    }
}

TEST_F(ProjectDocuments, ATextLineThatWouldEndItsBlockRefusesTheSave)
{
    struct Case
    {
        const char *name;
        std::function<void(TreeClass &)> edit;
    };
    // Case does not matter, and the tag may stand on a later line of a description: "a\r\nFEOP" is
    // refused for its second line. Inside a job a line that merely begins with the tag is refused
    // too, as "Feop and more" and "EOJB!" show.
    const Case cases[] = {
            {"unit program line",
             [](TreeClass &p) { firstProgram(p).sGCodeTextLine << QStringLiteral("feop"); }},
            {"unit program description",
             [](TreeClass &p) { firstProgram(p).sComment = QStringLiteral("a\r\nFEOP"); }},
            {"job program line beginning like the end",
             [this](TreeClass &p) {
                 firstJob(p)->colMCPrograms.at(0)->document()->sGCodeTextLine
                         << QStringLiteral("Feop and more");
             }},
            {"job positions description",
             [this](TreeClass &p) {
                 firstJob(p)->obMCPositionData->document()->sComment = QStringLiteral("EOJB!");
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh project, or the line planted by one case would still be there to
        // refuse the next save.
        auto project = saved();
        const QByteArray before = bytes(path("p.mci"));
        c.edit(*project);
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(project->SaveProject());
        EXPECT_EQ(bytes(path("p.mci")), before);
        ASSERT_FALSE(prompts.messages().isEmpty());
        EXPECT_TRUE(prompts.messages().last().endsWith(LoadResString(1853)))
                << prompts.messages().last().toStdString();
    }
    // A line that only contains the end tag is fine inside a unit's program.
    auto project = saved();
    firstProgram(*project).sGCodeTextLine << QStringLiteral("N9 FEOP");
    EXPECT_TRUE(project->SaveProject());
}

TEST_F(ProjectDocuments, AnOlderProjectReadsItsDataFilesIntoItsUnits)
{
    writeLines(QStringLiteral("a.mcp"), {"IdntMCP", "Desc", "", "Edsc", "TitlFirst",
                                         "MCTyLQ5W-MV281", "Prog12", "N000 P012 XY"});
    writeLines(QStringLiteral("b.mca"),
               {"IdntMCA", "Desc", "", "Edsc", "TitlPlaces", "\"3\",\"7.25\",\"stop\""});
    // A data file holds a set without the lines that open and close its block in a project file,
    // so the first and the last line are dropped.
    const QStringList set = parameterBlock(QStringLiteral("LQ5W-MV281"), {});
    writeLines(QStringLiteral("c.mcq"), set.mid(1, set.size() - 2));
    // After "Fil" comes a letter for the kind of document and then the bare name of its file:
    // "FilQc.mcq" reads c.mcq as a parameter set. The file stops without Eomc and Eopl, and its
    // unit and PLC are kept all the same.
    const QString file
            = writeLines(QStringLiteral("old.mcx"),
                         {"Idntmcx", "Desc", "", "EDsc", "TitlOld", "PLCnPress", "McNaLQ5W-MV281",
                          "McUn01", "FilQc.mcq", "FilAb.mca", "FilPa.mcp", "FilPlost.mcp"});
    prompts.answer(MsgAnswer::No); // the lost program is not looked for
    auto project = std::make_shared<TreeClass>();
    // This reader is called directly, so the project's path and the folder that holds the data
    // files are set by hand.
    project->ProjFile = file;
    project->ProjDir = dir.path();
    ASSERT_TRUE(project->SetProjectArraysV1());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].endsWith(LoadResString(1903)));

    const auto unit = project->colPLCs().at(0)->colMCunit.at(0);
    ASSERT_TRUE(unit->obMCParameter());
    ASSERT_TRUE(unit->obMCParameter()->document());
    EXPECT_EQ(unit->obMCParameter()->Title(), QStringLiteral("Axis set"));
    ASSERT_TRUE(unit->obMCPositionData());
    EXPECT_EQ(unit->obMCPositionData()->document()->Posvalue(3), QStringLiteral("7.25"));
    // Two P lines were read, but lost.mcp was never written to the folder, so one program remains.
    ASSERT_EQ(unit->colMCPrograms.Count(), 1);
    EXPECT_EQ(unit->colMCPrograms.at(0)->sTitle(), QStringLiteral("First"));
    EXPECT_EQ(unit->colMCPrograms.at(0)->document()->sFilename, QStringLiteral("a.mcp"));
}

} // namespace
