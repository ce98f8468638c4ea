/*
 * Drives the project properties dialog through its widgets and checks what it writes back. The
 * dialog works on the caller's ProjectProperties: it fills its fields from them when constructed,
 * and OK stores the edited title and description in the same object, while Cancel leaves it alone.
 * Two program-wide flags take part, one for a changed project and one for a modal dialog being
 * shown, so the tests watch these as well as the values.
 */
#include "project/ui/FrmTitleDesc.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The changed flag is global to the program, so it is cleared before and after each test to keep
// one result from leaking into the next.
class ProjectPropertiesDialog : public ::testing::Test
{
protected:
    ProjectPropertiesDialog() { Trnx::values().bProjectChanged = false; }
    ~ProjectPropertiesDialog() override { Trnx::values().bProjectChanged = false; }

    // The description is stored with CR LF line ends, whereas the text widget works with a plain
    // LF; the dialog has to convert both ways.
    ProjectProperties values{QStringLiteral("/home/u/Rig.mci"), QStringLiteral("Rig"),
                             QStringLiteral("one\r\ntwo"), false, false};
};

TEST_F(ProjectPropertiesDialog, ShowsTheValuesWithItsTexts)
{
    FrmTitleDesc dialog(values);
    EXPECT_EQ(dialog.windowTitle(), LoadResString(1172));
    EXPECT_EQ(dialog.txtFilename()->text(), values.fileName);
    EXPECT_TRUE(dialog.txtFilename()->isReadOnly());
    EXPECT_EQ(dialog.TxtTitle()->text(), QStringLiteral("Rig"));
    EXPECT_EQ(dialog.TxtDescription()->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(dialog.TxtTitle()->isEnabled());
    // The flag is already up after construction; the dialog is never executed here.
    EXPECT_TRUE(Trnx::values().fModalDialogShown);
    EXPECT_FALSE(dialog.OK());
}

TEST_F(ProjectPropertiesDialog, OkStoresWhatChanged)
{
    struct Case
    {
        const char *name;
        QString title;
        QString description;
        bool changed;
    };
    const Case cases[] = {
            {"nothing", "Rig", "one\ntwo", false},
            {"case only", "RIG", "one\ntwo", true},
            {"description", "Rig", "one\ntwo\nthree", true},
            {"both", "New", "x", true},
    };
    for (const auto &c : cases) {
        // OK writes into the object given to the dialog, so each case edits a fresh copy and the
        // next one starts from the original values.
        ProjectProperties v = values;
        Trnx::values().bProjectChanged = false;
        FrmTitleDesc dialog(v);
        dialog.TxtTitle()->setText(c.title);
        dialog.TxtDescription()->setPlainText(c.description);
        dialog.CmdOK()->click();
        EXPECT_TRUE(dialog.OK()) << c.name;
        EXPECT_EQ(v.title, c.title) << c.name;
        // QString::replace works in place, hence the temporary copy of the constant case text.
        EXPECT_EQ(v.description, QString(c.description).replace("\n", "\r\n")) << c.name;
        EXPECT_EQ(Trnx::values().bProjectChanged, c.changed) << c.name;
        EXPECT_FALSE(Trnx::values().fModalDialogShown) << c.name;
    }
}

TEST_F(ProjectPropertiesDialog, CancelStoresNothing)
{
    FrmTitleDesc dialog(values);
    dialog.TxtTitle()->setText(QStringLiteral("Other"));
    dialog.TxtDescription()->setPlainText(QStringLiteral("gone"));
    dialog.CmdCancel()->click();
    EXPECT_FALSE(dialog.OK());
    EXPECT_EQ(values.title, QStringLiteral("Rig"));
    EXPECT_EQ(values.description, QStringLiteral("one\r\ntwo"));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(ProjectPropertiesDialog, TitleIsLimitedTo35Characters)
{
    FrmTitleDesc dialog(values);
    dialog.TxtTitle()->clear();
    // Typed as single key presses, so the limit is tested as a user meets it: 40 keys leave 35
    // characters.
    QTest::keyClicks(dialog.TxtTitle(), QString(40, QLatin1Char('a')));
    EXPECT_EQ(dialog.TxtTitle()->text().size(), 35);
}

// A project file may hold a longer title than can be typed: it is shown whole and OK keeps it.
TEST_F(ProjectPropertiesDialog, ALongerStoredTitleIsShownWholeAndKept)
{
    values.title = QString(50, QLatin1Char('t'));
    FrmTitleDesc dialog(values);
    // A QLineEdit cuts text set from code to its maximum length too, so a fixed limit of 35 would
    // lose 15 of these 50 characters.
    EXPECT_EQ(dialog.TxtTitle()->text(), values.title);
    dialog.CmdOK()->click();
    EXPECT_EQ(values.title, QString(50, QLatin1Char('t')));
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(ProjectPropertiesDialog, OlderOrLinkedProjectsShowLess)
{
    // Both flags are set together, so the checks describe their combined effect: no file name, a
    // locked title, and a description that OK still stores.
    values.oldVersionLoaded = true;
    values.linkedToSuite = true;
    FrmTitleDesc dialog(values);
    EXPECT_TRUE(dialog.txtFilename()->text().isEmpty());
    EXPECT_FALSE(dialog.TxtTitle()->isEnabled());
    dialog.TxtDescription()->setPlainText(QStringLiteral("still editable"));
    dialog.CmdOK()->click();
    EXPECT_EQ(values.description, QStringLiteral("still editable"));
    EXPECT_EQ(values.title, QStringLiteral("Rig"));
}

} // namespace
