// The transfer of a whole unit against the unit simulator: every model takes a parameter set,
// positions and programs, keeps them in flash over a power cycle and gives them back; the
// overwrite questions, a stop and the unit's refusals end a transfer without a false success.
#include "TransferFixture.h"

#include "online/FlashWrite.h"
#include "online/ProgramDelete.h"
#include "online/UnitTitles.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace velumo;
using online::TransferChoice;

namespace {

// A file's bytes; none when there is no file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The set's file as it would be saved: its title, description and every value, one a line.
std::string parameterFile(clsParameters &set, const QString &path)
{
    EXPECT_TRUE(set.bOutputParamsToFile(2, path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

class Transfer : public velumo::testing::TransferFixture
{
protected:
    static TransferChoice all(bool flash)
    {
        TransferChoice choice;
        choice.what = TransferChoice::AllFiles;
        choice.keepAbsEncValue = false;
        choice.flashWrite = flash;
        return choice;
    }
    // Download > All MC Files without a flash write, the unit's questions answered with OK.
    void downloadWhole(online::TransferUnit &documents,
                       velumo::testing::RecordingTransferView &view)
    {
        online::TransferSession download(documents, view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        download.transfer(all(false));
        drainAnswers();
    }

    // Uploads the whole unit into an empty one and expects the documents sent: the parameter
    // set's title and every value, each position, and each program's compiled lines.
    void expectUploadGives(int unit, const online::TransferUnit &sent, const QList<int> &numbers)
    {
        selectUnit(unit);
        online::TransferUnit back;
        back.model = sent.model;
        back.nodeKey = sent.nodeKey;
        velumo::testing::RecordingTransferView view;
        online::TransferSession upload(back, view, false);
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(upload.transfer(all(false)));
        EXPECT_TRUE(online::bUploadComplete());
        EXPECT_EQ(prompts.messages().last(), LoadResString(1920));
        EXPECT_EQ(view.counters.size(), numbers.size() + 2);
        EXPECT_EQ(view.names.value(2), LoadResString(407) + QStringLiteral("P007"));
        ASSERT_TRUE(back.parameters && back.positions);
        ASSERT_EQ(back.programs.size(), size_t(numbers.size()));
        EXPECT_EQ(back.parameters->Title().toStdString(), sent.parameters->Title().toStdString());
        EXPECT_EQ(parameterFile(*back.parameters, m_state.filePath("back.mcq")),
                  parameterFile(*sent.parameters, m_state.filePath("sent.mcq")));
        EXPECT_EQ(back.positions->sTitle, sent.positions->sTitle);
        for (int n = 0; n < clsPosData::Positions; ++n) {
            const QString value = sent.positions->Posvalue(n);
            ASSERT_EQ(back.positions->Posvalue(n), value.isEmpty() ? QStringLiteral("0") : value)
                    << n;
        }
        for (size_t i = 0; i < back.programs.size(); ++i) {
            EXPECT_EQ(back.programs[i]->nProgNo, numbers[qsizetype(i)]);
            EXPECT_EQ(back.programs[i]->GCodeProgramId, int(i) + 1);
            EXPECT_EQ(back.programs[i]->sGCodeTextLine, sent.programs[i]->vCompiledLines);
        }
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
    }
};

TEST_F(Transfer, EveryModelTakesAWholeUnitKeepsItOverAPowerCycleAndGivesItBack)
{
    const QList<int> numbers{7, 12, 30};
    std::vector<online::TransferUnit> sent;
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        const QString model = velumo::testing::SimulatedModels[unit];
        SCOPED_TRACE(model.toStdString());
        sent.push_back(wholeUnit(unit, numbers));
        user.unit = unit;
        velumo::testing::RecordingTransferView view;
        online::TransferSession download(sent.back(), view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        EXPECT_FALSE(download.transfer(all(!model.startsWith(u"RN"))));
        EXPECT_TRUE(download.downloadCompleteShown())
                << prompts.messages().join(u'|').toStdString();
        EXPECT_EQ(view.counters, (QStringList{"File 1 of 5", "File 2 of 5", "File 3 of 5",
                                              "File 4 of 5", "File 5 of 5"}));
        EXPECT_EQ(view.colour, online::TransferSession::DownloadColour);
        EXPECT_EQ(programsIn(unit), 3);
        EXPECT_FALSE(pendingFlash[size_t(unit)].any()) << "every area went into flash";
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        EXPECT_TRUE(view.idle);
        drainAnswers();
    }
    EXPECT_GE(user.cycles, 1);

    restartSimulator();
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        SCOPED_TRACE(velumo::testing::SimulatedModels[unit].toStdString());
        expectUploadGives(unit, sent[size_t(unit)], numbers);
    }
}

TEST_F(Transfer, EveryModelKeepsTheParametersItTookWithoutAFlashWriteOverThePowerCycleItAsks)
{
    // No flash write: the unit asks for a power cycle to bring the new parameters into effect,
    // and the user gives it one; they, the positions and programs sent after it come back.
    const QList<int> numbers{7, 12};
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        SCOPED_TRACE(velumo::testing::SimulatedModels[unit].toStdString());
        online::TransferUnit sent = wholeUnit(unit, numbers);
        user.unit = unit;
        const int cycles = user.cycles;
        velumo::testing::RecordingTransferView view;
        online::TransferSession download(sent, view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        EXPECT_FALSE(download.transfer(all(false)));
        EXPECT_TRUE(download.downloadCompleteShown())
                << prompts.messages().join(u'|').toStdString();
        EXPECT_EQ(user.cycles, cycles + 1) << "the parameters ask for one power cycle";
        drainAnswers();
        expectUploadGives(unit, sent, numbers);
    }
}

} // namespace

namespace {

// Seeds programs of other sizes than the project's, so that an overwrite shows in the
// directory's size word.
class OverwriteQuestions : public Transfer
{
protected:
    void seed(int unit)
    {
        for (const int number : {7, 12, 30})
            ASSERT_TRUE(sim.control(QStringLiteral("program %1 %2 9").arg(unit).arg(number))
                                .startsWith(u"OK"));
    }
    // Whether the unit's program still is the seeded one (11 lines).
    bool seeded(int number)
    {
        bool exists = false;
        double word = 0;
        EXPECT_TRUE(CommsNew::bDoesProgramExistInMCUnit(qint16(number), exists, &word));
        CorvaneInterface::Crv0C03();
        return exists && word != 4;
    }
};

TEST_F(OverwriteQuestions, EachAnswerOverwritesOnlyWhatTheUserAgreedTo)
{
    const struct
    {
        std::vector<int> answers;
        std::vector<bool> kept; // programs 7, 12, 30 still the unit's own
        int questions;
        bool complete;
    } cases[] = {
            {{online::No, online::Yes, online::Yes}, {true, false, false}, 3, true},
            // Declined last: the download ends complete, naming the program left out.
            {{online::Yes, online::Yes, online::No}, {false, false, true}, 3, true},
            {{online::YesToAll}, {false, false, false}, 1, true},
            {{online::Yes, online::Cancel}, {false, true, true}, 2, false},
            // A box closed without a button press is no consent.
            {{0}, {true, true, true}, 1, false},
            {{online::Yes, 1}, {false, true, true}, 2, false},
    };
    for (const int unit : {0, 4}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << unit << " first answer " << c.answers[0]);
            online::TransferUnit documents = wholeUnit(unit, {7, 12, 30});
            seed(unit);
            velumo::testing::RecordingTransferView view;
            view.boxAnswers.assign(c.answers.begin(), c.answers.end());
            online::TransferSession session(documents, view, true);
            TransferChoice choice;
            choice.what = TransferChoice::Programs;
            prompts.answer(MsgAnswer::Ok);
            session.transfer(choice);
            EXPECT_EQ(view.boxQuestions.size(), c.questions);
            EXPECT_EQ(view.boxQuestions.value(0),
                      LoadResString(1927).replace(u'*', QStringLiteral("'P007'")));
            EXPECT_EQ(session.downloadCompleteShown(), c.complete);
            EXPECT_EQ(seeded(7), c.kept[0]);
            EXPECT_EQ(seeded(12), c.kept[1]);
            EXPECT_EQ(seeded(30), c.kept[2]);
            EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
            drainAnswers();
        }
    }
}

TEST_F(OverwriteQuestions, ASingleProgramIsAskedWithTheStandardBox)
{
    for (const auto answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        online::TransferUnit documents = wholeUnit(3, {7, 12});
        seed(3);
        velumo::testing::RecordingTransferView view;
        online::TransferSession session(documents, view, true);
        TransferChoice choice;
        choice.what = TransferChoice::Programs;
        choice.allPrograms = false;
        choice.selectedProgramId = 2;
        prompts.answer(answer).answer(MsgAnswer::Ok);
        session.transfer(choice);
        EXPECT_TRUE(view.boxQuestions.isEmpty());
        EXPECT_TRUE(prompts.messages().contains(
                LoadResString(1927).replace(u'*', QStringLiteral("'P012'"))));
        EXPECT_EQ(view.counters, QStringList{"File 1 of 1"});
        EXPECT_EQ(session.downloadCompleteShown(), answer == MsgAnswer::Yes);
        EXPECT_EQ(seeded(12), answer == MsgAnswer::No);
        EXPECT_TRUE(seeded(7));
        drainAnswers();
    }
}

TEST_F(Transfer, AStopDuringThePositionsEndsTheDownloadThereAndASecondOneClosesTheDialog)
{
    for (const bool twice : {false, true}) {
        online::TransferUnit documents = wholeUnit(0, {7, 12, 30});
        velumo::testing::RecordingTransferView view;
        online::TransferSession session(documents, view, true);
        view.onFileCounter = [&](const QString &counter) {
            if (counter != u"File 2 of 5")
                return;
            EXPECT_FALSE(session.cancelClicked());
            if (twice) {
                EXPECT_FALSE(session.closeRequested());
            }
        };
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        EXPECT_EQ(session.transfer(all(true)), twice);
        EXPECT_FALSE(session.downloadCompleteShown());
        EXPECT_EQ(view.counters.size(), 2);
        EXPECT_EQ(programsIn(0), 0);
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        EXPECT_EQ(view.idle, !twice);
        drainAnswers();
        // Idle again: Cancel closes.
        EXPECT_TRUE(session.cancelClicked());
    }
}

// Each document draws the bar while it travels, both ways: the transfer hands every document the
// dialog's bar, and a document left without it would hold the bar still.
TEST_F(Transfer, EachDocumentDrawsTheBarWhileItTravels)
{
    // The widths the bar took while each document travelled; the file counter marks where each
    // document begins.
    const auto widthsByDocument = [](velumo::testing::RecordingTransferView &view,
                                     const std::function<void()> &transfer) {
        std::vector<std::vector<int>> documents;
        const auto takeWidths = [&] {
            if (!documents.empty())
                documents.back().insert(documents.back().end(), view.widths.begin(),
                                        view.widths.end());
            view.widths.clear();
        };
        view.onFileCounter = [&](const QString &) {
            takeWidths();
            documents.emplace_back();
        };
        transfer();
        takeWidths();
        return documents;
    };
    // The transfer itself sets the bar to 20 before a document starts and back to its start when
    // all is done; only the document's own progress draws it further.
    const auto moved = [](const std::vector<int> &widths) {
        return std::any_of(widths.begin(), widths.end(), [](int width) { return width > 20; });
    };

    online::TransferUnit sent = wholeUnit(0, {7, 12});
    velumo::testing::RecordingTransferView down;
    const auto downloaded = widthsByDocument(down, [&] { downloadWhole(sent, down); });
    ASSERT_EQ(downloaded.size(), 4u) << down.counters.join(u'|').toStdString();
    for (size_t n = 0; n < downloaded.size(); ++n)
        EXPECT_TRUE(moved(downloaded[n]))
                << "download, file " << n + 1 << ": " << ::testing::PrintToString(downloaded[n]);

    online::TransferUnit back;
    back.model = sent.model;
    back.nodeKey = sent.nodeKey;
    velumo::testing::RecordingTransferView up;
    const auto uploaded = widthsByDocument(up, [&] {
        online::TransferSession upload(back, up, false);
        prompts.answer(MsgAnswer::Ok);
        upload.transfer(all(false));
        drainAnswers();
    });
    ASSERT_EQ(uploaded.size(), 4u) << up.counters.join(u'|').toStdString();
    for (size_t n = 0; n < uploaded.size(); ++n)
        EXPECT_TRUE(moved(uploaded[n]))
                << "upload, file " << n + 1 << ": " << ::testing::PrintToString(uploaded[n]);
}

// A fault on one reply of a download: the download reports its failure, or (a fault that came
// too late or on a command it never sends) the unit holds exactly what was sent. The access
// right is given back either way.
TEST_F(Transfer, AFaultInADownloadIsNeverAFalseSuccess)
{
    const struct
    {
        int unit;
        const char *fault;
        std::optional<bool> complete; // none: depends on how many commands the download needs
    } cases[] = {
            {0, "endcode 1100 after=2 times=1", false},
            {4, "endcode 1100 after=20 times=1", false},
            {0, "drop after=40 times=1", false},
            {4, "transaction after=30 times=1", {}},
            {0, "corrupt check after=70 times=1", {}},
            {3, "endcode 2302 code=0202 after=3 times=1", false},
            {0, "endcode 1100 code=0125 times=1", true},
            {4, "endcode 1100 code=0125 times=1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << ' ' << c.fault);
        ASSERT_TRUE(sim.control(QStringLiteral("program %1 1 lines N000 P001 XY").arg(c.unit))
                            .startsWith(u"OK"));
        ASSERT_TRUE(sim.control(QStringLiteral("clear")).startsWith(u"OK"));
        fault(QString::fromLatin1(c.fault));
        online::TransferUnit documents = wholeUnit(c.unit, {7, 12});
        user.unit = c.unit;
        velumo::testing::RecordingTransferView view;
        view.boxAnswers = {online::YesToAll};
        online::TransferSession session(documents, view, true);
        for (int i = 0; i < 8; ++i)
            prompts.answer(MsgAnswer::Ok);
        session.transfer(all(true));
        drainAnswers();
        ASSERT_TRUE(sim.control(QStringLiteral("clear")).startsWith(u"OK"));
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        if (c.complete) {
            EXPECT_EQ(session.downloadCompleteShown(), *c.complete);
        }
        if (!session.downloadCompleteShown())
            continue;
        restartSimulator();
        selectUnit(c.unit);
        online::TransferUnit back;
        back.model = documents.model;
        online::TransferSession upload(back, view, false);
        prompts.answer(MsgAnswer::Ok);
        upload.transfer(all(false));
        ASSERT_TRUE(back.positions);
        for (int n = 0; n < clsPosData::Positions; n += 37)
            ASSERT_EQ(back.positions->Posvalue(n), documents.positions->Posvalue(n));
        // The two sent, after program 1 when it was in flash before the power cycle.
        ASSERT_GE(back.programs.size(), 2u);
        const size_t first = back.programs.size() - 2;
        EXPECT_EQ(back.programs[first]->sGCodeTextLine, documents.programs[0]->vCompiledLines);
        EXPECT_EQ(back.programs[first + 1]->sGCodeTextLine, documents.programs[1]->vCompiledLines);
        drainAnswers();
    }
}

TEST_F(Transfer, AnUploadAfterAFaultLeavesNoUploadCompleteAndKeepsWhatArrived)
{
    for (const int unit : {0, 4}) {
        online::TransferUnit documents = wholeUnit(unit, {7, 12, 30});
        velumo::testing::RecordingTransferView view;
        online::TransferSession download(documents, view, true);
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        ASSERT_FALSE(download.transfer(all(false)));
        ASSERT_TRUE(download.downloadCompleteShown());
        drainAnswers();
        for (const char *kind : {"endcode 1100", "drop"}) {
            SCOPED_TRACE(::testing::Message() << unit << ' ' << kind);
            selectUnit(unit);
            // The second program's upload is refused.
            fault(QStringLiteral("%1 code=%2 after=%3 times=1")
                          .arg(QLatin1String(kind),
                               unit == 4 ? QStringLiteral("0201") : QStringLiteral("0330"))
                          .arg(unit == 4 ? 7 : 1));
            online::TransferUnit back;
            back.model = documents.model;
            online::TransferSession upload(back, view, false);
            for (int i = 0; i < 4; ++i)
                prompts.answer(MsgAnswer::Ok);
            upload.transfer(all(false));
            ASSERT_TRUE(sim.control(QStringLiteral("clear")).startsWith(u"OK"));
            EXPECT_FALSE(online::bUploadComplete());
            EXPECT_FALSE(prompts.messages().contains(LoadResString(1920)));
            EXPECT_LT(back.programs.size(), 3u);
            EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
            drainAnswers();
        }
    }
}

TEST_F(Transfer, UploadedProgramsJoinTheUnitUnderIdsNoProgramUses)
{
    online::TransferUnit documents = wholeUnit(2, {7, 12});
    velumo::testing::RecordingTransferView view;
    downloadWhole(documents, view);
    // Ids 1 and 3: the count + 1 would be 3, the id of a project program.
    documents.programs[1]->GCodeProgramId = 3;
    const auto kept = documents.programs;
    online::TransferSession upload(documents, view, false);
    TransferChoice choice;
    choice.what = TransferChoice::Programs;
    prompts.answer(MsgAnswer::Ok);
    upload.transfer(choice);
    ASSERT_EQ(documents.programs.size(), 4u);
    EXPECT_EQ(documents.programs[0], kept[0]);
    EXPECT_EQ(documents.programs[1], kept[1]);
    EXPECT_EQ(documents.programs[2]->GCodeProgramId, 4);
    EXPECT_EQ(documents.programs[3]->GCodeProgramId, 5);
    EXPECT_TRUE(online::bUploadComplete());
}

TEST_F(Transfer, UploadQuestionsAndMessagesFollowTheChoice)
{
    online::TransferUnit documents = wholeUnit(1, {7});
    velumo::testing::RecordingTransferView view;
    downloadWhole(documents, view);
    const auto before = documents.parameters;
    const struct
    {
        TransferChoice::What what;
        bool single;
        std::vector<MsgAnswer> answers;
        int firstMessage;
        bool replaced;
    } cases[] = {
            {TransferChoice::AllFiles, false, {MsgAnswer::Cancel}, 1940, false},
            {TransferChoice::Parameters, false, {MsgAnswer::No}, 1901, false},
            {TransferChoice::Positions, false, {MsgAnswer::Yes, MsgAnswer::Cancel}, 1900, false},
            {TransferChoice::Programs, true, {MsgAnswer::Ok}, 488, false},
            {TransferChoice::Parameters, false, {MsgAnswer::Yes, MsgAnswer::Ok}, 1901, true},
    };
    documents.programs[0]->nProgNo = 8; // a number the unit does not hold
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firstMessage);
        const auto shown = prompts.messages().size();
        for (const MsgAnswer a : c.answers)
            prompts.answer(a);
        TransferChoice choice;
        choice.what = c.what;
        choice.allPrograms = !c.single;
        choice.selectedProgramId = 1;
        online::TransferSession upload(documents, view, false);
        upload.transfer(choice);
        EXPECT_EQ(prompts.messages().value(shown), LoadResString(c.firstMessage));
        EXPECT_EQ(documents.parameters != before, c.replaced);
        EXPECT_EQ(online::bUploadComplete(), c.replaced);
        EXPECT_EQ(documents.programs.size(), 1u);
    }
    // Nothing in the unit: "No programs found" alone.
    ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
    ASSERT_TRUE(Trnx::bDeleteMCPrograms(QStringLiteral("PALL")));
    ASSERT_TRUE(CorvaneInterface::Crv0C03());
    const auto shown = prompts.messages().size();
    prompts.answer(MsgAnswer::Ok);
    TransferChoice choice;
    choice.what = TransferChoice::Programs;
    choice.allPrograms = false;
    choice.selectedProgramId = 1;
    online::TransferSession upload(documents, view, false);
    upload.transfer(choice);
    EXPECT_EQ(prompts.messages().mid(shown), QStringList{LoadResString(681)});
}

// A changed set is saved before it goes down: one that cannot be saved stops the download with
// a message saying why, writes no file over the last good one and gives the access right back.
TEST_F(Transfer, ADownloadOfASetThatCannotBeSavedSaysWhy)
{
    QTemporaryDir folder;
    const struct
    {
        const char *file;   // the set's file before the download; none: the save dialog asks
        bool beyondTheFile; // a feed rate of 99999999, beyond what the file can hold
        bool folderGone;
        int message;
    } cases[] = {
            {"kept.mcq", true, false, 1549},
            {nullptr, true, false, 1549},
            {"gone/kept.mcq", false, true, 968},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.file ? c.file : "no file") << ' ' << c.beyondTheFile);
        online::TransferUnit documents = wholeUnit(1, {});
        clsParameters &set = *documents.parameters;
        const QString path = folder.filePath(QString::fromLatin1(c.file ? c.file : "asked.mcq"));
        if (c.file) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            prompts.answerFile(path);
            ASSERT_TRUE(set.SaveFileAs());
        }
        if (c.folderGone) {
            ASSERT_TRUE(QDir(QFileInfo(path).path()).removeRecursively());
        }
        const QByteArray before = fileBytes(path);
        bool fvalid = false;
        if (c.beyondTheFile)
            set.setFeedRateParam(fvalid, QStringLiteral("MFR"), 99999999);
        set.setDirty(true);

        const auto shown = prompts.messages().size();
        if (!c.file)
            prompts.answerFile(path);
        prompts.answer(MsgAnswer::Ok);
        velumo::testing::RecordingTransferView view;
        online::TransferSession download(documents, view, true);
        download.transfer(all(false));
        const QStringList boxes = prompts.messages().mid(shown);
        drainAnswers();
        EXPECT_FALSE(download.downloadCompleteShown());
        if (c.message == 1549)
            EXPECT_TRUE(boxes.contains(LoadResString(1549))) << boxes.join(u'|').toStdString();
        else
            EXPECT_TRUE(
                    boxes.value(0).startsWith(LoadResString(968) + QStringLiteral("\r\nCell 1: ")))
                    << boxes.join(u'|').toStdString();
        EXPECT_FALSE(boxes.contains(LoadResString(1961)));
        EXPECT_EQ(fileBytes(path), before) << "the last good file stays";
        EXPECT_TRUE(set.Dirty());
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
    }
}

// The unit holds a table's title and values, not its description or labels: an upload of the
// positions keeps the project's description, and its labels when the user keeps them.
TEST_F(Transfer, AnUploadOfPositionsKeepsWhatOnlyTheProjectHolds)
{
    online::TransferUnit documents = wholeUnit(3, {});
    documents.positions->sComment = QStringLiteral("Left fixture\r\nchecked weekly");
    documents.positions->setPosLabelValue(0, QStringLiteral("Home"));
    documents.positions->setPosLabelValue(1999, QStringLiteral("Park"));
    velumo::testing::RecordingTransferView view;
    downloadWhole(documents, view);
    const auto before = documents.positions;
    for (const bool keepLabels : {true, false}) {
        SCOPED_TRACE(keepLabels ? "keep labels" : "labels lost");
        documents.positions = before;
        TransferChoice choice;
        choice.what = TransferChoice::Positions;
        choice.keepLabels = keepLabels;
        prompts.answer(MsgAnswer::Yes).answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        online::TransferSession upload(documents, view, false);
        upload.transfer(choice);
        drainAnswers();
        ASSERT_TRUE(online::bUploadComplete());
        ASSERT_NE(documents.positions, before);
        EXPECT_EQ(documents.positions->sTitle, before->sTitle);
        EXPECT_EQ(documents.positions->Posvalue(37), before->Posvalue(37));
        EXPECT_EQ(documents.positions->sComment, before->sComment);
        EXPECT_EQ(documents.positions->PosLabelValue(0), keepLabels ? "Home" : "");
        EXPECT_EQ(documents.positions->PosLabelValue(1999), keepLabels ? "Park" : "");
    }
}

TEST(UnitTitles, ATitleNeverChoosesAFolder)
{
    const struct
    {
        const char *title;
        const char *name;
    } cases[] = {{"Cell 1", "Cell 1"},      {"../../etc/passwd", "etcpasswd"},
                 {"C:\\data\\x", "Cdatax"}, {"  ..  ", "fallback"},
                 {"a\tb\nc", "abc"},        {"", "fallback"},
                 {"v1.2", "v1.2"}};
    for (const auto &c : cases)
        EXPECT_EQ(online::fileNameFromUnitTitle(QString::fromLatin1(c.title),
                                                QStringLiteral("fallback")),
                  QString::fromLatin1(c.name))
                << c.title;
}

} // namespace
