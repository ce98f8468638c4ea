/*
 * Drives the splash and the language dialog as a user would, and checks what they show, what they
 * store and when they ask for the main window. Both windows take a callback in place of the real
 * loading, and the tests count its calls in m_mainLoads. The language lives in two places that
 * must agree: the stored settings and the running values in Trnx, where an offset of 0 means
 * English and 2000 French. Closing the language dialog does not call back at once; the call comes
 * later through the event loop, so those tests wait for it.
 */
#include "core/ui/Frmflags.h"
#include "core/ui/frmStartV3.h"
#include "platform/Twips.h"
#include "tests/core/ui/WindowFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace velumo::testing {
namespace {

class SplashTest : public WindowFixture
{
protected:
    // Shows the splash and waits for its timer's hand-over.
    void runSplash()
    {
        // Nothing here deletes the splash: it has to delete itself after handing over, and the
        // wait below relies on that.
        auto *splash = new frmStartV3([this] { ++m_mainLoads; });
        splash->show();
        // QPointer turns null when its object is destroyed, so the wait never touches a freed
        // splash.
        QPointer<frmStartV3> alive(splash);
        // The limit leaves room for the splash's 1200 ms timer. A failed ASSERT leaves only this
        // helper, not the test that called it, so the test's own checks still run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 3000));
    }
    int m_mainLoads = 0;
};

TEST_F(SplashTest, LaysItselfOutAndShowsTheWarningOfTheLanguage)
{
    struct Case
    {
        int offset;
        QString warning; // how the legal warning begins
    };
    for (const Case &c :
         {Case{0, QStringLiteral("This program is protected by copyright law.")},
          Case{2000, QStringLiteral("Ce programme est prot\u00E9g\u00E9 par la loi")}}) {
        // The offset has to be set before the splash is built, because its texts are read without
        // ever showing it.
        Trnx::setLanguageOffset(c.offset);
        frmStartV3 splash([] {});
        // The layout is given in twips, 1440 to the inch: at 96 dots per inch 15 twips make a
        // pixel, so this is 471 by 292 pixels.
        EXPECT_EQ(splash.size(), Twips::toPixels(QSize(7065, 4380)));
        EXPECT_TRUE(text(&splash, QStringLiteral("lblCopyright")).startsWith(c.warning));
        EXPECT_FALSE(text(&splash, QStringLiteral("lblVersion")).isEmpty());
        EXPECT_EQ(text(&splash, QStringLiteral("lblCopyrightDate")).count(u'\n'), 2);
        auto *image = child<QLabel>(&splash, QStringLiteral("Image1"));
        EXPECT_EQ(image->geometry(), splash.rect());
        // The timer must already run after construction, without show(). No event loop turns in
        // this loop, so it cannot fire before the splash leaves scope.
        EXPECT_EQ(splash.Timer1()->interval(), 1200);
        EXPECT_TRUE(splash.Timer1()->isActive());
        EXPECT_TRUE(splash.Timer1()->isSingleShot());
    }
}

// The notice of rights has three lines; in this system's font they need more than the label's
// twips height, so the label must grow instead of cutting them.
TEST_F(SplashTest, TheNoticeOfRightsShowsEveryLine)
{
    frmStartV3 splash([] {});
    auto *notice = child<QLabel>(&splash, QStringLiteral("lblCopyrightDate"));
    // heightForWidth gives the height the text needs at the label's present width, so this holds
    // for whatever font the system picks.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    // It still ends above the legal warning.
    EXPECT_LE(notice->geometry().bottom(),
              child<QLabel>(&splash, QStringLiteral("lblCopyright"))->geometry().top());
}

TEST_F(SplashTest, FirstRunStoresEnglishAndAsksForTheLanguage)
{
    runSplash();
    // With no language stored the splash opens the language question instead of calling back, so
    // the count is still 0 when it has gone.
    EXPECT_EQ(m_mainLoads, 0);
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
    EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("0"));
    EXPECT_EQ(Trnx::values().sLanguageCode, QStringLiteral("GB"));
    QWidget *flags = shownWindow(QStringLiteral("Frmflags"));
    ASSERT_NE(flags, nullptr);
    // However the question ends, the main window loads next, once the question has gone: a
    // main window loaded while the dialog is still closing lost a race with the window
    // activation that read the freed dialog.
    flags->close();
    // The load must not happen inside close() itself, only in a later turn of the event loop.
    EXPECT_EQ(m_mainLoads, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_mainLoads == 1; }, 2000));
}

TEST_F(SplashTest, LaterRunsGoStraightToTheMainWindow)
{
    struct Case
    {
        QString stored;
        QString code;
    };
    // A stored code that is no known language falls back to English: "../x" becomes "GB" in the
    // running values.
    for (const Case &c : {Case{QStringLiteral("FR"), QStringLiteral("FR")},
                          Case{QStringLiteral("../x"), QStringLiteral("GB")}}) {
        // Both rounds share one test object, so the count has to start again from 0.
        m_mainLoads = 0;
        store(QStringLiteral("Language"), c.stored);
        store(QStringLiteral("OffSet"), QStringLiteral("2000"));
        runSplash();
        EXPECT_EQ(m_mainLoads, 1);
        EXPECT_EQ(shownWindow(QStringLiteral("Frmflags")), nullptr);
        EXPECT_EQ(Trnx::values().sLanguageCode, c.code) << c.stored.toStdString();
        // The stored offset is left alone even when the code beside it was replaced.
        EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("2000"));
    }
}

class LanguageDialogTest : public WindowFixture
{
protected:
    // The caller does not own the dialog: one still there at the end of the test is removed by the
    // fixture's TearDown.
    Frmflags *open()
    {
        auto *dialog = new Frmflags([this] { ++m_mainLoads; });
        dialog->show();
        return dialog;
    }
    // Plays a drag by sending the two events directly, so no real mouse drag, which would block in
    // its own loop, is needed.
    static void dropPointerOn(QWidget *target)
    {
        QMimeData mime;
        mime.setData(QString::fromLatin1(velumo::ui::kPointerMime), "1");
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A widget that refuses the enter event gets no drop in a real drag either, so the drop is
        // left out.
        if (!enter.isAccepted())
            return;
        QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    int m_mainLoads = 0;
};

TEST_F(LanguageDialogTest, SpeaksEnglishWhateverTheStoredLanguage)
{
    Trnx::setLanguageOffset(2000);
    Frmflags *dialog = open();
    // Opening the dialog resets the shared offset from 2000 to 0, which is why every text below is
    // English.
    EXPECT_EQ(Trnx::nLanguageOffset(), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("VLMO Language Selection"));
    EXPECT_EQ(text(dialog, QStringLiteral("LblFlag")), QStringLiteral("English"));
    EXPECT_EQ(text(dialog, QStringLiteral("CmdOK")), QStringLiteral("&OK"));
    EXPECT_EQ(text(dialog, QStringLiteral("CmdCancel")), QStringLiteral("&Cancel"));
    EXPECT_EQ(text(dialog, QStringLiteral("CmdHelp")), QStringLiteral("&Help"));
    EXPECT_EQ(text(dialog, QStringLiteral("LblClicktoChange")),
              QStringLiteral("To Change, Click Flag or Drag Pointer Over Flag"));
    EXPECT_TRUE(child<QPushButton>(dialog, QStringLiteral("CmdOK"))->isDefault());
    for (int i = 0; i < 5; ++i) {
        auto *flag = child<QLabel>(dialog, QStringLiteral("ImgFlag%1").arg(i));
        EXPECT_FALSE(flag->pixmap().isNull());
    }
    dialog->close();
}

TEST_F(LanguageDialogTest, OkStoresTheChosenLanguageAndLoadsTheMainWindow)
{
    struct Case
    {
        int flag; // -1: nothing chosen
        QString code;
        int offset;
        QString name;
    };
    // The offset is the flag's number times 2000, so flag 3 gives 6000. Pressing OK with nothing
    // chosen stores English, the same as flag 0 would stand for.
    const Case cases[] = {{-1, QStringLiteral("GB"), 0, QStringLiteral("English")},
                          {1, QStringLiteral("FR"), 2000, QStringLiteral("Fran\u00E7ais")},
                          {2, QStringLiteral("DE"), 4000, QStringLiteral("Deutsch")},
                          {3, QStringLiteral("ES"), 6000, QStringLiteral("Espa\u00F1ol")},
                          {4, QStringLiteral("IT"), 8000, QStringLiteral("Italiano")}};
    for (const Case &c : cases) {
        m_mainLoads = 0;
        Frmflags *dialog = open();
        if (c.flag >= 0)
            QTest::mouseClick(child<QLabel>(dialog, QStringLiteral("ImgFlag%1").arg(c.flag)),
                              Qt::LeftButton);
        EXPECT_EQ(text(dialog, QStringLiteral("LblFlag")), c.name);
        // The main window loads with the new language already in place.
        int offsetSeen = -1;
        // The slot writes to a local by reference, which is sound because accepted is emitted
        // inside the click below. A value still at -1 would mean the signal never came.
        dialog->connect(dialog, &QDialog::accepted, [&] { offsetSeen = Trnx::nLanguageOffset(); });
        click(dialog, QStringLiteral("CmdOK"));
        EXPECT_EQ(offsetSeen, c.offset);
        // Settings and running values are complete as soon as the click returns; only the load is
        // waited for.
        EXPECT_EQ(stored(QStringLiteral("Language")), c.code);
        EXPECT_EQ(stored(QStringLiteral("OffSet")), QString::number(c.offset));
        EXPECT_EQ(Trnx::values().sLanguageCode, c.code);
        EXPECT_EQ(Trnx::values().currentUnitLanguage, c.code);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_mainLoads == 1; }, 2000))
                << c.code.toStdString();
    }
}

TEST_F(LanguageDialogTest, CancelAndTheCloseBoxWriteNothing)
{
    for (const bool byCloseBox : {false, true}) {
        store(QStringLiteral("Language"), QStringLiteral("GB"));
        store(QStringLiteral("OffSet"), QStringLiteral("0"));
        m_mainLoads = 0;
        Frmflags *dialog = open();
        // German is picked first, so a wrongly saved choice would show as "DE" and "4000" against
        // the stored "GB" and "0".
        QTest::mouseClick(child<QLabel>(dialog, QStringLiteral("ImgFlag2")), Qt::LeftButton);
        if (byCloseBox)
            dialog->close();
        else
            click(dialog, QStringLiteral("CmdCancel"));
        EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
        EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("0"));
        // Giving up the question still leads to the main window, once for either way out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_mainLoads == 1; }, 2000));
    }
}

TEST_F(LanguageDialogTest, ThePointerIsDraggedOntoAFlag)
{
    Frmflags *dialog = open();
    auto *pointer = child<QLabel>(dialog, QStringLiteral("ImgPointer"));
    const QPoint home = pointer->pos();

    // Let go over a button: nothing is chosen and the pointer stays lifted.
    dialog->ImgPointer_DragStart();
    // The pointer is hidden for as long as it is being dragged.
    EXPECT_FALSE(pointer->isVisible());
    dropPointerOn(child<QWidget>(dialog, QStringLiteral("CmdOK")));
    dropPointerOn(child<QWidget>(dialog, QStringLiteral("LblClicktoChange")));
    EXPECT_FALSE(pointer->isVisible());
    // Positions count from 1, in step with flags named from 0, so 1 is still the English default.
    EXPECT_EQ(dialog->chosenPosition(), 1);

    // Let go over the background: it is put back where it was.
    dropPointerOn(dialog);
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_EQ(pointer->pos(), home);

    // Let go over the German flag: chosen, and the pointer sits below the flag's right half.
    dialog->ImgPointer_DragStart();
    auto *german = child<QLabel>(dialog, QStringLiteral("ImgFlag2"));
    dropPointerOn(german);
    EXPECT_TRUE(pointer->isVisible());
    // ImgFlag2 is position 3.
    EXPECT_EQ(dialog->chosenPosition(), 3);
    EXPECT_EQ(text(dialog, QStringLiteral("LblFlag")), QStringLiteral("Deutsch"));
    // The parts are added in twips, giving (4000, 1800), before the conversion, so rounding
    // happens once.
    EXPECT_EQ(pointer->pos(), Twips::toPixels(QPoint(3200 + 800, 1200 + 600)));
    click(dialog, QStringLiteral("CmdOK"));
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("DE"));
    EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("4000"));
}

TEST_F(LanguageDialogTest, HelpKeepsTheDialogOpen)
{
    Frmflags *dialog = open();
    // The answer is queued before the click, because the message is asked while the click is still
    // running.
    user().answer(MsgAnswer::Ok); // no help pages in the scratch program folder
    click(dialog, QStringLiteral("CmdHelp"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_mainLoads, 0);
    EXPECT_EQ(user().messages().size(), 1);
    dialog->close();
}

} // namespace
} // namespace velumo::testing
