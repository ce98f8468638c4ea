// The properties dialog of a set: title and description, never a blank or broken title.
#include "paramwindows/frmParamsProps.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace velumo::testing {
namespace {

// Opens the properties dialog on a registered set, types into it, presses OK and checks what
// reaches the set, the project's changed flag and the places that show the title. Message boxes go
// to the scripted prompts, so a refused title can be answered without a user. Each test needs the
// set and the project marked unchanged before OK is pressed, since the flag is how a stored change
// is told from an ignored one.
class Properties : public ParamWindowsFixture
{
protected:
    void SetUp() override
    {
        ParamWindowsFixture::SetUp();
        setPrompts(&prompts);
        set = openSet("RN700-MV481", "Parameters");
        set->setDescription(QStringLiteral("Line 1"));
        set->ParametersNodeKey = QStringLiteral("node");
        // Cleared again after the description is set, so a later change can be put down to the
        // dialog.
        set->setDirty(false);
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        // The prompts are detached before the base class tears down the windows and the
        // coordinator.
        setPrompts(nullptr);
        ParamWindowsFixture::TearDown();
    }
    clsParameters *set = nullptr;
};

TEST_F(Properties, TheTitleIsStoredOnlyWhenItChangesAndNeverBlank)
{
    const struct
    {
        const char *typed;
        const char *stored;
        bool refused;
        // Spaces around the title do not count as a change, so "  Parameters " leaves "Parameters"
        // stored. A title that does differ keeps its outer spaces, and CR and LF each become one
        // space, which gives "Two  lines" its two.
        bool changed;
    } cases[] = {{"", "Parameters", true, false},
                 {"   ", "Parameters", true, false},
                 {"  Parameters ", "Parameters", false, false},
                 {" New title ", " New title ", false, true},
                 {"Two\r\nlines", "Two  lines", false, true}};
    for (const auto &c : cases) {
        // An earlier row may have stored a new title, so each row starts again from the same one.
        set->setTitle(QStringLiteral("Parameters"));
        set->setDirty(false);
        Trnx::values().bProjectChanged = false;
        // The list of questions grows over the rows, so only the difference tells whether this row
        // asked one.
        const size_t askedBefore = prompts.asked().size();
        frmParamsProps dialog(*set);
        dialog.show();
        dialog.txtTitle()->setText(QLatin1String(c.typed));
        // The answer is queued before the click because the question is put while OK is being
        // handled.
        if (c.refused)
            prompts.answer(MsgAnswer::Ok);
        dialog.cmdOK()->click();
        EXPECT_EQ(set->Title(), QLatin1String(c.stored)) << c.typed;
        EXPECT_EQ(prompts.asked().size() - askedBefore, c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_EQ(prompts.asked().back().text, LoadResString(1707));
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        }
        EXPECT_EQ(Trnx::values().bProjectChanged, c.changed) << c.typed;
        // A stored title must reach the tree node, the set list and the caption of the open unit
        // window.
        if (c.changed) {
            EXPECT_EQ(host.nodes.value(QStringLiteral("node")), QLatin1String(c.stored));
            EXPECT_EQ(tool(ParamToolNames::kSetCombo)->comboItems(),
                      QStringList({QLatin1String(c.stored)}));
            EXPECT_TRUE(windows(set).window(0)->windowTitle().startsWith(QLatin1String(c.stored)));
        }
    }
}

TEST_F(Properties, ADescriptionChangedInCaseIsStoredAndEscDoesNothing)
{
    frmParamsProps dialog(*set);
    dialog.show();
    EXPECT_EQ(dialog.txtMCType()->text(), QStringLiteral("RN700-MV481"));
    EXPECT_TRUE(dialog.txtMCType()->isReadOnly());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.txtDescription()->setPlainText(QStringLiteral("line 1"));
    dialog.cmdOK()->click();
    EXPECT_EQ(set->Description(), QStringLiteral("line 1"));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

// The set's printout breaks a description's lines at CR LF, as the description of a read file
// has them; the box shows line breaks alone.
TEST_F(Properties, ADescriptionOfSeveralLinesKeepsItsCrLfLineEnds)
{
    set->setDescription(QStringLiteral("first\r\nsecond"));
    Trnx::values().bProjectChanged = false;
    {
        frmParamsProps dialog(*set);
        EXPECT_EQ(dialog.txtDescription()->toPlainText(), QStringLiteral("first\nsecond"));
        // OK without an edit must not count as a change, although the box holds LF where the set
        // holds CR LF.
        dialog.cmdOK()->click();
    }
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    frmParamsProps dialog(*set);
    dialog.txtDescription()->setPlainText(QStringLiteral("one\ntwo"));
    dialog.cmdOK()->click();
    EXPECT_EQ(set->Description(), QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(Properties, ATitleIsCutToItsByteWidth)
{
    const struct
    {
        const char *language;
        QChar character;
        // Both rows fill 64 bytes: 64 characters of one byte in GB, 32 of two bytes in JP.
        int kept;
    } cases[] = {{"GB", QChar(0x00E9), 64}, {"JP", QChar(0x65E5), 32}};
    for (const auto &c : cases) {
        // The language is set before the dialog is built, and each row gets a new dialog.
        Trnx::values().sLanguageCode = QLatin1String(c.language);
        frmParamsProps dialog(*set);
        dialog.txtTitle()->setText(QString(64, c.character));
        EXPECT_EQ(dialog.txtTitle()->text(), QString(c.kept, c.character)) << c.language;
    }
}

} // namespace
} // namespace velumo::testing
