// Taking the editor grid into the set: the magnitude question, the separators of the user's
// locale, and a cancelled question that must not lose the edits.
#include "PositionsFixture.h"

#include "platform/Locale.h"

using namespace velumo;

namespace {

class GridCopy : public velumo::testing::PositionsFixture
{
protected:
    velumo::testing::TableGrid grid;
    clsPosData set;
    void SetUp() override
    {
        PositionsFixture::SetUp();
        set.setGrid(&grid);
        grid.set(2, QStringLiteral("1.5"), QStringLiteral("first"));
        grid.set(4, QStringLiteral("40000000"));
        set.Dirty(true);
    }
};

TEST_F(GridCopy, TheMagnitudeAnswerDecidesWhatIsStored)
{
    const struct
    {
        MsgAnswer answer;
        const char *stored;
    } cases[] = {{MsgAnswer::Yes, "0"}, {MsgAnswer::No, "40000000"}};
    for (const auto &c : cases) {
        prompts.answer(c.answer);
        set.Dirty(true);
        EXPECT_TRUE(set.UpdateMyPositionClass());
        EXPECT_EQ(set.Posvalue(4), QString::fromLatin1(c.stored));
        EXPECT_EQ(set.Posvalue(2), QStringLiteral("1.5"));
        EXPECT_EQ(set.PosLabelValue(2), QStringLiteral("first"));
        EXPECT_FALSE(set.isDirty());
    }
}

// The question names the position and the number; a number the user keeps with No stays in
// the table and the set, and no writer puts it into a file its reader would refuse.
TEST_F(GridCopy, ANumberKeptWithNoIsNamedAndNeverWritten)
{
    prompts.answer(MsgAnswer::No);
    EXPECT_TRUE(set.UpdateMyPositionClass());
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_EQ(prompts.asked().back().text,
              QStringLiteral("Position value exceeds maximum magnitude. Save as zero or cancel?\r\n"
                             "Position 4: 40000000. No keeps this number in the table, but the "
                             "positions are not saved until it is changed."));
    EXPECT_EQ(set.Posvalue(4), QStringLiteral("40000000"));
    const QString named = QStringLiteral(
            "Error saving file\r\nPosition 4 holds 40000000, which is no position value (at most "
            "8 digits, 4 of them decimals, and 39999999 at most). Change it and save again.");

    TextFileWriter project(path(QStringLiteral("project.mci")), CodePage::Windows1252);
    EXPECT_FALSE(set.WriteProjectBlock(project));

    // The own file in either format, from the grid: the older one warns of its labels and asks
    // about the number first.
    set.sFilename = path(QStringLiteral("own.mca"));
    for (const qint16 version : {2, 1}) {
        SCOPED_TRACE(version);
        // The file on disk is already in the format written, as after a Save As.
        const QByteArray before = version == 1 ? "#as it was" : "as it was";
        write(QStringLiteral("own.mca"), before);
        set.iFileVersion = version;
        if (version == 1)
            prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::No);
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(set.SaveFile());
        EXPECT_EQ(prompts.messages().back(), named);
        EXPECT_EQ(bytes(QStringLiteral("own.mca")), before);
    }
}

TEST_F(GridCopy, ACancelledCopyKeepsTheEditsAndStopsTheSave)
{
    prompts.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(set.QuerySave());
    EXPECT_TRUE(set.isDirty()) << "the grid's edits are still to be taken";
    EXPECT_EQ(set.Posvalue(2), QString());
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    grid.visible = false;
    EXPECT_FALSE(set.UpdateMyPositionClass());
    EXPECT_TRUE(set.QuerySave()) << "without a window there is nothing to take";
}

TEST_F(GridCopy, NumbersTakeTheDotFormInACommaLocale)
{
    const ScopedLocale comma(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")));
    grid.set(4, QStringLiteral("1,5"));
    grid.set(5, QStringLiteral("+2"));
    grid.set(6, QStringLiteral("007"));
    EXPECT_TRUE(set.UpdateMyPositionClass());
    EXPECT_EQ(set.Posvalue(4), QStringLiteral("1.5"));
    EXPECT_EQ(set.Posvalue(5), QStringLiteral("+2"));
    EXPECT_EQ(set.Posvalue(6), QStringLiteral("7"));
}

TEST_F(GridCopy, ACopyTrimsValuesAndStartsUnchanged)
{
    clsPosData source;
    source.sTitle = QStringLiteral("T");
    source.sFilename = QStringLiteral("f.mca");
    source.setPosvalue(3, QStringLiteral(" 12.5 "));
    source.setPosvalue(4, QStringLiteral("  "));
    source.MyMCNumber = QStringLiteral("3");
    source.Dirty(true);
    const std::unique_ptr<clsPosData> copy = source.CopyMe();
    EXPECT_EQ(copy->Posvalue(3), QStringLiteral("12.5"));
    EXPECT_TRUE(copy->Posvalue(4).isNull());
    EXPECT_FALSE(copy->isDirty());
    EXPECT_TRUE(copy->MyMCNumber.isEmpty());
    EXPECT_EQ(copy->sFilename, QStringLiteral("f.mca"));
    EXPECT_EQ(clsPosData::LeftJustify(QStringLiteral("abcde")),
              QStringLiteral("abcde") + QString(10, u' '));
}

} // namespace
