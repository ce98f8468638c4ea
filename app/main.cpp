// Velumo: configures, programs and monitors motion-controller units in a PLC rack.
#include "mainwindow/ProgramStart.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quelm"));
    QCoreApplication::setApplicationName(QStringLiteral("Velumo v2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUMO_VERSION));
    velumo::useDialogFont();
    // Qt's own dialogs and buttons speak the language the user chooses, from the first one on.
    velumo::QtTranslations qtTexts;

    // Every question from here on is a real dialog; help opens in the help browser; print jobs
    // go to the printer that the printer dialog sets up.
    velumo::QtPrompts prompts;
    velumo::BrowserHelp help;
    velumo::QtPrintService printing(prompts.printer());

    ProgramStart start;
    start.run(QCoreApplication::applicationDirPath());
    return QApplication::exec();
}
