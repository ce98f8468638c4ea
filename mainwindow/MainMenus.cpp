#include "mainwindow/MainMenus.h"

#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

namespace MainMenus {

namespace {

struct ToolText
{
    const char *name;
    int textId;
};

// The menu-bar band, then each menu with its tools.
const ToolText kMenus[] = {{"MenuTools", 392}, {"MenuWindow", 87}, {"MenuHelp", 3}};
const ToolText kToolsMenu[] = {{"MenuToolsOptions", 394}};
const ToolText kWindowMenu[] = {{"MenuWindowCascade", 88},        {"MenuWindowTileHorizontal", 89},
                                {"MenuWindowTileVertical", 1228}, {"MenuWindowArrangeIcons", 90},
                                {"MenuWindowCloseAll", 1229},     {"MenuWindowProject", 1209}};
const ToolText kHelpMenu[]
        = {{"MenuHelpContents", 1230}, {"MenuHelpSearch", 1232}, {"MenuHelpAbout", 1234}};

template<std::size_t N>
void addTools(velumo::MenuBarModel &model, velumo::MenuBand *band, const ToolText (&tools)[N],
              int &id)
{
    for (const ToolText &t : tools) {
        velumo::MenuTool *tool = model.addTool(++id, QLatin1String(t.name));
        if (band)
            band->insertTool(-1, tool);
    }
}

template<std::size_t N>
void caption(velumo::MenuBarModel &model, const ToolText (&tools)[N])
{
    for (const ToolText &t : tools) {
        if (velumo::MenuTool *tool = model.tool(QLatin1String(t.name)))
            tool->setCaption(velumo::LoadResString(t.textId));
    }
}

} // namespace

void build(velumo::MenuBarModel &model)
{
    using velumo::BandKind;
    int id = 100;
    velumo::MenuBand *bar = model.addBand(QStringLiteral("Menu"), {}, BandKind::MenuBar);
    addTools(model, bar, kMenus, id);
    model.tool(QStringLiteral("MenuTools"))->setSubBand(QStringLiteral("ToolsMenu"));
    model.tool(QStringLiteral("MenuWindow"))->setSubBand(QStringLiteral("WindowMenu"));
    model.tool(QStringLiteral("MenuHelp"))->setSubBand(QStringLiteral("HelpMenu"));

    addTools(model, model.addBand(QStringLiteral("ToolsMenu"), {}, BandKind::Popup), kToolsMenu,
             id);
    // The Window menu is filled each time it opens.
    velumo::MenuBand *window = model.addBand(QStringLiteral("WindowMenu"), {}, BandKind::Popup);
    addTools(model, nullptr, kWindowMenu, id);
    window->insertTool(-1, QStringLiteral("MenuWindowCascade"));
    addTools(model, model.addBand(QStringLiteral("HelpMenu"), {}, BandKind::Popup), kHelpMenu, id);
    model.addBand(QStringLiteral("EditMenu"), {}, BandKind::Popup);
    model.addTool(++id, QStringLiteral("MenuFileProperties"));
    LoadRes(model);
}

void LoadRes(velumo::MenuBarModel &model)
{
    caption(model, kMenus);
    caption(model, kToolsMenu);
    caption(model, kWindowMenu);
    caption(model, kHelpMenu);
    if (velumo::MenuTool *properties = model.tool(QStringLiteral("MenuFileProperties")))
        properties->setCaption(velumo::LoadResString(960));
}

} // namespace MainMenus
