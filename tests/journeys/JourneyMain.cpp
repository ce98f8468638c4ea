// Runs the journeys inside a QApplication on a real X display: a private Xvfb started for this
// run and stopped after it. Settings and standard paths point at a scratch folder, as in every
// test, so no journey touches the user's files.
#include "core/ui/ProgramServices.h"
#include "tests/support/LeakSuppressions.h"
#include "tests/journeys/XvfbDisplay.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    velumo::journeys::XvfbDisplay display;
    if (listing) {
        // Listing the tests needs no window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (!display.start()) {
            std::cerr << display.error() << '\n';
            return 1;
        }
        qputenv("DISPLAY", display.display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
    }
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        QApplication app(argc, argv);
        // The program's own services, as its main() builds them: every question a real dialog.
        const velumo::ProgramServices services;
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    display.stop();
    return result;
}
