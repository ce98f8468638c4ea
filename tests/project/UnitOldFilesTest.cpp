// Document files taken into an MC unit: by the import command and from an older project.
#include "project/UnitOldFiles.h"
#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QTemporaryDir>

using namespace velumo;
using namespace velumo::testing;

namespace {

class UnitOldFilesTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        m_savedTemp = Trnx::values().sTempFolder;
        Trnx::values().sTempFolder = dir.path() + u'/';
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        // The tree is rebuilt on the open project.
        setCurrentProject(std::shared_ptr<TreeClass>(&project, [](TreeClass *) {}));
        project.SetTree(tree, 1);
    }
    void TearDown() override
    {
        setCurrentProject(nullptr);
        Trnx::values().sTempFolder = m_savedTemp;
        TreeFixture::TearDown();
    }

    QString write(const QString &name, const QStringList &lines) const
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(TextFile::saveLines(file, lines, CodePage::Windows1252).ok());
        return file;
    }
    QString positionFile(const QString &name, const QString &title, const QString &row) const
    {
        return write(name, {"IdntMCA", "Desc", "", "Edsc", QStringLiteral("Titl") + title, row});
    }
    QString programFile(const QString &name, const QString &title) const
    {
        return write(name, {"IdntMCP", "Desc", "", "Edsc", QStringLiteral("Titl") + title,
                            "MCTyLQ5W-MV281", "Prog1", "N1", "Feop"});
    }
    // A parameter file of the model; `breakIt` makes one that its reader refuses.
    QString parameterFile(const QString &name, const QString &model, bool breakIt = false) const
    {
        clsParameters set;
        set.setMCType(model);
        EXPECT_TRUE(set.NewParameters());
        set.setTitle(QStringLiteral("From file"));
        QStringList lines = set.FileLines(3).valueOr({});
        if (breakIt)
            lines[lines.indexOf(QStringLiteral("$Y-axis zone parameters"))] = "$Y-axis speed";
        return write(name, lines);
    }

    QTemporaryDir dir;
    QString m_savedTemp;
    ScriptedPrompts prompts;
};

TEST_F(UnitOldFilesTest, AUnitOfNoPlcTakesNothing)
{
    auto loose = makeUnit(0, "RN700-MV481", "Loose", "01");
    EXPECT_FALSE(UnitOldFiles::bAddOldFile(*loose, programFile("a.mcp", "A"), &tree));
    EXPECT_EQ(prompts.messages(), QStringList{"Pick an MC"});
    EXPECT_EQ(prompts.asked().front().message.icon, MsgIcon::None);
    EXPECT_EQ(loose->colMCPrograms.Count(), 0);
}

// Programs go after the unit's own with the next ids, as the unit's model; the tree shows them,
// every node open and the unit selected. Adding a program is no change of the project by itself.
TEST_F(UnitOldFilesTest, ProgramsAreAppendedWithTheNextIdsAndTheTreeShowsThem)
{
    Trnx::values().bProjectChanged = false;
    const QString older = write("old.MCP", {"#PROG 007 Older", "N1 G01 X10"});
    for (const QString &file : {programFile("a.mcp", "Anew"), older})
        EXPECT_TRUE(UnitOldFiles::bAddOldFile(*spindle, file, &tree));
    ASSERT_EQ(spindle->colMCPrograms.Count(), 4);
    for (int id : {3, 4}) {
        const auto program = spindle->colMCPrograms.item(QString::number(id));
        ASSERT_TRUE(program) << id;
        EXPECT_EQ(program->GCodeProgramId(), id);
        EXPECT_EQ(program->sMCType(), "RN700-MV481") << "the unit's model, not the file's";
        EXPECT_EQ(program->MyMCNumber, "1");
        EXPECT_TRUE(tree.contains(QStringLiteral("P1M1G%1#GCO").arg(id)));
    }
    EXPECT_EQ(spindle->colMCPrograms.item("3")->sTitle(), "Anew");
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    EXPECT_EQ(tree.SelectedKey(), "P1M1#MC");
    for (int i = 1; i <= tree.Count(); ++i)
        EXPECT_TRUE(tree.nodeAt(i)->expanded) << tree.nodeAt(i)->key.toStdString();
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The unit's set or table is replaced only after Yes and only by a document read whole: a file
// its reader refuses leaves the one the unit had.
TEST_F(UnitOldFilesTest, AReplacedDocumentGoesOnlyWhenTheNewOneWasRead)
{
    struct Case
    {
        const char *what;
        bool positions;
        QString file;
        MsgAnswer overwrite;
        bool result;
        bool replaced;
    };
    const Case cases[] = {
            {"positions kept", true, positionFile("p.mca", "New", "\"3\",\"7.25\",\"top\""),
             MsgAnswer::No, true, false},
            // A file that ends inside its description: a bad position line alone is left out.
            {"positions unreadable", true, write("bad.mca", {"IdntMCA", "Desc", "TitlBad"}),
             MsgAnswer::Yes, false, false},
            {"positions read", true, positionFile("p.mca", "New", "\"3\",\"7.25\",\"top\""),
             MsgAnswer::Yes, true, true},
            {"parameters kept", false, parameterFile("s.mcq", "RN700-MV481"), MsgAnswer::No, true,
             false},
            {"parameters unreadable", false, parameterFile("bad.mcq", "RN700-MV481", true),
             MsgAnswer::Yes, false, false},
            {"parameters read", false, parameterFile("s.mcq", "RN700-MV481"), MsgAnswer::Yes, true,
             true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto oldTable = std::make_shared<FakePositions>("Table");
        const auto oldSet = std::make_shared<FakeParameters>("Set A");
        spindle->setObMCPositionData(oldTable);
        spindle->setObMCParameter(oldSet);
        const size_t before = prompts.asked().size();
        prompts.answer(c.overwrite);
        EXPECT_EQ(UnitOldFiles::bAddOldFile(*spindle, c.file, &tree), c.result);
        ASSERT_GT(prompts.asked().size(), before);
        EXPECT_EQ(prompts.asked()[before].message.text, LoadResString(c.positions ? 1900 : 1901));
        const bool tableReplaced = spindle->obMCPositionData() != oldTable;
        const bool setReplaced = spindle->obMCParameter() != oldSet;
        EXPECT_EQ(c.positions ? tableReplaced : setReplaced, c.replaced);
        EXPECT_FALSE(c.positions ? setReplaced : tableReplaced);
        if (c.replaced) {
            EXPECT_EQ(c.positions ? spindle->obMCPositionData()->sTitle()
                                  : spindle->obMCParameter()->Title(),
                      c.positions ? "New" : "From file");
        }
    }
}

// A document an older project names: a missing file may be looked for; a file of another kind
// is refused and the search offered again for the name the project gave.
TEST_F(UnitOldFilesTest, AnOlderProjectsMissingFileMayBeFoundOrSkipped)
{
    const QString missing = dir.filePath("gone.mca");
    const QString table = positionFile("found.mca", "Found", "\"1\",\"2\",\"\"");
    const QString project = write("other.mci", {"Idntmci", "Desc", "Edsc", "TitlOther"});
    const QString question = missing + QStringLiteral(" - ") + LoadResString(1903);

    QString name = missing;
    prompts.answer(MsgAnswer::No);
    EXPECT_TRUE(UnitOldFiles::bOpenOldFile(*bare, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(bare->obMCPositionData());

    name = missing;
    prompts.answer(MsgAnswer::Yes)
            .answerFile(project)
            .answer(MsgAnswer::Ok)
            .answer(MsgAnswer::Yes)
            .answerFile(table);
    EXPECT_TRUE(UnitOldFiles::bOpenOldFile(*bare, name));
    EXPECT_EQ(name, table);
    ASSERT_TRUE(bare->obMCPositionData());
    EXPECT_EQ(bare->obMCPositionData()->sTitle(), "Found");
    EXPECT_EQ(prompts.messages(), (QStringList{question, question, LoadResString(1400), question}));
    EXPECT_TRUE(prompts.allAnswersUsed());

    // A blank name is nothing to load.
    QString blank = QStringLiteral("  ");
    EXPECT_TRUE(UnitOldFiles::bOpenOldFile(*bare, blank));
}

} // namespace
