// A whole-unit upload with one request answered short, refused, damaged or not at all, for every
// request (the faults answered at once) or the first and last request of each document (the
// faults that wait out the reply time). A row passes when the upload brings back exactly the
// documents that were downloaded with "Upload complete", or shows no "Upload complete", names
// the document that failed and keeps in the project only whole documents: its own or exact
// uploaded ones.
#include "TransferFixture.h"

using namespace velumo;
using online::TransferChoice;

namespace {

enum class Family { AnsweredAtOnce, WaitsOutTheReply };

// The faults answered at once take every request of an upload of two programs; those that wait
// out the reply time (some 14 s a row) take one document of an upload of one program, so that
// each test stays well inside its time limit.
struct TableCase
{
    int unit;
    Family family;
    int document = -1;
};

void PrintTo(const TableCase &c, std::ostream *out)
{
    *out << velumo::testing::SimulatedModels[c.unit].toStdString()
         << (c.family == Family::AnsweredAtOnce ? "_at_once" : "_waiting_document_")
         << (c.document >= 0 ? std::to_string(c.document) : std::string());
}

// The requests of one uploaded document: [first, end) counted from the upload's first request.
struct DocumentRequests
{
    QString name;
    int first = -1;
    int end = -1;
};

class UploadFaults : public velumo::testing::TransferFixture,
                     public ::testing::WithParamInterface<TableCase>
{
protected:
    // The requests the transfer has sent: it opens the link, which numbers them from 2 on.
    static int requestsSent() { return CorvaneInterface::data().TransactionNumber - 1; }

    // Uploads the whole unit into a copy of the project's documents, agreeing to every box; the
    // boxes shown. With `requests`, notes where each document's reads begin and end.
    QStringList upload(online::TransferUnit &project, std::vector<DocumentRequests> *requests)
    {
        velumo::testing::RecordingTransferView view;
        if (requests) {
            view.onFileCounter = [&](const QString &) { requests->push_back({view.names.last()}); };
            view.onProcess = [&](const QString &text) {
                if (requests->empty())
                    return;
                if (text == LoadResString(400))
                    requests->back().first = requestsSent();
                else if (text.isEmpty())
                    requests->back().end = requestsSent();
            };
        }
        const auto shown = prompts.messages().size();
        for (int i = 0; i < 6; ++i)
            prompts.answer(MsgAnswer::Ok);
        TransferChoice choice;
        choice.what = TransferChoice::AllFiles;
        online::TransferSession session(project, view, false);
        session.transfer(choice);
        const QStringList boxes = prompts.messages().mid(shown);
        m_requests = requestsSent();
        drainAnswers();
        EXPECT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        return boxes;
    }
    int m_requests = 0; // sent by the last upload

    // The first line in which the sets' files differ; none when they are alike.
    static std::string parameterDifference(const clsParameters &got, const clsParameters &sent)
    {
        const QStringList a = got.FileLines(3).valueOr({QStringLiteral("not writable")});
        const QStringList b = sent.FileLines(3).valueOr({QStringLiteral("not writable")});
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) != b.value(i))
                return QStringLiteral("line %1: %2 instead of %3")
                        .arg(i)
                        .arg(a.value(i), b.value(i))
                        .toStdString();
        }
        return {};
    }

    // Every document the project holds after the upload is its own or an exact copy of the one
    // downloaded; all of them are exact copies when the upload completed.
    void expectWholeDocuments(const online::TransferUnit &after, const online::TransferUnit &sent,
                              bool complete)
    {
        if (complete || after.parameters != sent.parameters) {
            EXPECT_EQ(parameterDifference(*after.parameters, *sent.parameters), "");
        }
        if (complete || after.positions != sent.positions) {
            EXPECT_EQ(after.positions->sTitle, sent.positions->sTitle);
            for (int n = 0; n < clsPosData::Positions; ++n) {
                const QString value = sent.positions->Posvalue(n);
                ASSERT_EQ(after.positions->Posvalue(n), value.isEmpty() ? "0" : value) << n;
            }
        }
        if (!complete && after.programs == sent.programs)
            return;
        // Programs arrive one by one; those before a failed one stay.
        ASSERT_LE(after.programs.size(), sent.programs.size());
        if (complete) {
            EXPECT_EQ(after.programs.size(), sent.programs.size());
        }
        for (size_t i = 0; i < after.programs.size(); ++i) {
            EXPECT_EQ(after.programs[i]->nProgNo, sent.programs[i]->nProgNo);
            EXPECT_EQ(after.programs[i]->sGCodeTextLine, sent.programs[i]->vCompiledLines);
        }
    }
};

TEST_P(UploadFaults, EndWithTheDocumentsSentOrAMessageNamingTheOneThatFailed)
{
    const TableCase table = GetParam();
    const bool atOnce = table.family == Family::AnsweredAtOnce;
    const online::TransferUnit sent
            = wholeUnit(table.unit, atOnce ? QList<int>{7, 12} : QList<int>{7});
    {
        online::TransferUnit project = sent;
        user.unit = table.unit;
        velumo::testing::RecordingTransferView view;
        online::TransferSession download(project, view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        // Written to flash: the power cycle that the new parameters ask for keeps them.
        download.transfer({TransferChoice::AllFiles, true, -1, false, true});
        ASSERT_TRUE(download.downloadCompleteShown());
        drainAnswers();
    }

    std::vector<DocumentRequests> documents;
    online::TransferUnit clean = sent;
    const QStringList cleanBoxes = upload(clean, &documents);
    const int requests = m_requests;
    ASSERT_TRUE(cleanBoxes.contains(LoadResString(1920))) << cleanBoxes.join(u'|').toStdString();
    expectWholeDocuments(clean, sent, true);
    ASSERT_EQ(documents.size(), sent.programs.size() + 2);
    for (const DocumentRequests &document : documents)
        ASSERT_LT(document.first, document.end) << document.name.toStdString();

    QStringList faults;
    std::vector<int> indices;
    if (atOnce) {
        faults = {QStringLiteral("short 8"), QStringLiteral("endcode 1100")};
        for (int i = 0; i < requests; ++i)
            indices.push_back(i);
    } else {
        faults = {QStringLiteral("drop"), QStringLiteral("corrupt check")};
        const DocumentRequests &document = documents.at(size_t(table.document));
        indices = {document.first, document.end - 1};
        // The unit's reply time at its shortest (the wait for the callback adds its own ten
        // seconds, which no setting shortens).
        CorvaneInterface::data().ResponseTimeout = 0;
    }

    for (const QString &rule : faults) {
        for (const int index : indices) {
            SCOPED_TRACE(::testing::Message() << rule.toStdString() << " at request " << index);
            fault(QStringLiteral("%1 after=%2 times=1").arg(rule).arg(index));
            online::TransferUnit project = sent;
            const QStringList boxes = upload(project, nullptr);
            // An acquire that the unit carried out under an answer saying it refused leaves the
            // right with the link the tool has closed since (the tool knows of no right to give
            // back, as upload() checks); a power cycle frees the unit for the next row.
            if (!status(table.unit).contains(QLatin1String("access=none"))) {
                ASSERT_TRUE(sim.control(QStringLiteral("power-cycle %1").arg(table.unit))
                                    .startsWith(u"OK"));
            }
            const bool complete = boxes.contains(LoadResString(1920));
            EXPECT_EQ(online::bUploadComplete(), complete);
            expectWholeDocuments(project, sent, complete);
            if (complete)
                continue;
            // The document whose read the fault hit is named with those left out after it.
            QStringList left;
            for (const DocumentRequests &document : documents) {
                if (!left.isEmpty() || (index >= document.first && index < document.end))
                    left << document.name;
            }
            if (!left.isEmpty())
                EXPECT_TRUE(boxes.contains(
                        LoadResString(1876).arg(left.first(), left.join(QStringLiteral(", ")))))
                        << boxes.join(u'|').toStdString();
            else
                EXPECT_FALSE(boxes.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LqAndOtherUnits, UploadFaults,
                         ::testing::Values(TableCase{3, Family::AnsweredAtOnce},
                                           TableCase{1, Family::AnsweredAtOnce},
                                           TableCase{3, Family::WaitsOutTheReply, 0},
                                           TableCase{3, Family::WaitsOutTheReply, 1},
                                           TableCase{3, Family::WaitsOutTheReply, 2},
                                           TableCase{1, Family::WaitsOutTheReply, 0},
                                           TableCase{1, Family::WaitsOutTheReply, 1},
                                           TableCase{1, Family::WaitsOutTheReply, 2}));

} // namespace
