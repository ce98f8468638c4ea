#pragma once

#include "mainwindow/ProgramStart.h"
#include "platform/middleware/Middleware.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QEventLoop>
#include <QString>
#include <QTest>
#include <QTimer>

namespace velumo::testing {

// The program as main() starts it, with every service its start installs, on a project file.
class StartedProgram : public MainWindowWithProject
{
protected:
    void TearDown() override
    {
        // The start installs the middleware's PLC dialog; later tests define PLCs without it.
        middleware().setEntryEditor({});
        MainWindowWithProject::TearDown();
    }
    void startProgramOn(const QString &projectFile)
    {
        QEventLoop loop;
        QObject::connect(&start, &ProgramStart::mainWindowShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        start.setCommandLine({projectFile});
        start.run(programFolder());
        loop.exec();
        main = start.mainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->fStartingUp(); }, 5000));
    }
    // A click on a node of the project tree.
    void select(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().ApplySelectedNode();
    }

    ProgramStart start;
};

} // namespace velumo::testing
