// The transfer and verify dialogs against the unit simulator on the paths that leave something
// out: a verify that cannot read the unit's program list says that it did not finish and why,
// never a claim about what the unit holds.
#include "online/ui/FrmVerify.h"
#include "tests/online/TransferFixture.h"
#include "tests/online/ui/VerifyRunEnd.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace velumo;

namespace {

class TransferLeftOut : public velumo::testing::TransferFixture
{
};

TEST_F(TransferLeftOut, AVerifyThatCannotReadTheUnitsProgramListSaysItDidNotFinish)
{
    // The program is in the unit; the unit refuses, or does not answer, the read of its list.
    const struct
    {
        int unit;
        const char *fault;
    } cases[] = {{2, "endcode 1100 code=0201 data=8011 times=1"},
                 {4, "endcode 1100 code=0201 data=2001 times=1"},
                 {2, "silence code=0201 data=8011"},
                 {4, "drop code=0201 data=2001 times=1"}};
    // A unit that no longer answers is waited for as briefly as the reply time allows.
    CorvaneInterface::data().ResponseTimeout = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        restartSimulator();
        ::online::TransferUnit documents = wholeUnit(c.unit, {31});
        user.unit = c.unit;
        ASSERT_TRUE(sim.control(QStringLiteral("program %1 31 4").arg(c.unit)).startsWith(u"OK"));
        ::online::VerifyTarget target;
        target.kind = ::online::VerifyTarget::Program;
        target.model = documents.model;
        target.program = documents.programs.front();
        fault(QString::fromLatin1(c.fault));
        const qsizetype before = prompts.messages().size();
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        FrmVerify dialog(target);
        dialog.show();
        EXPECT_TRUE(velumo::testing::verifyRunEnded(dialog));
        const QStringList shown = prompts.messages().mid(before);
        drainAnswers();
        EXPECT_EQ(shown.count(LoadResString(1828).arg(LoadResString(1744))), 1)
                << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(LoadResString(488))) << shown.join(u'|').toStdString();
        EXPECT_EQ(dialog.LblProgressDesc->text(), LoadResString(519));
        EXPECT_TRUE(dialog.LblResult->text().isEmpty());
        QTest::mouseClick(dialog.CmdCancel, Qt::LeftButton);
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
    }
}

} // namespace
