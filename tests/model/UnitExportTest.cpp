/*
 * Checks the export of a whole PLC, one unit or one program: the order of the documents, the
 * folder they receive, the questions asked and where a failure stops the run. The document doubles
 * write no files; each adds a line to one shared log, so the log's order is the order of the calls
 * across documents and units. Scripted prompts supply the answers to the dialogs and keep what was
 * asked.
 */
#include "model/MCClass.h"
#include "model/ProjectTreeNodes.h"
#include "model/clsPLC.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Documents that record their exports into one shared log.
struct ExportLog
{
    QStringList entries;
};

// dirty and saves together steer the save step: a dirty set is saved before its export, and a
// false result from Save stands for a save that was cancelled.
class ExportedParameters : public IParameterSet
{
public:
    ExportedParameters(ExportLog &log, bool dirty, bool saves)
        : m_log(log)
        , m_dirty(dirty)
        , m_saves(saves)
    {}
    int KillParameterSubClasses() override { return 0; }
    bool IsMyFormShown() const override { return false; }
    void ShowMyForm() override {}
    void ResetCaptions() override {}
    bool Dirty() const override { return m_dirty; }
    bool Save() override
    {
        m_log.entries << QStringLiteral("save");
        return m_saves;
    }
    bool ExportToFile(const QString &folder, const QString &unitNodeText) override
    {
        // The node text follows the folder after a bar, so an empty folder still shows up clearly,
        // as in "parameters:|Axis".
        m_log.entries << QStringLiteral("parameters:") + folder + u'|' + unitNodeText;
        return true;
    }

private:
    ExportLog &m_log;
    bool m_dirty;
    bool m_saves;
};

class ExportedPositions : public IPositionData
{
public:
    explicit ExportedPositions(ExportLog &log)
        : m_log(log)
    {}
    bool IsMyFormShown() const override { return false; }
    QString sTitle() const override { return {}; }
    bool QuerySave() override
    {
        // Logged apart from the export line, to prove that the edits are taken over before the
        // table is written.
        m_log.entries << QStringLiteral("positions taken");
        return true;
    }
    bool ExportToFile(const QString &folder) override
    {
        m_log.entries << QStringLiteral("positions:") + folder;
        return true;
    }

private:
    ExportLog &m_log;
};

// The answer is what ExportToFile returns: 1 lets the export go on, 0 acts as a cancelled dialog
// and stops it.
class ExportedProgram : public IGCodeProgram
{
public:
    ExportedProgram(ExportLog &log, int id, int answer)
        : m_log(log)
        , m_id(id)
        , m_answer(answer)
    {
        // Selecting a program in the tree works by matching this key, so id 2 must yield
        // "P1M1G2#Prog".
        GCodeNodeKey = QStringLiteral("P1M1G%1#Prog").arg(id);
    }
    bool IsMyFormShown() const override { return false; }
    int MyGCodesFormHandle() const override { return 0; }
    QString sTitle() const override { return {}; }
    QString sCode() const override { return {}; }
    void setSCode(const QString &) override {}
    int GCodeProgramId() const override { return m_id; }
    void setGCodeProgramId(int id) override { m_id = id; }
    void UpdateMyGCodeClass() override {}
    void CloseMyForm() override {}
    void ResetCaptions() override {}
    void QuerySave() override {}
    int ExportToFile(const QString &folder) override
    {
        m_log.entries << QStringLiteral("program %1:").arg(m_id) + folder;
        return m_answer;
    }

private:
    ExportLog &m_log;
    int m_id;
    int m_answer;
};

class SelectedNode : public ProjectTreeNodes
{
public:
    // Installs itself for as long as the object lives, so a local in a test is enough and the slot
    // is emptied when that test ends.
    SelectedNode() { setTreeNodes(this); }
    ~SelectedNode() override { setTreeNodes(nullptr); }
    QString selectedKey() const override { return key; }
    QString key;
};

class UnitExport : public ::testing::Test
{
protected:
    // Each entry of programAnswers makes one program, numbered from 1 and keyed by that number.
    // dirty and saves matter only when parameters is true. The documents keep a reference to the
    // fixture's log, so they must not outlive it.
    std::shared_ptr<MCClass> unit(bool parameters, bool positions, std::vector<int> programAnswers,
                                  bool dirty = false, bool saves = true)
    {
        auto mc = std::make_shared<MCClass>();
        mc->MCNodeName = QStringLiteral("Axis");
        if (parameters)
            mc->setObMCParameter(std::make_shared<ExportedParameters>(log, dirty, saves));
        if (positions)
            mc->setObMCPositionData(std::make_shared<ExportedPositions>(log));
        int id = 0;
        for (int answer : programAnswers) {
            ++id;
            mc->colMCPrograms.Add(std::make_shared<ExportedProgram>(log, id, answer),
                                  QString::number(id));
        }
        return mc;
    }

    ExportLog log;
    velumo::testing::ScriptedPrompts prompts;
};

// A folder passed in replaces the question, so no prompt may appear. The parameters are not dirty
// here, which is why the log has no "save" line.
TEST_F(UnitExport, AUnitWritesItsDocumentsInOrderIntoTheGivenFolder)
{
    const auto mc = unit(true, true, {1, 1});
    EXPECT_TRUE(mc->ExportMC(QStringLiteral("/out")));
    EXPECT_EQ(log.entries, (QStringList{"parameters:/out|Axis", "positions taken", "positions:/out",
                                        "program 1:/out", "program 2:/out"}));
    EXPECT_TRUE(prompts.asked().empty());
}

// Units without documents count as a success, and the user is not bothered with a folder question
// that would have no effect.
TEST_F(UnitExport, NothingToExportAsksNothing)
{
    clsPLC plc;
    plc.colMCunit.Add(unit(false, false, {}), QStringLiteral("1"));
    EXPECT_TRUE(plc.ExportPLC());
    EXPECT_TRUE(unit(false, false, {})->ExportMC());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(UnitExport, TheFolderQuestionDecidesForEveryFile)
{
    clsPLC plc;
    plc.colMCunit.Add(unit(true, false, {}), QStringLiteral("1"));
    // The two units hold different kinds of document, so the log shows that the one answer reached
    // both.
    plc.colMCunit.Add(unit(false, false, {1}), QStringLiteral("2"));

    // No: every file is named by the user, and no unit asks again.
    prompts.answer(MsgAnswer::No);
    // The single prompt comes from the PLC. The documents then receive an empty folder, seen as
    // nothing after the colon in the log.
    EXPECT_TRUE(plc.ExportPLC());
    EXPECT_EQ(prompts.asked().size(), 1u);
    // Compared through the string table, so the test does not depend on the wording.
    EXPECT_EQ(prompts.asked()[0].message.text, LoadResString(1905));
    EXPECT_EQ(log.entries, (QStringList{"parameters:|Axis", "program 1:"}));

    // Yes and a cancelled folder picker, or Cancel: nothing is written.
    log.entries.clear();
    // Three answers serve two calls: the first export uses up Yes and the empty folder, the second
    // uses Cancel. Both must return false and leave the log empty.
    prompts.answer(MsgAnswer::Yes).answerFolder(QString()).answer(MsgAnswer::Cancel);
    EXPECT_FALSE(plc.ExportPLC());
    EXPECT_FALSE(plc.ExportPLC());
    EXPECT_TRUE(log.entries.isEmpty());

    // A unit on its own asks under the export title, and Yes takes the chosen folder.
    prompts.answer(MsgAnswer::Yes).answerFolder(QStringLiteral("/picked"));
    // Index 1 is the second unit, whose only program has id 1. Called without a folder and outside
    // a PLC export, the unit has to ask for itself, and the picker is the last thing asked.
    EXPECT_TRUE(plc.colMCunit.at(1)->ExportMC());
    EXPECT_EQ(prompts.asked().back().kind, velumo::testing::ScriptedPrompts::Asked::Folder);
    EXPECT_EQ(log.entries, QStringList{"program 1:/picked"});
}

TEST_F(UnitExport, AStepThatFailsStopsTheExportsAfterIt)
{
    // Unsaved parameters whose save is cancelled: nothing of this unit or the next is written.
    clsPLC plc;
    // Dirty parameters with a failing save. The lone "save" entry shows that the parameters are
    // not exported after it, and that neither this unit's positions nor the second unit is
    // reached.
    plc.colMCunit.Add(unit(true, true, {}, true, false), QStringLiteral("1"));
    plc.colMCunit.Add(unit(false, false, {1}), QStringLiteral("2"));
    EXPECT_FALSE(plc.ExportPLC(QStringLiteral("/out")));
    EXPECT_EQ(log.entries, QStringList{"save"});

    // The first program's dialog cancelled: the second is not exported.
    log.entries.clear();
    // The first program is logged before it returns 0, so its line is present and the second
    // program's is not.
    EXPECT_FALSE(unit(false, false, {0, 1})->ExportMC(QStringLiteral("/out")));
    EXPECT_EQ(log.entries, QStringList{"program 1:/out"});
}

TEST_F(UnitExport, TheSelectedProgramIsExportedByItsNodeKey)
{
    SelectedNode tree;
    const auto mc = unit(false, false, {1, 1});
    // Ends in the second program's key, so program 2 is exported alone; with no folder given, its
    // log line ends at the colon.
    tree.key = QStringLiteral("P1M1G2#Prog");
    EXPECT_TRUE(mc->ExportSelectedProgram());
    EXPECT_EQ(log.entries, QStringList{"program 2:"});
    // A unit's node is not a program's, so nothing is exported.
    tree.key = QStringLiteral("P1M1#Axis");
    EXPECT_FALSE(mc->ExportSelectedProgram());
    // Neither "x" nor "3" is a key in a unit whose programs are 1 and 2. Both calls return false,
    // and the log keeps its single earlier entry.
    EXPECT_FALSE(mc->ExportProgram(QStringLiteral("x")));
    EXPECT_FALSE(mc->ExportProgram(QStringLiteral("3")));
    EXPECT_EQ(log.entries.size(), 1);
}

} // namespace
