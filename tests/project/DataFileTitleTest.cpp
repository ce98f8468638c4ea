/*
 * Checks how a data file's title is read for a unit's row, and what happens when the file is not
 * where the project says. The fixture gives the tree one unit row and one program row, and title()
 * sets the working file name before it asks for the title. Prompts are answered from a queue
 * filled beforehand, in the order the code will ask. Besides the returned text, the tests watch
 * the working file name and the project's changed flag.
 */
#include "ProjectFixture.h"

#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class DataFileTitle : public ProjectFixture
{
protected:
    DataFileTitle()
    {
        // These values are shared by the whole program and outlive a test, so each test starts
        // from a known state.
        Trnx::values().bProjectChanged = false;
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        project.MCArray.resizeRows(1);
        project.MCProgArray.resizeRows(1);
        // The unit's model stands behind a four-letter prefix, so this row is an RN700-MV481.
        // Files of that model need no conversion.
        project.MCArray.setCell(1, 2, QStringLiteral("McNaRN700-MV481"));
    }
    // The returned title keeps its "Titl" prefix, and "Titl****" stands for no title found.
    QString title(const QString &file, const QString &ext, int unitRow = 1)
    {
        project.setWorkingFileName(file);
        return project.ReadDataFileTitle(ext, unitRow);
    }

    TreeClass project;
};

TEST_F(DataFileTitle, TitlesComeFromTheHeadOfEachKindOfFile)
{
    // Case in the extension matters: "#Places" loses its hash in a .MCA file and keeps it in a
    // .mca file. An .mcq title ends at the comma, so "Main, spare" gives "Main". A file of one
    // line has that line taken as its title.
    const struct
    {
        const char *name;
        QStringList lines;
        const char *title;
    } cases[] = {
            {"a.MCA", {"#Places"}, "TitlPlaces"},
            {"b.mca", {"#Places"}, "Titl#Places"},
            {"c.MCP", {"#005 Clamp", "", "N000 G79"}, "TitlClamp"},
            {"d.mcp", {"IdntMCP", "Desc", "EDsc", "Titl"}, "Titl****"},
            {"e.mcq", {"Idntmcq", "TitlMain, spare", "McNaRN700-MV481"}, "TitlMain"},
            {"f.mcp", {"IdntMCP"}, "TitlIdntMCP"},
    };
    for (const auto &c : cases) {
        const QString file = writeLines(QString::fromLatin1(c.name), c.lines);
        // The same ".mcp" is passed for each file, so the differences in the table come from the
        // file itself and not from this argument.
        EXPECT_EQ(title(file, QStringLiteral(".mcp")), QString::fromLatin1(c.title)) << c.name;
    }
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(DataFileTitle, AMissingFileCanBeLookedForOrLeft)
{
    const QString missing = path("gone.mca");
    prompts.answer(MsgAnswer::No);
    EXPECT_EQ(title(missing, QStringLiteral(".mca")), QStringLiteral("Titl****"));
    EXPECT_EQ(prompts.asked().back().message.text, missing + "\r\n" + LoadResString(1689));
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    // Looking and cancelling marks the project changed; the dialog offers the kind and all files.
    prompts.answer(MsgAnswer::Yes).answerFile(QString());
    EXPECT_EQ(title(missing, QStringLiteral(".mca")), QStringLiteral("Titl****"));
    const FileRequest &dialog = prompts.asked().back().file;
    EXPECT_EQ(dialog.title, LoadResString(1265));
    EXPECT_EQ(dialog.filter, QStringLiteral("Positions (*.mca)|*.mca|All files (*.*)|*.*|"));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(project.workingFileName(), missing);

    Trnx::values().bProjectChanged = false;
    const QString moved = writeLines(QStringLiteral("moved.mca"), {"IdntMCA", "TitlMoved"});
    prompts.answer(MsgAnswer::Yes).answerFile(moved);
    // The upper-case extension finds no named filter, so the dialog offers all files only. The
    // located file becomes the working file and its title is read in the same call.
    EXPECT_EQ(title(missing, QStringLiteral(".MCA")), QStringLiteral("TitlMoved"));
    EXPECT_EQ(prompts.asked().back().file.filter, QStringLiteral("All files (*.*)|*.*|"));
    EXPECT_EQ(project.workingFileName(), moved);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(DataFileTitle, ALocatedProgramTheUnitAlreadyNamesIsRefused)
{
    const QString named = writeLines(QStringLiteral("named.mcp"), {"IdntMCP", "TitlNamed"});
    // Row 1 already holds this path behind its "FilP" prefix, which makes the located file a
    // duplicate. The last queued answer closes the message that says so.
    project.MCProgArray.setCell(1, 1, "FilP" + named);
    prompts.answer(MsgAnswer::Yes).answerFile(named).answer(MsgAnswer::Ok);
    EXPECT_EQ(title(path("gone.mcp"), QStringLiteral(".mcp")), QStringLiteral("Titl****"));
    EXPECT_EQ(prompts.messages().last(), LoadResString(1262));
    EXPECT_EQ(project.workingFileName(), path("gone.mcp"));
    // A refused duplicate leaves the flag alone, whereas cancelling the dialog sets it.
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(DataFileTitle, ALocatedParameterFileIsCheckedAgainstTheUnitsModel)
{
    clsParameters set;
    set.setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(set.NewParameters());
    set.setTitle(QStringLiteral("Found set"));
    const QString found = path("found.mcq");
    ASSERT_TRUE(set.bOutputParamsToFile(2, found));
    // The unit's own model goes to the upgrade, so a file of that model is taken as it is.
    prompts.answer(MsgAnswer::Yes).answerFile(found);
    EXPECT_EQ(title(path("gone.mcq"), QStringLiteral(".mcq")), QStringLiteral("TitlFound set"));
    EXPECT_EQ(project.workingFileName(), found);
    // Two prompts are the question and the file dialog. A third would mean that the upgrade had
    // asked about the model.
    EXPECT_EQ(prompts.asked().size(), 2u);
}

} // namespace
