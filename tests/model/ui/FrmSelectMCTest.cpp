/*
 * Drives the chooser for a unit's model through its own widgets and checks what a caller reads
 * back from it afterwards, OkPressed() and MCName(). Each pass builds a new dialog, calls
 * setNewParam() before show() where the longer list is wanted, and then clicks or closes the
 * window as a user would. Trnx::values() is state shared with the rest of the program: its modal
 * flag has to be true while the dialog is up and false once OK has closed it.
 */
#include "model/ui/FrmSelectMC.h"

#include "core/ProgramValues.h"
#include "model/MCClass.h"
#include "tests/support/RecordingHelp.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

TEST(UnitModelChooser, OffersTheLq5ModelsOnlyForANewParameterSet)
{
    const struct
    {
        bool newParam;
        QStringList listed;
    } cases[] = {{false, {"RN700-MV481", "RN700-MV281", "T310K-MV281"}},
                 {true, {"RN700-MV481", "RN700-MV281", "T310K-MV281", "LQ5W-MV281", "LQ5W-MV481"}}};
    for (const auto &c : cases) {
        FrmSelectMC dialog;
        dialog.setNewParam(c.newParam);
        dialog.show();
        EXPECT_TRUE(Trnx::values().fModalDialogShown);
        EXPECT_EQ(entries(dialog.CboMCs()), c.listed);
        // Index 0 is already selected, so OK without a choice gives the first model, RN700-MV481.
        EXPECT_EQ(dialog.CboMCs()->currentIndex(), 0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Select a Motion Controller Type"));
        QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
        EXPECT_TRUE(dialog.OkPressed());
        EXPECT_EQ(dialog.MCName(), QStringLiteral("RN700-MV481"));
        EXPECT_FALSE(Trnx::values().fModalDialogShown);
    }
}

TEST(UnitModelChooser, OkReturnsTheChosenModel)
{
    FrmSelectMC dialog;
    dialog.setNewParam(true);
    dialog.show();
    // Index 4 is the fifth entry, present because setNewParam(true) came before show().
    dialog.CboMCs()->setCurrentIndex(4);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    EXPECT_EQ(dialog.MCName(), QStringLiteral("LQ5W-MV481"));
}

TEST(UnitModelChooser, CancelAndTheCloseBoxAnswerNothing)
{
    // Pass 0 clicks Cancel and pass 1 closes the window. Entry 2 is picked first in both, so the
    // empty name proves that the pick is dropped.
    for (int way = 0; way < 2; ++way) {
        FrmSelectMC dialog;
        dialog.show();
        dialog.CboMCs()->setCurrentIndex(2);
        if (way == 0)
            QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
        else
            dialog.close();
        EXPECT_FALSE(dialog.OkPressed());
        EXPECT_TRUE(dialog.MCName().isEmpty());
        EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace

namespace {

// Help works as F1 does in any window of the program: the topic of the dialog's id.
TEST(UnitModelChooser, HelpOpensTheDialogsTopicAsF1Does)
{
    velumo::testing::RecordingHelp help;
    Trnx::values().HelpFile = QStringLiteral("/opt/velumo/VLMOGB.html");
    FrmSelectMC dialog;
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("CmdHelp"))->click();
    using Call = velumo::testing::RecordingHelp::Call;
    EXPECT_EQ(help.calls, (std::vector<Call>{{Call::Topic, Trnx::values().HelpFile, 6010}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.OkPressed());
}

} // namespace
