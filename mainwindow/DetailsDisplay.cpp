// The main window's details of the applied MC unit: the details frame, the record and the
// On-line menu's unit tools.
#include "mainwindow/frmMDI.h"

#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/MCClass.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QComboBox>
#include <QLabel>

namespace {

// A layout that lacks the band or the tool is passed over, so callers need not know which layout
// is loaded.
void enableTool(velumo::MenuBarModel &menus, const char *band, const char *tool, bool enabled)
{
    if (velumo::MenuTool *t = menus.tool(QLatin1String(band), QLatin1String(tool)))
        t->setEnabled(enabled);
}

// Start and Stop are opposites: while a script polls, only Stop can be chosen.
void setScriptTools(velumo::MenuBarModel &menus)
{
    const bool running = Trnx::values().fScriptPolling;
    enableTool(menus, "AutoDownLoadMenu", "MenuOnLineAutoDownloadStop", running);
    enableTool(menus, "AutoDownLoadMenu", "MenuOnLineAutoDownloadStart", !running);
}

} // namespace

// Puts the frame, the status bar and the shared communications record back to the state without a
// unit; ShowMCDetails is the counterpart that fills them.
void frmMDI::ClearMDILbls()
{
    DetailsPanel *details = m_panel->Frame1();
    details->LblPLCtype()->clear();
    details->LblMCtype()->clear();
    details->LblPosData()->clear();
    details->CboProg()->clear();
    m_nShownMCid = 0;
    for (QLabel *label : {m_status->lblMCName(), m_status->LblLink(), m_status->lblNet(),
                          m_status->lblPort(), m_status->LblProjD()})
        label->clear();
    m_status->relayout();
    velumo::CommsClass &record = velumo::commsClass();
    record.Title.clear();
    // The record is shared by the whole program, so it gets defaults here rather than keeping the
    // settings of the unit shown before.
    record.Baud = QStringLiteral("9600");
    record.PLCunit = QStringLiteral("000");
    record.Parity = velumo::LoadResString(565);
    record.DBits = velumo::LoadResString(566);
    record.SBits = velumo::LoadResString(562);
    CorvaneInterface::data().ResponseTimeout = 2;
    record.Unit = QStringLiteral("00");
    record.Link = QStringLiteral("H");
    record.PortNo = 1;
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    flags.g_bMCShown = false;
    SetOnlineMenus(false, false);
    // While g_bDododAridaOpen is set, the tool keeps its state, both here and in ShowMCDetails.
    if (!flags.g_bDododAridaOpen)
        enableTool(*m_menuModel, "OnLineMenu", "MenuOnLineDododArida", false);
    setScriptTools(*m_menuModel);
}

void frmMDI::ShowMCDetails(int)
{
    const std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    // The stored name carries a four-character tag; the bare name has to be set first, because the
    // labels and model tests below read it through name().
    unit->setName(unit->MCName.mid(4));
    DetailsPanel *details = m_panel->Frame1();
    m_status->lblMCName()->setText(unit->name());
    m_status->relayout();
    details->LblMCtype()->setText(unit->name());
    const QString model = unit->MCName.mid(4);
    // Models beginning with T3 use unit 0 whatever number is stored: "McNaT310" gives "T310",
    // whose first two characters match. Other models use the stored number without its tag.
    velumo::commsClass().Unit = model.left(2).compare(u"T3", Qt::CaseInsensitive) == 0
                                        ? QStringLiteral("0")
                                        : unit->MCUnitNumber.mid(4);
    bool isNumber = false;
    const double response = unit->MCResp.mid(4).toDouble(&isNumber);
    // A response time that does not parse as a number leaves the previous time-out in force.
    if (isNumber)
        CorvaneInterface::data().ResponseTimeout = response;
    if (const auto positions = unit->obMCPositionData())
        details->LblPosData()->setText(positions->sTitle());
    std::vector<std::pair<int, QString>> programs;
    for (int i = 0; i < unit->colMCPrograms.Count(); ++i) {
        const auto &program = unit->colMCPrograms.at(i);
        // The id travels with the title because the list places programs by id, not by their order
        // in the collection.
        programs.emplace_back(program->GCodeProgramId(), program->sTitle());
    }
    details->listPrograms(programs);
    SetCommsPLC();
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    flags.g_bMCShown = true;
    // The second flag is off for any model whose name contains T310, not just one that starts with
    // it.
    SetOnlineMenus(true, !unit->name().contains(u"T310", Qt::CaseInsensitive));
    const bool servoGraphUnit = unit->name().compare(u"LQ5W-MV481", Qt::CaseInsensitive) == 0
                                || unit->name().compare(u"LQ5W-MV281", Qt::CaseInsensitive) == 0;
    // These two models must match in full, apart from case. The tool is only ever switched on
    // here; switching it off is left to ClearMDILbls.
    if (!flags.g_bDododAridaOpen && servoGraphUnit) {
        enableTool(*m_menuModel, "OnLineMenu", "MenuOnLineDododArida", true);
        CorvaneInterface::data().bAbortWritten = false;
    }
    // Comes after SetOnlineMenus so that the polling state has the last word on the two script
    // tools.
    setScriptTools(*m_menuModel);
}
