// Black-box journey: where a run keeps its event log and menu-bar layout. Beside the program
// when its folder can be written; where the user's settings live when it cannot (an installed
// copy), and the program works there all the same.
#include "tests/blackbox/UserSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <ostream>
#include <string>

namespace velumo::blackbox {
namespace {

struct FolderCase
{
    const char *name;
    bool readOnly;
};

void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProgramFolder : public BlackBox, public ::testing::WithParamInterface<FolderCase>
{
protected:
    QString userDataFolder() const
    {
        return home() + QStringLiteral("/.local/share/Quelm/Velumo v2");
    }
    static QStringList entries(const QString &folder)
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
};

TEST_P(ProgramFolder, KeepsTheLogAndMenuLayoutWhereTheyCanBeWritten)
{
    if (GetParam().readOnly) {
        const QString impossible = makeProgramFolderReadOnly();
        if (!impossible.isEmpty())
            GTEST_SKIP() << impossible.toStdString();
    }
    const QStringList shipped = entries(programFolder());
    // A damaged program file gives the run an entry in its event log.
    const QString damaged = home() + QStringLiteral("/Clamp.mcp");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlClamp\r\nMC\r\n");
    file.close();

    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);
    press(main, QStringLiteral("alt+f o"));
    answerFileDialog(*this, QStringLiteral("Open Project File"), damaged);
    const MessageBox failure = nextMessage(*this);
    EXPECT_TRUE(failure.text.contains(QStringLiteral("Error loading file")))
            << failure.text.toStdString();
    press(failure.window, QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilGone(failure.window));
    EXPECT_EQ(exitProgram(*this, main), 0);

    const QStringList kept{QStringLiteral("VLMO.LOG"), QStringLiteral("VLMO.MNU")};
    if (GetParam().readOnly) {
        EXPECT_EQ(entries(programFolder()), shipped) << "the installed copy is left as it was";
        EXPECT_EQ(entries(userDataFolder()), kept);
    } else {
        QStringList all = shipped + kept;
        all.sort();
        EXPECT_EQ(entries(programFolder()), all);
        EXPECT_FALSE(QFileInfo::exists(userDataFolder() + QStringLiteral("/VLMO.LOG")));
    }
    const QString log = (GetParam().readOnly ? userDataFolder() : programFolder())
                        + QStringLiteral("/VLMO.LOG");
    EXPECT_TRUE(contents(log).contains("clsGCodeProgram.")) << contents(log).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramFolder,
                         ::testing::Values(FolderCase{"Writable", false},
                                           FolderCase{"ReadOnly", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace velumo::blackbox
