// An upload shown in a new editor window, against the unit simulator: the window holds the
// numbers the unit had, the set takes them when the window is taken in, a failure opens none.
#include "platform/Locale.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionEditorWindows.h"
#include "positions/ui/frmPositions.h"
#include "tests/support/UnitLinkFixture.h"

#include <QApplication>

using namespace velumo;

namespace {

// The comma is the decimal separator for the whole test, while the sets store a full stop. The two
// forms show whether a text came from the window or from the set.
class PositionUploadWindow : public velumo::testing::UnitLinkFixture
{
protected:
    const ScopedLocale comma{LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."))};
    PositionEditorWindows editors{nullptr};
};

TEST_F(PositionUploadWindow, TheUploadedTableOpensInAWindow)
{
    for (const int unit : {2, 4}) {
        selectUnit(unit);
        clsPosData sent;
        sent.sTitle = QStringLiteral("Sent");
        sent.setPosvalue(0, QStringLiteral("12.5"));
        sent.setPosvalue(1999, QStringLiteral("-0.005"));
        ASSERT_TRUE(sent.Dload());

        // A second, empty set receives the upload, so the values it shows can have come from
        // nowhere but the unit.
        clsPosData back;
        ASSERT_TRUE(back.ULoad());
        auto *window = dynamic_cast<frmPositions *>(back.grid());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->QWidget::isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Sent"));
        EXPECT_EQ(window->cellText(1, 1), QStringLiteral("12,5"));
        EXPECT_EQ(window->cellText(2000, 1), QStringLiteral("-0,005"));
        // Address 1 was not given a value before sending, yet it shows 0 and not an empty cell,
        // because the window is filled with the numbers the unit returned.
        EXPECT_EQ(window->cellText(2, 1), QStringLiteral("0"));
        EXPECT_EQ(back.Posvalue(0), QString()) << "the texts follow when the grid is taken in";
        EXPECT_TRUE(back.isDirty());
        // Until this call the set has no value texts, although the window shows them. Taking the
        // grid in fills them and turns "12,5" back into "12.5".
        ASSERT_TRUE(back.UpdateMyPositionClass());
        EXPECT_EQ(back.Posvalue(0), QStringLiteral("12.5"));
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(back.grid(), nullptr);
    }
}

TEST_F(PositionUploadWindow, AFailedUploadOpensNoWindow)
{
    selectUnit(2);
    fault(QStringLiteral("endcode 1100 code=0101 after=3 times=1"));
    // The failure message appears while ULoad() runs, so its answer has to be queued beforehand.
    prompts.answer(MsgAnswer::Ok);
    clsPosData back;
    EXPECT_FALSE(back.ULoad());
    // A failed upload must leave the set as it was: without a window and not marked as changed.
    EXPECT_EQ(back.grid(), nullptr);
    EXPECT_FALSE(back.isDirty());
    EXPECT_TRUE(logTexts().contains(QStringLiteral("clsPosData Uload Crv0101/2 fail")));
}

} // namespace
