#include "mainwindow/MenuSettings.h"

#include "platform/menubar/MenuBarModel.h"

namespace MenuSettings {

bool apply(velumo::MenuBarModel &model, const Setting &setting)
{
    velumo::MenuTool *tool = model.tool(QLatin1String(setting.band), QLatin1String(setting.tool));
    if (!tool)
        return false;
    switch (setting.property) {
    case Property::Visible:
        tool->setVisible(setting.value);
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
