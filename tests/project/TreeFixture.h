/*
 * Supplies the project, fake documents and recording main window used by the tree tests. The fakes
 * keep their state in public fields, so a test can set up an open window or an edited text and
 * read back what the tree did. The helper functions build PLCs, units, programs and jobs, and
 * TreeFixture joins them into one project and registers its shell and tree globally until
 * TearDown. It does not build the tree: a test or derived fixture calls SetTree, which also fills
 * in the node keys and parent numbers that later lookups rely on.
 */
#pragma once

#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/Shell.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "scripts/clsScript.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::testing {

// Documents as the tree sees them.
class FakeProgram : public IGCodeProgram
{
public:
    FakeProgram(int id, QString title)
        : id(id)
        , title(std::move(title))
    {}
    int id;
    QString title;
    QString code;
    // Text typed but not yet taken over; it reaches code through UpdateMyGCodeClass while the
    // window is shown.
    QString editorText;
    bool shown = false;
    int handle = 0;
    // Counts closings of a shown window, so 0 after a removal means the window was left alone.
    int closed = 0;
    bool IsMyFormShown() const override { return shown; }
    int MyGCodesFormHandle() const override { return handle; }
    QString sTitle() const override { return title; }
    QString sCode() const override { return code; }
    void setSCode(const QString &text) override { code = text; }
    int GCodeProgramId() const override { return id; }
    void setGCodeProgramId(int newId) override { id = newId; }
    void UpdateMyGCodeClass() override
    {
        if (shown)
            code = editorText;
    }
    void CloseMyForm() override
    {
        // A second call does not count again, because the first one clears shown. The editor text
        // is not saved here and must be taken over beforehand.
        if (shown)
            ++closed;
        shown = false;
    }
    void ResetCaptions() override {}
    std::shared_ptr<IGCodeProgram> CopyMe() const override
    {
        // The copy starts with id 0 and no window; whoever puts it into a collection has to give
        // it an id. The editor text is left out, so unsaved typing is lost unless it was taken
        // over first.
        auto copy = std::make_shared<FakeProgram>(0, title);
        copy->code = code;
        // The model is kept by the base class and not in a field of this fake, so it has to be
        // passed on explicitly.
        copy->setSMCType(sMCType());
        return copy;
    }
};

class FakePositions : public IPositionData
{
public:
    explicit FakePositions(QString title)
        : title(std::move(title))
    {}
    QString title;
    QString values;
    bool shown = false;
    bool IsMyFormShown() const override { return shown; }
    QString sTitle() const override { return title; }
    std::shared_ptr<IPositionData> CopyMe() const override
    {
        // A new object with the same content, so a test can recognise a replaced table by
        // comparing pointers.
        auto copy = std::make_shared<FakePositions>(title);
        copy->values = values;
        return copy;
    }
};

class FakeParameters : public IParameterSet
{
public:
    explicit FakeParameters(QString title)
        : title(std::move(title))
    {}
    QString title;
    bool shown = false;
    bool dirty = false;
    bool windowsOpen = false; // what ShowMyForm finds
    // Counts the calls that break up the set's groups; handing a set back to its own unit must
    // leave it at 0.
    int killed = 0;
    int KillParameterSubClasses() override { return ++killed; }
    bool IsMyFormShown() const override { return shown; }
    void setIsMyFormShown(bool isShown) override { shown = isShown; }
    void ShowMyForm() override
    {
        // Showing a set without windows corrects the flag, as when the choice of a model was
        // cancelled. With windowsOpen true the flag stays as it is.
        if (!windowsOpen)
            shown = false;
    }
    void ResetCaptions() override {}
    QString Title() const override { return title; }
    bool Dirty() const override { return dirty; }
};

// A loaded editor window as the main window lists it.
class CaptionedWindow : public FormEntry, public CaptionedForm
{
public:
    explicit CaptionedWindow(int handle)
        : id(handle)
    {}
    // Matches a window to a program when it equals the handle that the program returns from
    // MyGCodesFormHandle.
    int id;
    QString text;
    QString name() const override { return QStringLiteral("frmGCodeProgram"); }
    QString tag() const override { return {}; }
    QString caption() const override { return text; }
    int handle() const override { return id; }
    void setCaption(const QString &caption) override { text = caption; }
};

// A main window that records which PLC nodes were made the link's current PLC.
class RecordingShell : public Shell
{
public:
    // The pointers are not owned; the test must keep the windows alive as long as the shell may
    // list them.
    std::vector<FormEntry *> windows;
    std::vector<FormEntry *> forms() const override { return windows; }
    QStringList setPLCKeys;
    bool linked = false;
    bool suiteLinked() const override { return linked; }
    bool SetPLC(const QString &plcNodeKey) override
    {
        // Keys are kept in call order and with repeats, so a test can check both the sequence and
        // the number of calls. The answer is always success.
        setPLCKeys.append(plcNodeKey);
        return true;
    }
    void processEvents() override {}
};

inline std::shared_ptr<clsPLC> makePLC(int id, const QString &name, const QString &title)
{
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = id;
    // The stored strings carry a prefix, and the name is followed by a bracket and the project
    // file. PLCnRN700(/lines/Main.mci thus yields the name RN700, and a title of just PLCt counts
    // as blank.
    plc->PLCname = QStringLiteral("PLCn") + name + QStringLiteral("(/lines/Main.mci");
    plc->PLCtitle = QStringLiteral("PLCt") + title;
    plc->PLCunit = QStringLiteral("PLCu00");
    plc->PLCcol = QStringLiteral("PcolH");
    // The port is one above the id, so PLC 3 gets Port4 and a test can tell from the port whose
    // settings were used.
    plc->PLCport = QStringLiteral("Port%1").arg(id + 1);
    plc->PLCbaud = QStringLiteral("Baud9600");
    return plc;
}

inline std::shared_ptr<MCClass> makeUnit(int id, const QString &model, const QString &title,
                                         const QString &number)
{
    auto unit = std::make_shared<MCClass>();
    unit->MCid = id;
    // The model is stored twice: plain as the unit's name and with the prefix McNa in MCName. A
    // blank title leaves just McTi, and the node then shows MC.
    unit->setName(model);
    unit->MCName = QStringLiteral("McNa") + model;
    unit->MCTitle = QStringLiteral("McTi") + title;
    unit->MCUnitNumber = QStringLiteral("McUn") + number;
    return unit;
}

inline std::shared_ptr<FakeProgram> addProgram(KeyedCollection<IGCodeProgram> &programs,
                                               const QString &title)
{
    // The id is the count plus one and doubles as the key, so the collection must be numbered
    // without gaps; with keys 1 and 3 the next id would be 3 again.
    auto program = std::make_shared<FakeProgram>(programs.Count() + 1, title);
    programs.Add(program, QString::number(program->id));
    return program;
}

inline std::shared_ptr<clsJobs> addJob(clsScript &script, int number)
{
    auto job = std::make_shared<clsJobs>();
    // JobID is the place in the script and the collection key, while JobNumber is the number shown
    // on the node. The fixture's third job has JobID 3 and number 7.
    job->JobID = qint16(script.colJobs.Count() + 1);
    job->JobNumber = qint16(number);
    script.colJobs.Add(job, QString::number(job->JobID));
    return job;
}

// A project of three PLCs (two titled "Press"), units with every kind of document, and a
// script whose second job is numbered out of range.
class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shell and tree are registered by address. Both are members, so TearDown must unregister
        // them before the fixture is destroyed.
        setShell(&recorder);
        setTreeNodes(&tree);
        project.ProjFile = QStringLiteral("/lines/Main.mci");
        press = makePLC(1, "RN700", "Press");
        spindle = makeUnit(1, "RN700-MV481", "Spindle", "05");
        spindle->setObMCParameter(std::make_shared<FakeParameters>("Set A"));
        spindle->setObMCPositionData(std::make_shared<FakePositions>("Table"));
        cut = addProgram(spindle->colMCPrograms, "Cut");
        addProgram(spindle->colMCPrograms, "Drill");
        press->colMCunit.Add(spindle, "1");
        // Has neither title, set, table nor programs, which makes it the target for pastes and the
        // case of a unit without documents.
        bare = makeUnit(2, "RN700-MV481", "", "06");
        press->colMCunit.Add(bare, "2");
        press2 = makePLC(2, "LQ5", "Press");
        oven = makePLC(3, "Oven", "");
        for (const auto &plc : {press, press2, oven})
            project.colPLCs().Add(plc, QString::number(plc->PLCid));

        auto script = std::make_shared<clsScript>();
        script->Interval = 5;
        job12 = addJob(*script, 12);
        job12->obMCPositionData = std::make_shared<FakePositions>("Job table");
        jobProgram = addProgram(job12->colMCPrograms, "Feed");
        // Out of range on purpose: the first build drops this job and moves the next one from
        // JobID 3 to 2.
        addJob(*script, 10001);
        job7 = addJob(*script, 7);
        project.setObScript(script);
    }
    void TearDown() override
    {
        setTreeNodes(nullptr);
        setShell(nullptr);
        setObCurrentPLC(nullptr);
        clearObCurrentMC();
    }

    // (key, text, image, parent) of every node in the order of adding.
    QStringList nodeList() const
    {
        QStringList rows;
        // Nodes are counted from 1 here, whereas KeyedCollection::at counts from 0.
        for (int i = 1; i <= tree.Count(); ++i) {
            const TreeNode &n = *tree.nodeAt(i);
            rows.append(QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(n.key, n.text)
                                .arg(n.image)
                                .arg(n.parentKey, n.tag.value_or(QStringLiteral("-"))));
        }
        return rows;
    }

    RecordingShell recorder;
    TreeClass project;
    KeyedTree tree;
    std::shared_ptr<clsPLC> press, press2, oven;
    std::shared_ptr<MCClass> spindle, bare;
    std::shared_ptr<FakeProgram> cut, jobProgram;
    std::shared_ptr<clsJobs> job12, job7;
};

} // namespace velumo::testing
