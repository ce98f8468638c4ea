#pragma once

#include "core/Settings.h"
#include "platform/Shell.h"

#include <QMainWindow>
#include <memory>

class ControlKeys;
class MainMenuStateHost;
class MenuState;
class QLabel;
class QMdiArea;
class QWidget;
struct MainWindowParts;

namespace velumo {
class MenuBarModel;
class MenuBarBinding;
class MenuBand;
class MenuTool;
} // namespace velumo

// The main window: the MDI area for editor and monitor windows, the project panel on the left
// and the status bar. It serves the lower levels as their shell and settings host, and forwards
// its work to one collaborator per topic.
class frmMDI : public QMainWindow, public velumo::Shell, public Trnx::SettingsHost
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    // The rest of the start-up: registers the window, reads the settings, places and shows it,
    // then offers the welcome once the window is up.
    void Load();
    Q_INVOKABLE void LoadRes();

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QWidget *PicPanel() const { return m_picPanel; }
    QLabel *LblAutoLine() const { return m_lblAutoLine; }

    // Shell
    void SetMenus(int context) override;
    void ProcessControlKey(int keyCode, int shift) override;
    void SetlblColor(int state) override;
    void setStatusText(int panel, const QString &text) override;
    std::vector<velumo::FormEntry *> forms() const override;
    velumo::FormEntry *activeForm() const override;
    velumo::MenuBarModel *menuBar() const override;
    bool projectShown() const override;
    QString focusedControlName() const override;
    void setLblAutoLine(const QString &text) override;
    int lblColorState() const override { return m_lampState; }
    QString projectLabelFontName() const override;

    // SettingsHost
    bool statusBarVisible() const override;
    bool picPanelVisible() const override;
    int windowState() const override;
    Trnx::WindowPlacement windowPlacement() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void applyPlacement();
    void startUpTimer();
    void MenuBandOpened(velumo::MenuBand *band);
    void MenuToolClick(velumo::MenuTool *tool);
    MainWindowParts commandParts() const;

    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_picPanel = nullptr;
    QLabel *m_lblAutoLine = nullptr;
    QLabel *m_lblStatus = nullptr;
    QLabel *m_lamp = nullptr;
    int m_lampState = 0;
    std::unique_ptr<velumo::MenuBarModel> m_menuModel;
    velumo::MenuBarBinding *m_menuBinding = nullptr;
    std::unique_ptr<MainMenuStateHost> m_menuHost;
    std::unique_ptr<MenuState> m_menuState;
    std::unique_ptr<ControlKeys> m_controlKeys;
};
