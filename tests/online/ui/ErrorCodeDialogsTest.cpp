// The error-code lookup dialog and the error-code browser over the program's database.
#include "online/ui/FrmMCecode.h"
#include "online/ui/frmMCErrCodes.h"

#include "core/ProgramValues.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using velumo::MsgAnswer;
using velumo::setPrompts;
using velumo::online::FrmMCecode;
using velumo::online::frmMCErrCodes;

namespace {

// Checks two dialogs that read the database named in the shared program values. Each test starts
// from reset values and scripted prompts, so a warning box is answered and recorded instead of
// blocking. The lookup dialog gets its code, is shown and then fills its texts later, so tests
// wait on looked() before reading them. The browser is driven by its buttons alone and checked by
// the code it displays.
const QString ProgramDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");

class ErrorCodeDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The values are shared by the whole program, so a path or dialog flag left by one test
        // would otherwise reach the next.
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().currentUnitDatabase = ProgramDatabase;
        setPrompts(&prompts);
    }
    // The prompts belong to the fixture, so the global pointer to them has to go before the
    // fixture is destroyed.
    void TearDown() override { setPrompts(nullptr); }

    // Shows the lookup dialog for a code and waits for its lookup.
    void lookUp(FrmMCecode &dialog, const QString &code)
    {
        dialog.txtCode->setText(code);
        dialog.show();
        // A timeout ends only this helper; the calling test carries on with its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.looked(); }, 2000));
    }

    velumo::testing::ScriptedPrompts prompts;
};

TEST_F(ErrorCodeDialogs, LookupShowsTheRecordOrRecordNotFound)
{
    const struct
    {
        const char *code;
        const char *description;
        bool withCause;
    } cases[] = {{"00A5", "Block format error", true},
                 {"65535", "Unit fault", true},
                 {"ABCD", "Record Not Found!", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        FrmMCecode dialog;
        // Shown first with its code alone; the texts follow a moment later.
        dialog.txtCode->setText(QLatin1String(c.code));
        dialog.show();
        // Still empty straight after show(), which proves the lookup does not run inside it. The
        // lookUp() helper would wait past this moment.
        EXPECT_TRUE(dialog.txtDesc->text().isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.looked(); }, 2000));
        EXPECT_EQ(dialog.txtDesc->text(), QLatin1String(c.description));
        // For ABCD, withCause is false, so cause and remedy must both be empty while the
        // description carries the message.
        EXPECT_EQ(!dialog.txtCause->toPlainText().isEmpty(), c.withCause);
        EXPECT_EQ(!dialog.txtRemedy->toPlainText().isEmpty(), c.withCause);
        EXPECT_TRUE(dialog.txtCode->isReadOnly());
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ErrorCodeDialogs, LookupWithoutItsDatabaseWarnsWithThePath)
{
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("VLMOGB.mdb")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // Leaves a file that exists but holds no bytes, to be refused just like the missing one.
    empty.close();
    for (const QString &path : {dir.filePath(QStringLiteral("missing.mdb")), empty.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        Trnx::values().currentUnitDatabase = path;
        prompts.answer(MsgAnswer::Ok);
        FrmMCecode dialog;
        lookUp(dialog, QStringLiteral("00A5"));
        ASSERT_FALSE(prompts.asked().empty());
        // The prompts are kept over both passes, so the last one belongs to this path.
        EXPECT_EQ(prompts.asked().back().text,
                  QStringLiteral("Database not found (") + path
                          + QStringLiteral(")\r\nThis may cause errors!\r\nTerminate and seek "
                                           "systems advice"));
        EXPECT_TRUE(dialog.txtDesc->text().isEmpty());
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(ErrorCodeDialogs, ClosingTheLookupClearsTheDialogFlag)
{
    {
        FrmMCecode dialog;
        // The constructor alone raises the flag; the dialog has not been shown yet.
        EXPECT_TRUE(Trnx::values().bDialogOpen);
        // Closed before its lookup ran: nothing to release, no error.
        dialog.Command2->click();
        EXPECT_FALSE(Trnx::values().bDialogOpen);
    }
    FrmMCecode dialog;
    lookUp(dialog, QStringLiteral("0101"));
    dialog.Command2->click();
    EXPECT_FALSE(Trnx::values().bDialogOpen);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ErrorCodeDialogs, BrowserPagesThroughTheOrderedCodes)
{
    frmMCErrCodes browser;
    browser.show();
    QApplication::setActiveWindow(&browser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.Txtcode->text().isEmpty(); }, 2000));
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("0011"));
    EXPECT_FALSE(browser.TxtDesc1->text().isEmpty());
    browser.nextButton->click();
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("0018"));
    browser.previousButton->click();
    // The second step back meets the first record and stays there.
    browser.previousButton->click();
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("0011"));
    browser.lastButton->click();
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("9000"));
    browser.nextButton->click();
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("9000"));
    EXPECT_FALSE(browser.TxtDesc2->toPlainText().isEmpty());
    EXPECT_TRUE(browser.TxtType->isReadOnly());
    browser.firstButton->click();
    EXPECT_EQ(browser.Txtcode->text(), QStringLiteral("0011"));
    EXPECT_TRUE(prompts.asked().empty());
}

} // namespace
