// Runs every test inside a QApplication on the offscreen platform, with settings and
// standard paths pointed at a scratch folder so that no test touches the user's files, and with
// the program's own services; each test puts in the prompts, help and printing it answers.
#include "core/ui/ProgramServices.h"
#include "tests/support/LeakSuppressions.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const velumo::ProgramServices services(velumo::ProgramServices::Dialogs::StandIns);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
