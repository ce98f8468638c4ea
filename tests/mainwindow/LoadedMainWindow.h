#pragma once

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/frmMDI.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/DocumentWindow.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/middleware/Middleware.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "tests/core/ui/WindowFixture.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

namespace velumo::testing {

// An editor window as the menu commands see it: records each document command it receives
// and answers the saves as told.
class RecordingDocumentWindow : public QWidget, public FormEntry, public DocumentWindow
{
public:
    explicit RecordingDocumentWindow(const QString &name) { setObjectName(name); }

    QString name() const override { return objectName(); }
    QString tag() const override { return m_tag; }
    QString caption() const override { return windowTitle(); }
    int handle() const override { return 1; }
    void close() override { QWidget::close(); }

    bool SaveFile() override { return record("SaveFile", saveAnswer); }
    bool SaveFileAs() override { return record("SaveFileAs", saveAnswer); }
    void FilePrint() override { record("FilePrint"); }
    void OpenProperties() override { record("OpenProperties"); }
    void Undo() override { record("Undo"); }
    void Cut() override { record("Cut"); }
    void Copy() override { record("Copy"); }
    void Paste() override { record("Paste"); }
    void Clear() override { record("Clear"); }
    void SelectAll() override { record("SelectAll"); }
    void OpenFind() override { record("OpenFind"); }
    void AddFile() override { record("AddFile"); }
    void commitPendingEdit() override { record("commitPendingEdit"); }
    void RefreshAllWindows() override { record("RefreshAllWindows"); }
    bool QueryClose() override { return mayClose; }

    // The calls other than the refreshes and the commits every command makes first.
    QStringList commands() const
    {
        QStringList list = calls;
        list.removeAll(QStringLiteral("RefreshAllWindows"));
        list.removeAll(QStringLiteral("commitPendingEdit"));
        return list;
    }

    QStringList calls;
    bool saveAnswer = true;
    // The window's own close query: false keeps it open, as a Cancel to its question does.
    bool mayClose = true;
    QString m_tag = QStringLiteral("35008");

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (QueryClose())
            event->accept();
        else
            event->ignore();
    }

private:
    bool record(const char *call, bool answer = true)
    {
        calls << QLatin1String(call);
        return answer;
    }
};

// The real main window with the program's menus, loaded with a saved project or a new one.
class LoadedMainWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        // The middleware defines PLCs without asking (a program start may have left its
        // dialog installed).
        middleware().setEntryEditor({});
        store(QStringLiteral("Language"), QStringLiteral("GB"));
        store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
        addProgramFile(QStringLiteral("VLMOGB.html"), "<html></html>");
        const QString database = programFolder() + QStringLiteral("VLMOGB.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        if (main) {
            Trnx::values().bProjectChanged = false;
            Trnx::values().fScriptPolling = false;
            main->fIsSavingProject = false;
            main->close();
        }
        delete main.data();
        setCurrentProject(nullptr);
        setObCurrentPLC(nullptr);
        clearObCurrentMC();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        Trnx::values().fScriptPolling = false;
        WindowFixture::TearDown();
    }

    void load(const QStringList &commandLine = {})
    {
        // The program's own composition of its main window.
        main = composeMainWindow(commandLine);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main && !main->fStartingUp(); }, 5000));
        main->show();
    }

    // A saved project with one PLC "Press" holding one unit "Spindle"; the PLC's model and the
    // unit's number as given, and whatever `adjust` changes before the project is saved.
    using ProjectAdjustment = std::function<void(TreeClass &, clsPLC &, MCClass &)>;
    QString savedProject(const QString &name,
                         const QString &plcModel = QStringLiteral("RN700-CPU01"),
                         const QString &unitNumber = QStringLiteral("01"),
                         const ProjectAdjustment &adjust = {})
    {
        TreeClass project;
        project.ProjFile = programFolder() + name;
        project.ProjTitle = QStringLiteral("Line 3");
        auto plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCn") + plcModel;
        plc->PLCtitle = QStringLiteral("PLCtPress");
        auto unit = std::make_shared<MCClass>();
        unit->MCid = 1;
        unit->setName(QStringLiteral("RN700-MV481"));
        unit->MCName = QStringLiteral("McNaRN700-MV481");
        unit->MCTitle = QStringLiteral("McTiSpindle");
        unit->MCUnitNumber = QStringLiteral("McUn") + unitNumber;
        plc->colMCunit.Add(unit, QStringLiteral("1"));
        project.colPLCs().Add(plc, QStringLiteral("1"));
        project.PLCCount = 1;
        project.MCCount = 1;
        project.ReDimArray1();
        project.growTables();
        if (adjust)
            adjust(project, *plc, *unit);
        EXPECT_TRUE(project.SaveProject());
        return project.ProjFile;
    }

    // The key of the first node of the project tree with that image.
    QString keyOfImage(int image) const
    {
        const KeyedTree &tree = main->projectTree();
        for (int i = 1; i <= tree.Count(); ++i) {
            if (tree.nodeAt(i)->image == image)
                return tree.nodeAt(i)->key;
        }
        ADD_FAILURE() << "no node of image " << image;
        return {};
    }

    MenuTool &tool(const char *name) const
    {
        MenuTool *found = main->menuBar()->tool(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // A click on the tool, as the menu bar gives it to the main window.
    void click(const char *name) { main->DispatchToolClick(&tool(name)); }

    // An editor window in the main window's MDI area, active.
    RecordingDocumentWindow *openDocument(const char *name)
    {
        auto *window = new RecordingDocumentWindow(QLatin1String(name));
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
        return window;
    }

    QPointer<frmMDI> main;
};

} // namespace velumo::testing
