// The program as a document: the changed flag, the editor text taken back into source lines,
// and copies.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"

using namespace velumo;
using velumo::testing::Nul;

namespace {

class ProgramDocument : public velumo::testing::GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        // The project flag is shared by the whole process, so a value left by another test would
        // decide the checks here. TearDown lowers it again for the tests that follow.
        Trnx::values().bProjectChanged = false;
    }
    void TearDown() override
    {
        Trnx::values().bProjectChanged = false;
        GCodeTest::TearDown();
    }
};

TEST_F(ProgramDocument, ANewProgramHasItsDefaults)
{
    clsGCodeProgram fresh;
    EXPECT_EQ(fresh.nProgNo, -1);
    EXPECT_EQ(fresh.sMCType, QStringLiteral("T310K-MV281"));
    // An empty program holds one empty line, not an empty list.
    EXPECT_EQ(fresh.sGCodeTextLine, QStringList{QString()});
    EXPECT_TRUE(fresh.MyJobNumber.isEmpty());
    EXPECT_FALSE(fresh.fDirty);
    EXPECT_EQ(fresh.iFileVersion, 2);
}

TEST_F(ProgramDocument, OnlyARealChangeMarksTheProgram)
{
    // Writing the field directly bypasses the comparison in Title(), which marks the program only
    // when the text differs. The comparison respects case, so "same" counts as a change from
    // "Same".
    program.sTitle = QStringLiteral("Same");
    program.Title(QStringLiteral("Same"));
    EXPECT_FALSE(program.fDirty);
    EXPECT_FALSE(Trnx::values().bProjectChanged);
    program.Title(QStringLiteral("same"));
    EXPECT_TRUE(program.fDirty);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    program.Dirty(false);
    EXPECT_FALSE(program.fDirty);
    EXPECT_TRUE(Trnx::values().bProjectChanged) << "clearing never lowers the project flag";
}

TEST_F(ProgramDocument, TheEditorTextBecomesSourceLines)
{
    // Complete lines lose their break and enter sCode with a Nul after each. A last line without a
    // break is stored with CR LF added and stays out of sCode, so a lone "x" leaves sCode empty. A
    // first line of blanks becomes an empty line without a Nul, while a later empty line adds a
    // bare Nul.
    const struct
    {
        const char *name;
        QString text;
        QStringList lines;
        QString code;
    } cases[] = {
            {"two lines",
             QStringLiteral("N000 P001\r\nN001 G79\r\n"),
             {QStringLiteral("N000 P001"), QStringLiteral("N001 G79")},
             QStringLiteral("N000 P001") + Nul + QStringLiteral("N001 G79") + Nul},
            {"no last break",
             QStringLiteral("N000 P001\r\nN001 G79"),
             {QStringLiteral("N000 P001"), QStringLiteral("N001 G79\r\n")},
             QStringLiteral("N000 P001") + Nul},
            {"blank first line",
             QStringLiteral("   \r\nA\r\n\r\nB\r\n"),
             {QString(), QStringLiteral("A"), QString(), QStringLiteral("B")},
             QStringLiteral("A") + Nul + Nul + QStringLiteral("B") + Nul},
            {"one character", QStringLiteral("x"), {QStringLiteral("x\r\n")}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        program.StripRichTextCRLFintoArray(c.text, QStringLiteral("\r\n"));
        EXPECT_EQ(program.sGCodeTextLine, c.lines);
        EXPECT_EQ(program.sCode, c.code);
    }
    // The flag is raised first to show that empty text also clears it, besides resetting the lines
    // and sCode.
    program.fDirty = true;
    program.StripRichTextCRLFintoArray(QString(), QStringLiteral("\r\n"));
    EXPECT_EQ(program.sGCodeTextLine, QStringList{QString()});
    EXPECT_TRUE(program.sCode.isEmpty());
    EXPECT_FALSE(program.fDirty);
}

TEST_F(ProgramDocument, QuerySaveTakesTheEditorTextAndNeverRefusesTheClose)
{
    // The pane differs from the program's lines from the start, yet the first call leaves them
    // alone because fDirty is false. Both calls return false, which lets the close go on.
    panes.source = QStringLiteral("N000 P004 XY\r\nN001 G79\r\n");
    EXPECT_FALSE(program.QuerySave());
    EXPECT_EQ(program.sGCodeTextLine, QStringList{QString()}) << "an unchanged program";
    program.fDirty = true;
    EXPECT_FALSE(program.QuerySave());
    EXPECT_EQ(program.sGCodeTextLine.size(), 2);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
}

TEST_F(ProgramDocument, ACopyWithADescriptionStartsChanged)
{
    program.sTitle = QStringLiteral("T");
    program.sGCodeTextLine = {QStringLiteral("N000 P001 XY")};
    program.nProgNo = 1;
    // The title is set for both copies, so the description alone decides whether the copy starts
    // changed.
    EXPECT_FALSE(program.CopyMe()->fDirty);
    program.sComment = QStringLiteral("about");
    const std::unique_ptr<clsGCodeProgram> copy = program.CopyMe();
    EXPECT_TRUE(copy->fDirty);
    EXPECT_EQ(copy->sGCodeTextLine, program.sGCodeTextLine);
    // The program number is not carried over: the copy has the default -1, although the original
    // has 1.
    EXPECT_EQ(copy->nProgNo, -1);
    // The text is padded to 15 places: six characters and nine blanks.
    EXPECT_EQ(clsGCodeProgram::LeftJustify(QStringLiteral("sixsix")),
              QStringLiteral("sixsix") + QString(9, u' '));
}

} // namespace
