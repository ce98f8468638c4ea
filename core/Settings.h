#pragma once

#include <QString>
#include <optional>

// The user settings: read once per run into the program-wide values (core/ProgramValues.h),
// written back at exit and at the other saving moments, plus the recent-file list and the
// menu-bar settings.
namespace Trnx {

// The settings key under HKEY_CURRENT_USER.
QString SettingsKeyPath();

// A window's position and size in twips.
struct WindowPlacement
{
    qint32 top = 0;
    qint32 left = 0;
    qint32 height = 0;
    qint32 width = 0;
};

// Where the G-code reference card stands and which unit model it shows.
struct CueCardPlacement
{
    qint32 top = 0;
    qint32 left = 0;
    QString type;
};

// The parts of the main window (and the windows it owns) that the settings load and save
// reach. The main window registers itself; tests register a fake. Without one, the window
// parts report the program-wide values and the reference card does nothing.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;

    // Whether the status bar and the project panel are shown now.
    virtual bool statusBarVisible() const;
    virtual bool picPanelVisible() const;
    // The main window's state (0 normal, 1 minimised, 2 maximised) and placement.
    virtual int windowState() const;
    virtual WindowPlacement windowPlacement() const;

    // Loads the G-code reference card showing a unit model, fills its codes in G-code order
    // and shows it, not modally.
    virtual void openCueCard(const QString &model) { (void)model; }
    // The open reference card's placement and model; nothing when it is not loaded.
    virtual std::optional<CueCardPlacement> cueCardPlacement() const { return std::nullopt; }

    // The menu bar: its layout file (false when it could not be read or written), a tool's
    // enabled state found by band name and tool name, and the tool-tip switch. The defaults
    // work on the main window's menu-bar model (velumo::shell().menuBar()) when there is one.
    virtual bool loadMenuBarLayout(const QString &path);
    virtual bool saveMenuBarLayout(const QString &path);
    virtual void setToolEnabled(const QString &band, const QString &tool, bool enabled);
    virtual bool displayToolTips() const;
    virtual void setDisplayToolTips(bool on);
};

SettingsHost &settingsHost();
void setSettingsHost(SettingsHost *host);

// Reads every setting, settles the language files (with the fall-back to English and its
// message), reopens the reference card, loads the menu-bar layout and applies its settings,
// takes the suite's save folder and finds the web browser.
void LoadSettings();
// Writes every setting back, then the menu-bar layout.
void SaveSettings();
// Puts a file at the top of the recent-file list (a name already there moves up).
void AddToMRUList(const QString &name);
// Disables the tool-bar tool that is never offered and sets the tool-tip switch.
void ApplyMenuBarSettings();

} // namespace Trnx
