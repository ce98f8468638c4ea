// Velumo: configures, programs and monitors motion-controller units in a PLC rack.
#include "core/ui/ProgramServices.h"
#include "mainwindow/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The same services as every window test and journey: real dialogs, help and printing.
    velumo::ProgramServices services;
    ProgramStart start;
    start.run(QCoreApplication::applicationDirPath());
    // The program ends when its main window closes (or its start is given up).
    return QApplication::exec();
}
