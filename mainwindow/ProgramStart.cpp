#include "mainwindow/ProgramStart.h"

#include "core/Startup.h"
#include "core/ui/MiddlewareInfo.h"
#include "core/ui/frmStartV3.h"
#include "mainwindow/frmMDI.h"

ProgramStart::ProgramStart(QObject *parent)
    : QObject(parent)
{}

void ProgramStart::run(const QString &programFolder)
{
    Trnx::Main(programFolder);
    velumo::MiddlewareInfo::registerInfoWindow();
    auto *splash = new frmStartV3([this] { loadMainWindow(); });
    splash->show();
}

void ProgramStart::loadMainWindow()
{
    if (m_main)
        return;
    m_main = new frmMDI;
    m_main->Load();
    emit mainWindowShown(m_main);
}
