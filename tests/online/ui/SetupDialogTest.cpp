// The servo trace set-up dialog: what it shows at opening, the settings it keeps, the values
// it hands to the trace object and its captions.
#include "TraceWindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace velumo;
using velumo::testing::TraceWindows;
using Button = ServoTraceSetupView::Button;

namespace {

// Every test opens the dialog against a simulator that refuses the set-up write, so a click on
// Start comes back without a trace being run. What the dialog decided is then read from three
// places: its widgets, the trace object it filled in, and the settings in Trnx::values() that the
// next opening starts from.
class SetupDialog : public TraceWindows
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the fault is given to the simulator the fixture works
        // with. The fault carries no times= limit, since some tests press Start more than once.
        TraceWindows::SetUp();
        // The set-up write is refused: Start returns at once, with the settings handed over.
        fault(QStringLiteral("endcode 1100 code=0202"));
    }
    // A click on the button's mark (its middle may lie past its caption).
    static void pick(QRadioButton *b)
    {
        // The click lands 6 pixels from the left edge at half height, on the round mark.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static bool bold(QRadioButton *b) { return b->font().bold(); }
    // Bold type marks the trigger in force, so the count should be 1 in axis run mode with a valid
    // trigger and 0 otherwise.
    static int boldCount(FrmDododArida &d)
    {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += bold(d.optAX(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(SetupDialog, AFirstOpeningShowsImmediateAndTheDefaultSampling)
{
    Trnx::values().ServoTraceMode = QStringLiteral("I");
    FrmDododArida dialog;
    EXPECT_TRUE(dialog.optMode(0)->isChecked());
    EXPECT_FALSE(dialog.frmAxis()->isEnabled());
    // Button 0 is checked but not bold: in immediate mode a checked trigger button is not a
    // trigger in force.
    EXPECT_TRUE(dialog.optAX(0)->isChecked());
    EXPECT_EQ(boldCount(dialog), 0);
    EXPECT_EQ(dialog.txtSRate()->text(), QStringLiteral("2"));
    EXPECT_TRUE(enabled(dialog, Button::Start) && enabled(dialog, Button::Cancel)
                && enabled(dialog, Button::FileRead));
    EXPECT_FALSE(enabled(dialog, Button::Save) || enabled(dialog, Button::Print));
    EXPECT_FALSE(dialog.button(Button::OK)->isVisible());
}

TEST_F(SetupDialog, AnAxisRunStartIsKeptAndShownAtTheNextOpening)
{
    setModel(QStringLiteral("LQ5W-MV481"));
    {
        // The inner scope destroys this dialog before the stored values are read, so the second
        // dialog can only get its state from Trnx::values().
        FrmDododArida dialog;
        dialog.show();
        pick(dialog.optMode(1));
        EXPECT_TRUE(dialog.frmAxis()->isEnabled());
        pick(dialog.optAX(5)); // general input 2
        dialog.txtSRate()->setText(QStringLiteral("10"));
        QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
        ASSERT_NE(dialog.trace(), nullptr);
        EXPECT_EQ(dialog.trace()->TMode(), clsDododArida::AxisRunMode);
        // The trigger value is the index of the chosen button, here 5.
        EXPECT_EQ(dialog.trace()->TrigVal(), 5);
        EXPECT_EQ(dialog.trace()->SFreq(), 10);
        // The log line proves the write really was refused, so the stored settings checked below
        // are kept in spite of a failed start.
        EXPECT_TRUE(logTexts().contains(QStringLiteral("clsDododArida ServoWrite Crv0202d fail")));
        EXPECT_TRUE(enabled(dialog, Button::Start) && enabled(dialog, Button::Cancel)
                    && enabled(dialog, Button::FileRead))
                << "a refused set-up write leaves the dialog usable";
    }
    EXPECT_EQ(Trnx::values().ServoTraceMode, QStringLiteral("A"));
    EXPECT_EQ(Trnx::values().ServoAxisGen, 5);
    EXPECT_EQ(Trnx::values().ServoSRate, 10);

    FrmDododArida again;
    EXPECT_TRUE(again.optMode(1)->isChecked());
    EXPECT_TRUE(again.optAX(5)->isChecked());
    EXPECT_TRUE(bold(again.optAX(5)));
    EXPECT_EQ(boldCount(again), 1);
    EXPECT_EQ(again.txtSRate()->text(), QStringLiteral("10"));
}

TEST_F(SetupDialog, ImmediateHandsOverTriggerZeroWhicheverButtonIsSelected)
{
    Trnx::values().ServoTraceMode = QStringLiteral("A");
    Trnx::values().ServoAxisGen = 1;
    FrmDododArida dialog;
    dialog.show();
    EXPECT_TRUE(bold(dialog.optAX(1)));
    pick(dialog.optMode(0));
    EXPECT_EQ(boldCount(dialog), 0);
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_EQ(dialog.trace()->TMode(), clsDododArida::ImmediateMode);
    // Button 1 was the trigger when the dialog opened, but immediate mode hands over 0 and also
    // overwrites the stored trigger with 0.
    EXPECT_EQ(dialog.trace()->TrigVal(), 0);
    EXPECT_EQ(Trnx::values().ServoTraceMode, QStringLiteral("I"));
    EXPECT_EQ(Trnx::values().ServoAxisGen, 0);
}

TEST_F(SetupDialog, TheSamplingSettingIsCorrectedWhenLeftAndAtStart)
{
    const struct
    {
        // The text after correction and the number handed over are listed apart because a fraction
        // within range stays in the box and is rounded only on the way to the trace object. Halves
        // go to the even number: 3.5 is handed over as 4 and 2.5 as 2. Text that is empty, not a
        // number or below 2 becomes 2, and 150 becomes 100.
        const char *typed, *shown;
        qint16 handed;
    } cases[] = {{"0", "2", 2},     {"abc", "2", 2},   {"1", "2", 2},       {"150", "100", 100},
                 {"3.5", "3.5", 4}, {"2.5", "2.5", 2}, {"100", "100", 100}, {"", "2", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FrmDododArida::correctedSampling(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.shown));
        // Typed and started straight away, without leaving the box: the unit and the stored
        // setting still get a value the trace file can hold.
        FrmDododArida dialog;
        dialog.show();
        dialog.txtSRate()->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
        EXPECT_EQ(dialog.trace()->SFreq(), c.handed);
        EXPECT_EQ(Trnx::values().ServoSRate, c.handed);
    }
    // A stored setting out of range is corrected when the dialog opens.
    for (qint16 stored : {qint16(0), qint16(500), qint16(-3)}) {
        // Both ends are covered: 500 opens as 100, while 0 and -3 open as 2.
        Trnx::values().ServoSRate = stored;
        FrmDododArida dialog;
        EXPECT_EQ(dialog.txtSRate()->text(),
                  stored > 100 ? QStringLiteral("100") : QStringLiteral("2"));
    }
}

TEST_F(SetupDialog, ATwoAxisUnitOffersNoZOrUTrigger)
{
    // The LQ unit of the fixture is a two-axis model; a stored Z trigger selects nothing.
    Trnx::values().ServoTraceMode = QStringLiteral("A");
    // Index 2 is the Z button, which this model lacks, so the stored value must not turn any
    // button bold.
    Trnx::values().ServoAxisGen = 2;
    FrmDododArida dialog;
    dialog.show();
    for (int hidden : {2, 3}) {
        EXPECT_TRUE(dialog.optAX(hidden)->text().isEmpty());
        EXPECT_FALSE(dialog.optAX(hidden)->isEnabled());
    }
    EXPECT_EQ(boldCount(dialog), 0);
    // The keys Z and U do not reach the hidden buttons either; Y and 3 do select theirs.
    dialog.optAX(0)->setFocus();
    // The keys go to the button that has the focus, and the dialog has to pass them on to the
    // button they name.
    QTest::keyClick(dialog.optAX(0), Qt::Key_Z);
    QTest::keyClick(dialog.optAX(0), Qt::Key_U);
    EXPECT_FALSE(dialog.optAX(2)->isChecked() || dialog.optAX(3)->isChecked());
    QTest::keyClick(dialog.optAX(0), Qt::Key_Y);
    EXPECT_TRUE(dialog.optAX(1)->isChecked() && bold(dialog.optAX(1)));
    // The key 3 selects index 6, one after general input 2 at index 5, and Start below hands over
    // that 6.
    QTest::keyClick(dialog.optAX(1), Qt::Key_3);
    EXPECT_TRUE(dialog.optAX(6)->isChecked());
    QTest::mouseClick(dialog.button(Button::Start), Qt::LeftButton);
    EXPECT_EQ(dialog.trace()->TrigVal(), 6);

    // The mode keys.
    QTest::keyClick(dialog.optMode(1), Qt::Key_I);
    EXPECT_TRUE(dialog.optMode(0)->isChecked());
    QTest::keyClick(dialog.optMode(0), Qt::Key_A);
    EXPECT_TRUE(dialog.optMode(1)->isChecked());
}

TEST_F(SetupDialog, CaptionsFollowTheLanguage)
{
    // The text offset and the unit language are set separately. The offset picks the language of
    // the texts, while the Save caption also changes its resource number: 1185 for FR and ES, 1186
    // for GB and DE.
    const struct
    {
        const char *unitLanguage;
        int offset, saveId;
    } cases[] = {{"GB", 0, 1186}, {"FR", 2000, 1185}, {"ES", 6000, 1185}, {"DE", 4000, 1186}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unitLanguage);
        // The offset has to be set before the dialog is built and before LoadResString is called
        // for the comparison, so that both sides read the same language.
        setLanguageOffset(c.offset);
        Trnx::values().currentUnitLanguage = QString::fromLatin1(c.unitLanguage);
        FrmDododArida dialog;
        EXPECT_EQ(dialog.windowTitle(), LoadResString(1420));
        EXPECT_EQ(dialog.button(Button::Start)->text(), LoadResString(1426));
        EXPECT_EQ(dialog.button(Button::Save)->text(), LoadResString(c.saveId));
    }
    setLanguageOffset(2000);
    // The loop compares captions with LoadResString itself and would miss a wrong table, so two
    // French texts are checked literally.
    EXPECT_EQ(LoadResString(1420), QStringLiteral("Entrée du graphe servo"));
    EXPECT_EQ(LoadResString(1185), QStringLiteral("Enre&gistrer le fichier"));
    // The offset is shared by the whole process, so it goes back to 0 for the tests that follow.
    setLanguageOffset(0);
}

} // namespace
