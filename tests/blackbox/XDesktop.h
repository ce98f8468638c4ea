#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>

namespace velumo::blackbox {

// A top-level window of the desktop, as the X tools name it.
using WindowId = qulonglong;

// How often a wait for the desktop or the program looks again.
inline constexpr int PollMs = 50;
// How long a journey waits for one thing to happen: the desktop's servers as they start, a
// window, a message, the keyboard. As long as the slowest of its steps may wait, so that a
// machine busy with other tests delays a journey but never fails it before it begins.
inline constexpr int StepWaitMs = 30000;

// What an X tool printed, and whether it ended well in time.
struct ToolRun
{
    bool ok = false;
    QByteArray output;
    QByteArray errors;
};

// A private desktop for one journey: a virtual X server (Xvfb) on the first free display number,
// reached only through its local socket, with a window manager (openbox) on it. Everything the
// journey does to the program goes through the X tools a user's own scripts would use: xdotool
// sends real key presses and clicks and finds windows by their titles, ImageMagick's import takes
// pictures of the screen, xclip reads the clipboard. Both servers end with the object.
class XDesktop
{
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop &) = delete;
    XDesktop &operator=(const XDesktop &) = delete;

    // Starts the server and the window manager, whose settings are looked for under `home`
    // (an empty one: its defaults), each given StepWaitMs to come up. False with error() when
    // either does not: what was waited for, and how the program ended if it did.
    bool start(const QString &home);
    void stop();
    const QString &error() const { return m_error; }
    // ":N" once started.
    const QString &display() const { return m_display; }

    // Runs one X tool on this display and waits for it (killed past the time limit).
    ToolRun tool(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;

    // The visible top-level windows whose whole title matches the pattern (a regular expression).
    QList<WindowId> windows(const QString &titlePattern) const;
    QString title(WindowId window) const;
    // The window's frame-less area on the screen.
    QRect geometry(WindowId window) const;
    WindowId activeWindow() const;
    bool visible(WindowId window) const;

    // Raises the window, gives it the keyboard and waits until the window manager says it has it.
    bool activate(WindowId window) const;
    // Key presses as xdotool names them ("Return", "ctrl+s", "alt+f x" for two in a row), sent to
    // whichever window has the keyboard.
    bool keys(const QString &keys) const;
    // Types the text as key presses.
    bool type(const QString &text) const;
    // A click (or double click) of the left button at that point of the screen.
    bool click(const QPoint &at, bool doubleClick = false) const;

    // The whole screen as it shows now; a null image when it cannot be taken.
    QImage screen() const;
    // The clipboard's text.
    QString clipboard() const;

private:
    bool startServer();
    bool startWindowManager(const QString &home);
    bool waitForWindowManager();

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    // What the window manager wrote, for the message when it fails.
    QTemporaryFile m_windowManagerOutput;
    QString m_display;
    QString m_error;
};

} // namespace velumo::blackbox
