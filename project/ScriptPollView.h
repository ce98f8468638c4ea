#pragma once

#include <QString>

namespace velumo {

// What the download script's polling shows and drives in the main window: the status-bar
// labels and lamp, the poll timer, the tools of a running or a stopped script, the script's
// node in the project tree and the tree's label editing. The main window installs its own;
// without one the polling runs headless.
class ScriptPollView
{
public:
    virtual ~ScriptPollView() = default;

    // The script's status line.
    virtual void setScriptStatus(const QString &text) { m_status = text; }
    virtual QString scriptStatus() const { return m_status; }
    // The network label, and the PLC labels (model, link, port) of the unit being served.
    virtual void setNetLabel(const QString &text) { (void)text; }
    virtual void setMCNameLabel(const QString &text) { (void)text; }
    virtual void setLinkLabel(const QString &text) { (void)text; }
    virtual void setPortLabel(const QString &text) { (void)text; }
    // The on-line lamp: 0 off line, 1 on line.
    virtual void SetlblColor(int state) { (void)state; }

    // The poll timer: its interval in milliseconds, and whether it runs.
    virtual void setPollInterval(int milliseconds) { (void)milliseconds; }
    virtual void setPollTimerEnabled(bool enabled) { (void)enabled; }

    // The tools of the running script (true) or of the stopped one (false).
    virtual void setScriptTools(bool running) { (void)running; }
    // The script's node: its image and text.
    virtual void showScriptNode(int image, const QString &text)
    {
        (void)image;
        (void)text;
    }
    // The tree's node texts change only through an explicit rename while the script runs.
    virtual void setLabelEditManual() {}
    // The hourglass pointer, or the default one.
    virtual void setBusy(bool busy) { (void)busy; }
    // Lets pending window events through, so that Stop or an on-line command can run.
    virtual void processEvents() {}
    // Closes the editor windows of every document of the script's jobs.
    virtual void closeScriptWindows() {}
    // The main window's handle that the script's link project is opened for.
    virtual qint32 windowHandle() const { return 0; }

private:
    QString m_status;
};

} // namespace velumo
