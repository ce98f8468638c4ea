#pragma once

#include <QSize>
#include <QString>

class MenuCommandHandlers;
class MenuStateHandlers;

namespace velumo {
class MenuBand;
class MenuBarModel;
class MenuTool;
} // namespace velumo

// The main window's handling of the menu bar's events: every tool click goes to the handler of
// its menu, the File menu is rebuilt with the recent files when it opens, closed bars keep the
// View menu's checks in step, and a close of the main window asked for while a command runs is
// carried out once that command has ended.
//
// Commands may nest (a command that lets window events through can receive another click), so
// the running command is a depth, not a flag: a nested command ending never makes the outer one
// look finished, and the deferred exit runs only when the outermost command ends.
class CommandDispatch
{
public:
    explicit CommandDispatch(velumo::MenuBarModel &menus);

    void setHandlers(MenuCommandHandlers *handlers) { m_handlers = handlers; }
    void setMenuState(MenuStateHandlers *state) { m_state = state; }

    // The tool click, also fired by a Ctrl+letter key. Ignored while start-up is busy.
    void DispatchToolClick(velumo::MenuTool *tool);
    void BandOpened(velumo::MenuBand *band);
    void BandClosed(velumo::MenuBand *band);
    // A floating bar moved or resized: put back so that part of it stays on a screen of that
    // size (pixels); a move keeps 1 pixel past the left edge and 20 at the right, a resize the
    // reverse.
    static void BandMove(velumo::MenuBand *band, QSize screen);
    static void BandResize(velumo::MenuBand *band, QSize screen);
    void ComboDropDown(velumo::MenuTool *combo);
    void ComboSelChange(velumo::MenuTool *combo);
    // Back to the project tree's menus once the project context is ready and no script polls.
    void ResetMenusToProject();
    // Window > Close All: every loaded window but the main window and the reference card.
    static void CloseAll();

    // Start-up is busy from the start of the main window's Load to the end of its first tick.
    bool fStartingUp() const { return m_startingUp; }
    void setStartingUp(bool busy) { m_startingUp = busy; }

    // A command's span: the tool click, a project open, a job being added.
    void beginCommand() { ++m_depth; }
    // Ends a span; when the outermost one ends and an exit is owed, runs File > Exit.
    void endCommand();
    bool fCommandRunning() const { return m_depth > 0; }
    int commandDepth() const { return m_depth; }

    // The main window's Load starts with no command running and no exit owed.
    void clearForLoad()
    {
        m_depth = 0;
        m_exitPending = false;
    }

    // The main window's close was asked for while a command runs: it is owed for later.
    void deferExit() { m_exitPending = true; }
    bool fExitPending() const { return m_exitPending; }

private:
    void rebuildFileMenu(velumo::MenuBand &band);
    void runPendingExit();

    velumo::MenuBarModel &m_menus;
    MenuCommandHandlers *m_handlers = nullptr;
    MenuStateHandlers *m_state = nullptr;
    bool m_startingUp = false;
    int m_depth = 0;
    bool m_exitPending = false;
};

// Where a floating bar is put back so that part of it stays on a screen of that size (pixels):
// its top at least 20 pixels above the bottom and never above the top; pushed off the left edge
// it keeps `keptLeft` pixels, past the right edge `keptRight`.
struct FloatingBand
{
    int top = 0;
    int left = 0;
    int width = 0;
    bool operator==(const FloatingBand &) const = default;
};
FloatingBand keepBandOnScreen(FloatingBand band, QSize screen, int keptLeft, int keptRight);

// The caption of the n-th recent-file entry: " &1: name", " 1&0: name".
QString recentFileCaption(int n, const QString &fileName);
