#pragma once

#include <initializer_list>

namespace velumo {
class MenuBarModel;
}

// One write of a menu state table: a property of a tool, addressed through the band that lists
// it. Visibility is that band's copy's own; enabled and the group line are the tool's, shown
// wherever it stands. A band or tool the bar does not hold makes only that one write a no-op,
// so a layout that lacks a tool never stops the rest of a table.
namespace MenuSettings {

enum class Property { Visible, Enabled, BeginGroup };

struct Setting
{
    const char *band;
    const char *tool;
    Property property;
    bool value;
};

// Writes one setting; false when the band does not list the tool.
bool apply(velumo::MenuBarModel &model, const Setting &setting);
void apply(velumo::MenuBarModel &model, std::initializer_list<Setting> settings);

// Shorthands that keep the tables readable.
constexpr Setting show(const char *band, const char *tool)
{
    return {band, tool, Property::Visible, true};
}
constexpr Setting hide(const char *band, const char *tool)
{
    return {band, tool, Property::Visible, false};
}
constexpr Setting enable(const char *band, const char *tool, bool on = true)
{
    return {band, tool, Property::Enabled, on};
}
constexpr Setting disable(const char *band, const char *tool)
{
    return {band, tool, Property::Enabled, false};
}
constexpr Setting group(const char *band, const char *tool, bool on = true)
{
    return {band, tool, Property::BeginGroup, on};
}

} // namespace MenuSettings
