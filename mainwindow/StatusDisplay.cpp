// The main window's status bar: the on-line lamp and the link display of the applied PLC or unit.
#include "mainwindow/frmMDI.h"

#include "core/ProgramValues.h"
#include "mainwindow/StatusBarPanel.h"
#include "platform/StringTable.h"

#include <QLabel>

void frmMDI::SetlblColor(int state)
{
    m_lampState = state;
    m_status->lblOnline()->setText(state == 0 ? m_sOffLineText : m_sOnLineText);
    m_status->relayout();
    if (state < 0 || state > 2)
        return;
    m_status->setLampColour(Trnx::values().StateColours[std::size_t(state)]);
}
