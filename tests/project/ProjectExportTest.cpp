/*
 * Exports the position tables of a whole project and the parameter set of one unit, with scripted
 * answers in place of the dialogs. The tables built by the fixture write no files: they append the
 * folder they are given to one shared list, from which a test reads how many tables were reached
 * and with what folder. Answers are used up in the order they were queued, so they must be queued
 * before the call that asks.
 */
#include "ProjectFixture.h"
#include "TreeFixture.h"

#include "platform/StringTable.h"
#include "project/ProjectExport.h"
#include "scripts/UnitDocumentAdapters.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// A position table that records where it was exported.
class RecordedPositions : public FakePositions
{
public:
    RecordedPositions(QStringList &log)
        : FakePositions(QStringLiteral("T"))
        , m_log(log)
    {}
    bool ExportToFile(const QString &folder) override
    {
        m_log << folder;
        return true;
    }

private:
    QStringList &m_log;
};

class ProjectExport : public ProjectFixture
{
protected:
    void addTables(int plcs)
    {
        for (int p = 1; p <= plcs; ++p) {
            auto plc = std::make_shared<clsPLC>();
            auto unit = std::make_shared<MCClass>();
            unit->setObMCPositionData(std::make_shared<RecordedPositions>(exported));
            plc->colMCunit.Add(unit, QStringLiteral("1"));
            project.colPLCs().Add(plc, QString::number(p));
        }
    }

    TreeClass project;
    QStringList exported;
};

TEST_F(ProjectExport, AProjectWithoutDocumentsAsksNothing)
{
    auto plc = std::make_shared<clsPLC>();
    plc->colMCunit.Add(std::make_shared<MCClass>(), QStringLiteral("1"));
    project.colPLCs().Add(plc, QStringLiteral("1"));
    EXPECT_TRUE(FileHandling::ExportProject(project));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ProjectExport, OneQuestionServesEveryPLC)
{
    addTables(2);
    prompts.answer(MsgAnswer::Yes).answerFolder(path("out"));
    EXPECT_TRUE(FileHandling::ExportProject(project));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].message.text, LoadResString(1905));
    EXPECT_EQ(prompts.asked()[0].message.title, LoadResString(1930));
    // The folder was asked for once and handed to both tables.
    EXPECT_EQ(exported, (QStringList{path("out"), path("out")}));

    // No: every table goes through its own save dialog (an empty folder).
    exported.clear();
    prompts.answer(MsgAnswer::No);
    EXPECT_TRUE(FileHandling::ExportProject(project));
    EXPECT_EQ(exported, (QStringList{QString(), QString()}));

    exported.clear();
    // Two calls are prepared at once: the first takes Cancel, the second takes Yes and then an
    // empty folder, which is a folder dialog the user gave up. Both end before any table is
    // reached.
    prompts.answer(MsgAnswer::Cancel).answer(MsgAnswer::Yes).answerFolder(QString());
    EXPECT_FALSE(FileHandling::ExportProject(project));
    EXPECT_FALSE(FileHandling::ExportProject(project));
    EXPECT_TRUE(exported.isEmpty());
}

// A changed set is saved before it is exported: a set its file cannot hold says so, with its
// title, and nothing is written.
TEST_F(ProjectExport, ASetThatCannotBeSavedSaysWhyAndIsNotExported)
{
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(set->NewParameters());
    set->setTitle(QStringLiteral("Spindle set"));
    bool fvalid = false;
    // 99999999 is the value that the set's file cannot hold.
    set->setFeedRateParam(fvalid, QStringLiteral("MFR"), 99999999);
    set->setDirty(true);
    MCClass unit;
    unit.setObMCParameter(std::make_shared<WindowlessParameterSet>(std::move(set)));
    // The new set has no file yet, so its save asks for one before it fails; the Ok closes the
    // message.
    prompts.answerFile(path(QStringLiteral("Spindle.mcq"))).answer(MsgAnswer::Ok);
    EXPECT_FALSE(unit.ExportParameters(path(QStringLiteral("out"))));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(968) + QStringLiteral("\r\nSpindle set")
                                              + LoadResString(1877)});
    // Neither Spindle.mcq nor a partly written file may be left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
