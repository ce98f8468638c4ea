#include "mainwindow/MenuSettings.h"

#include "platform/menubar/MenuBarModel.h"

namespace MenuSettings {

bool apply(velumo::MenuBarModel &model, const Setting &setting)
{
    velumo::MenuBand *band = model.band(QLatin1String(setting.band));
    velumo::MenuTool *tool = band ? band->tool(QLatin1String(setting.tool)) : nullptr;
    if (!tool)
        return false;
    switch (setting.property) {
    case Property::Visible:
        // Shown or hidden in this band alone: a tool-bar button can go while its menu entry
        // stays.
        band->setToolVisible(tool, setting.value);
        break;
    case Property::Enabled:
        tool->setEnabled(setting.value);
        break;
    case Property::BeginGroup:
        tool->setBeginGroup(setting.value);
        break;
    }
    return true;
}

void apply(velumo::MenuBarModel &model, std::initializer_list<Setting> settings)
{
    for (const Setting &setting : settings)
        apply(model, setting);
}

} // namespace MenuSettings
