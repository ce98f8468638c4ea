// Help > G-code reference card through the real main window's dispatch, and the card as the
// settings reopen and save it.
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "gcode/ui/frmCueCard.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/frmMDI.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "tests/core/ui/WindowFixture.h"

#include <QComboBox>
#include <QPointer>

namespace velumo::testing {
namespace {

// Sends the help command and the start-up's reopening through the main window and checks that both
// work on a single card window, whose place and model the settings can then read. SetUp resets the
// project flags and sets the database path and card type before it builds the window and its
// menus; TearDown deletes the window before it resets the flags again.
class ReferenceCardCommand : public WindowFixture
{
protected:
    frmMDI *main = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        Trnx::values().sDatabasePath = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        Trnx::values().CueCardType = QStringLiteral("T310K-MV281");
        main = new frmMDI;
        installMainMenus(*main);
    }
    void TearDown() override
    {
        delete main;
        Trnx::projectFlags() = Trnx::ProjectFlags();
        WindowFixture::TearDown();
    }
};

TEST_F(ReferenceCardCommand, HelpShowsTheOneCardAndTheSettingsSeeItsPlace)
{
    // Without a card there is no place to save, which is told apart from a card at 0, 0 by the
    // empty optional.
    EXPECT_EQ(main->cueCardPlacement(), std::nullopt);
    MenuTool *tool = main->menuBar()->tool(QStringLiteral("MenuHelpGCode"));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->enabled());
    main->DispatchToolClick(tool);
    QPointer<frmCueCard> card = frmCueCard::loaded();
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->parentWidget(), main);
    EXPECT_FALSE(card->entries().isEmpty());
    // A hidden card still counts as loaded: the second dispatch must show the same object again,
    // not build another.
    card->hide();
    main->DispatchToolClick(tool);
    EXPECT_EQ(frmCueCard::loaded(), card.data());
    EXPECT_TRUE(card->isVisible());

    // The start-up's reopening shows a model; the settings read the card's place and model.
    main->openCueCard(QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(frmCueCard::loaded(), card.data());
    card->move(300, 200);
    const std::optional<Trnx::CueCardPlacement> placed = main->cueCardPlacement();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->type, QStringLiteral("LQ5W-MV481"));
    // Placements are kept in twips while the widget reports pixels, so the expected values are
    // converted.
    EXPECT_EQ(placed->left, Twips::fromPixels(card->x()));
    EXPECT_EQ(placed->top, Twips::fromPixels(card->y()));
}

} // namespace
} // namespace velumo::testing
