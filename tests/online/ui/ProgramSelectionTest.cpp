// A unit's program choice through the real selection dialog: the names it is given, one or
// several chosen, a cancel or no names at all choosing nothing.
#include "model/MCClass.h"
#include "online/ui/ProgramSelectionWindow.h"
#include "online/ui/frmMCProgramSelection.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Each test drives SelectPrograms, which blocks inside a modal dialog, so what the user does has
// to be queued with whenShown before the call. The titles and captions read in the queued step are
// kept in the fixture for checking after the call returns.
class UnitProgramChoice : public ::testing::Test
{
protected:
    void SetUp() override { setPrompts(&prompts); }
    void TearDown() override
    {
        setPrompts(nullptr);
        // The registered dialog is global state. If it outlived its owner widget, the next test
        // would start with a dialog installed, so each test has to let its owner go first.
        EXPECT_EQ(programSelectionDialog(), nullptr) << "the choice leaves with its owner";
    }

    // Acts on the dialog once it is up, as the user would.
    void whenShown(std::function<void(frmMCProgramSelection &)> act)
    {
        // A zero-delay timer fires only once an event loop runs, which here is the dialog's own
        // modal loop. A failed ASSERT inside leaves just this lambda, not the test.
        QTimer::singleShot(0, [this, act = std::move(act)] {
            auto *dialog = qobject_cast<frmMCProgramSelection *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownTitle = dialog->windowTitle();
            okCaption = dialog->ButtonOk->text();
            act(*dialog);
        });
    }

    velumo::testing::ScriptedPrompts prompts;
    QString shownTitle;
    QString okCaption;
};

TEST_F(UnitProgramChoice, TheChosenNamesFollowElementZero)
{
    auto owner = std::make_unique<QWidget>();
    // The bare new is deliberate: the owner widget is the parent and deletes the window.
    new ProgramSelectionWindow(owner.get());
    MCClass unit;
    // Element zero is a slot that is kept and never offered. With a count of 3 the dialog offers
    // P012, P003 and P100, and "beyond ct" stays out.
    const QStringList given{QStringLiteral("keep"), QStringLiteral("P012"), QStringLiteral("P003"),
                            QStringLiteral("P100"), QStringLiteral("beyond ct")};

    QStringList names = given;
    whenShown([](frmMCProgramSelection &dialog) {
        EXPECT_EQ(dialog.ListPrograms->count(), 3);
        QTest::mouseClick(dialog.CmdAll, Qt::LeftButton);
        QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    });
    EXPECT_TRUE(unit.SelectPrograms(names, false, QStringLiteral("Upload"), QString(), 3));
    EXPECT_EQ(shownTitle, LoadResString(170));
    EXPECT_EQ(okCaption, QStringLiteral("Upload"));
    // The chosen names replace everything after element zero and come back in ascending order,
    // although P012 was given before P003.
    EXPECT_EQ(names, (QStringList{QStringLiteral("keep"), QStringLiteral("P003"),
                                  QStringLiteral("P012"), QStringLiteral("P100")}));

    names = given;
    whenShown([](frmMCProgramSelection &dialog) {
        EXPECT_FALSE(dialog.ListPrograms->isVisibleTo(&dialog));
        // The count of 2 offers P012 and P003 only, and the one row chosen leaves a single name
        // after "keep".
        EXPECT_EQ(dialog.ListPrograms2->count(), 2);
        dialog.ListPrograms2->item(1)->setSelected(true);
        QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    });
    EXPECT_TRUE(
            unit.SelectPrograms(names, true, QStringLiteral("Verify"), QStringLiteral("P012"), 2));
    EXPECT_EQ(shownTitle, LoadResString(680));
    EXPECT_EQ(names, (QStringList{QStringLiteral("keep"), QStringLiteral("P003")}));

    names = given;
    whenShown([](frmMCProgramSelection &dialog) {
        QTest::mouseClick(dialog.CmdAll, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(unit.SelectPrograms(names, false, QStringLiteral("Upload"), QString(), 4));
    // Escape discards the rows CmdAll had selected, yet the list is still cut back to element
    // zero.
    EXPECT_EQ(names, QStringList{QStringLiteral("keep")});
    owner.reset();
}

TEST_F(UnitProgramChoice, NoNamesShowNoDialog)
{
    auto owner = std::make_unique<QWidget>();
    new ProgramSelectionWindow(owner.get());
    MCClass unit;
    QStringList names{QStringLiteral("keep"), QStringLiteral("P012")};
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(unit.SelectPrograms(names, false, QStringLiteral("Upload"), QString(), 0));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().last(), LoadResString(681));
    EXPECT_EQ(names.size(), 2) << "nothing was offered, so nothing changes";
    // The owner goes before the next call, because that call has to find no dialog registered.
    owner.reset();

    // Without a dialog installed nothing can be chosen.
    EXPECT_FALSE(unit.SelectPrograms(names, false, QStringLiteral("Upload"), QString(), 1));
    // A missing dialog cuts the list to element zero, unlike the count of zero above, which left
    // both names in place.
    EXPECT_EQ(names, QStringList{QStringLiteral("keep")});
}

} // namespace
