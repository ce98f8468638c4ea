// The files File > Export writes from the real main window: the names the user types and what
// a whole-project export says of the documents it did not write.
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/frmProgProps.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "scripts/UnitDocumentAdapters.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <vector>

namespace velumo::testing {
namespace {

class ExportedFiles : public MainWindowWithProject
{
protected:
    std::unique_ptr<clsParameters> parameterSet(const QString &title)
    {
        Trnx::values().currentUnitDatabase = databasePath();
        auto set = std::make_unique<clsParameters>();
        set->setMCType(QStringLiteral("RN700-MV481"));
        EXPECT_TRUE(set->NewParameters());
        set->setTitle(title);
        return set;
    }
    static std::shared_ptr<IPositionData> positions(const QString &title, const QString &second)
    {
        auto table = std::make_unique<clsPosData>();
        table->sTitle = title;
        table->setPosvalue(0, QStringLiteral("1.5"));
        table->setPosvalue(1, second);
        return std::make_shared<PositionDocument>(std::move(table));
    }
    static std::shared_ptr<IGCodeProgram> program(const QString &title)
    {
        auto code = std::make_unique<clsGCodeProgram>();
        code->sTitle = title;
        code->GCodeProgramId = 1;
        code->sMCType = QStringLiteral("RN700-MV481");
        code->sGCodeTextLine = {QStringLiteral("N000 P010 XYZU")};
        return std::make_shared<ProgramDocument>(std::move(code));
    }
    // The open project's one unit "Spindle" with a parameter set, a position table whose
    // second position holds `second`, and a program.
    std::shared_ptr<MCClass> spindleWithDocuments(const QString &second = QStringLiteral("2"))
    {
        projectWithSet(parameterSet(QStringLiteral("Set")));
        const std::shared_ptr<MCClass> unit = currentProject()->colPLCs().at(0)->colMCunit.at(0);
        unit->setObMCPositionData(positions(QStringLiteral("Table"), second));
        unit->colMCPrograms.Add(program(QStringLiteral("Cut")), QStringLiteral("1"));
        currentProject()->SetTree(tree(), 1, true);
        return unit;
    }
    void select(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().TreeView1_NodeClick();
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString folder(const QString &name) const
    {
        const QString path = programFolder() + name;
        EXPECT_TRUE(QDir().mkpath(path));
        return path + u'/';
    }
    // The default extension of every save dialog asked since `from`.
    QStringList extensionsAsked(size_t from)
    {
        QStringList extensions;
        for (size_t i = from; i < user().asked().size(); ++i) {
            if (user().asked()[i].kind == ScriptedPrompts::Asked::SaveFile)
                extensions << user().asked()[i].file.defaultExtension;
        }
        return extensions;
    }
};

// Names typed without an extension in the export's save dialogs are the kinds' files: the set
// is a .mcq file that File > Open lists, and the dialogs add the same extension before they ask
// about replacing a file.
TEST_F(ExportedFiles, ANameTypedWithoutItsExtensionGetsTheKindsOne)
{
    load();
    spindleWithDocuments();
    const QString out = folder(QStringLiteral("out"));
    select(QStringLiteral("P1M1#MC"));
    const size_t before = user().asked().size();
    user().answer(MsgAnswer::No);                   // every file named by the user
    user().answerFile(out + QStringLiteral("Own")); // the new set's own file, saved first
    user().answerFile(out + QStringLiteral("P1"));
    user().answerFile(out + QStringLiteral("T1"));
    user().answerFile(out + QStringLiteral("G1"));
    click("MenuFileExportToFile");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              QStringList({"G1.mcp", "Own.mcq", "P1.mcq", "T1.mca"}));
    EXPECT_EQ(extensionsAsked(before), QStringList({"mcq", "mcq", "mca", "mcp"}));
}

// A whole-project export that stops at a table it cannot write says so, and then names every
// document it did not write: the rest of that unit's and the other PLC's.
TEST_F(ExportedFiles, AProjectExportThatStopsNamesWhatItDidNotWrite)
{
    load();
    spindleWithDocuments(QStringLiteral("99999999"));
    auto lathe = std::make_shared<clsPLC>();
    lathe->PLCid = 2;
    lathe->PLCname = QStringLiteral("PLCnRN700-CPU01");
    lathe->PLCtitle = QStringLiteral("PLCtLathe");
    addUnit(*lathe, 1, QStringLiteral("Chuck"))
            ->colMCPrograms.Add(program(QStringLiteral("Turn")), QStringLiteral("1"));
    currentProject()->colPLCs().Add(lathe, QStringLiteral("2"));
    currentProject()->SetTree(tree(), 1, true);
    const QString out = folder(QStringLiteral("out"));
    select(tree().firstKey());
    user().answer(MsgAnswer::Yes).answerFolder(out); // one folder, default names
    user().answerFile(out + QStringLiteral("Set"));  // the new set's own file, saved first
    user().answer(MsgAnswer::Ok);                    // the table cannot be written
    user().answer(MsgAnswer::Ok);                    // what was not exported
    const qsizetype shown = user().messages().size();
    click("MenuFileExportToFile");
    EXPECT_TRUE(user().allAnswersUsed());
    const QStringList told = user().messages().mid(shown);
    ASSERT_EQ(told.size(), 3) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[1].startsWith(LoadResString(968))) << told[1].toStdString();
    EXPECT_EQ(told[2], LoadResString(1815)
                               + QStringLiteral("\r\nPress - Spindle - Table"
                                                "\r\nPress - Spindle - Cut"
                                                "\r\nLathe - Chuck - Turn"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2) << "the set's own file and its export";

    // The unit's own export says the same of its documents.
    select(QStringLiteral("P1M1#MC"));
    user().answer(MsgAnswer::Yes).answerFolder(out);
    user().answer(MsgAnswer::Yes); // the set's exported file is replaced
    user().answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    click("MenuFileExportToFile");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(user().messages().back(),
              LoadResString(1815) + QStringLiteral("\r\nSpindle - Table\r\nSpindle - Cut"));
}

// A program exported in the older format without an editor open asks, as the editor's save
// does, which model to compile for when units of two models share the file it writes; Cancel
// writes nothing.
TEST_F(ExportedFiles, AnOlderFormatExportWithoutAnEditorAsksTheModel)
{
    load();
    spindleWithDocuments();
    const QString path = folder(QStringLiteral("out")) + QStringLiteral("SHARED.mcp");
    TreeClass &project = *currentProject();
    project.MCArray.resizeRows(2);
    project.MCProgArray.resizeRows(2);
    project.MCArray.setCell(1, 2, QStringLiteral("McNaRN700-MV481"));
    project.MCArray.setCell(2, 2, QStringLiteral("McNaT310K-MV281"));
    project.MCProgArray.setCell(1, 1, QStringLiteral("FilP") + path);
    project.MCProgArray.setCell(2, 1, QStringLiteral("FilP") + path);
    project.PLCCount = 1;
    select(QStringLiteral("P1M1G1#GCO"));
    QStringList offered;
    whenShown<frmMCTypeCheck>([&offered](frmMCTypeCheck &check) {
        for (int i = 0; i < check.lstMCTypes->count(); ++i)
            offered << check.lstMCTypes->item(i)->text();
        check.Cmd_Cancel->click();
    });
    user().answerFile(path, 2).answer(MsgAnswer::Yes); // the older format, and its warning
    click("MenuFileExportToFile");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(offered, QStringList({"RN700-MV481", "T310K-MV281"}));
    EXPECT_FALSE(QFile::exists(path)) << "a cancelled question wrote the file";
}

// The folder picker of an export starts where the user's documents are, as the file dialogs
// do: in the folder of the project opened.
TEST_F(ExportedFiles, TheFolderPickerStartsInTheProjectsFolder)
{
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("docs")));
    load({savedProject(QStringLiteral("docs/Line3.mci"), QStringLiteral("RN700-CPU01"),
                       QStringLiteral("01"), [](TreeClass &, clsPLC &, MCClass &unit) {
                           unit.colMCPrograms.Add(program(QStringLiteral("Cut")),
                                                  QStringLiteral("1"));
                       })});
    for (const QString &node :
         {tree().firstKey(), QStringLiteral("P1#PLC"), QStringLiteral("P1M1#MC")}) {
        SCOPED_TRACE(node.toStdString());
        select(node);
        user().answer(MsgAnswer::Yes).answerFolder(QString()); // cancelled
        click("MenuFileExportToFile");
        ASSERT_EQ(user().asked().back().kind, ScriptedPrompts::Asked::Folder);
        EXPECT_EQ(user().asked().back().file.folder, programFolder() + QStringLiteral("docs/"));
    }
    EXPECT_TRUE(user().allAnswersUsed());
}

// A project saved as the older format under a name typed without its extension is an .mcx
// file, the older format's, as the dialog showed it; the current format's is an .mci file.
TEST_F(ExportedFiles, SaveProjectAsAddsTheChosenFormatsExtension)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const QString out = folder(QStringLiteral("out"));
    struct Case
    {
        int filterIndex;
        const char *written;
    };
    for (const Case c : {Case{2, "Rig.mcx"}, Case{1, "Rig.mci"}}) {
        SCOPED_TRACE(c.written);
        user().answerFile(out + QStringLiteral("Rig"), c.filterIndex);
        click("MenuFileSaveProjectAs");
        EXPECT_TRUE(QFileInfo::exists(out + QLatin1String(c.written)));
    }
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Rig")));
    EXPECT_TRUE(user().allAnswersUsed());
}

// A document exported in the older format (for an older tool) keeps that file as the user
// asked for it: the export still renames the document, but its next Ctrl+S asks for a name,
// proposing the exported file, instead of rewriting it in the current format.
TEST_F(ExportedFiles, AnOlderFormatExportIsReplacedOnlyWhenTheUserNamesIt)
{
    load();
    spindleWithDocuments();
    const QString out = folder(QStringLiteral("out"));
    struct Case
    {
        const char *node;
        const char *file;
        bool savedFirst;                 // the new set is saved to a file of its own first
        std::vector<MsgAnswer> warnings; // the older format's questions, all accepted
    };
    const Case cases[] = {
            {"P1M1#PAR", "older.mcq", true, {}},
            {"P1M1#POS", "older.mca", false, {MsgAnswer::Ok}},
            {"P1M1G1#GCO", "older.mcp", false, {MsgAnswer::Yes}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        const QString path = out + QLatin1String(c.file);
        select(QLatin1String(c.node));
        if (c.savedFirst)
            user().answerFile(out + QStringLiteral("Own"));
        user().answerFile(path, 2);
        for (MsgAnswer answer : c.warnings)
            user().answer(answer);
        click("MenuFileExportToFile");
        ASSERT_TRUE(user().allAnswersUsed());
        const QByteArray older = bytesOf(path);
        ASSERT_TRUE(older.startsWith('#')) << older.left(20).toStdString();

        openFromTree(QLatin1String(c.node));
        const size_t asked = user().asked().size();
        user().answerFile(QString()).answerFile(QString()); // the document's name, the project's
        click("MenuFileSaveFile");
        ASSERT_GT(user().asked().size(), asked);
        const ScriptedPrompts::Asked &dialog = user().asked()[asked];
        EXPECT_EQ(dialog.kind, ScriptedPrompts::Asked::SaveFile)
                << "Ctrl+S rewrote the older file unasked";
        EXPECT_EQ(dialog.file.fileName, QLatin1String(c.file));
        EXPECT_EQ(bytesOf(path), older);
        EXPECT_TRUE(user().allAnswersUsed());
    }
}

// After a whole-project export the project names its documents' exported files. A copy of the
// project file opened in another folder never writes the original's files: each document's
// first save asks for a name, proposing that file, and the original's files stay as they were.
TEST_F(ExportedFiles, ACopiedProjectNeverWritesTheOriginalsFiles)
{
    load();
    spindleWithDocuments();
    const QString out = folder(QStringLiteral("out"));
    select(tree().firstKey());
    user().answer(MsgAnswer::Yes).answerFolder(out); // one folder, default names
    user().answerFile(out + QStringLiteral("Set"));  // the new set's own file, saved first
    click("MenuFileExportToFile");
    const QString original = folder(QStringLiteral("original")) + QStringLiteral("Line.mci");
    user().answerFile(original);
    click("MenuFileSaveProjectAs");
    ASSERT_TRUE(user().allAnswersUsed());
    const QString copy = folder(QStringLiteral("copy")) + QStringLiteral("Line.mci");
    ASSERT_TRUE(QFile::copy(original, copy));
    QStringList exported;
    for (const QString &name : QDir(out).entryList(QDir::Files))
        exported << bytesOf(out + name);

    user().answerFile(copy);
    click("MenuFileOpen");
    ASSERT_EQ(Trnx::projectFlags().g_sProjFile, copy);
    for (const QString &node : tree().children(QStringLiteral("P1M1#MC"))) {
        SCOPED_TRACE(node.toStdString());
        openFromTree(node);
        const size_t asked = user().asked().size();
        user().answerFile(QString());
        click("MenuFileSaveFile");
        ASSERT_GT(user().asked().size(), asked);
        const ScriptedPrompts::Asked &dialog = user().asked()[asked];
        EXPECT_EQ(dialog.kind, ScriptedPrompts::Asked::SaveFile)
                << "the copy wrote the original's file unasked";
        EXPECT_TRUE(QFileInfo::exists(out + dialog.file.fileName))
                << "not the original's file: " << dialog.file.fileName.toStdString();
        EXPECT_TRUE(user().allAnswersUsed());
    }
    QStringList after;
    for (const QString &name : QDir(out).entryList(QDir::Files))
        after << bytesOf(out + name);
    EXPECT_EQ(after, exported);
}

// The project file stores its documents' file names in Western European letters. A name with
// other letters is refused where the user gives it (an export's save dialog, the folder picker of
// a whole-project export), before anything is written; a project that holds one already (a set
// imported from such a folder) says once which document's file it is, and writes nothing.
TEST_F(ExportedFiles, ANameTheProjectCannotKeepIsSaidBeforeAnythingIsWritten)
{
    load();
    projectWithSet(parameterSet(QStringLiteral("Set")), true);
    const std::shared_ptr<MCClass> spindle = currentProject()->colPLCs().at(0)->colMCunit.at(0);
    spindle->colMCPrograms.Add(program(QStringLiteral("Cut")), QStringLiteral("1"));
    currentProject()->SetTree(tree(), 1, true);
    const QString foreign = folder(QStringLiteral("Łódź Проект"));
    const clsGCodeProgram *cut = spindle->colMCPrograms.at(0)->document();
    const QString cutFile = cut->sFilename;

    select(QStringLiteral("P1M1G1#GCO"));
    user().answerFile(foreign + QStringLiteral("G1")).answer(MsgAnswer::Ok).answerFile(QString());
    click("MenuFileExportToFile");
    ASSERT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(user().messages().back(),
              LoadResString(1733).arg(foreign + QStringLiteral("G1.mcp")));
    select(tree().firstKey());
    user().answer(MsgAnswer::Yes)
            .answerFolder(foreign)
            .answer(MsgAnswer::Ok)
            .answerFolder(QString());
    click("MenuFileExportToFile");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(user().messages().back(), LoadResString(1733).arg(foreign.chopped(1)));
    EXPECT_EQ(QDir(foreign).entryList(QDir::Files), QStringList());
    EXPECT_EQ(cut->sFilename, cutFile);

    clsParameters imported;
    imported.setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(imported.NewParameters());
    imported.setTitle(QStringLiteral("Lodz set"));
    const QString setFile = foreign + QStringLiteral("lodz.mcq");
    ASSERT_TRUE(imported.bOutputParamsToFile(2, setFile));
    tree().setSelectedKey(QStringLiteral("P1M2#MC"));
    main->treeController().ApplySelectedNode();
    user().answerFile(setFile);
    main->ImportFileDialog();
    ASSERT_TRUE(user().allAnswersUsed());
    const QString project = programFolder() + QStringLiteral("Cell.mci");
    const qsizetype told = user().messages().size();
    user().answerFile(project).answer(MsgAnswer::Ok);
    click("MenuFileSaveProjectAs");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(user().messages().mid(told),
              QStringList{LoadResString(1734).arg(QStringLiteral("Press - Spare - Lodz set"),
                                                  setFile)});
    EXPECT_FALSE(QFileInfo::exists(project));
}

} // namespace
} // namespace velumo::testing
