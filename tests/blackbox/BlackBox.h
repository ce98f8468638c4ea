#pragma once

#include "tests/blackbox/XDesktop.h"

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::blackbox {

// One black-box journey: the program the build made (`velumo` from the program folder) started
// as its own process on a private desktop, with an empty home of its own, and driven only from
// outside, as a user drives it. The journey knows nothing of the program's insides: it finds
// windows by their titles, sends key presses and clicks, reads what windows show from pictures
// of the screen (an OCR tool reads their texts) and looks at the files the program writes. It
// leaves its pictures under the build tree (blackbox/<journey>/) and ends every process it started,
// whatever happens.
class BlackBox : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with that command line; false (and a failure) when it does not start.
    bool startProgram(const QStringList &arguments = {});
    bool programRunning() const;
    // Waits for the program to end by itself: its exit code, or -1 when it did not end in time
    // or ended through a signal.
    int waitForExit(int timeoutMs = 30000);
    // Ends the program if it still runs (a journey that failed half-way).
    void endProgram();

    // Stores the settings of a user who has met the first start already (the language chosen,
    // with its offset in the string table, and the welcome turned off), for journeys about
    // something else.
    void seedLaterStart(const QString &language = QStringLiteral("GB"), int offset = 0);

    // The folder the program runs from: the journey's own copy of the build's program folder
    // (the program, its bridge library, databases, help pages and message files), so that what a
    // run writes beside the program stays in the journey's own folders.
    QString programFolder() const;
    // From the next start on, the program's folder cannot be written, as an installed copy's:
    // its permissions for a plain user, a read-only bind mount of it for root (whom permissions
    // do not stop). Empty when that is done; else why it cannot be done here.
    QString makeProgramFolderReadOnly();

    // The empty home the program runs with, and the settings file it writes there.
    QString home() const;
    QString settingsFile() const;
    // A file's bytes; empty when it cannot be read.
    static QByteArray contents(const QString &path);

    XDesktop &desktop() { return m_desktop; }

    // Waits until a visible window's whole title matches the pattern (a regular expression) and
    // gives it the keyboard; 0 (and a failure naming the windows shown) when none comes in time.
    WindowId waitForWindow(const QString &titlePattern, int timeoutMs = StepWaitMs);
    bool waitUntilGone(WindowId window, int timeoutMs = StepWaitMs);
    // The titles of the visible windows, for a failure's message.
    QStringList shownTitles() const;
    // Gives the window the keyboard and sends it key presses (xdotool names: "Return",
    // "alt+f", "Tab Tab space").
    bool press(WindowId window, const QString &keys);
    bool typeInto(WindowId window, const QString &text);

    // A picture of the whole screen, saved as <build>/blackbox/<journey>/<nn>-<name>.png.
    QImage screenshot(const QString &name);
    QString screenshotFolder() const { return m_shots; }
    // The text shown in that part of the screen, read by the OCR tool (tesseract), on one line.
    QString readText(const QImage &screen, const QRect &area);
    // The text the window shows now.
    QString readWindow(WindowId window);
    // Waits until the text the window shows matches the pattern (a regular expression, any case,
    // searched anywhere in the text): that text, or a failure naming what it showed last.
    QString waitForText(WindowId window, const QString &pattern, int timeoutMs = StepWaitMs);

    // Where the window shows that word now (in screen coordinates; the leftmost where it shows
    // more than once); empty when it does not show it.
    QRect findWord(WindowId window, const QString &word);

    // Waits (polling) until the condition holds; false after the time limit.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = StepWaitMs);

private:
    // Runs the OCR tool over that part of the screen picture, enlarged, with its output options.
    QByteArray ocr(const QImage &screen, const QRect &area, const QStringList &options, int *scale);

    QTemporaryDir m_scratch;
    bool m_readOnlyFolder = false;
    // For root: the command (unshare ...) that starts the program in a mount namespace where
    // its folder is bound read-only, the program's command line following it.
    QStringList m_readOnlyLauncher;
    XDesktop m_desktop;
    std::unique_ptr<QProcess> m_program;
    QString m_shots;
    int m_shotCount = 0;
};

} // namespace velumo::blackbox
