// An upload whose reads the unit refuses or answers short: the user is told which read failed
// and what was not uploaded, "Upload complete" is not shown, and the project keeps its documents
// where nothing of the unit was read.
#include "TransferFixture.h"

using namespace velumo;
using online::TransferChoice;

namespace {

class UploadRefusal : public velumo::testing::TransferFixture
{
protected:
    // The unit holds the project's documents and the programs 7 and 12 (task 1).
    online::TransferUnit downloaded(int unit)
    {
        online::TransferUnit documents = wholeUnit(unit, {7, 12});
        user.unit = unit;
        velumo::testing::RecordingTransferView view;
        view.boxAnswers = {online::YesToAll}; // the programs of an earlier case
        online::TransferSession download(documents, view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        EXPECT_FALSE(download.transfer(choice(TransferChoice::AllFiles)));
        EXPECT_TRUE(download.downloadCompleteShown());
        drainAnswers();
        return documents;
    }
    static TransferChoice choice(TransferChoice::What what)
    {
        TransferChoice c;
        c.what = what;
        c.keepAbsEncValue = false;
        return c;
    }
    // Agrees to every box of an upload (Yes to the overwrite question first); the boxes shown.
    QStringList upload(online::TransferUnit &documents, TransferChoice::What what)
    {
        const auto shown = prompts.messages().size();
        for (int i = 0; i < 6; ++i)
            prompts.answer(i == 0 && what != TransferChoice::AllFiles ? MsgAnswer::Yes
                                                                      : MsgAnswer::Ok);
        velumo::testing::RecordingTransferView view;
        online::TransferSession session(documents, view, false);
        session.transfer(choice(what));
        drainAnswers();
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        EXPECT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        return prompts.messages().mid(shown);
    }
    // Uploads a downloaded unit under the fault: the boxes shown, and whether the project's
    // parameter set was replaced. No upload under a fault completes, and none of them reads the
    // positions or the programs.
    std::pair<QStringList, bool> uploadUnderFault(int unit, TransferChoice::What what,
                                                  const char *rule)
    {
        online::TransferUnit documents = downloaded(unit);
        const online::TransferUnit before = documents;
        fault(QString::fromLatin1(rule));
        const QStringList shown = upload(documents, what);
        EXPECT_FALSE(shown.contains(LoadResString(1920)));
        EXPECT_FALSE(online::bUploadComplete());
        EXPECT_EQ(documents.positions, before.positions);
        EXPECT_EQ(documents.programs, before.programs);
        return {shown, documents.parameters != before.parameters};
    }
};

// The directory is read before anything is replaced: a read of it that the unit refuses leaves
// the project as it was, also when the unit would go on to answer the other tasks.
TEST_F(UploadRefusal, ARefusedDirectoryReadIsToldAndNothingIsReplaced)
{
    const struct
    {
        int unit;
        TransferChoice::What what;
        const char *fault;
        int task;
    } cases[] = {
            // LQ5: the count of task 1, the list of task 1, the count of task 2.
            {3, TransferChoice::AllFiles, "endcode 1100 code=0201 times=1", 1},
            {3, TransferChoice::Programs, "endcode 1100 code=0201 after=1 times=1", 1},
            {4, TransferChoice::AllFiles, "endcode 1100 code=0201 after=2 times=1", 2},
            // Other models: the counts of tasks 1 to 4, then the list of task 1.
            {0, TransferChoice::AllFiles, "endcode 1100 code=0201 times=1", 1},
            {1, TransferChoice::Programs, "drop code=0201 times=1", 1},
            {2, TransferChoice::AllFiles, "short 1 code=0201 times=1", 1},
            {2, TransferChoice::Programs, "endcode 1100 code=0201 after=4 times=1", 1},
            {0, TransferChoice::AllFiles, "endcode 1100 code=0201 after=1 times=1", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << ' ' << c.fault);
        const auto [shown, parametersReplaced] = uploadUnderFault(c.unit, c.what, c.fault);
        EXPECT_TRUE(shown.contains(LoadResString(1875).arg(c.task)))
                << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.contains(LoadResString(681)));
        EXPECT_FALSE(parametersReplaced);
    }
}

// A read of a document that fails, also one answered "0000" with too few bytes: the user is told
// which document and what was left out; what came before it stays, what follows is not tried.
TEST_F(UploadRefusal, AFailedDocumentReadIsToldWithWhatWasNotUploaded)
{
    const struct
    {
        int unit;
        TransferChoice::What what;
        const char *fault;
        QStringList left; // the failed document first
        bool parametersReplaced;
    } cases[] = {
            // The first position block, 8 data bytes: the upload stopped without a word.
            {2,
             TransferChoice::AllFiles,
             "short 8 code=0101 times=1",
             {"Positions", "Program P007", "Program P012"},
             true},
            {2,
             TransferChoice::Positions,
             "short 8 code=0101 after=5 times=1",
             {"Positions"},
             false},
            {4, TransferChoice::Positions, "short 8 code=0201 times=1", {"Positions"}, false},
            {0,
             TransferChoice::AllFiles,
             "short 8 code=0101 times=1",
             {"Positions", "Program P007", "Program P012"},
             true},
            {3, TransferChoice::Parameters, "short 8 code=0201 times=1", {"Parameters"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << ' ' << c.fault);
        const auto [shown, parametersReplaced] = uploadUnderFault(c.unit, c.what, c.fault);
        EXPECT_TRUE(shown.contains(
                LoadResString(1876).arg(c.left.first(), c.left.join(QStringLiteral(", ")))))
                << shown.join(u'|').toStdString();
        EXPECT_EQ(parametersReplaced, c.parametersReplaced);
    }
}

} // namespace
