/*
 * Checks the slots in FileHandling::openedFileViewers() through which opening a file reaches the
 * main window: one test calls the model chooser and answers it, the other destroys two main
 * windows in turn and looks at what stays set.
 */
#include "tests/mainwindow/LoadedMainWindow.h"

#include "model/ui/FrmSelectMC.h"
#include "platform/StringTable.h"
#include "project/FileOpening.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace velumo::testing {
namespace {

class OpenedFileViewers : public LoadedMainWindow
{
protected:
    // Answers the next model chooser with the model, or cancels it.
    static void answerChooser(const QString &model)
    {
        // Queue this before calling choose(): the modal dialog blocks the caller, so the zero
        // timer fires only inside the dialog's own event loop.
        QTimer::singleShot(0, [model] {
            auto *chooser = qobject_cast<FrmSelectMC *>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            if (model.isEmpty()) {
                chooser->cmdCancel()->click();
                return;
            }
            chooser->CboMCs()->setCurrentText(model);
            chooser->CmdOK()->click();
        });
    }
};

TEST_F(OpenedFileViewers, TheModelChooserOffersTheOlderModelsAndCancels)
{
    load();
    const auto &choose = FileHandling::openedFileViewers().chooseUnitModel;
    ASSERT_TRUE(choose);
    answerChooser(QStringLiteral("RN700-MV281"));
    EXPECT_EQ(choose(), QStringLiteral("RN700-MV281"));
    answerChooser(QString());
    EXPECT_TRUE(choose().isEmpty());
}

TEST_F(OpenedFileViewers, AMainWindowThatGoesClearsOnlyItsOwnSlots)
{
    load();
    auto *second = new frmMDI;
    delete main.data();
    // The second window has taken over the slots by now, so the first one's destruction must not
    // empty them.
    EXPECT_TRUE(FileHandling::openedFileViewers().chooseUnitModel);
    delete second;
    EXPECT_FALSE(FileHandling::openedFileViewers().chooseUnitModel);
    EXPECT_FALSE(FileHandling::openedFileViewers().parameters);
}

} // namespace
} // namespace velumo::testing
