// The main window's status bar: the on-line lamp and the link display of the applied PLC or unit.
#include "mainwindow/frmMDI.h"

#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkDisplay.h"
#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "mainwindow/DetailsPanel.h"
#include "mainwindow/ProjectPanel.h"
#include "mainwindow/StatusBarPanel.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/middleware/Middleware.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// A configuration entry read through the middleware into the caller's buffer, which a missing
// entry leaves as it was.
void readEntry(const QString &config, const char *section, const char *key, QByteArray &buffer)
{
    // The call is given the buffer's full size. The variable is local, so a length written back to
    // it is dropped and the callers find the text's end by its NUL.
    qint32 size = qint32(buffer.size());
    velumo::middleware().RLXGetConfigEntry(config.toLatin1(), section, key, buffer, size);
}

QString untilNul(const QByteArray &buffer)
{
    // Without this cut the NULs that pad the buffer would become part of the string and spoil the
    // number conversion.
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? buffer : buffer.left(nul));
}

// An address as three digits; an unchanged buffer (no entry) reads as 000.
QString threeDigits(const QByteArray &buffer)
{
    // The buffer has to be all NUL before the read, or a missing entry cannot be told from a real
    // one. An entry of 7 gives 007 and 12 gives 012; text that is not a number is shown as it
    // stands.
    if (velumo::allNul(buffer))
        return QStringLiteral("000");
    bool isNumber = false;
    const int value = untilNul(buffer).trimmed().toInt(&isNumber);
    return isNumber ? QStringLiteral("%1").arg(value, 3, 10, QChar(u'0')) : untilNul(buffer);
}

} // namespace

// Any state but 0 shows the on-line text, while only 0 to 2 have a colour. Another state is still
// remembered and changes the text, but leaves the lamp's colours as they were, since it would
// index past the colours meant for it.
void frmMDI::SetlblColor(int state)
{
    m_lampState = state;
    m_status->lblOnline()->setText(state == 0 ? m_sOffLineText : m_sOnLineText);
    m_status->relayout();
    if (state < 0 || state > 2)
        return;
    const quint32 colour = Trnx::values().StateColours[std::size_t(state)];
    m_status->setLampColour(colour);
    QLabel *lamp = m_panel->Frame1()->LblStatus();
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Window, velumo::Twips::colourFromBgr(colour));
    lamp->setPalette(palette);
}

// Needs a current PLC, and a current unit as well when a unit is selected, since both are used
// without a test. The argument is ignored: what is shown comes from the current objects.
void frmMDI::SetMDILbls(const QString &)
{
    const std::shared_ptr<velumo::clsPLC> plc = velumo::obCurrentPLC();
    const std::shared_ptr<velumo::MCClass> unit = velumo::obCurrentMC();
    const bool unitSelected = Trnx::values().bMCUnitSelected;
    // The first four characters are a prefix. Of what follows, only a lone T or H in either case
    // is shown, and anything else leaves the label empty.
    const QString link = plc->PLCcol.mid(4);
    m_status->LblLink()->setText(link.compare(u"T", Qt::CaseInsensitive) == 0
                                                 || link.compare(u"H", Qt::CaseInsensitive) == 0
                                         ? link
                                         : QString());
    m_panel->Frame1()->LblPLCtype()->setText(plc->PLCNodeName);
    // For a PLC the four-character prefix and everything from the first bracket on are dropped, so
    // CPU(2) after the prefix shows as CPU.
    m_status->lblMCName()->setText(unitSelected ? unit->name()
                                                : plc->PLCname.mid(4).section(u'(', 0, 0));
    // This model is shown with its COM port and has no network address, so the middleware
    // configuration is not read for it.
    if (unitSelected && unit->name().compare(u"T310K-MV281", Qt::CaseInsensitive) == 0) {
        m_status->LblProjD()->setText(unit->COMport);
        m_status->lblPort()->setText(QStringLiteral("TREKOS"));
        m_status->lblNet()->clear();
        m_status->relayout();
        return;
    }
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    const QString config = project ? project->PLCCorvane.cell(plc->PLCid, 3) : QString();
    const velumo::PlcLinkDisplay shown = velumo::plcLinkDisplay(config);
    m_status->lblPort()->setText(shown.network);
    m_status->LblProjD()->clear();
    if (!shown.serialPort.isEmpty()) {
        // Showing the link also updates the PLC object: a serial port of COM2 is stored as Port2.
        plc->PLCport = QStringLiteral("Port") + shown.serialPort.mid(3);
        m_status->LblProjD()->setText(shown.serialPort);
    }
    StatusBarPanel::NetAddress address;
    QByteArray buffer(100, '\0');
    readEntry(config, "ADDRESS", "DNA", buffer);
    address.network = threeDigits(buffer);
    // The buffer is emptied between the reads, or a missing node entry would show the network
    // number again.
    buffer.fill('\0');
    readEntry(config, "ADDRESS", "DA1", buffer);
    address.node = threeDigits(buffer);
    if (unitSelected) {
        bool isNumber = false;
        const int number = unit->MCUnitNumber.right(2).toInt(&isNumber);
        address.unit = isNumber ? QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'))
                                : unit->MCUnitNumber.right(2);
    }
    // This call also places the labels again, which covers the texts set above.
    m_status->setNetAddress(address);
}

// Makes the given unit the one shown: the labels are cleared, the PLC's middleware entry is copied
// to the shared data, and then communication, labels and details follow in that order. A current
// PLC is required.
void frmMDI::RefreshNodeDetails(int mcId, const QString &unitNodeKey)
{
    ClearMDILbls();
    m_nShownMCid = mcId;
    const std::shared_ptr<velumo::TreeClass> project = velumo::currentProject();
    if (project) {
        const int row = velumo::obCurrentPLC()->PLCid;
        CorvaneInterface::ModuleData &d = CorvaneInterface::data();
        // Columns 1, 3 and 4 of the PLC's row hold the entry's key, device string and name.
        d.EntryKey = project->PLCCorvane.cell(row, 1).toLatin1();
        d.EntryDeviceString = project->PLCCorvane.cell(row, 3).toLatin1();
        d.EntryName = project->PLCCorvane.cell(row, 4).toLatin1();
    }
    SetCommsPLC(mcId);
    const velumo::TreeNode *node = m_tree->node(unitNodeKey);
    SetMDILbls(node && node->tag ? *node->tag : QString());
    ShowMCDetails(mcId);
}

// Works only while the active form's name ends in Parameters. Select mode is the opposite of
// insert mode, hence the negated flag for the parameter master; without a master the label still
// changes.
void frmMDI::lblOVRtext(bool select)
{
    const velumo::FormEntry *active = activeForm();
    if (!active || !active->name().endsWith(u"Parameters"))
        return;
    if (GeneralCode::ParamsMasterLink *master = GeneralCode::obParamsMaster())
        master->setFInsert(!select);
    m_status->lblOVR()->setText(select ? velumo::LoadResString(1723) : QString());
    m_status->relayout();
    // In a text box, typing then replaces the whole field.
    QMdiSubWindow *sub = m_mdiArea->activeSubWindow();
    // With no active window, or with the focus on something other than a line edit, only the mode
    // and its label change.
    auto *field = sub ? qobject_cast<QLineEdit *>(sub->focusWidget()) : nullptr;
    if (!field)
        return;
    if (select)
        field->setSelection(0, 255);
    else
        field->deselect();
}
