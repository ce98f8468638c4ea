#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTimer;

namespace velumo::online {

// The frame every on-line monitor window shares. Loading opens the unit link and arms a 1 ms
// timer; each tick stops the timer, runs the first pass until it has succeeded and then one
// poll, and re-arms it. Commands wait in nested event loops, so a close asked during a pass
// (Close button, Esc, the close box) is refused and carried out by the next tick, and a lookup
// asked during a pass is served by the next tick instead of its poll. Unloading releases the
// access right and closes the link, shows the lamp off-line and clears the open-window flags.
class MonitorWindow : public QDialog
{
    Q_OBJECT

public:
    ~MonitorWindow() override;

    bool bRunning = false;
    bool bPolling = false;
    bool bFirstPassDone = false;
    bool bIsLQ5 = false;
    bool bLookupPending = false;
    QString sLookupCode;

    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QTimer *MonitorTimer = nullptr;

    // The link opened at load.
    bool linked() const { return m_linked; }

    // Gives the window its texts in the current language. Every monitor has one, reached by
    // name when the language changes while it is open; it gives again what the window shows of
    // its unit (values, states, names), never the layout's placeholders over them.
    Q_INVOKABLE virtual void LoadRes() = 0;

protected:
    // `name` is the window's class name (the log's caller name and the monitor's identity).
    MonitorWindow(const QString &name, int captionId, int helpContextId, QWidget *parent);

    // The window's first pass; true when it succeeded.
    virtual bool firstPass() = 0;
    // One poll in the form `bIsLQ5` chooses.
    virtual void poll() = 0;
    // The error-code dialog for sLookupCode, shown modally.
    virtual void showLookupDialog();
    // Called when a lookup has been served (the window gives its labels their pointer back).
    virtual void lookupServed() {}

    // For a window that links only when asked (its Start button): loading opens no link and arms
    // no timer; the window calls openLink and, once its own first pass has succeeded, sets
    // bFirstPassDone and arms the timer.
    void linkOnRequest() { m_linkAtLoad = false; }
    bool openLink();
    // Whether a tick that finds the window stopped ends without closing it (a stopped window
    // armed its timer for another reason than a close).
    virtual bool stoppedTickKeepsOpen() { return false; }

    // A click on an error number: look the code up now or after the pass in progress.
    void requestLookup(const QString &code);
    // Ends the ticking after the current tick, for a window that reads once instead of polling;
    // a close asked for during that tick is still carried out by the next one.
    void stopTicking() { m_ticking = false; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void reject() override;

private:
    // Load: when the window is first shown, so a window that is refused never takes the link.
    void load();
    void tick();
    void serveLookup();
    void unload();

    bool m_linked = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_ticking = true;
    bool m_linkAtLoad = true;
    bool m_inTick = false;
};

} // namespace velumo::online
