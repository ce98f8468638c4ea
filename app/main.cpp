// Velumo: configures, programs and monitors motion-controller units in a PLC rack.
#include "mainwindow/frmMDI.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quelm"));
    QCoreApplication::setApplicationName(QStringLiteral("Velumo v2"));

    frmMDI mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
