// The editor windows for real: what they show, how their fields check, colour and store what
// is typed, and how each lays itself out for the unit model.
#include "core/GeneralCode.h"
#include "params/ParamFileText.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsZoneParameters.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/frmCoordinateParameters.h"
#include "paramwindows/frmFeedRateParameters.h"
#include "paramwindows/frmMachineParameters.h"
#include "paramwindows/frmServoParameters.h"
#include "paramwindows/frmUnitParameters.h"
#include "paramwindows/frmZoneParameters.h"
#include "platform/Locale.h"
#include "platform/NumberRules.h"
#include "platform/Twips.h"
#include "platform/TypedNumber.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace velumo::testing {
namespace {

// Operates the editor windows with key strokes, clipboard pastes and clicks, then compares the
// stored parameters with what the fields show. open brings up one window of a set and returns it
// as its own type, type and paste act on a field as a user would, and red reads the error colour.
// Reads and writes through a set, such as ServoParam, use the axis that the window concerned is
// on, so the axis is set before them, while going through a group such as ServoGroup(1) names the
// axis outright. Values written straight into a set appear in an open window after a refresh.
class EditorWindows : public ParamWindowsFixture
{
protected:
    // The two conventions a user may type numbers in: a decimal full stop with comma grouping,
    // and a decimal comma with full-stop grouping.
    const LocaleInfo fullStop
            = LocaleInfo::withSeparators(QStringLiteral("."), QStringLiteral(","));
    const LocaleInfo comma = LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."));

    // The type asked for must belong to the id, as the cast gives null for any other window class.
    // SetAxis follows show because it acts on the window just brought up.
    template<typename Window>
    Window *open(clsParameters *set, int id, int axis = 0)
    {
        ParamEditorWindow *window = show(set, id);
        if (axis != 0)
            master->SetAxis(axis);
        // Qt gives keyboard focus only inside the active window, and storing a value on leaving a
        // field depends on focus really moving.
        QApplication::setActiveWindow(window);
        return qobject_cast<Window *>(window);
    }
    // Types into a field as the user does and presses Enter.
    static void type(ParamField *field, const QString &keys, bool enter = true)
    {
        field->setFocus();
        // The selection makes the first key replace the old text. With no keys to send the text
        // stays as it was and the field merely gains the focus.
        field->selectAll();
        QTest::keyClicks(field, keys);
        if (enter)
            QTest::keyClick(field, Qt::Key_Return);
    }
    // Pastes over the whole text of a field, as the user does with a copied number.
    static void paste(ParamField *field, const QString &text)
    {
        field->setFocus();
        QApplication::clipboard()->setText(text);
        field->selectAll();
        field->paste();
    }
    static bool red(const QWidget *w, QPalette::ColorRole role = QPalette::Text)
    {
        // The error colour is kept in BGR order and has to be converted before it can equal a
        // palette colour.
        return w->palette().color(role) == Twips::colourFromBgr(GeneralCode::nErrorColour());
    }
    // Writes into the group of the given axis, whatever axis a window is on. SetUpMSU_DU then
    // works out the display settings that depend on the value; without it the windows would go on
    // using the earlier ones.
    static void setMachine(clsParameters *set, int axis, const char *name, double v)
    {
        bool fvalid = false;
        set->MachineGroup(axis)->setParamValue(fvalid, QLatin1String(name), v);
        set->SetUpMSU_DU();
    }
};

TEST_F(EditorWindows, AnIntegerFieldTakesDigitsOnlyAndStoresOnEnter)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = open<frmServoParameters>(set, 5, 1);
    ParamField *ip = servo->field(QStringLiteral("IP"));
    // The letter and the minus sign are dropped key by key while the digits around them stay, so
    // 1a-25 becomes 125.
    type(ip, QStringLiteral("1a-25"));
    EXPECT_EQ(ip->text(), QStringLiteral("125"));
    bool fvalid = false;
    set->setWindowAxis(5, 1);
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), 125);
    EXPECT_EQ(set->ServoGroup(0)->ParamValue(fvalid, QStringLiteral("IP")) == 125, false)
            << "the value lands on the window's axis only";
    EXPECT_TRUE(set->Dirty());

    // Empty keys only move the focus into the field. It is then cleared and left without Enter, so
    // the 0 has to be stored by the loss of focus.
    type(ip, QString(), false);
    ip->clear();
    ip->clearFocus();
    servo->field(QStringLiteral("BCV"))->setFocus();
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), 0) << "an emptied field stores 0";
    EXPECT_EQ(servo->field(QStringLiteral("PLG"))->maxLength(), 4);
    EXPECT_EQ(servo->field(QStringLiteral("APWV"))->maxLength(), 6);
}

// A number is read with the user's decimal separator; a text that is no number in the user's
// conventions (the other convention's separator, letters pasted in) is refused with a message
// and the stored value shown again, never read as 0 or as a number ten times larger.
TEST_F(EditorWindows, ANumberIsReadInTheUsersConventionsOrRefused)
{
    setPrompts(&prompts);
    // With a full stop as decimal separator the comma only groups, and 450,5 is refused because a
    // single digit is no group. With the comma convention 1.000,5 has a proper group of three and
    // reads as 1000.5. AT holds whole numbers and refuses a fraction in both conventions.
    const struct
    {
        const LocaleInfo &locale;
        const char *field;
        const char *typed;
        std::optional<double> stored; // nothing: refused
    } cases[] = {{fullStop, "MFR", "450.5", 450.5}, {fullStop, "MFR", "450,5", std::nullopt},
                 {comma, "MFR", "450,5", 450.5},    {comma, "MFR", "450.5", std::nullopt},
                 {comma, "MFR", "1.000,5", 1000.5}, {fullStop, "AT", "2.5", std::nullopt},
                 {comma, "AT", "2,5", std::nullopt}};
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *feed = open<frmFeedRateParameters>(set, 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Restores the previous convention at the end of each round, so a case cannot influence
        // the next.
        const ScopedLocale locale(c.locale);
        const QString name = QLatin1String(c.field);
        bool fvalid = false;
        // Every round starts from 300, which is therefore also the value expected after a refusal.
        set->setFeedRateParam(fvalid, name, 300);
        feed->refreshDisplay();
        ParamField *field = feed->field(name);
        const QString shown = field->text();
        // The refusal shows a message, so its answer has to be queued before the typing starts.
        if (!c.stored)
            prompts.answer(MsgAnswer::Ok);
        type(field, QLatin1String(c.typed));
        EXPECT_EQ(set->FeedRateParam(fvalid, name), c.stored.value_or(300));
        if (!c.stored) {
            EXPECT_EQ(field->text(), shown) << "the stored value is shown again";
            ASSERT_FALSE(prompts.messages().isEmpty());
            EXPECT_EQ(prompts.messages().last(),
                      LoadResString(1866).arg(QLatin1String(c.typed), c.locale.decimalSeparator));
        }
    }
    // Letters pasted into a field are refused as well.
    ParamField *mfr = feed->field(QStringLiteral("MFR"));
    bool fvalid = false;
    const double stored = set->FeedRateParam(fvalid, QStringLiteral("MFR"));
    prompts.answer(MsgAnswer::Ok);
    mfr->setFocus();
    // A paste puts the letters into the field and colours them red; the refusal itself comes with
    // Enter.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    mfr->selectAll();
    mfr->paste();
    EXPECT_TRUE(red(mfr));
    QTest::keyClick(mfr, Qt::Key_Return);
    EXPECT_EQ(set->FeedRateParam(fvalid, QStringLiteral("MFR")), stored);
    // Every queued answer must have been taken, which shows that each refusal really put up its
    // message.
    EXPECT_TRUE(prompts.allAnswersUsed());
    setPrompts(nullptr);
}

TEST_F(EditorWindows, APastedNumberIsStoredAsTheValueItWasTakenAs)
{
    // Texts copied from a sheet or a document carry a line end or a no-break space: the field
    // takes them, and what it takes must be what it stores, never 0.
    setPrompts(&prompts);
    // Blanks and line ends are accepted at either end of the text, among them the no-break, narrow
    // no-break, ideographic and em space. The last case adds an exponent: -2.5e1 is -25.
    const struct
    {
        const LocaleInfo &locale;
        const char16_t *pasted;
        double stored;
    } cases[] = {{fullStop, u"450.5\n", 450.5},        {comma, u"450,5\r\n", 450.5},
                 {fullStop, u"\u00A0450.5", 450.5},    {comma, u"450,5\u202F", 450.5},
                 {fullStop, u"\u30001,234.5", 1234.5}, {comma, u"1.234,5\u2003", 1234.5},
                 {fullStop, u"\r-2.5e1", -25}};
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *feed = open<frmFeedRateParameters>(set, 1);
    ParamField *field = feed->field(QStringLiteral("MFR"));
    bool fvalid = false;
    for (const auto &c : cases) {
        const QString pasted = QString::fromUtf16(c.pasted);
        // Percent encoding makes the invisible characters readable in the trace of a failed case.
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().constData());
        const ScopedLocale locale(c.locale);
        set->setFeedRateParam(fvalid, QStringLiteral("MFR"), 300);
        feed->refreshDisplay();
        paste(field, pasted);
        // The field keeps the text exactly as pasted, so the blanks have to be skipped when the
        // number is read.
        ASSERT_EQ(field->text(), pasted);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(set->FeedRateParam(fvalid, QStringLiteral("MFR")), c.stored);
    }
    EXPECT_TRUE(prompts.messages().isEmpty()) << "each text was taken, none refused";
    setPrompts(nullptr);
}

TEST_F(EditorWindows, AWholeNumberFieldStoresThePastedNumberOrRefusesTheText)
{
    setPrompts(&prompts);
    // Typed letters are filtered out one by one, but a paste goes in whole and is judged on Enter.
    // 4e2 passes because it comes to the whole number 400, while a blank between two digits makes
    // 4 5 unreadable.
    const struct
    {
        const char16_t *pasted;
        std::optional<double> stored; // nothing: refused
    } cases[] = {{u"450\r\n", 450},     {u"\u00A0450", 450},     {u"\r450", 450},
                 {u"4e2", 400},         {u"12ab", std::nullopt}, {u"abc", std::nullopt},
                 {u"4 5", std::nullopt}};
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = open<frmServoParameters>(set, 5, 1);
    ParamField *ip = servo->field(QStringLiteral("IP"));
    bool fvalid = false;
    for (const auto &c : cases) {
        const QString pasted = QString::fromUtf16(c.pasted);
        SCOPED_TRACE(pasted.toUtf8().toPercentEncoding().constData());
        // The start value 300 and the later read both go through the axis of window 5, so it is
        // fixed at 1 before either.
        set->setWindowAxis(5, 1);
        set->setServoParam(fvalid, QStringLiteral("IP"), 300);
        servo->refreshDisplay();
        if (!c.stored)
            prompts.answer(MsgAnswer::Ok);
        paste(ip, pasted);
        ASSERT_EQ(ip->text(), pasted);
        QTest::keyClick(ip, Qt::Key_Return);
        set->setWindowAxis(5, 1);
        EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), c.stored.value_or(300));
        if (!c.stored) {
            EXPECT_EQ(ip->text(), QStringLiteral("300")) << "the stored value is shown again";
        }
    }
    EXPECT_TRUE(prompts.allAnswersUsed());
    setPrompts(nullptr);
}

TEST_F(EditorWindows, EveryNumberAWindowShowsReadsBackAsItWasShown)
{
    // A field that is left without an edit stores its shown text again, so every text the
    // window writes must read back as the same number in both conventions.
    const LocaleInfo conventions[] = {fullStop, comma};
    // Covers zero, both signs, the largest 32-bit integer, and numbers so large or small that
    // plain formatting might turn to an exponent.
    const double values[] = {0,         0.1,         -0.5, 450.5, 1234.5678, -98765.4321,
                             123456789, 2147483647., 1e15, -1e16, 1.5e-5,    1e-10};
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *feed = open<frmFeedRateParameters>(set, 1);
    QList<ParamField *> fields;
    for (ParamField *f : feed->findChildren<ParamField *>()) {
        // Whole-number fields are left out because the fractions in the list do not suit them.
        if (f->kind() == ParamField::Kind::Decimal)
            fields << f;
    }
    ASSERT_FALSE(fields.isEmpty());
    bool fvalid = false;
    int checked = 0;
    for (const LocaleInfo &convention : conventions) {
        const ScopedLocale locale(convention);
        // The values are shown under five settings of MSU, 0 to 4, so the texts are not tied to a
        // single display format.
        for (int msu = 0; msu <= 4; ++msu) {
            setMachine(set, 0, "MSU", msu);
            for (const double v : values) {
                for (ParamField *f : fields)
                    set->setFeedRateParam(fvalid, f->mnemonic(), v);
                feed->refreshDisplay();
                for (ParamField *f : fields) {
                    const QString shown = f->text();
                    SCOPED_TRACE(qPrintable(f->mnemonic() + u' ' + shown));
                    const auto typed = typedNumber(shown);
                    ASSERT_TRUE(typed.has_value()) << "a shown number is one the user could type";
                    // The comparison is with the shown text and not with the value written, since
                    // rounding may drop digits: shown with two places, 1234.5678 would read back
                    // as 1234.57. The parser for typed text, the general conversion and the
                    // field's own number must agree on it.
                    EXPECT_EQ(*typed, NumberRules::ToDouble(shown));
                    EXPECT_EQ(f->number(), *typed);
                    ++checked;
                }
            }
        }
    }
    // Guards against passing without a single comparison. Two conventions, five settings and
    // twelve values give 120 checks per field.
    EXPECT_GT(checked, 0);
}

TEST_F(EditorWindows, ATypedValueReachesTheSetsFileLines)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = open<frmServoParameters>(set, 5, 1);
    type(servo->field(QStringLiteral("IP")), QStringLiteral("4660"));
    // before and after are two axes and not two moments: before is encoded from axis 0, which was
    // not edited, and after from axis 1, which was.
    ParamFileWriter before;
    ASSERT_TRUE(set->ServoGroup(0)->encode(before));
    ParamFileWriter after;
    ASSERT_TRUE(set->ServoGroup(1)->encode(after));
    // The file holds the value as eight hexadecimal digits: 4660 = 4096 + 512 + 48 + 4, which is
    // 1234 in hexadecimal.
    EXPECT_TRUE(after.lines().contains(QStringLiteral("00001234"))) << after.text().toStdString();
    EXPECT_FALSE(before.lines().contains(QStringLiteral("00001234")));
}

TEST_F(EditorWindows, TheMainWindowsCommandsReachTheSetThroughItsWindow)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = open<frmServoParameters>(set, 5, 1);
    DocumentWindow *document = documentWindowOf(servo);
    ASSERT_NE(document, nullptr);
    bool fvalid = false;
    const double before = set->ServoParam(fvalid, QStringLiteral("IP"));

    // A value still being typed is in the set once a command asks for it.
    type(servo->field(QStringLiteral("IP")), QStringLiteral("4660"), false);
    // Enter was not pressed, so the typed text is still only in the field. Without this call a
    // command such as saving would work with the old value.
    document->commitPendingEdit();
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), 4660);

    // Edit > Undo on a parameter window is the coordinator's one level.
    master->CopyAxis();
    // The reset takes IP from 4660 back to the value the set opened with, so the undo that follows
    // has a visible change to reverse.
    master->ResetAxis();
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), before);
    document->Undo();
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), 4660);

    // Save File As with the file dialog cancelled writes nothing and says so.
    prompts.answerFile(QString());
    EXPECT_FALSE(document->SaveFileAs());
}

TEST_F(EditorWindows, AFieldIsRedOutsideItsLimitsAndTheStatusLineShowsThem)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *servo = open<frmServoParameters>(set, 5);
    ParamField *ip = servo->field(QStringLiteral("IP"));
    double low = 0, high = 0, calc = 0;
    ASSERT_TRUE(set->ServoMinMax(QStringLiteral("IP"), low, high, calc));
    // Two ceilings apply, the fixed limit and the calculated maximum, and the smaller one decides.
    // The cases sit exactly on it, one above it and exactly on the lower limit, so both limits
    // count as inside.
    const struct
    {
        double typed;
        bool red;
    } cases[] = {{std::min(high, calc), false}, {std::min(high, calc) + 1, true}, {low, false}};
    for (const auto &c : cases) {
        // Only the text is changed here, without Enter, so the colour has to follow the text
        // before anything is stored.
        ip->setText(QString::number(c.typed, 'f', 0));
        EXPECT_EQ(red(ip), c.red) << c.typed;
    }
    // A value out of range is stored all the same; only the colour tells.
    type(ip, QString::number(std::min(high, calc) + 1, 'f', 0));
    // Starts as true so that the false expected below must have been set by ServoParam.
    bool fvalid = true;
    EXPECT_EQ(set->ServoParam(fvalid, QStringLiteral("IP")), std::min(high, calc) + 1);
    EXPECT_FALSE(fvalid);
    EXPECT_TRUE(red(ip));
    EXPECT_TRUE(tool(ParamToolNames::kInvalid)->visible());

    // The status line names both ceilings separately, although the colour depends on the smaller
    // of them.
    ip->showLimits();
    EXPECT_EQ(servo->lblStatus()->text(),
              QStringLiteral("Lower Limit = %1  Upper Limit = %2 Calculated Maximum = %3")
                      .arg(low)
                      .arg(high)
                      .arg(calc));
}

TEST_F(EditorWindows, WindowsLayThemselvesOutForTheModel)
{
    using Twips::toPixels;
    // The first model of a row is the one with the taller window, which is not an LQ model in
    // every row. Heights are given in twips, 1440 to the inch, so at 96 dots per inch 900 twips
    // are 60 pixels.
    const struct
    {
        int window;
        const char *lq;
        const char *other;
        int twipsLess;
    } cases[] = {{5, "LQ5W-MV481", "RN700-MV481", 900},
                 {4, "LQ5W-MV481", "RN700-MV481", 735},
                 {3, "RN700-MV481", "RN700-MV281", 800},
                 {0, "RN700-MV481", "RN700-MV281", 880},
                 {0, "LQ5W-MV281", "T310K-MV281", 3200}};
    for (const auto &c : cases) {
        clsParameters *full = openSet(QLatin1String(c.lq), QStringLiteral("Full"));
        clsParameters *less = openSet(QLatin1String(c.other), QStringLiteral("Less"));
        const int fullHeight = show(full, c.window)->height();
        const int lessHeight = show(less, c.window)->height();
        EXPECT_EQ(fullHeight - lessHeight, toPixels(c.twipsLess)) << c.window << c.other;
        // Both sets go before the next row, as window 0 comes up several times and has to be laid
        // out afresh for each model.
        master->DeleteSet(full);
        master->DeleteSet(less);
    }
}

TEST_F(EditorWindows, ZoneBoxesShowAndStoreTheMask)
{
    clsParameters *set = openSet("LQ5W-MV481", "S");
    bool fvalid = false;
    // 5 is 4 + 1, so bits 0 and 2 are set and the first and third boxes must come up ticked.
    set->ZoneGroup(0)->setParamValue(fvalid, QStringLiteral("ZS"), 5);
    setMachine(set, 0, "MSU", 2);
    setMachine(set, 0, "DU", 3);
    set->ZoneGroup(0)->setParamValue(fvalid, QStringLiteral("Z1NDSV"), 1.5);
    // The writes above have marked the set as changed. The mark is cleared so that filling the
    // boxes can be shown not to store anything, which would otherwise happen if setting a tick
    // counted as a click.
    set->setDirty(false);
    auto *zone = open<frmZoneParameters>(set, 4);
    EXPECT_TRUE(zone->zoneSet(0)->isChecked());
    EXPECT_FALSE(zone->zoneSet(1)->isChecked());
    EXPECT_TRUE(zone->zoneSet(2)->isChecked());
    EXPECT_FALSE(set->Dirty()) << "showing the mask stores nothing";
    // MSU 2 gives two decimal places, so 1.5 is shown as 1.50.
    EXPECT_EQ(zone->negative(0)->text(), QStringLiteral("1.50"));
    EXPECT_EQ(zone->unitLabel(15)->text(), QStringLiteral("pulse"));

    // The second box adds 2 to the mask, making 5 into 7 and leaving the other two bits alone.
    zone->zoneSet(1)->click();
    EXPECT_EQ(set->ZoneParam(fvalid, QStringLiteral("ZS")), 7);
    zone->zoneAvailable(1)->click();
    EXPECT_EQ(set->ZoneParam(fvalid, QStringLiteral("ZT")), 128);

    // "-" alone keeps the colour; Enter on it stores 0.
    ParamField *field = zone->positive(3);
    const bool before = red(field);
    type(field, QStringLiteral("-"), false);
    EXPECT_EQ(red(field), before);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(set->ZoneParam(fvalid, QStringLiteral("Z4PDSV")), 0);
}

TEST_F(EditorWindows, LqTimesShowTwiceTheStoredValueAndStoreHalfTheTyped)
{
    // On the LQ model 7 is halved and cut to the whole number 3, and doubling that for display
    // gives 6, so an odd entry comes back one lower. The RN model stores and shows 7 unchanged.
    const struct
    {
        const char *model;
        const char *typed;
        double stored;
        const char *shown;
    } cases[] = {{"LQ5W-MV481", "7", 3, "6"}, {"RN700-MV481", "7", 7, "7"}};
    for (const auto &c : cases) {
        clsParameters *set = openSet(QLatin1String(c.model), QStringLiteral("S"));
        auto *feed = open<frmFeedRateParameters>(set, 1);
        ParamField *at = feed->field(QStringLiteral("AT"));
        type(at, QLatin1String(c.typed));
        bool fvalid = false;
        EXPECT_EQ(set->FeedRateParam(fvalid, QStringLiteral("AT")), c.stored) << c.model;
        EXPECT_EQ(at->text(), QLatin1String(c.shown)) << c.model;

        double low = 0, high = 0, calc = 0;
        set->FeedRateMinMax(QStringLiteral("AT"), low, high, calc);
        at->showLimits();
        // The limits are doubled along with the value, so that the range in the status line fits
        // the number in the field.
        const double factor = QLatin1String(c.model).startsWith(QLatin1String("LQ")) ? 2 : 1;
        // The blank after the number keeps a limit such as 12 from matching the beginning of 120.
        EXPECT_TRUE(feed->lblStatus()->text().contains(
                QStringLiteral("Upper Limit = %1 ").arg(high * factor)))
                << feed->lblStatus()->text().toStdString();
        master->DeleteSet(set);
    }
}

TEST_F(EditorWindows, FeedRatePagesFollowTheModelAndTheInvalidParameter)
{
    clsParameters *lq = openSet("LQ5W-MV481", "LQ");
    auto *feed = open<frmFeedRateParameters>(lq, 1);
    EXPECT_EQ(feed->vaTabPro1()->tabText(1), LoadResString(1668));
    EXPECT_TRUE(feed->vaTabPro1()->isTabVisible(2));
    // The order matters: MPG2D leaves the window on page 2, so MJFR has to bring it back to page
    // 0. The last two names, one in small letters and one that is no parameter of this window,
    // must then leave page 0 in front.
    const struct
    {
        const char *name;
        int page;
    } cases[] = {{"IDT", 1}, {"MPG2D", 2}, {"MJFR", 0}, {"mjfr", 0}, {"ZS", 0}};
    for (const auto &c : cases) {
        feed->DisplayControl(QLatin1String(c.name));
        EXPECT_EQ(feed->vaTabPro1()->currentIndex(), c.page) << c.name;
    }
    // The index of the option button is the value stored, here 1 in ADC.
    feed->motionCurve(1)->click();
    bool fvalid = false;
    EXPECT_EQ(lq->FeedRateParam(fvalid, QStringLiteral("ADC")), 1);

    clsParameters *rn = openSet("RN700-MV281", "RN");
    auto *other = open<frmFeedRateParameters>(rn, 1);
    EXPECT_EQ(other->vaTabPro1()->tabText(1), LoadResString(260));
    // The third page, shown for the LQ model, is hidden for this one, and the second page carries
    // another caption.
    EXPECT_FALSE(other->vaTabPro1()->isTabVisible(2));
}

TEST_F(EditorWindows, CoordinateRowsWorkOnTheirOwnAxis)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    // The settings go to axis 2 alone: MSU 3 gives three decimal places, so 12.5 is shown as
    // 12.500, and the unit of that row reads degrees.
    setMachine(set, 2, "MSU", 3);
    setMachine(set, 2, "DU", 2);
    // setCoordinateParam has no axis argument, so window 3 is moved to axis 2 first or the value
    // would land in another row.
    set->setWindowAxis(3, 2);
    bool fvalid = false;
    set->setCoordinateParam(fvalid, QStringLiteral("ROOV"), 12.5);
    auto *coordinate = open<frmCoordinateParameters>(set, 3);
    EXPECT_EQ(coordinate->referenceOrigin(2)->text(), QStringLiteral("12.500"));
    EXPECT_EQ(coordinate->refUnits(2)->text(), QStringLiteral("degrees"));

    // Put back to axis 0 so that a change of axis by showLimits would be noticed. The row still
    // has to find the limits of its own axis 3.
    set->setWindowAxis(3, 0);
    coordinate->workpieceOrigin(3)->showLimits();
    EXPECT_EQ(set->WindowAxis(3), 0) << "the limits under the mouse leave the axis";
    // Typing gives the row the focus, which moves the window to axis 3 before the value is stored.
    // Otherwise 4.25 would go to axis 0.
    type(coordinate->workpieceOrigin(3), QStringLiteral("4.25"));
    EXPECT_EQ(set->WindowAxis(3), 3) << "a row's field makes its axis the window's";
    EXPECT_EQ(set->CoordinateGroup(3)->ParamValue(fvalid, QStringLiteral("WOOV")), 4.25);
}

TEST_F(EditorWindows, TheMinimumSettingUnitListReformatsEveryWindowOfTheSet)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    bool fvalid = false;
    set->MachineGroup(0)->setParamValue(fvalid, QStringLiteral("NSL"), -1.5);
    auto *machine = open<frmMachineParameters>(set, 2);
    EXPECT_EQ(machine->tabParameters()->currentIndex(), 2) << "the window opens on the encoder";
    QStringList entries;
    for (int i = 0; i < machine->cboMinimumSettingUnit()->count(); ++i)
        entries << machine->cboMinimumSettingUnit()->itemText(i);
    // The place in the list is the number of decimal places: entry 2 reads .01 and stands for two
    // of them.
    EXPECT_EQ(entries, QStringList({"1", ".1", ".01", ".001", ".0001"}));

    auto *zone = open<frmZoneParameters>(set, 4);
    // Emitting the signal runs the handlers as a choice by the user would. The zone window is
    // opened beforehand to show that a change made in one window reaches the other open windows of
    // the set.
    machine->cboMinimumSettingUnit()->activated(2);
    EXPECT_EQ(set->MSUFormat(0), QStringLiteral("0.00"));
    EXPECT_EQ(machine->field(QStringLiteral("NSL"))->text(), QStringLiteral("-1.50"));
    EXPECT_TRUE(zone->negative(0)->text().endsWith(QLatin1String(".00")));

    // A change of the display unit has to reach the unit labels of the zone window too, without
    // that window being reopened.
    machine->cboDisplayUnit()->activated(1);
    EXPECT_EQ(zone->unitLabel(0)->text(), QStringLiteral("inch"));

    machine->option(QStringLiteral("WC"), 1)->click();
    EXPECT_EQ(set->MachineParam(fvalid, QStringLiteral("WC")), 1);
    // The pages are picked by parameter name, and neither target is the page in front at the time,
    // so each call has to switch.
    machine->DisplayControl(QStringLiteral("MMF"));
    EXPECT_EQ(machine->tabParameters()->currentIndex(), 1);
    machine->DisplayControl(QStringLiteral("CW"));
    EXPECT_EQ(machine->tabParameters()->currentIndex(), 3);
}

TEST_F(EditorWindows, MachineFramesFollowTheModel)
{
    clsParameters *lq = openSet("LQ5W-MV481", "LQ");
    clsParameters *rn = openSet("RN700-MV481", "RN");
    auto *lqWindow = open<frmMachineParameters>(lq, 2);
    auto *rnWindow = open<frmMachineParameters>(rn, 2);
    // isHidden reports a widget that was itself hidden, whereas isVisible would also be false for
    // one that merely sits on a tab page not in front.
    EXPECT_FALSE(lqWindow->txtAPSV()->isHidden());
    EXPECT_TRUE(rnWindow->txtAPSV()->isHidden());
    // The whole frame around the field is hidden, so the check goes to the parent; the field's own
    // flag would not show it.
    EXPECT_TRUE(lqWindow->txtInitialSV()->parentWidget()->isHidden());
    EXPECT_FALSE(rnWindow->txtInitialSV()->parentWidget()->isHidden());
    EXPECT_FALSE(lqWindow->option(QStringLiteral("EAI"), 2)->isHidden());
    EXPECT_TRUE(rnWindow->option(QStringLiteral("EAI"), 2)->isHidden());
    EXPECT_EQ(lqWindow->option(QStringLiteral("EAI"), 1)->text(), LoadResString(1761));
    EXPECT_EQ(rnWindow->txtInitialSV()->text(), QStringLiteral("0"));
}

TEST_F(EditorWindows, TheTaskMatrixKeepsOneTaskPerAxis)
{
    clsParameters *set = openSet("LQ5W-MV481", "S");
    auto *unitWindow = open<frmUnitParameters>(set, 0);
    bool fvalid = false;
    const auto unit
            = [&](const char *name) { return set->UnitParam(fvalid, QLatin1String(name)).toInt(); };
    // Y in task 1, then Y ticked for task 2: it leaves task 1.
    unitWindow->taskAxis(4 * 1 + 0)->click();
    // The box may have been ticked from the start, in which case the first click cleared it and a
    // second is needed.
    if (!unitWindow->taskAxis(4 * 1 + 0)->isChecked())
        unitWindow->taskAxis(4 * 1 + 0)->click();
    // The index is 4 * axis + task, both from 0, so 4 * 1 + 1 is Y in task 2. Each task keeps its
    // axes as bits and Y is the bit worth 2, which must move from Task1 to Task2.
    unitWindow->taskAxis(4 * 1 + 1)->click();
    EXPECT_EQ(unit("Task1") & 2, 0);
    EXPECT_EQ(unit("Task2") & 2, 2);
    EXPECT_FALSE(unitWindow->taskAxis(4 * 1 + 0)->isChecked());

    unitWindow->outPort(0)->click();
    EXPECT_EQ(unitWindow->outPort(0)->text(),
              LoadResString(unitWindow->outPort(0)->isChecked() ? 1581 : 1582));

    set->setUnitParam(fvalid, QStringLiteral("TBTU"), 1);
    windows(set).RefreshAllWindows();
    // TBTU packs two settings: the timeout counts in steps of 256 above the lowest bit, so 10 *
    // 256 + 1 is 2561. An edit of either part must leave the other in place.
    type(unitWindow->txtTimeOut(), QStringLiteral("10"));
    EXPECT_EQ(unit("TBTU"), 2561);
    // Clears the lowest bit only, so the timeout of 10 stays behind as 2560.
    unitWindow->option(QStringLiteral("TBOXLan"), 0)->click();
    EXPECT_EQ(unit("TBTU"), 2560);
    set->setUnitParam(fvalid, QStringLiteral("MPGEnc"), 1);
    unitWindow->option(QStringLiteral("SyncRat"), 1)->click();
    // SyncRat shares MPGEnc in the same way: its choice 1 adds 256 to the 1 already there.
    EXPECT_EQ(unit("MPGEnc"), 257);
}

TEST_F(EditorWindows, TheStatusLineKeepsOrClearsTheLimitsByWhereTheMouseGoes)
{
    clsParameters *set = openSet("LQ5W-MV481", "S");
    const auto moveOnto = [](QWidget *w) {
        // Sent straight to the widget, so the result does not depend on where the real pointer is
        // or on which window is on top.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    auto *machine = open<frmMachineParameters>(set, 2);
    auto *servo = open<frmServoParameters>(set, 5);
    auto *zone = open<frmZoneParameters>(set, 4);
    // The windows differ in what clears the line: moving onto the status line itself keeps the
    // limits in the servo window but clears them in the zone window. A change to shared mouse
    // handling has to preserve these differences.
    const struct
    {
        ParamEditorWindow *window;
        ParamField *field;
        QWidget *target;
        bool keeps;
    } cases[] = {
            {servo, servo->field(QStringLiteral("IP")), servo->lblStatus(), true},
            {servo, servo->field(QStringLiteral("IP")), servo->findChild<QLabel *>("lblInPosition"),
             false},
            {zone, zone->negative(0), zone->lblStatus(), false},
            {zone, zone->negative(0), zone->zoneSet(0), true},
            {machine, machine->field(QStringLiteral("ER")), machine->txtAPSV(), false},
            {machine, machine->field(QStringLiteral("ER")), machine->cboDisplayUnit(), true},
    };
    for (const auto &c : cases) {
        // The line is filled anew for each case, as an earlier one may have cleared it.
        c.field->showLimits();
        ASSERT_FALSE(c.window->lblStatus()->text().isEmpty());
        moveOnto(c.target);
        EXPECT_EQ(c.window->lblStatus()->text().isEmpty(), !c.keeps)
                << c.window->objectName().toStdString() << ' '
                << c.target->objectName().toStdString();
    }
}

TEST_F(EditorWindows, AFocusedMatrixBoxIsFramedByItsHeadings)
{
    clsParameters *set = openSet("RN700-MV481", "S");
    auto *unitWindow = open<frmUnitParameters>(set, 0);
    QLabel *task2 = unitWindow->findChild<QLabel *>(QStringLiteral("UnitTaskLabel1"));
    QLabel *axisY = unitWindow->findChild<QLabel *>(QStringLiteral("UnitAxisLabel1"));
    const QPoint taskPlace = task2->pos();
    // This is the box for Y in task 2, and since the labels also count from 0, both headings end
    // in 1.
    unitWindow->taskAxis(4 * 1 + 1)->setFocus();
    EXPECT_NE(task2->frameStyle(), int(QFrame::NoFrame));
    EXPECT_NE(axisY->frameStyle(), int(QFrame::NoFrame));
    EXPECT_NE(task2->pos(), taskPlace);
    unitWindow->addressStart(0)->setFocus();
    // The task heading is shifted while it is framed, so losing the focus has to restore its place
    // as well as its frame. Otherwise it would wander a little further with each visit.
    EXPECT_EQ(task2->frameStyle(), int(QFrame::NoFrame));
    EXPECT_EQ(task2->pos(), taskPlace);
}

TEST_F(EditorWindows, GoingToTheFirstInvalidParameterShowsItsWindowAxisAndPage)
{
    const struct
    {
        int window;
        const char *name;
        int page;
    } cases[] = {{1, "MJFR", 0}, {1, "IDT", 1}, {2, "WCT", 5}};
    for (const auto &c : cases) {
        clsParameters *set = openSet("RN700-MV481", "S");
        // The store below goes to the axis the window is on, so this puts the bad value on axis 1.
        set->setWindowAxis(c.window, 1);
        // 1e9 lies outside the limits of all three parameters and so makes the set invalid.
        ParamAccess::store(
                *set, c.window == 1 ? ParamAccess::Group::FeedRate : ParamAccess::Group::Machine,
                QLatin1String(c.name), 1e9);
        // The window is moved away from the faulty axis and another window is brought to the
        // front, so GotoError has to find the window, the axis and the page by itself.
        set->setWindowAxis(c.window, 0);
        show(set, 5);
        master->GotoError();
        ParamEditorWindow *window = windows(set).window(c.window);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(set->WindowAxis(c.window), 1) << c.name;
        const auto *tabs = window->findChild<QTabWidget *>();
        EXPECT_EQ(tabs->currentIndex(), c.page) << c.name;
        // Removes the invalid set, so that the next jump can only find the value of its own case.
        master->DeleteSet(set);
    }
}

} // namespace
} // namespace velumo::testing
