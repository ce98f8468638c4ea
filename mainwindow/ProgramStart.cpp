#include "mainwindow/ProgramStart.h"

#include "comms/CommsProject.h"
#include "core/ProgramValues.h"
#include "core/Startup.h"
#include "core/ui/FormPictures.h"
#include "core/ui/MiddlewareInfo.h"
#include "core/ui/MnemonicsDialog.h"
#include "core/ui/frmStartV3.h"
#include "gcode/ui/frmMnemonics.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/MainMenuCommands.h"
#include "mainwindow/ProjectPlcLinkRow.h"
#include "mainwindow/frmMDI.h"
#include "platform/middleware/Middleware.h"
#include "platform/ui/PlcEntryDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>

frmMDI *composeMainWindow(const QStringList &commandLine, const QString &startFolder)
{
    auto *main = new frmMDI;
    installMainMenus(*main);
    main->setCommandLine(CommandLine::fromStartFolder(commandLine, startFolder));
    main->Load();
    return main;
}

ProgramStart::ProgramStart(QObject *parent)
    : QObject(parent)
{}

ProgramStart::~ProgramStart()
{
    if (&velumo::unitDialogLinks() == &m_unitDialogLinks)
        velumo::setUnitDialogLinks(nullptr);
    velumo::removeProjectPlcLinkRow();
    // The rest of what run() connected goes with it.
    if (m_ran) {
        velumo::middleware().setEntryEditor({});
        velumo::middleware().setInfoWindow({});
        velumo::middleware().setRefusalLog({});
        velumo::MnemonicsDialog::setFactory({});
    }
}

void ProgramStart::run(const QString &programFolder)
{
    // Without an icon of its own every window would carry the toolkit's.
    QGuiApplication::setWindowIcon(velumo::FormPictures::programWindowIcon());
    Trnx::Main(programFolder);
    m_ran = true;
    velumo::MiddlewareInfo::registerInfoWindow();
    // The unit dialogs work on the communications layer's values of this run.
    velumo::setUnitDialogLinks(&m_unitDialogLinks);
    // The unit links open and keep their connections in the open project's PLC rows.
    velumo::installProjectPlcLinkRow();
    // The middleware defines and changes PLCs through its own dialog.
    velumo::installPlcEntryDialog(velumo::middleware());
    // A refused reply is logged from the first one on, whichever part starts the link.
    CorvaneInterface::logRefusedReplies();
    // The Options dialog opens the mnemonics editor over the current unit's database.
    velumo::MnemonicsDialog::setFactory([](QWidget *owner) -> std::unique_ptr<QDialog> {
        const Trnx::ProgramValues &values = Trnx::values();
        const QString database = values.currentUnitDatabase.isEmpty() ? values.sDatabasePath
                                                                      : values.currentUnitDatabase;
        return std::make_unique<velumo::frmMnemonics>(database, owner);
    });
    auto *splash = new frmStartV3([this] { loadMainWindow(); });
    splash->show();
}

void ProgramStart::loadMainWindow()
{
    if (m_main)
        return;
    m_main = composeMainWindow(m_commandLine.value_or(QCoreApplication::arguments().mid(1)),
                               m_startFolder);
    // A start-up that failed (the database check) has closed the window again.
    if (m_main && m_main->isVisible())
        emit mainWindowShown(m_main);
}
