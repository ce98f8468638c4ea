// Journey: on-line with a simulated unit: the whole unit of a new project downloaded, through the
// questions the download asks on the way.
#include "mainwindow/frmMDI.h"
#include "online/ui/FrmTransfer1.h"
#include "platform/StringTable.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/support/SimulatorProcess.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace velumo::journeys {
namespace {

class OnLine : public Journey
{
};

TEST_F(OnLine, TheWholeUnitOfANewProjectGoesDown)
{
    velumo::test::SimulatorProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--model"),
                           QStringLiteral("RN700-MV481")}))
            << sim.errorString().toStdString();
    laterStart(*this);
    ASSERT_NE(startProgram(), nullptr);
    newPlc(*this, QStringLiteral("Press"), sim.port());
    ASSERT_EQ(newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"),
                      QStringLiteral("1"), 0),
              QStringLiteral("RN700-MV481"));
    const QStringList documents = childTexts(QStringLiteral("Spindle"));
    ASSERT_EQ(documents.size(), 2);

    // The whole unit goes down.
    clickNode(QStringLiteral("Spindle"));
    answerOtherMessages(QMessageBox::Ok);
    onDialog(QStringLiteral("FrmTransfer1"), [](QWidget &widget) {
        auto &dialog = static_cast<FrmTransfer1 &>(widget);
        QTest::mouseClick(dialog.CmdXfer, Qt::LeftButton);
        QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
    });
    // A parameter set that never had a file gets one first.
    QTemporaryDir work;
    onFileDialog(work.filePath(QStringLiteral("Spindle.prm")));
    menu(QStringLiteral("MenuOnLineDownload"));
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }, 60000));
    EXPECT_TRUE(messages().contains(LoadResString(1961))) << messages().join(u'|').toStdString();

    // The project is as the user made it.
    EXPECT_EQ(childTexts(QStringLiteral("Spindle")), documents);
}

} // namespace
} // namespace velumo::journeys
