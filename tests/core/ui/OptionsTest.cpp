/*
 * Tests the Options dialog from loading the settings to storing them, together with the rules that
 * turn delay text into milliseconds and back. Opening the dialog copies the program values into
 * its controls, so a test sets the values first and opens afterwards. OK writes the controls back
 * to the values and to the stored settings, while Cancel drops them. Pickers and warnings are
 * answered from the fixture's scripted prompts, whose answers have to be queued before the click
 * that needs them. The language tests also check windows that were open before the change.
 */
#include "core/ui/ColourBox.h"
#include "core/ui/FrmTutorial.h"
#include "core/ui/MnemonicsDialog.h"
#include "core/ui/OptionsRules.h"
#include "core/ui/frmAboutBox.h"
#include "core/ui/frmOptions.h"
#include "tests/core/ui/WindowFixture.h"
#include "tests/support/FakePrintService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTimer>

namespace velumo::testing {
namespace {

namespace Rules = OptionsRules;

// Starts each test from the same settings, chosen so that a control filled from the wrong one is
// likely to show. A test that needs other values overwrites them before open().
class OptionsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Trnx::ProgramValues &v = Trnx::values();
        v.AutoLineFlag = true;
        v.ColourFlag = false;
        // Colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
        v.GreenText = 0x008000;
        v.RedText = 0x0000FF;
        v.GreyText = 0x808080;
        v.BlueText = 0xFF0000;
        v.OverwriteConfirm = true;
        v.DefaultDataPath = QStringLiteral("/data/default");
        v.FlyByFlag = true;
        // In milliseconds; the dialog shows and takes seconds, so this appears as "2".
        v.HelpDelay = 2000;
        v.TutorialFlag = true;
        v.ConfirmOnlineOperations = true;
        v.BrowserPath = QStringLiteral("firefox %1");
        // Index 0 is the Off colour and index 1 the On colour, here red and green.
        v.StateColours = {0x0000FF, 0x008000, 0x808080};
        v.currentUnitLanguage = QStringLiteral("GB");
        v.LogEntries = 40;
    }
    // Shows the dialog without blocking, so the test can work its controls. The tests do not use
    // the pointer again once OK, Cancel or close() has shut the dialog.
    frmOptions *open()
    {
        auto *dialog = new frmOptions;
        dialog->show();
        return dialog;
    }
    // Finds a control by its object name and returns it as the type the caller needs; without a
    // type it is a plain QWidget, which is enough for mouse clicks.
    template<typename T = QWidget>
    static T *control(frmOptions *d, const char *name)
    {
        return child<T>(d, QLatin1String(name));
    }
};

TEST_F(OptionsTest, ShowsItsCaptionsInTheCurrentLanguageOnTheGeneralPage)
{
    struct Caption
    {
        const char *control; // "" the window, "tab<n>" a page
        QString english;
        QString german;
    };
    // The ampersand marks the access key and is part of the text, so a key that moves to another
    // letter in one language fails here too.
    const Caption captions[] = {
            {"", "Options", "Optionen"},
            {"tab0", "&Editor", "&Editor"},
            {"tab1", "Sa&ve", "&Speichern"},
            {"tab2", "P&rinter", "&Drucker"},
            {"tab3", "He&lp", "H&ilfe"},
            {"tab4", "Mo&nitor", "\u00DC&berwachen"},
            {"tab5", "&General", "Allgemei&n"},
            {"cmdOK", "&OK", "&OK"},
            {"cmdCancel", "&Cancel", "&Abbrechen"},
            {"cmdHelp", "&Help", "&Hilfe"},
            {"cmdMnemonics", "&Mnemonics", "&Mnemoniks"},
            {"chkAutoLine", "&Automatically insert line numbers in programs",
             "&Zeilennummern in Programmen automatisch einf\u00FCgen"},
            {"lblPrinterCap", "Printer:", "Drucker:"},
            {"cmdSetup", "&Setup", "Ein&richten"},
            {"LblLanguage", "Language ", "Sprache "},
            {"lblHelpDelay", "Delay /s", "Verz\u00F6gerung (s)"},
            {"chkToolTip", "Show Tool-t&ip help", "&QuickInfo-Hilfe anzeigen"},
            {"cmdBrowse", "&Browse", "D&urchsuchen"},
            {"lblOn", "On:", "Ein:"},
            {"chkConfirmPLCOps", "Con&firm all operations affecting the MC",
             "Alle &Vorg\u00E4nge, die den MC betreffen, best\u00E4tigen"},
    };
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        // Has to come before open(), which reads the captions for the language in use.
        Trnx::setLanguageOffset(german ? 4000 : 0);
        frmOptions *d = open();
        auto *tabs = control<QTabWidget>(d, "SSTab1");
        // The dialog opens on the General page, which is the last tab, not the first.
        EXPECT_EQ(tabs->currentIndex(), 5);
        for (const Caption &c : captions) {
            // A page's number is taken from its name: "tab4" leaves "4" after the first three
            // characters, so the caption of page 4 is read.
            const QString name = QLatin1String(c.control);
            QString shown;
            if (name.isEmpty())
                shown = d->windowTitle();
            else if (name.startsWith(u"tab"))
                shown = tabs->tabText(name.mid(3).toInt());
            else
                shown = text(d, name);
            EXPECT_EQ(shown, german ? c.german : c.english) << c.control;
        }
        // The printer name is the system's; the "none" text is in the language too.
        if (QPrinterInfo::defaultPrinterName().isEmpty()) {
            // Can be checked only on a machine without a default printer, since otherwise the
            // label has a name this test cannot know.
            EXPECT_EQ(text(d, QStringLiteral("lblPrinter")), german ? "<Keine>" : "<None>");
        }
        d->close();
    }
}

TEST_F(OptionsTest, LoadFillsEveryControlFromTheSettings)
{
    // Decides which entry of the language list is chosen, so "Deutsch" is expected below although
    // the captions are not switched to German.
    Trnx::values().currentUnitLanguage = QStringLiteral("DE");
    frmOptions *d = open();
    EXPECT_TRUE(Trnx::values().fModalDialogShown);
    EXPECT_TRUE(control<QCheckBox>(d, "chkAutoLine")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(d, "chkColourHiLite")->isChecked());
    // The error colour is loaded from RedText and the instruction colour from BlueText.
    EXPECT_EQ(control<ui::ColourBox>(d, "picBoxErrors")->colour(), 0x0000FFu);
    EXPECT_EQ(control<ui::ColourBox>(d, "picBoxInstruction")->colour(), 0xFF0000u);
    EXPECT_FALSE(control<QCheckBox>(d, "chkDownload")->isVisible());
    EXPECT_TRUE(control<QCheckBox>(d, "chkOverwrite")->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, "txtDefaultPath")->text(), QStringLiteral("/data/default"));
    EXPECT_EQ(control<QLineEdit>(d, "txtDelay")->text(), QStringLiteral("2"));
    EXPECT_TRUE(control<QLineEdit>(d, "txtDelay")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(d, "txtBrowser")->text(), QStringLiteral("firefox %1"));
    // The languages by their own names, the one in use chosen.
    QStringList languages;
    // The order matters as well as the names, because the language tests choose an entry by its
    // index.
    for (int i = 0; i < control<QComboBox>(d, "CboLanguage")->count(); ++i)
        languages << control<QComboBox>(d, "CboLanguage")->itemText(i);
    EXPECT_EQ(languages,
              (QStringList{"English", "Fran\u00E7ais", "Deutsch", "Espa\u00F1ol", "Italiano"}));
    EXPECT_EQ(control<QComboBox>(d, "CboLanguage")->currentText(), QStringLiteral("Deutsch"));
    EXPECT_FALSE(text(d, QStringLiteral("lblPrinter")).isEmpty());
    // The boxes in a row are numbered 1 red, 2 yellow and 3 green; the loaded colours are matched
    // to these numbers.
    EXPECT_EQ(d->nOnColour(), 3);  // green
    EXPECT_EQ(d->nOffColour(), 1); // red
    EXPECT_EQ(control<ui::ColourBox>(d, "picOn3")->mark(), QStringLiteral("On"));
    EXPECT_EQ(control<ui::ColourBox>(d, "picOff1")->mark(), QStringLiteral("Off"));
    // Fly-by help off: the delay box is disabled, and follows the check box.
    control<QCheckBox>(d, "chkGCode")->setChecked(false);
    // The change shows at once, without waiting for OK.
    EXPECT_FALSE(control<QLineEdit>(d, "txtDelay")->isEnabled());
    d->close();
    EXPECT_FALSE(Trnx::values().fModalDialogShown);
}

TEST_F(OptionsTest, CancelWritesNothing)
{
    frmOptions *d = open();
    control<QCheckBox>(d, "chkAutoLine")->setChecked(false);
    control<QLineEdit>(d, "txtBrowser")->setText(QStringLiteral("other"));
    // Would store yellow as the On colour if OK were pressed; the check below still finds green at
    // index 1.
    d->chooseOnColour(2);
    click(d, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(Trnx::values().AutoLineFlag);
    EXPECT_EQ(Trnx::values().BrowserPath, QStringLiteral("firefox %1"));
    EXPECT_EQ(Trnx::values().StateColours[1], 0x008000u);
    // The stored settings are checked as well as the values in memory, since either could be
    // written without the other.
    EXPECT_EQ(stored(QStringLiteral("AutoLineFlag")), QString());
    EXPECT_EQ(stored(QStringLiteral("Language")), QString());
    EXPECT_FALSE(Trnx::values().fModalDialogShown);
}

TEST_F(OptionsTest, OkStoresEveryControlAndSavesTheSettings)
{
    addProgramFile(QStringLiteral("VLMOGB.html"));
    frmOptions *d = open();
    control<QCheckBox>(d, "chkAutoLine")->setChecked(false);
    control<QCheckBox>(d, "chkColourHiLite")->setChecked(true);
    control<QCheckBox>(d, "chkTutorial")->setChecked(false);
    control<QCheckBox>(d, "chkConfirmPLCOps")->setChecked(false);
    // The largest delay the box allows: 30 seconds become 30000 milliseconds.
    control<QLineEdit>(d, "txtDelay")->setText(QStringLiteral("30"));
    control<QLineEdit>(d, "txtDefaultPath")->setText(QStringLiteral("/work"));
    control<QLineEdit>(d, "txtBrowser")->setText(QStringLiteral("/usr/bin/browser"));
    click(d, QStringLiteral("cmdOK"));

    const Trnx::ProgramValues &v = Trnx::values();
    EXPECT_FALSE(v.AutoLineFlag);
    EXPECT_TRUE(v.ColourFlag);
    EXPECT_FALSE(v.TutorialFlag);
    EXPECT_FALSE(v.ConfirmOnlineOperations);
    EXPECT_EQ(v.HelpDelay, 30000);
    EXPECT_EQ(v.DefaultDataPath, QStringLiteral("/work"));
    // Nothing here sets this directly; storing a new default path moves the last used path along
    // with it.
    EXPECT_EQ(v.LastUsedPath, QStringLiteral("/work"));
    EXPECT_EQ(v.BrowserPath, QStringLiteral("/usr/bin/browser"));
    // The two save flags are turned off by OK although no control is touched for them here.
    EXPECT_FALSE(v.SaveBeforeDownload);
    EXPECT_FALSE(v.SaveBeforePrint);
    EXPECT_EQ(stored(QStringLiteral("AutoLineFlag")), QStringLiteral("0"));
    // Settings are stored as text: flags as "0" here, and the delay in milliseconds rather than in
    // the seconds typed.
    EXPECT_EQ(stored(QStringLiteral("HelpDelay")), QStringLiteral("30000"));
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("BrowserPath")), QStringLiteral("/usr/bin/browser"));
    EXPECT_EQ(stored(QStringLiteral("SaveBeforePrint")), QStringLiteral("0"));
    // The language is stored by OK even when it has not been changed.
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
    EXPECT_FALSE(v.fModalDialogShown);
}

// Each row marks one of three colours, and a click may not give both rows the same mark. Taking
// the other row's colour hands that row the colour just given up, so the two swap.
TEST_F(OptionsTest, StatusColourRows)
{
    enum Row { On, Off };
    struct Case
    {
        quint32 on, off; // stored colours
        // Applied in order, each naming a row and a box number from 1 to 3.
        std::vector<std::pair<Row, int>> clicks;
        quint32 storedOn, storedOff;
    };
    const quint32 red = 0x0000FF, yellow = 0x00FFFF, green = 0x008000, grey = 0x808080;
    // In the second case On takes red from Off, and Off receives On's old green. With On at grey
    // there is no box to hand over, so Off loses its mark but its stored red stays, and both end
    // up red.
    const Case cases[] = {
            {green, red, {}, green, red},
            {green, red, {{On, 1}}, red, green},  // the rows swap
            {green, red, {{Off, 3}}, red, green}, // mirror image
            {green, red, {{On, 2}}, yellow, red},
            {grey, red, {}, grey, red},                    // not in the palette: kept
            {grey, red, {{On, 1}}, red, red},              // Off row blank: stays red
            {green, red, {{On, 3}, {Off, 1}}, green, red}, // choosing the marked box: nothing
    };
    for (const Case &c : cases) {
        // The values hold Off before On, the reverse of the order in the cases.
        Trnx::values().StateColours = {c.off, c.on, grey};
        frmOptions *d = open();
        // The object name is the row and the box number, so {On, 1} clicks picOn1.
        for (const auto &[row, box] : c.clicks)
            QTest::mouseClick(control<QWidget>(d, (row == On ? "picOn" + std::to_string(box)
                                                             : "picOff" + std::to_string(box))
                                                          .c_str()),
                              Qt::LeftButton);
        // The clicks change only the dialog; the stored colours are compared after OK has written
        // them.
        click(d, QStringLiteral("cmdOK"));
        EXPECT_EQ(Trnx::values().StateColours[1], c.storedOn);
        EXPECT_EQ(Trnx::values().StateColours[0], c.storedOff);
    }
}

// The test above checks what a swap stores; this one checks the marks. Both new marks must appear
// and both old ones must go, or a row would show two.
TEST_F(OptionsTest, ChoiceRowsSwapAndRedraw)
{
    Trnx::values().StateColours = {0x0000FF, 0x008000, 0};
    frmOptions *d = open();
    d->chooseOnColour(1);
    EXPECT_EQ(control<ui::ColourBox>(d, "picOn1")->mark(), QStringLiteral("On"));
    EXPECT_EQ(control<ui::ColourBox>(d, "picOn3")->mark(), QString());
    EXPECT_EQ(control<ui::ColourBox>(d, "picOff3")->mark(), QStringLiteral("Off"));
    EXPECT_EQ(control<ui::ColourBox>(d, "picOff1")->mark(), QString());
    d->close();
}

// The text left in the delay box is held between 1 and 30 seconds: 0 is raised to 1 and 45 lowered
// to 30. Text that is no number, or no text at all, becomes 1, and values within the bounds stay
// as typed.
TEST(OptionsRulesTest, DelayBoxBounds)
{
    const QLocale c(QLocale::C);
    struct Case
    {
        const char *text;
        const char *left;
    };
    for (const Case t : {Case{"0", "1"}, Case{"45", "30"}, Case{"x", "1"}, Case{"", "1"},
                         Case{"5", "5"}, Case{"30", "30"}})
        EXPECT_EQ(Rules::boundedDelayText(QLatin1String(t.text), c), QLatin1String(t.left))
                << t.text;
}

// Converts seconds as text to milliseconds, and back, using the given locale's decimal sign.
TEST(OptionsRulesTest, StoredDelay)
{
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case
    {
        const char *text;
        QLocale locale;
        // Sixteen bits hold at most 32767, so the 30 second limit, 30000, fits while 33 seconds
        // would not.
        qint16 ms;
    };
    // This conversion does not apply the box's lower limit: "0" gives 25 milliseconds here, where
    // the box would have changed it to "1". Text that is no number also gives 25.
    const Case cases[] = {{"30", c, 30000}, {"1", c, 1000},        {"x", c, 25},       {"0", c, 25},
                          {"1.5", c, 1500}, {"1,5", german, 1500}, {"2", german, 2000}};
    for (const Case &t : cases)
        EXPECT_EQ(Rules::helpDelayFromText(QLatin1String(t.text), t.locale), t.ms) << t.text;
    // A stored delay of 0 is shown as 1, the least the box accepts.
    EXPECT_EQ(Rules::delayText(0, c), QStringLiteral("1"));
    EXPECT_EQ(Rules::delayText(2000, c), QStringLiteral("2"));
    EXPECT_EQ(Rules::delayText(1500, german), QStringLiteral("1,5"));
}

TEST_F(OptionsTest, AHalfSecondDelaySurvivesOkInACommaLocale)
{
    // A default-constructed QLocale takes the current default, so this must come before the
    // default is changed.
    const QLocale saved;
    // The default locale belongs to the whole process; the dialog uses it both to write the delay
    // and to read it back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addProgramFile(QStringLiteral("VLMOGB.html"));
    Trnx::values().HelpDelay = 1500;
    frmOptions *d = open();
    EXPECT_EQ(control<QLineEdit>(d, "txtDelay")->text(), QStringLiteral("1,5"));
    click(d, QStringLiteral("cmdOK"));
    // 1500 milliseconds are shown as "1,5" and must be read with the same decimal comma to give
    // 1500 again. Whole seconds would not reveal a mismatch.
    EXPECT_EQ(Trnx::values().HelpDelay, 1500);
    // Put back so that later tests do not run with a decimal comma.
    QLocale::setDefault(saved);
}

TEST_F(OptionsTest, BlankingTheDefaultPathPutsTheOldTextBack)
{
    frmOptions *d = open();
    d->activateWindow();
    // The path box is on the Save page; a control on a page that is not showing cannot take the
    // focus.
    control<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
    auto *path = control<QLineEdit>(d, "txtDefaultPath");
    path->setFocus();
    // Qt sends focus events by itself only while the window is active. Sending them directly makes
    // the box go through entering and leaving either way.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(path, &in);
    // Spaces alone count as blank, so leaving the box restores the text it had on entry.
    path->setText(QStringLiteral("   "));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(path, &out);
    EXPECT_EQ(path->text(), QStringLiteral("/data/default"));
    d->close();
}

TEST_F(OptionsTest, PickersChangeOnlyTheirControlAndCancelledOnesNothing)
{
    frmOptions *d = open();
    auto *comments = control<ui::ColourBox>(d, "picBoxComments");
    // Answers are used in the order they are queued: the first double click picks a colour and the
    // second is cancelled.
    user().answerColour(0x123456).answerColour(std::nullopt);
    QTest::mouseDClick(comments, Qt::LeftButton);
    EXPECT_EQ(comments->colour(), 0x123456u);
    QTest::mouseDClick(comments, Qt::LeftButton);
    EXPECT_EQ(comments->colour(), 0x123456u);
    // The picked colour stays in the control; the setting would change only with OK.
    EXPECT_EQ(Trnx::values().GreenText, 0x008000u);

    // The second answer stands for a cancelled picker, so the path from the first has to remain.
    user().answerFile(QStringLiteral("/usr/bin/web")).answerFile(QString());
    click(d, QStringLiteral("cmdBrowse"));
    EXPECT_EQ(control<QLineEdit>(d, "txtBrowser")->text(), QStringLiteral("/usr/bin/web"));
    click(d, QStringLiteral("cmdBrowse"));
    EXPECT_EQ(control<QLineEdit>(d, "txtBrowser")->text(), QStringLiteral("/usr/bin/web"));
    // Guards the index below. The two colour pickers are entries 0 and 1, which makes the first
    // Browse entry 2.
    ASSERT_GE(user().asked().size(), 3u);
    EXPECT_EQ(user().asked()[2].file.title, QStringLiteral("Choose web Browser ..."));
    EXPECT_TRUE(user().asked()[2].file.mustExist);

    // Has to exist before Setup is clicked, so that the dialog finds a print service to set up.
    FakePrintService printer;
    user().answerPrinter(true);
    click(d, QStringLiteral("cmdSetup"));
    EXPECT_EQ(user().asked().back().kind, ScriptedPrompts::Asked::Printer);
    // Accepting the printer setup takes effect at once, without waiting for OK.
    EXPECT_TRUE(Trnx::values().bPrinterOpened);
    EXPECT_FALSE(text(d, QStringLiteral("lblPrinter")).isEmpty());
    click(d, QStringLiteral("cmdCancel"));
    // An answer left over would mean that one of the pickers never opened.
    EXPECT_TRUE(user().allAnswersUsed());
}

TEST_F(OptionsTest, MnemonicsOpensTheRegisteredEditorEvenIfOptionsIsCancelled)
{
    int opened = 0;
    // The factory makes the editor and hands it over to the caller. It refers to the local
    // counter, so it is removed again before the test ends.
    MnemonicsDialog::setFactory([&](QWidget *owner) {
        ++opened;
        auto editor = std::make_unique<QDialog>(owner);
        // Closes the editor from inside its own event loop. Naming the editor as the timer's
        // context drops the call if the editor is destroyed first.
        QTimer::singleShot(0, editor.get(), &QDialog::accept);
        return editor;
    });
    frmOptions *d = open();
    click(d, QStringLiteral("cmdMnemonics"));
    EXPECT_EQ(opened, 1);
    // Closing the editor must not close Options along with it.
    EXPECT_TRUE(d->isVisible());
    MnemonicsDialog::setFactory(nullptr);
    click(d, QStringLiteral("cmdMnemonics")); // not built in: nothing happens
    EXPECT_EQ(opened, 1);
    d->close();
}

TEST_F(OptionsTest, ALanguageChangeReachesEveryOpenWindow)
{
    // The French page has to be present, because a language whose file is missing is refused, as
    // the next test shows.
    addProgramFile(QStringLiteral("VLMOFR.html"));
    // Both windows are opened before the change, so their captions must be replaced while they are
    // showing.
    FrmTutorial welcome;
    welcome.show();
    frmAboutBox about;
    about.show();
    frmOptions *d = open();
    // Entry 1 is the French one in the list; OK turns it into offset 2000 and the code FR.
    control<QComboBox>(d, "CboLanguage")->setCurrentIndex(1);
    click(d, QStringLiteral("cmdOK"));
    const Trnx::ProgramValues &v = Trnx::values();
    EXPECT_EQ(Trnx::nLanguageOffset(), 2000);
    EXPECT_EQ(v.sLanguageCode, QStringLiteral("FR"));
    EXPECT_EQ(v.currentUnitLanguage, QStringLiteral("FR"));
    EXPECT_EQ(v.HelpFile, programFolder() + QStringLiteral("VLMOFR.html"));
    // The database path follows the language in the same way as the help page.
    EXPECT_EQ(v.currentUnitDatabase, programFolder() + QStringLiteral("VLMOFR.mdb"));
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("FR"));
    EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("2000"));
    // The two open windows are read without being reopened, which proves that the change reached
    // them.
    EXPECT_EQ(text(&welcome, QStringLiteral("Command2")), QStringLiteral("&Continuer"));
    EXPECT_EQ(text(&about, QStringLiteral("CmdPylonet")), QStringLiteral("\u00C0 &propos"));
}

TEST_F(OptionsTest, AMissingLanguageFileKeepsTheLanguageButSavesTheRest)
{
    // Given a definite value so that the check below can tell that the refused change left it
    // alone.
    Trnx::values().HelpFile = programFolder() + QStringLiteral("VLMOGB.html");
    frmOptions *d = open();
    // Entry 2 is Deutsch, and no German page is added, so OK has to refuse the change.
    control<QComboBox>(d, "CboLanguage")->setCurrentIndex(2);
    control<QCheckBox>(d, "chkTutorial")->setChecked(false);
    // The warning waits for an answer, which must be queued before OK is clicked.
    user().answer(MsgAnswer::Ok);
    click(d, QStringLiteral("cmdOK"));
    ASSERT_EQ(user().asked().size(), 1u);
    const auto &asked = user().asked()[0].message;
    EXPECT_EQ(asked.text,
              QStringLiteral("Required language file missing\r\nCannot change language"));
    EXPECT_EQ(asked.title, QStringLiteral("File Not Found"));
    EXPECT_EQ(asked.icon, MsgIcon::Exclamation);
    // Offset, language code and help page must all stay as they were; a change to only some of
    // them would mix two languages.
    EXPECT_EQ(Trnx::nLanguageOffset(), 0);
    EXPECT_EQ(Trnx::values().currentUnitLanguage, QStringLiteral("GB"));
    EXPECT_EQ(Trnx::values().HelpFile, programFolder() + QStringLiteral("VLMOGB.html"));
    // The refusal concerns the language alone: the other settings changed in the same dialog are
    // still saved.
    EXPECT_EQ(stored(QStringLiteral("TutorialFlag")), QStringLiteral("0"));
}

} // namespace
} // namespace velumo::testing
