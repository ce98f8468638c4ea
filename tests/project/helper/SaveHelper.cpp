// Saves one project over and over until it is killed, each time under a new title, so that a
// test can kill a save at any point and look at what is left.
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "project/TreeClass.h"
#include "scripts/HeldDocuments.h"
#include "tests/support/SilentPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

using namespace velumo;

using velumo::testing::SilentPrompts;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    // The backup of every save goes to the test's own folder.
    Trnx::values().sTempFolder = QString::fromLocal8Bit(argv[2]);
    SilentPrompts prompts;
    setPrompts(&prompts);
    TreeClass project;
    project.ProjFile = QString::fromLocal8Bit(argv[1]);
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    plc->PLCname = QStringLiteral("PLCnP");
    auto unit = std::make_shared<MCClass>();
    unit->MCName = QStringLiteral("McNaRN700-MV481");
    unit->MCUnitNumber = QStringLiteral("McUn01");
    QStringList program{QStringLiteral("FilPp.mcp"), QStringLiteral("IdntMCP")};
    for (int line = 0; line < 4000; ++line)
        program << QStringLiteral("N%1 G01 X%2 Y%3").arg(line).arg(line * 2).arg(line * 3);
    program << QStringLiteral("Feop");
    for (int id = 1; id <= 4; ++id)
        unit->colMCPrograms.Add(std::make_shared<HeldProgram>(program, id), QString::number(id));
    plc->colMCunit.Add(unit, QStringLiteral("1"));
    project.colPLCs().Add(plc, QStringLiteral("1"));
    for (qint64 round = 1;; ++round) {
        project.ProjTitle = QStringLiteral("Round %1").arg(round);
        if (!project.SaveProject())
            return 1;
        // Every save keeps a backup of the file before it; thousands of rounds would fill the disk.
        if (!project.lastBackupName().isEmpty())
            QFile::remove(project.lastBackupName());
        if (round == 1) {
            // Tells the test that saves are under way.
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
}
