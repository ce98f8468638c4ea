#include "mainwindow/MenuState.h"

#include "mainwindow/MenuSettings.h"
#include "mainwindow/MenuStateHost.h"

using namespace MenuSettings;

namespace {

bool modelSeries(const QString &model, QLatin1String letters)
{
    return model.left(2).compare(letters, Qt::CaseInsensitive) == 0;
}

} // namespace

// The On-line menu's unit commands, by the caller's flags, the selected node and the current
// unit's model. The same in every context.
void MenuState::SetOnlineMenus(bool fOnline, bool fErrorLog)
{
    const QString model = m_host.currentUnitModel();
    const bool lq = modelSeries(model, QLatin1String("LQ"));
    const bool t3 = modelSeries(model, QLatin1String("T3"));
    const int image = m_host.selectedNodeImage();
    // Verify compares a document with the unit, so it needs a document node.
    const bool documentNode = image == 4 || image == 5 || image == 6;

    apply(m_model, {enable("OnLineMenu", "MenuOnLineDownload", fOnline),
                    enable("OnLineMenu", "MenuOnLineUpload", fOnline),
                    enable("OnLineMenu", "MenuOnLineVerify", fOnline && documentNode),
                    enable("OnLineMenu", "MenuOnLineMonitorPositionData", fOnline),
                    enable("OnLineMenu", "MenuOnLineMonitorProgram", fOnline),
                    enable("OnLineMenu", "MenuOnLineMonitorIO", fOnline),
                    enable("OnLineMenu", "MenuOnLineMonitorFAL", fOnline),
                    enable("OnLineMenu", "MenuOnLineErrorLog", fErrorLog)});
    // Only the LQ5 series traces its servos; for the others the details panel decides.
    if (!fOnline)
        apply(m_model, disable("OnLineMenu", "MenuOnLineDododArida"));
    else if (lq)
        apply(m_model, enable("OnLineMenu", "MenuOnLineDododArida"));
    apply(m_model, {enable("OnLineMenu", "MenuOnLineEEPROM", fOnline && (t3 || lq)),
                    enable("OnLineMenu", "MenuOnLineDeleteProgram", fOnline)});
}
