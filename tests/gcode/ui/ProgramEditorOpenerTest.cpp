// Opening the editor on a program of the project, and on program files.
#include "gcode/ui/ProgramEditorOpener.h"

#include "core/ProgramValues.h"
#include "gcode/ProgramDocumentHolder.h"
#include "gcode/RuleTables.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmCueCard.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "model/UnitDocuments.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A project entry that keeps its program as NUL-ended lines.
class TextOnlyProgram : public IGCodeProgram
{
public:
    // These answers are fixed, so they do not change while an editor is open. Finding an editor
    // that is already open for such an entry therefore cannot rest on them.
    bool IsMyFormShown() const override { return false; }
    int MyGCodesFormHandle() const override { return 0; }
    QString sTitle() const override { return QStringLiteral("Feeder"); }
    QString sCode() const override { return code; }
    void setSCode(const QString &c) override { code = c; }
    int GCodeProgramId() const override { return 1; }
    void setGCodeProgramId(int) override {}
    void UpdateMyGCodeClass() override {}
    void CloseMyForm() override {}
    void ResetCaptions() override {}
    // Each line is followed by QChar(0), including the last one.
    QString code;
};

// A project entry that holds a program document.
class DocumentProgram : public TextOnlyProgram, public ProgramDocumentHolder
{
public:
    std::shared_ptr<clsGCodeProgram> programDocument() const override { return document; }
    // Shared ownership lets a test compare this very object with the one the editor works on, and
    // look at it after the window has gone.
    std::shared_ptr<clsGCodeProgram> document = std::make_shared<clsGCodeProgram>();
};

// Holds the window area that the editors open in and the scripted prompts that stand in for
// message boxes. Tests open a program, reach its editor through active(), and close the windows to
// have the edited text handed back.
class Opener : public ::testing::Test
{
protected:
    void SetUp() override { setPrompts(&prompts); }
    // The windows are closed first, while the prompts and shared values they may still use are in
    // place.
    void TearDown() override
    {
        area.closeAllSubWindows();
        Trnx::values() = Trnx::ProgramValues{};
        setPrompts(nullptr);
    }
    // Falls back to the first window when the area reports none as active, as can happen while it
    // is not shown. With no windows value(0) is null, and so is the result.
    frmGCodeProgram *active() const
    {
        QMdiSubWindow *sub
                = area.activeSubWindow() ? area.activeSubWindow() : area.subWindowList().value(0);
        return sub ? qobject_cast<frmGCodeProgram *>(sub->widget()) : nullptr;
    }
    velumo::testing::ScriptedPrompts prompts;
    QMdiArea area;
};

// Follows a text through a full round: NUL-ended lines become CRLF lines in the editor, and
// closing turns them back. The line typed without a line end also gets its closing NUL.
TEST_F(Opener, AProgramNodeOpensOneEditorAndGetsItsTextBack)
{
    auto entry = std::make_shared<TextOnlyProgram>();
    entry->code = QStringLiteral("N000 P001 XY") + QChar(0) + QStringLiteral("N001 G79") + QChar(0);
    const int handle = openProgramNode(area, entry, QStringLiteral("Unit 1: Feeder"));
    ASSERT_NE(handle, 0);
    // A second open returns the handle of the first editor; the new caption is not applied, as the
    // check below shows.
    EXPECT_EQ(openProgramNode(area, entry, QStringLiteral("again")), handle);
    ASSERT_EQ(area.subWindowList().size(), 1);
    frmGCodeProgram *editor = active();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->caption(), QStringLiteral("Unit 1: Feeder"));
    EXPECT_EQ(editor->sourceText(), QStringLiteral("N000 P001 XY\r\nN001 G79\r\n"));
    EXPECT_EQ(editor->gcpData(), entry.get());
    editor->rtfSource->moveCursor(QTextCursor::End);
    editor->rtfSource->insertPlainText(QStringLiteral("*002 end"));
    area.closeAllSubWindows();
    // Lets pending events and deferred deletions run before the entry is looked at.
    QTest::qWait(0);
    EXPECT_EQ(entry->code, QStringLiteral("N000 P001 XY") + QChar(0) + QStringLiteral("N001 G79")
                                   + QChar(0) + QStringLiteral("*002 end") + QChar(0));
}

TEST_F(Opener, AnEntryWithADocumentIsEditedInPlace)
{
    auto entry = std::make_shared<DocumentProgram>();
    entry->document->StripRichTextCRLFintoArray(QStringLiteral("N000 P001 XY\r\n"),
                                                QStringLiteral("\r\n"));
    openProgramNode(area, entry, QStringLiteral("Feeder"));
    ASSERT_NE(active(), nullptr);
    // The editor works on the entry's own document and not on a copy, so the same address is
    // expected.
    EXPECT_EQ(&active()->program(), entry->document.get());
    EXPECT_TRUE(entry->document->IsMyFormShown());
    active()->rtfSource->moveCursor(QTextCursor::End);
    active()->rtfSource->insertPlainText(QStringLiteral("N001 G79"));
    area.closeAllSubWindows();
    QTest::qWait(0);
    EXPECT_FALSE(entry->document->IsMyFormShown());
    // Lines in the document keep their CRLF, and the typed line gains one. value(1) gives an empty
    // string if the line is absent, so the check fails instead of reading past the list.
    EXPECT_EQ(entry->document->sGCodeTextLine.value(1), QStringLiteral("N001 G79\r\n"));
    EXPECT_EQ(entry->document->host(), nullptr); // the window's host went with it
}

TEST_F(Opener, TheProgramClosingItsEditorTakesTheFrameAlong)
{
    // As the project closes its windows before a script polls or another project opens: the
    // program closes its own editor, and no empty frame is left in the window area.
    auto entry = std::make_shared<DocumentProgram>();
    entry->document->StripRichTextCRLFintoArray(QStringLiteral("N000 P001 XY\r\n"),
                                                QStringLiteral("\r\n"));
    openProgramNode(area, entry, QStringLiteral("Feeder"));
    ASSERT_NE(active(), nullptr);
    active()->rtfSource->moveCursor(QTextCursor::End);
    active()->rtfSource->insertPlainText(QStringLiteral("N001 G79"));
    entry->document->CloseMyForm();
    // Sends just the deferred deletions, which is enough for the frame to leave the area.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(entry->document->IsMyFormShown());
    // Closing from the program's side must save the typed line just as closing the window does.
    EXPECT_EQ(entry->document->sGCodeTextLine.value(1), QStringLiteral("N001 G79\r\n"));
}

TEST_F(Opener, ResetCaptionsNamesTheProgramsOwnerNow)
{
    // A program dragged from its unit onto job 7: its open editor is captioned after the job.
    ProgramEditorContext owners;
    // Stands in for the project tree: one key has an owner text, and any other key gives an empty
    // string, meaning that no owner is shown.
    owners.ownerNodeText = [](const QString &key) {
        return key == QStringLiteral("SJ1G1#GCO") ? QStringLiteral("00007") : QString();
    };
    setProgramEditorContext(owners);
    auto entry = std::make_shared<DocumentProgram>();
    openProgramNode(area, entry, QStringLiteral("Spindle: Program1"));
    ASSERT_NE(active(), nullptr);
    active()->setErrorsText(QStringLiteral("an old error"));
    entry->document->GCodeNodeName = QStringLiteral("Program1");
    entry->document->GCodeNodeKey = QStringLiteral("SJ1G1#GCO");
    entry->document->ResetCaptions();
    // The caption is built from the owner's text, a colon and GCodeNodeName; the same call clears
    // old errors.
    EXPECT_EQ(active()->caption(), QStringLiteral("00007: Program1"));
    EXPECT_EQ(active()->errorsText(), QString());
    // A program the tree does not show keeps its caption.
    entry->document->GCodeNodeKey = QStringLiteral("P1M1G1#GCO");
    entry->document->ResetCaptions();
    EXPECT_EQ(active()->caption(), QStringLiteral("00007: Program1"));
    // The context outlives the test, so it is emptied before the next one runs.
    setProgramEditorContext({});
}

TEST_F(Opener, ResetCaptionsReadsTheNewTypesRulesAndRefillsTheShownCard)
{
    // A program dragged onto a unit of another type, with the reference card open.
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("VLMOGB.mdb"));
    // The test works on its own copy of the database in a temporary folder. Copying can carry over
    // a read-only flag, so write permission is set explicitly.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    // Settings go to the same temporary folder and are pointed back at the end, before that folder
    // is removed.
    SettingsStore::setFolder(dir.path());
    Trnx::values().sDatabasePath = database;
    Trnx::values().sProgramFolder = dir.path() + u'/';
    Trnx::values().CueCardType = QStringLiteral("T310K-MV281");
    auto entry = std::make_shared<DocumentProgram>();
    clsGCodeProgram &program = *entry->document;
    openProgramNode(area, entry, QStringLiteral("Spindle: Program1"));
    ASSERT_NE(active(), nullptr);
    program.ReadRules();
    // Fixes the starting point: without the old type's tag here, the later check could not show
    // that the rules were read again.
    ASSERT_EQ(program.sDBTag, DBTagOf(QStringLiteral("T310K-MV281")));
    QPointer<frmCueCard> card = &frmCueCard::load(nullptr);
    card->show();
    // Moves the card away from its first code and first page, so that the refill has something
    // visible to reset.
    card->check(2);
    card->HelpTab->setCurrentIndex(2);
    ASSERT_FALSE(card->Addresses->toPlainText().isEmpty());
    active()->setErrorsText(QStringLiteral("an old error"));

    // Changing the type alone is not what the test checks; ResetCaptions has to notice it and load
    // the matching rules.
    program.sMCType = QStringLiteral("LQ5W-MV481");
    program.ResetCaptions();
    EXPECT_EQ(program.DBLoaded, 1);
    EXPECT_EQ(program.sDBTag, DBTagOf(QStringLiteral("LQ5W-MV481")));
    EXPECT_EQ(active()->errorsText(), QString()) << "cleared also without an owner node";
    // The card lists its own model's codes afresh: first page, first code, pages read again.
    EXPECT_EQ(card->shownModel(), QStringLiteral("T310K-MV281"));
    EXPECT_EQ(card->HelpTab->currentIndex(), 0);
    EXPECT_EQ(card->current(), 0);
    EXPECT_TRUE(card->Addresses->toPlainText().isEmpty());

    // A card that was closed is left alone.
    card->close();
    card->check(3);
    program.ResetCaptions();
    // A refill would have gone back to code 0, so a 3 that stays shows the closed card was
    // skipped.
    EXPECT_EQ(card->current(), 3);
    // The card has been used after close(), so it is deleted here by hand, before the temporary
    // folder goes.
    delete card.data();
    SettingsStore::setFolder(QString());
}

TEST_F(Opener, AFileThatCannotBeReadOpensNoWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mcp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
    // Closed first, so that the text is on disk when the opener reads it.
    file.close();
    EXPECT_EQ(openProgramFile(area, path, false), nullptr);
    // A null result is not enough: a frame created before the reading failed would still be listed
    // here.
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(openProgramFile(area, dir.filePath(QStringLiteral("missing.mcp")), false), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

} // namespace

TEST_F(Opener, TheEditorOpensInTheWindowAreaAtItsOwnSize)
{
    area.resize(900, 700);
    area.show();
    // Sizes mean little before the area is really on screen, so the test waits for that and then
    // lets pending layout events run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto entry = std::make_shared<TextOnlyProgram>();
    entry->code = QStringLiteral("N000 P001 XY") + QChar(0);
    ASSERT_NE(openProgramNode(area, entry, QStringLiteral("Unit 1: Feeder")), 0);
    frmGCodeProgram *editor = active();
    ASSERT_NE(editor, nullptr);
    QCoreApplication::processEvents();
    // Not a bare title bar: the window shows its source pane.
    EXPECT_TRUE(editor->isVisible());
    // Measured from the top of the source pane, so at least 100 pixels must remain for it below
    // whatever stands above.
    EXPECT_GE(editor->height(), editor->rtfSource->y() + 100) << editor->height();
    EXPECT_GE(editor->width(), 300) << editor->width();
}
