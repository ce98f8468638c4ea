// A program open in its editor goes to the unit as the editor's check finds it: a text the check
// accepts is sent under the number of its first line, and one the check refuses is named, with
// the line where it fails, while the documents before it are sent.
#include "TransferFixture.h"

#include "comms/AccessRight.h"
#include "comms/CommsNew.h"
#include "gcode/ProgramPanes.h"

using namespace velumo;
using online::TransferChoice;

namespace {

const QString CrLf = QStringLiteral("\r\n");

class ProgramCheckDownload : public velumo::testing::TransferFixture
{
protected:
    static constexpr int Unit = 4;

    void SetUp() override
    {
        TransferFixture::SetUp();
        user.unit = Unit;
        documents = wholeUnit(Unit, {7, 12});
        edited = documents.programs.back();
    }
    void TearDown() override
    {
        edited->setPanes(nullptr);
        TransferFixture::TearDown();
    }
    // The text typed into the last program's editor, not yet taken into the program; the
    // editor's check (Tools > Compile) of it tells whether it compiles.
    bool typeAndCheck(const QString &text)
    {
        panes.source = text;
        edited->setPanes(&panes);
        edited->Dirty(true);
        return edited->CompileWork(false, false, documents.model);
    }
    // Download > All MC Files, the unit's power cycle answered; the messages shown.
    QStringList downloadAll()
    {
        TransferChoice choice;
        choice.what = TransferChoice::AllFiles;
        choice.flashWrite = false;
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        online::TransferSession session(documents, view, true);
        session.transfer(choice);
        completed = session.downloadCompleteShown();
        drainAnswers();
        return prompts.messages();
    }
    bool unitHolds(int number)
    {
        bool exists = false;
        EXPECT_TRUE(CommsNew::bDoesProgramExistInMCUnit(qint16(number), exists));
        CorvaneInterface::Crv0C03();
        return exists;
    }

    online::TransferUnit documents;
    std::shared_ptr<clsGCodeProgram> edited;
    MemoryPanes panes;
    velumo::testing::RecordingTransferView view;
    bool completed = false;
};

TEST_F(ProgramCheckDownload, ATextTheEditorAcceptsGoesToTheUnitUnderItsFirstLinesNumber)
{
    // A line break before the first line and an empty line after the last, as a new program's
    // editor can be left: the check accepts it, and so does the download.
    ASSERT_TRUE(typeAndCheck(CrLf + programText(12).join(CrLf) + CrLf + CrLf))
            << panes.errors.toStdString();
    EXPECT_EQ(panes.errors, LoadResString(1035));
    const QStringList shown = downloadAll();
    for (const QString &message : shown)
        EXPECT_FALSE(message.startsWith(LoadResString(670))) << message.toStdString();
    EXPECT_TRUE(completed) << shown.join(u'|').toStdString();
    EXPECT_EQ(view.counters.last(), QStringLiteral("File 4 of 4"));
    EXPECT_TRUE(unitHolds(7));
    EXPECT_TRUE(unitHolds(12));
    EXPECT_EQ(edited->sGCodeTextLine.value(1), programText(12).first());
}

TEST_F(ProgramCheckDownload, ATextTheEditorRefusesIsNamedWithTheLineWhereItFails)
{
    QStringList lines = programText(12);
    lines[2] = QStringLiteral("N002 G99 X1");
    ASSERT_FALSE(typeAndCheck(lines.join(CrLf) + CrLf));
    EXPECT_TRUE(panes.errors.contains(lines[2])) << panes.errors.toStdString();
    const QStringList shown = downloadAll();
    EXPECT_TRUE(shown.contains(LoadResString(670) + CrLf + edited->GCodeNodeName + CrLf + lines[2]))
            << shown.join(u'|').toStdString();
    // Each program is checked as its turn comes: what came before it is in the unit, and the
    // download ends complete without the one refused.
    EXPECT_TRUE(completed);
    EXPECT_TRUE(unitHolds(7));
    EXPECT_FALSE(unitHolds(12));
}

} // namespace
