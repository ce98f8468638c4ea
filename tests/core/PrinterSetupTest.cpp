/*
 * Exercises the printer dialog, the orientation step and the choice of the listing font against a
 * fake print service and a recording surface. The fake service supplies the device name before and
 * after the dialog and decides whether new settings are taken. When the name changes, the settings
 * are applied; if they are refused, a message is shown and the dialog opens again. The font tests
 * instead look at the font left on the surface.
 */
#include "core/PrinterFont.h"
#include "core/PrinterSetupModule.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/FakePrintService.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFontDatabase>

namespace velumo::testing {
namespace {

class PrinterSetupTest : public CoreFixture
{
protected:
    ScriptedPrompts user;

    // Counts the printer dialogs among everything asked of the fixture's own script; each match
    // adds 1.
    int printerDialogsShown() const
    {
        int shown = 0;
        for (const ScriptedPrompts::Asked &a : user.asked())
            shown += a.kind == ScriptedPrompts::Asked::Printer;
        return shown;
    }
};

TEST_F(PrinterSetupTest, TheDialogsAnswerAndWhatThePrinterIsAskedToTake)
{
    struct Case
    {
        const char *what;
        // A single name means the dialog leaves the printer as it was, so nothing has to be
        // applied.
        std::deque<QString> names; // before the dialog, after it
        std::vector<bool> dialogAnswers;
        std::deque<bool> settingsTaken;
        bool result;
        int dialogs;
        int applied;
        int refusals; // string 1321 shown
    };
    // In the refused rows the first dialog changes Laser to Inkjet and the apply fails, giving one
    // message. The second dialog starts from Inkjet and ends on it, so there is no second apply:
    // two dialogs, but one applied.
    const Case cases[] = {
            {"same printer confirmed", {"Laser"}, {true}, {}, true, 1, 0, 0},
            {"cancelled", {"Laser"}, {false}, {}, false, 1, 0, 0},
            {"another printer", {"Laser", "Inkjet"}, {true}, {true}, true, 1, 1, 0},
            // Only letter case differs: still another device name for the printer.
            {"renamed in case", {"Laser", "LASER"}, {true}, {true}, true, 1, 1, 0},
            // The second time the switched printer is the one the dialog starts from.
            {"refused, then confirmed", {"Laser", "Inkjet"}, {true, true}, {false}, true, 2, 1, 1},
            {"refused, then cancelled",
             {"Laser", "Inkjet"},
             {true, false},
             {false},
             false,
             2,
             1,
             1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own script, which receives the questions in place of the fixture's, so
        // the counts below start from zero.
        ScriptedPrompts asked;
        FakePrintService printer(c.names);
        printer.applyAnswers = c.settingsTaken;
        for (bool answer : c.dialogAnswers) {
            asked.answerPrinter(answer);
            // An Ok is queued with every dialog answer, though only a refusal shows a message to
            // use it.
            asked.answer(MsgAnswer::Ok);
        }
        EXPECT_EQ(PrinterSetupModule::ShowPrinterDialog(nullptr), c.result);
        // Holds for the cancelled rows too: the flag tells that a printer could be opened, not
        // that the user confirmed.
        EXPECT_TRUE(Trnx::values().bPrinterOpened);
        EXPECT_EQ(printer.applyCount, c.applied);
        int dialogs = 0;
        for (const ScriptedPrompts::Asked &a : asked.asked()) {
            if (a.kind == ScriptedPrompts::Asked::Printer) {
                ++dialogs;
                continue;
            }
            // What is not a printer dialog has to be the refusal message.
            EXPECT_EQ(a.text, LoadResString(1321));
            EXPECT_EQ(a.message.icon, MsgIcon::Exclamation);
            EXPECT_EQ(a.message.title, QStringLiteral("Velumo"));
        }
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(asked.messages().size(), c.refusals);
    }
}

TEST_F(PrinterSetupTest, NoPrinterToOpenShowsNoDialog)
{
    FakePrintService none(std::deque<QString>{});
    // Set beforehand so that the false expected below proves the call clears it.
    Trnx::values().bPrinterOpened = true;
    EXPECT_FALSE(PrinterSetupModule::ShowPrinterDialog(nullptr));
    EXPECT_FALSE(Trnx::values().bPrinterOpened);
    EXPECT_EQ(printerDialogsShown(), 0);
    EXPECT_TRUE(user.messages().isEmpty());
}

// After a parameter set is printed the printer keeps the settings the user chose.
TEST_F(PrinterSetupTest, TheOrientationStepLeavesThePrinterAsItIs)
{
    FakePrintService printer({QStringLiteral("Laser"), QStringLiteral("Inkjet")});
    user.answerPrinter(true);
    ASSERT_TRUE(PrinterSetupModule::ShowPrinterDialog(nullptr));
    // The change from Laser to Inkjet may already have applied settings, so the later count is
    // compared with this one and not with zero.
    const int applied = printer.applyCount;
    PrinterSetupModule::SetPrinterOrientation();
    EXPECT_EQ(printer.applyCount, applied);
    EXPECT_EQ(printer.printerName(), QStringLiteral("Inkjet"));
    EXPECT_TRUE(user.messages().isEmpty());
}

TEST_F(PrinterSetupTest, TheListingFont)
{
    // The fixed font differs from system to system, so the expected family is asked for at run
    // time.
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    struct Case
    {
        const char *what;
        QString language;
        QStringList fonts;
        QString chosen;
    };
    // The search for Courier New ignores case but takes the spelling of the printer's list. The
    // Japanese row lists that font as well, yet the panel's font wins.
    const Case cases[] = {
            {"listed", "GB", {"Arial", "Courier New", "Times"}, "Courier New"},
            {"in capitals, kept as listed", "FR", {"Arial", "COURIER NEW"}, "COURIER NEW"},
            // Without it the listing still needs a fixed pitch; the printer's first font may not
            // have one.
            {"missing", "GB", {"Some Proportional Face"}, fixed},
            {"no fonts: unchanged", "GB", {}, "Times"},
            {"Japanese: the project panel's font", "jp", {"Courier New"}, "Panel Gothic"},
    };
    FakeShell shell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Trnx::values().currentUnitLanguage = c.language;
        RecordingPrintSurface printer;
        printer.setFontNames(c.fonts);
        // The starting font shows what is left alone: the name stays Times when the printer lists
        // no fonts, and size 12 and bold must survive a change of name.
        printer.setFont(QStringLiteral("Times"), 12, true);
        shell.setProjectLabelFontName(QStringLiteral("Panel Gothic"));
        EXPECT_TRUE(Trnx::SetPrinterFont(printer));
        EXPECT_EQ(printer.fontName(), c.chosen);
        EXPECT_EQ(printer.fontSize(), 12);
        EXPECT_TRUE(printer.fontBold());
    }
}

} // namespace
} // namespace velumo::testing
