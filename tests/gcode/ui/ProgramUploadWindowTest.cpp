// A program read from the unit into a new editor window, against the unit simulator: the window
// shows the lines as the unit holds them and the program keeps its own lines until the window
// hands them back; a failed or refused upload opens no window and leaves the program as it was.
#include "comms/AccessRight.h"
#include "gcode/ProgramEditors.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramEditorOpener.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "platform/Locale.h"
#include "tests/support/UnitLinkFixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace velumo;

namespace {

class ProgramUploadWindow : public velumo::testing::UnitLinkFixture
{
protected:
    void SetUp() override
    {
        UnitLinkFixture::SetUp();
        installProgramEditors(&area, &owner);
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnitLinkFixture::TearDown();
    }

    // Sends a program down to the selected unit: a title and the compiled lines.
    void download(int number, const QString &title, const QStringList &lines)
    {
        ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
        clsGCodeProgram sent;
        sent.nProgNo = qint16(number);
        sent.sTitle = title;
        sent.vCompiledLines = lines;
        ASSERT_TRUE(sent.Dload(QStringLiteral("D")));
    }

    std::shared_ptr<clsGCodeProgram> untouched()
    {
        auto program = std::make_shared<clsGCodeProgram>();
        program->DBName = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        program->sTitle = QStringLiteral("Mine");
        program->nProgNo = 44;
        program->sGCodeTextLine = {QStringLiteral("N000 P044 XY"), QStringLiteral("N001 G79")};
        program->sFilename = QStringLiteral("mine.mcp");
        return program;
    }

    frmGCodeProgram *shownEditor() const
    {
        const QList<QMdiSubWindow *> windows = area.subWindowList();
        return windows.size() == 1 ? qobject_cast<frmGCodeProgram *>(windows[0]->widget())
                                   : nullptr;
    }

    // The numbers with a comma: the window must show the unit's own text, not localised.
    const ScopedLocale comma{LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral("."))};
    QObject owner;
    QMdiArea area;
};

TEST_F(ProgramUploadWindow, TheUnitsLinesOpenInAWindowOnTheProgram)
{
    const QStringList lines{QStringLiteral("N000 P012 XY"), QStringLiteral("N001 G01 X12.5 Y-3"),
                            QStringLiteral("N002 G79")};
    for (const int unit : {0, 4}) {
        SCOPED_TRACE(unit);
        selectUnit(unit);
        download(12, QStringLiteral("Cycle"), lines);

        auto program = untouched();
        ASSERT_TRUE(program->ULoad(QStringLiteral("P0120003")));
        frmGCodeProgram *editor = shownEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(&editor->program(), program.get());
        EXPECT_EQ(program->panes(), static_cast<ProgramPanes *>(editor));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cycle"));
        EXPECT_EQ(editor->sourceText(),
                  lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        EXPECT_EQ(program->sTitle, QStringLiteral("Cycle"));
        EXPECT_EQ(program->nProgNo, 12);
        EXPECT_EQ(program->sFilename, QStringLiteral("mine.mcp"));
        // The program holds what its window shows, so a save or download takes the unit's lines.
        EXPECT_EQ(program->sGCodeTextLine, lines);

        // The window shares the program: it stays usable after the caller lets go.
        std::weak_ptr<clsGCodeProgram> held = program;
        program.reset();
        EXPECT_FALSE(held.expired());
        area.closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(held.expired());
    }
}

TEST_F(ProgramUploadWindow, AFailedUploadOpensNoWindowAndChangesNothing)
{
    struct Case
    {
        const char *what;
        int unit;
        QString rule; // a fault of the simulator, or none
        QString key;
        QString logged;
    };
    const Case cases[] = {
            {"no such program (T3)",
             0,
             {},
             QStringLiteral("P0990003"),
             QStringLiteral("clsGCodeProgram Uload Crv0330 fail")},
            {"a refused block (LQ5)", 4, QStringLiteral("endcode 1100 code=0201 times=1"),
             QStringLiteral("P0120003"), QStringLiteral("clsGCodeProgram Uload Crv0331 fail")},
            {"a key that names no program",
             4,
             {},
             QStringLiteral("Pabc0003"),
             QStringLiteral("clsGCodeProgram Uload program key \"Pabc0003\" refused")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        selectUnit(c.unit);
        download(12, QStringLiteral("Cycle"),
                 {QStringLiteral("N000 P012 XY"), QStringLiteral("N001 G79")});
        if (!c.rule.isEmpty())
            fault(c.rule);
        prompts.answer(MsgAnswer::Ok);
        auto program = untouched();
        EXPECT_FALSE(program->ULoad(c.key));
        EXPECT_EQ(shownEditor(), nullptr);
        EXPECT_EQ(program->panes(), nullptr);
        EXPECT_EQ(program->sTitle, QStringLiteral("Mine"));
        EXPECT_EQ(program->nProgNo, 44);
        EXPECT_TRUE(logTexts().contains(c.logged)) << logTexts().join(u'\n').toStdString();
        sim.control(QStringLiteral("clear"));
    }
}

TEST_F(ProgramUploadWindow, NothingIsSentWhenNoWindowCanBeShown)
{
    selectUnit(4);
    const qint32 before = CorvaneInterface::data().TransactionNumber;
    clsGCodeProgram unshared;
    EXPECT_FALSE(unshared.ULoad(QStringLiteral("P0120003")));
    setProgramEditors(nullptr);
    EXPECT_FALSE(untouched()->ULoad(QStringLiteral("P0120003")));
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
    EXPECT_TRUE(untouched()->ULoad(QString())) << "an empty key asks for nothing";
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
}

} // namespace
