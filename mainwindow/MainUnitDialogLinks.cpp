/*
 * Supplies the unit dialogs with the open project's PLC table, its PLC list and the main window's
 * unit label. An instance registers itself on construction and withdraws on destruction. Table
 * reads and writes choose between the project and the CommsUnitDialogLinks base by the same test,
 * which must stay identical in both or a written cell would not be read back.
 */
#include "mainwindow/MainUnitDialogLinks.h"

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/StatusBarPanel.h"
#include "mainwindow/frmMDI.h"
#include "project/TreeClass.h"

#include <QLabel>

MainUnitDialogLinks::MainUnitDialogLinks(frmMDI &main)
    : m_main(main)
{
    velumo::setUnitDialogLinks(this);
}

MainUnitDialogLinks::~MainUnitDialogLinks()
{
    // Withdraws only its own registration; if a later instance has replaced this one, that one
    // stays in place.
    if (&velumo::unitDialogLinks() == this)
        velumo::setUnitDialogLinks(nullptr);
}

QString MainUnitDialogLinks::PLCCorvane(int plcId, int column) const
{
    // Columns 2 and 4 follow the link's own row; the others are the project's table.
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (column == 2 || column == 4 || !project)
        return CommsUnitDialogLinks::PLCCorvane(plcId, column);
    return project->PLCCorvane.cell(plcId, column);
}

void MainUnitDialogLinks::UpdateCorvaneArray(int column, int plcId, const QString &text)
{
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    // The arguments run column first here but PLC id first in the read.
    if (column == 2 || column == 4 || !project)
        CommsUnitDialogLinks::UpdateCorvaneArray(column, plcId, text);
    else
        project->UpdateCorvaneArray(column, plcId, text);
}

std::vector<std::shared_ptr<velumo::clsPLC>> MainUnitDialogLinks::colPLCs() const
{
    std::vector<std::shared_ptr<velumo::clsPLC>> plcs;
    // Without a project the list stays empty. The vector is a new one, but its entries share the
    // project's PLC objects.
    if (const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject()) {
        for (int i = 0; i < project->colPLCs().Count(); ++i)
            plcs.push_back(project->colPLCs().at(i));
    }
    return plcs;
}

bool &MainUnitDialogLinks::fProjectChanged()
{
    // Callers get the program-wide flag itself, so assigning through the reference marks the
    // project changed everywhere.
    return Trnx::values().bProjectChanged;
}

bool MainUnitDialogLinks::fSuiteLinked() const
{
    return Trnx::projectFlags().g_bLinkedToSuite;
}

void MainUnitDialogLinks::setLblMCName(const QString &model)
{
    m_main.statusBarPanel()->lblMCName()->setText(model);
}

QString MainUnitDialogLinks::lblMCName() const
{
    return m_main.statusBarPanel()->lblMCName()->text();
}
