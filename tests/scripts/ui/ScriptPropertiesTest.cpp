/*
 * Drives the script properties dialog through its widgets and checks what reaches the script, the
 * project's changed flag and the tree. Most tests build the dialog directly on a script and click
 * its buttons; the last one goes through the static Properties call, which runs the dialog modally
 * and updates the script's node. The changed flag lives in the shared Trnx values, so it has to be
 * reset around the tests.
 */
#include "scripts/ui/frmScriptProps.h"

#include "core/ProgramValues.h"
#include "model/ProjectTreeNodes.h"
#include "platform/StringTable.h"
#include "scripts/clsScript.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Registers itself as the current tree for as long as it lives and records the last text set for
// each key. It must exist before the code that sets node texts runs, and its destructor takes the
// registration back so that no pointer to a dead object remains.
class OneNodeTree : public ProjectTreeNodes
{
public:
    OneNodeTree() { setTreeNodes(this); }
    ~OneNodeTree() override { setTreeNodes(nullptr); }
    bool setText(const QString &key, const QString &text) override
    {
        texts[key] = text;
        return true;
    }
    std::map<QString, QString> texts;
};

class ScriptProperties : public ::testing::Test
{
protected:
    ScriptProperties()
    {
        // The flag outlives a single test, so it is cleared here and again in the destructor;
        // otherwise one test's change would show up in the next.
        Trnx::values().bProjectChanged = false;
        script.sFilename = QStringLiteral("/p.mci");
        script.DefaultName(QStringLiteral("Pump"));
        script.sComment = QStringLiteral("a\r\nb");
    }
    ~ScriptProperties() override { Trnx::values().bProjectChanged = false; }

    clsScript script;
    velumo::testing::ScriptedPrompts prompts;
};

TEST_F(ScriptProperties, ShowsTheScriptWithItsTexts)
{
    frmScriptProps dialog(script);
    EXPECT_EQ(dialog.windowTitle(), LoadResString(960));
    EXPECT_EQ(dialog.txtTitle()->text(), QStringLiteral("Pump"));
    // The script stores line breaks as CR LF, while the edit field gives back plain LF.
    EXPECT_EQ(dialog.txtDescription()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(dialog.txtFileName()->text(), QStringLiteral("/p.mci"));
    // isHidden is true only for a widget hidden on its own account. isVisible would prove nothing
    // here, because the dialog itself is never shown.
    EXPECT_TRUE(dialog.txtFileName()->isHidden());
    EXPECT_EQ(dialog.cmdOK()->text(), LoadResString(1));
}

TEST_F(ScriptProperties, OkWritesWhatChanged)
{
    struct Case
    {
        const char *name;
        QString title;
        QString description;
        bool changed;
    };
    // The first case guards the line break conversion: the field returns "a\nb" for a stored
    // "a\r\nb", and comparing the two unconverted would report a change that nobody made.
    const Case cases[] = {
            {"nothing", "Pump", "a\nb", false},
            {"case only", "PUMP", "a\nb", true},
            {"blanks kept", "  Pump  ", "a\nb", true},
            {"description", "Pump", "c", true},
    };
    for (const auto &c : cases) {
        clsScript s;
        s.DefaultName(QStringLiteral("Pump"));
        s.sComment = QStringLiteral("a\r\nb");
        Trnx::values().bProjectChanged = false;
        frmScriptProps dialog(s);
        dialog.txtTitle()->setText(c.title);
        dialog.txtDescription()->setPlainText(c.description);
        dialog.cmdOK()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(s.sTitle, c.title) << c.name;
        EXPECT_EQ(s.sComment, QString(c.description).replace("\n", "\r\n")) << c.name;
        EXPECT_EQ(s.isDirty(), c.changed) << c.name;
        EXPECT_EQ(Trnx::values().bProjectChanged, c.changed) << c.name;
    }
}

TEST_F(ScriptProperties, BlankTitleIsRefusedAndTheDialogStays)
{
    // The answer has to be queued before the click, because the message appears while click() is
    // still running.
    prompts.answer(MsgAnswer::Ok);
    frmScriptProps dialog(script);
    // The dialog must be shown first, or the later isVisible check would fail even though the
    // dialog stayed open.
    dialog.show();
    dialog.txtTitle()->setText(QStringLiteral("   "));
    dialog.cmdOK()->click();
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1707)});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(script.sTitle, QStringLiteral("Pump"));
    EXPECT_FALSE(script.isDirty());
}

TEST_F(ScriptProperties, TitleIsLimitedTo32Characters)
{
    frmScriptProps dialog(script);
    dialog.txtTitle()->clear();
    // Key clicks pass through the field's input handling as typing does, so the 33rd character is
    // refused there.
    QTest::keyClicks(dialog.txtTitle(), QString(33, QLatin1Char('x')));
    EXPECT_EQ(dialog.txtTitle()->text().size(), 32);
}

// A script file may hold a longer title than can be typed: it is shown whole and OK keeps it.
TEST_F(ScriptProperties, ALongerStoredTitleIsShownWholeAndKept)
{
    const QString stored(40, QLatin1Char('x'));
    script.sTitle = stored;
    // If the field cut the 40 characters to 32, OK would see a different title, overwrite the
    // stored one and mark the script dirty.
    frmScriptProps dialog(script);
    EXPECT_EQ(dialog.txtTitle()->text(), stored);
    dialog.cmdOK()->click();
    EXPECT_EQ(script.sTitle, stored);
    EXPECT_FALSE(script.isDirty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(ScriptProperties, AfterTheDialogTheScriptNodeShowsTheTitle)
{
    OneNodeTree tree;
    // Properties does not return until the dialog closes, so the input is queued beforehand and
    // runs inside the dialog's own event loop. The dialog is found as the active modal widget
    // because the caller gets no pointer to it.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<frmScriptProps *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->txtTitle()->setText(QStringLiteral("  Spaced  "));
        dialog->cmdOK()->click();
    });
    frmScriptProps::Properties(script);
    EXPECT_EQ(tree.texts[QStringLiteral("S#SCR")], QStringLiteral("  Spaced  "));
    EXPECT_FALSE(Trnx::values().fModalDialogShown);

    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<frmScriptProps *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->txtTitle()->setText(QStringLiteral("Ignored"));
        dialog->cmdCancel()->click();
    });
    // After Cancel both the script and the node still hold the title from the first round.
    frmScriptProps::Properties(script);
    EXPECT_EQ(script.sTitle, QStringLiteral("  Spaced  "));
    EXPECT_EQ(tree.texts[QStringLiteral("S#SCR")], QStringLiteral("  Spaced  "));
}

} // namespace
