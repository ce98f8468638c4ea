/*
 * Checks what a unit does to its documents and their windows when positions, programs or
 * parameters are closed, renumbered or given new captions. The doubles at the top record calls and
 * hold plain fields, so a test reads results straight from them. The fixture puts a fake shell and
 * tree into global slots before it builds the unit, and empties the slots only after the unit is
 * gone. Tests that involve windows list them in the shell, where a window belongs to a document
 * when its id equals the handle kept for that document.
 */
#include "model/MCClass.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Shell.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The two text methods differ on purpose, so a caption reveals which one it was built from: title
// "Table A" gives "Table A" through sTitle and "Positions Table A" through PosDataNodeName.
class TestPositions : public IPositionData
{
public:
    explicit TestPositions(QString title)
        : title(std::move(title))
    {}
    bool shown = false;
    QString title;
    bool IsMyFormShown() const override { return shown; }
    QString sTitle() const override { return title; }
    QString PosDataNodeName() const override { return QStringLiteral("Positions ") + title; }
};

class TestProgram : public IGCodeProgram
{
public:
    TestProgram(int id, int handle)
        : id(id)
        , handle(handle)
    {}
    int id;
    int handle;
    bool shown = false;
    QString code;
    QString editorText; // what the program's editor window holds
    // A counter rather than a flag, so a test can tell one close from two.
    int closed = 0;
    bool IsMyFormShown() const override { return shown; }
    int MyGCodesFormHandle() const override { return handle; }
    QString sTitle() const override { return QStringLiteral("Prog%1").arg(handle); }
    QString sCode() const override { return code; }
    void setSCode(const QString &text) override { code = text; }
    int GCodeProgramId() const override { return id; }
    void setGCodeProgramId(int newId) override { id = newId; }
    // Only this call carries text from the editor into code; until it runs, sCode still returns
    // the older text.
    void UpdateMyGCodeClass() override { code = editorText; }
    void CloseMyForm() override;
    void ResetCaptions() override {}
};

// A loaded window of the fake main window.
class TestForm : public FormEntry,
                 public PositionsForm,
                 public GCodeProgramForm,
                 public CaptionedForm
{
public:
    int id = 0;
    QString caption_;
    // A form answers both pdData and gcpData, and whichever of table and program a test leaves
    // unset comes back as null.
    std::shared_ptr<IPositionData> table;
    IGCodeProgram *program = nullptr;
    bool closed = false;
    QString name() const override { return QStringLiteral("frmTest"); }
    QString tag() const override { return {}; }
    QString caption() const override { return caption_; }
    int handle() const override { return id; }
    void activate() override;
    void close() override { closed = true; }
    std::shared_ptr<IPositionData> pdData() const override { return table; }
    IGCodeProgram *gcpData() const override { return program; }
    void setCaption(const QString &text) override { caption_ = text; }
};

class TestShell : public Shell
{
public:
    // The pointers do not own their windows, which live on the stack of the running test, so the
    // list must be emptied before anything walks it after the test body.
    std::vector<FormEntry *> loaded;
    FormEntry *active = nullptr;
    std::vector<FormEntry *> forms() const override { return loaded; }
    FormEntry *activeForm() const override { return active; }
};

// Lets a form's activate reach the shell of the running test; it is null outside SetUp and
// TearDown.
TestShell *theShell = nullptr;

void TestForm::activate()
{
    theShell->active = this;
}

void TestProgram::CloseMyForm()
{
    ++closed;
    shown = false;
}

class TestTree : public ProjectTreeNodes
{
public:
    std::optional<QString> text(const QString &key) const override
    {
        if (key == QLatin1String("P1M1#MC"))
            return QStringLiteral("Press");
        return std::nullopt;
    }
};

class DocumentLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slots are filled before the unit is built, so the unit can use the shell and the
        // tree from its first moment.
        theShell = &shell;
        setShell(&shell);
        setTreeNodes(&tree);
        unit = std::make_unique<MCClass>();
        unit->MCNodeKey = QStringLiteral("P1M1#MC");
        unit->MCNodeName = QStringLiteral("Press");
    }
    void TearDown() override
    {
        // The test's windows are gone by now; the unit's end of life must not find them.
        shell.loaded.clear();
        shell.active = nullptr;
        // The unit is destroyed while the shell is still installed, with an empty window list, and
        // only then are the slots cleared.
        unit.reset();
        setShell(nullptr);
        setTreeNodes(nullptr);
        theShell = nullptr;
    }
    // The collection and the caller share the program, so a test can watch what the unit does to
    // it. The key is the id as text, which is what renumbering has to keep in step.
    std::shared_ptr<TestProgram> addProgram(int id, int handle)
    {
        auto program = std::make_shared<TestProgram>(id, handle);
        unit->colMCPrograms.Add(program, QString::number(id));
        return program;
    }
    TestShell shell;
    TestTree tree;
    std::unique_ptr<MCClass> unit;
};

// The window holds a different table object from the unit. The comparison is by pointer, so it
// passes only if the unit takes over the window's object itself rather than its contents.
TEST_F(DocumentLifecycle, ClosingThePositionWindowKeepsTheWindowsTable)
{
    auto stored = std::make_shared<TestPositions>(QStringLiteral("stored"));
    stored->shown = true;
    auto edited = std::make_shared<TestPositions>(QStringLiteral("edited"));
    unit->setObMCPositionData(stored);
    unit->MyPositionsFormHandle = 7;
    TestForm window;
    window.id = 7;
    window.table = edited;
    shell.loaded = {&window};

    unit->CloseMyPositionClass();
    EXPECT_EQ(unit->obMCPositionData(), edited);
    EXPECT_TRUE(window.closed);
}

TEST_F(DocumentLifecycle, ClosingAUnitKeepsUnsavedProgramEdits)
{
    auto program = addProgram(1, 21);
    program->shown = true;
    // The editor works on its own program object with the same id and handle. The stored program's
    // editorText stays empty, so the expected text can only arrive by updating this copy and
    // carrying its code over.
    TestProgram shownCopy(1, 21);
    shownCopy.editorText = QStringLiteral("G01 X10\r\n");
    TestForm editor;
    editor.id = 21;
    editor.program = &shownCopy;
    shell.loaded = {&editor};

    unit->CLoseObjectsForms();
    EXPECT_EQ(program->code, QStringLiteral("G01 X10\r\n"));
    EXPECT_EQ(program->closed, 1);
}

// Ids 1, 2 and 4 must close up to 1, 2 and 3: the last program changes both its id and its key,
// while keys 1 and 2 stay as they are.
TEST_F(DocumentLifecycle, ProgramsAreRenumberedDensely)
{
    auto a = addProgram(1, 0);
    auto b = addProgram(2, 0);
    auto d = addProgram(4, 0);
    unit->ReOrganiseGCodeCollection();
    EXPECT_EQ(unit->GCodeCount, 3);
    EXPECT_EQ(d->id, 3);
    EXPECT_EQ(unit->colMCPrograms.item(QStringLiteral("3")), d);
    EXPECT_EQ(unit->colMCPrograms.keyAt(1), QStringLiteral("2"));

    MCClass empty;
    // A stale count on a unit without programs has to fall to 0, so the count is taken from the
    // collection and not adjusted.
    empty.GCodeCount = 9;
    empty.ReOrganiseGCodeCollection();
    EXPECT_EQ(empty.GCodeCount, 0);
}

TEST_F(DocumentLifecycle, CaptionsFollowTheUnitsNodeText)
{
    auto program = addProgram(1, 31);
    program->shown = true;
    auto positions = std::make_shared<TestPositions>(QStringLiteral("Table A"));
    positions->shown = true;
    unit->setObMCPositionData(positions);
    unit->MyPositionsFormHandle = 32;
    TestForm editor, table;
    editor.id = 31;
    table.id = 32;
    shell.loaded = {&editor, &table};

    unit->UpDateMyObjectsCaptions();
    EXPECT_EQ(editor.caption_, QStringLiteral("Press: Prog31"));
    EXPECT_EQ(table.caption_, QStringLiteral("Press: Table A"));

    // The tree still answers "Press" for this key, so "Moved" in the next caption shows that it
    // comes from MCNodeName. This call also uses the longer PosDataNodeName text, where the one
    // before used sTitle.
    unit->MCNodeName = QStringLiteral("Moved");
    unit->UpdateMyPositionsForm();
    EXPECT_EQ(table.caption_, QStringLiteral("Moved: Positions Table A"));
}

class TestParameters : public IParameterSet
{
public:
    bool shown = false;
    int shownCalls = 0;
    int KillParameterSubClasses() override { return 0; }
    bool IsMyFormShown() const override { return shown; }
    void ShowMyForm() override { ++shownCalls; }
    void ResetCaptions() override {}
};

class TestCoordinator : public IParamsMaster
{
public:
    int deleted = 0;
    void DeleteSet() override { ++deleted; }
};

TEST_F(DocumentLifecycle, AParameterSetWithoutOpenWindowsIsLeftAlone)
{
    TestCoordinator coordinator;
    setParamsMaster(&coordinator);
    auto set = std::make_shared<TestParameters>();
    unit->setObMCParameter(set);
    // With shown still false the coordinator must not be called; once it is true, the set is shown
    // once and DeleteSet runs once.
    unit->CloseMyParameterClass();
    EXPECT_EQ(coordinator.deleted, 0);
    set->shown = true;
    unit->CloseMyParameterClass();
    EXPECT_EQ(set->shownCalls, 1);
    EXPECT_EQ(coordinator.deleted, 1);
    EXPECT_EQ(unit->obMCParameter(), set) << "the set stays with the unit";
    // The coordinator is a local of this test, so the unit has to go before the slot is cleared
    // and the local dies. TearDown then resets an already empty pointer, which does nothing.
    unit.reset(); // its end of life closes the windows again
    setParamsMaster(nullptr);
}

} // namespace
