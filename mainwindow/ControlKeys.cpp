/*
 * Turns Ctrl+letter key codes into menu commands: a table indexed by letter gives a tool's name,
 * the menu model gives the tool, and the dispatcher handed to the constructor runs it.
 * InitControlKeys has to come first, because an empty slot fires nothing. The tool is looked up
 * again at each key press, so a change of layout or enabled state counts at once.
 */
#include "mainwindow/ControlKeys.h"

#include "platform/menubar/MenuBarModel.h"

namespace {

constexpr int kFirstKey = 65; // 'A'
constexpr int kLastKey = 90;  // 'Z'

} // namespace

ControlKeys::ControlKeys(velumo::MenuBarModel &model, Dispatch dispatch)
    : m_model(model)
    , m_dispatch(std::move(dispatch))
{}

void ControlKeys::InitControlKeys()
{
    const struct
    {
        char letter;
        const char *tool;
    } bindings[] = {
            {'A', "MenuEditSelectAll"}, {'C', "MenuEditCopy"},       {'F', "MenuEditFind"},
            {'M', "MenuToolsCompile"},  {'O', "MenuFileOpen"},       {'P', "MenuFilePrint"},
            {'R', "MenuToolsRenumber"}, {'S', "MenuFileSaveFile"},   {'T', "MenuEditPasteWindow"},
            {'V', "MenuEditPaste"},     {'W', "MenuEditCopyWindow"}, {'X', "MenuEditCut"},
            {'Z', "MenuEditUndo"}};
    m_table.fill({});
    // 'C' is 67, so its slot is 67 - 65 = 2; letters without a binding keep the empty string.
    for (const auto &binding : bindings)
        m_table[std::size_t(binding.letter - kFirstKey)] = QLatin1String(binding.tool);
}

QString ControlKeys::toolFor(int keyCode) const
{
    if (keyCode < kFirstKey || keyCode > kLastKey)
        return {};
    return m_table[std::size_t(keyCode - kFirstKey)];
}

bool ControlKeys::firesOn(int keyCode) const
{
    const QString name = toolFor(keyCode);
    if (name.isEmpty())
        return false;
    // A layout without the tool leaves the key to the window, as a disabled tool does.
    const velumo::MenuTool *tool = m_model.tool(name);
    return tool && tool->enabled();
}

int ControlKeys::ProcessControlKey(int keyCode)
{
    if (!firesOn(keyCode))
        return 0;
    velumo::MenuTool *tool = m_model.tool(toolFor(keyCode));
    if (m_dispatch)
        m_dispatch(tool);
    // The key counts as handled even when no dispatcher was given.
    return 1;
}
