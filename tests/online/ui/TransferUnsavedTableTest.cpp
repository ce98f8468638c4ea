// A position table that cannot be taken from its window before its download stops the download
// there, shown for real (offscreen) against the unit simulator: after the table's own question
// the user is told what the unit took, or that the download did not start when it took nothing.
#include "online/ui/FrmTransfer1.h"
#include "positions/PositionEntry.h"
#include "tests/online/TransferFixture.h"
#include "tests/online/ui/DownloadDialogs.h"
#include "tests/positions/PositionsFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace velumo;
using velumo::testing::shownDownloadDialog;
using velumo::testing::stoppedSummary;

namespace {

class TransferUnsavedTable : public velumo::testing::TransferFixture
{
protected:
    // Every box the user met, in the order they came.
    QStringList boxes;
};

TEST_F(TransferUnsavedTable, ATableThatCannotBeTakenStopsTheDownloadWithAWordOnWhatWasSent)
{
    const QString par = LoadResString(404);
    const QString pos = LoadResString(526);
    const QString p7 = LoadResString(407) + QStringLiteral("P007");
    // The table's window holds a value above the limit; Cancel to its question keeps the edit.
    const QString tableQuestion = PositionEntry::magnitudeQuestion(4, QStringLiteral("40000000"));
    struct Case
    {
        const char *what;
        int option; // 0 All MC Files, 3 Positions
        bool withParameters;
        QStringList told; // after the parameter set's power-cycle question, when asked
    };
    // clang-format off
    const Case cases[] = {
            {"all files: the parameter set went down first", 0, true,
             {tableQuestion, stoppedSummary({par}, {}, {pos, p7})}},
            {"all files without a parameter set: nothing went down", 0, false,
             {tableQuestion, LoadResString(1838)}},
            {"the positions alone: nothing went down", 3, true,
             {tableQuestion, LoadResString(1838)}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restartSimulator(false);
        ::online::TransferUnit documents = wholeUnit(2, {7});
        user.unit = 2;
        if (!c.withParameters)
            documents.parameters.reset();
        velumo::testing::TableGrid grid;
        grid.set(4, QStringLiteral("40000000"));
        documents.positions->setGrid(&grid);
        documents.positions->Dirty(true);
        const std::unique_ptr<FrmTransfer1> dialog = shownDownloadDialog(documents, c.option);
        dialog->Check1->setChecked(false);
        user.onMessage = [this, &tableQuestion](const QString &text) {
            boxes << text;
            if (text == tableQuestion)
                prompts.answer(MsgAnswer::Cancel);
            else
                prompts.answer(MsgAnswer::Ok);
        };
        boxes.clear();
        QTest::mouseClick(dialog->CmdXfer, Qt::LeftButton);
        drainAnswers();
        boxes.removeAll(LoadResString(1954));
        EXPECT_EQ(boxes.join(u'|').toStdString(), c.told.join(u'|').toStdString());
        EXPECT_TRUE(documents.positions->isDirty()) << "the table's edits are still to be taken";
        EXPECT_EQ(programsIn(2), 0) << "nothing after the table went down";
        EXPECT_TRUE(dialog->CmdXfer->isEnabled());
        documents.positions->setGrid(nullptr);
    }
}

} // namespace
