#pragma once

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "mainwindow/frmMDI.h"
#include "model/ui/CommsUnitDialogLinks.h"

// The main window as the program composes it: the program's menu state and command handlers
// with their hooks connected, the given command line (its relative file names meaning the
// start folder), loaded. The window shows unless its
// start-up failed (it has then closed itself again). ProgramStart makes the program's one this
// way, and tests make theirs with it, so a test drives the same composition as the program.
frmMDI *composeMainWindow(const QStringList &commandLine,
                          const QString &startFolder = QDir::currentPath());

// The program's start: the entry's program-wide values, the splash, and (after the first run's
// language question) the main window. One per run, owned by main().
class ProgramStart : public QObject
{
    Q_OBJECT

public:
    explicit ProgramStart(QObject *parent = nullptr);
    ~ProgramStart() override;

    // Runs the entry for the program folder and shows the splash; returns at once.
    void run(const QString &programFolder);
    // The command line the main window gets; the program's own arguments unless set before run().
    void setCommandLine(const QStringList &commandLine) { m_commandLine = commandLine; }

    // The main window once it has loaded; null before.
    frmMDI *mainWindow() const { return m_main; }

signals:
    void mainWindowShown(frmMDI *window);

private:
    void loadMainWindow();

    QPointer<frmMDI> m_main;
    std::optional<QStringList> m_commandLine;
    // The current folder when the program started, before the main window moves to its own.
    QString m_startFolder = QDir::currentPath();
    // The unit dialogs work on the communications layer's values of this run.
    velumo::CommsUnitDialogLinks m_unitDialogLinks;
    bool m_ran = false;
};
