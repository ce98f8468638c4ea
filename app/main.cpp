// Velumo: configures, programs and monitors motion-controller units in a PLC rack.
#include "mainwindow/frmMDI.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quelm"));
    QCoreApplication::setApplicationName(QStringLiteral("Velumo v2"));

    // Every question from here on is a real dialog.
    velumo::QtPrompts prompts;

    frmMDI mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
