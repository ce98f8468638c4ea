// The properties dialog and the print-range dialog of the position editor, driven as a user
// drives them.
#include "PositionWindowFixture.h"

#include "positions/ui/frmPosProps.h"
#include "positions/ui/frmPrintPos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace velumo;
using velumo::testing::PositionWindowFixture;

namespace {

// Gives the set a title, a two-line comment and a node in the project tree, then opens the editor
// window that the dialogs work on.
class PositionDialogs : public PositionWindowFixture
{
protected:
    void SetUp() override
    {
        PositionWindowFixture::SetUp();
        set.sTitle = QStringLiteral("Table");
        set.sComment = QStringLiteral("line one\r\nline two");
        set.PosDataNodeKey = QStringLiteral("P1MC0POS");
        tree.parents[set.PosDataNodeKey] = QStringLiteral("P1MC0");
        tree.texts[QStringLiteral("P1MC0")] = QStringLiteral("Axis unit");
        tree.texts[set.PosDataNodeKey] = set.sTitle;
        // Opened last, so that the window starts with the title and tree texts set above.
        open();
    }
    // Finds a widget by its object name, so renaming one in a dialog makes the tests fail here
    // with that name.
    template<typename T>
    static T *child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(PositionDialogs, ANewTitleRenamesTheNodeAndTheCaption)
{
    frmPosProps dialog(*window);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties"));
    EXPECT_FALSE(child<QLabel>(dialog, "LblFile")->isEnabled()) << "the set has no file";
    // The set keeps its line breaks as CR LF while the text field gives plain LF. The dialog has
    // to convert both ways, or an untouched description would look edited; the check of sComment
    // after OK covers the way back.
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "txtDescription")->toPlainText(),
              QStringLiteral("line one\nline two"));
    child<QPlainTextEdit>(dialog, "txtTitle")->setPlainText(QStringLiteral("Renamed"));
    child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(set.sTitle, QStringLiteral("Renamed"));
    // The new title has to reach four places: the set, its node name, the tree and the window
    // caption. The project is marked as changed as well.
    EXPECT_EQ(set.PosDataNodeName, QStringLiteral("Renamed"));
    EXPECT_EQ(tree.texts[set.PosDataNodeKey], QStringLiteral("Renamed"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Axis unit: Renamed"));
    EXPECT_EQ(set.sComment, QStringLiteral("line one\r\nline two")) << "unchanged";
    EXPECT_TRUE(set.isDirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(PositionDialogs, OnlyADifferentTrimmedTextCountsAsAChange)
{
    {
        frmPosProps dialog(*window);
        // Trimmed, this is the old title again, so the node keeps its text. The set becomes dirty
        // through the description alone.
        child<QPlainTextEdit>(dialog, "txtTitle")->setPlainText(QStringLiteral("  Table "));
        child<QPlainTextEdit>(dialog, "txtDescription")->setPlainText(QStringLiteral("new"));
        child<QPushButton>(dialog, "cmdOK")->click();
    }
    EXPECT_EQ(set.sTitle, QStringLiteral("Table"));
    EXPECT_EQ(tree.texts[set.PosDataNodeKey], QStringLiteral("Table"));
    EXPECT_EQ(set.sComment, QStringLiteral("new"));
    EXPECT_TRUE(set.isDirty());
}

TEST_F(PositionDialogs, ABlankTitleIsRefusedAndCancelChangesNothing)
{
    frmPosProps dialog(*window);
    child<QPlainTextEdit>(dialog, "txtTitle")->setPlainText(QStringLiteral("   "));
    child<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(prompts.messages(),
              QStringList{QStringLiteral("Blank titles are not allowed. Please choose another.")});
    // A result of 0 means that OK did not accept the dialog, so Cancel can still be clicked on it
    // below.
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    child<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(set.sTitle, QStringLiteral("Table"));
    EXPECT_FALSE(set.isDirty());
}

TEST_F(PositionDialogs, TheTitleIsHeldTo62Bytes)
{
    frmPosProps dialog(*window);
    auto *title = child<QPlainTextEdit>(dialog, "txtTitle");
    // Eight characters too many: the text is cut to the first 62 as soon as it is set, without
    // waiting for OK.
    title->setPlainText(QString(70, u'a'));
    EXPECT_EQ(title->toPlainText(), QString(62, u'a'));
    // The dialog was never shown here, so the flag is already set when it is constructed.
    EXPECT_TRUE(Trnx::values().bDialogOpen);
}

TEST_F(PositionDialogs, TheRangeDialogChecksEachAddressAsItsFieldIsLeft)
{
    frmPrintPos dialog;
    dialog.show();
    // The checks hang on focus moving between the fields, which needs a window that is really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Position Data"));
    auto *first = child<QLineEdit>(dialog, "txtFirstAddress");
    auto *last = child<QLineEdit>(dialog, "txtLastAddress");
    EXPECT_EQ(first->text(), QStringLiteral("0"));
    EXPECT_EQ(last->text(), QStringLiteral("1999"));
    EXPECT_TRUE(dialog.clsPos().blPrintNonNull);

    // The rows build on each other, so their order matters. "5.9" is cut to 5 without a warning. A
    // bad first address falls back to 0 and a bad last one to 1999. Once first is 10, a last
    // address of 9 is refused for lying below it, while 12 is accepted.
    const struct
    {
        QLineEdit *field;
        const char *typed;
        const char *shown;
        bool warned;
    } cases[]
            = {{first, "5.9", "5", false}, {last, "2000", "1999", true}, {first, "-1", "0", true},
               {first, "abc", "0", true},  {first, "10", "10", false},   {last, "9", "1999", true},
               {last, "12", "12", false}};
    for (const auto &c : cases) {
        // Messages add up over the rows, so only growth since this point counts as a warning.
        const qsizetype before = prompts.messages().size();
        // The field takes the focus, gets its text and loses the focus to the other field; it is
        // this last step that sets off the check.
        c.field->setFocus();
        c.field->setText(QString::fromUtf8(c.typed));
        (c.field == first ? last : first)->setFocus();
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(prompts.messages().size() > before, c.warned) << c.typed;
    }
    EXPECT_EQ(dialog.clsPos().iFirstAddress, 10);
    EXPECT_EQ(dialog.clsPos().iLastAddress, 12);
    // Choosing all positions clears the flag that was on when the dialog opened.
    child<QRadioButton>(dialog, "OptAll")->setChecked(true);
    EXPECT_FALSE(dialog.clsPos().blPrintNonNull);
    child<QPushButton>(dialog, "CmdOk")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.fPrintCancel());
}

// Return is OK, which checks the addresses first; Esc and a click on Cancel close the dialog
// without a word about an address that will not be used.
TEST_F(PositionDialogs, ReturnChecksTheRangeWhileCancelAndEscCloseUnchecked)
{
    // The trace prints these as numbers: 0 is a click on Cancel, 1 is Escape and 2 is Return.
    enum Key { ClickCancel, Escape, Return };
    const struct
    {
        const char *typed;
        Key key;
        bool closed;
        bool warned;
    } cases[] = {{"abc", ClickCancel, true, false},
                 {"abc", Escape, true, false},
                 {"abc", Return, false, true},
                 {"25", Return, true, false},
                 {"25", Escape, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << " " << c.key);
        frmPrintPos dialog;
        dialog.show();
        dialog.activateWindow();
        // Key presses and focus changes need an active window, so being visible is not enough.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto *first = child<QLineEdit>(dialog, "txtFirstAddress");
        first->setFocus();
        first->setText(QString::fromUtf8(c.typed));
        const qsizetype before = prompts.messages().size();
        // A simulated mouse click goes through the same events as a user's, including any change
        // of focus, which calling click() would skip. That is the way an unwanted address check
        // could be set off.
        if (c.key == ClickCancel)
            QTest::mouseClick(child<QPushButton>(dialog, "CmdCancel"), Qt::LeftButton);
        else
            QTest::keyClick(first, c.key == Escape ? Qt::Key_Escape : Qt::Key_Return);
        // Return with "abc" is the one row that leaves the dialog open, because the check fails
        // and warns.
        EXPECT_EQ(!dialog.isVisible(), c.closed);
        EXPECT_EQ(prompts.messages().size() > before, c.warned);
        // The cancel flag is compared only for a closed dialog, as an open one has no outcome yet.
        if (c.closed)
            EXPECT_EQ(dialog.fPrintCancel(), c.key != Return);
        if (c.closed && c.key == Return)
            EXPECT_EQ(dialog.clsPos().iFirstAddress, 25);
    }
}

TEST_F(PositionDialogs, CancelInTheRangeDialogPrintsNothing)
{
    // Queued before the call because ask does not return until its dialog closes; the timer fires
    // inside the dialog's own event loop. The dialog is created within ask, so it has to be found
    // by name among the visible top-level windows.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmPrintPos") && w->isVisible())
                w->findChild<QPushButton *>(QStringLiteral("CmdCancel"))->click();
        }
    });
    EXPECT_FALSE(frmPrintPos::ask(window.get()).has_value());
    // The flag has to be cleared again on the cancel path too.
    EXPECT_FALSE(Trnx::values().bDialogOpen);
}

} // namespace
