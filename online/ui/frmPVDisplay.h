#pragma once

#include "online/ui/MonitorWindow.h"

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velumo::ui {
class ClickLabel;
}

namespace velumo::online {

// The present-value monitor: the present values of the unit's axes in five coordinate groups
// and the unit's first error. Nothing is sent before Start; then every tick reads the error
// words and up to ten times the chosen group (or all five). The group choice is shared with the
// task monitor's present-value panel.
class frmPVDisplay : public MonitorWindow
{
    Q_OBJECT

public:
    static constexpr int Groups = 5;
    static constexpr int Rows = 4 * Groups;

    explicit frmPVDisplay(QWidget *parent = nullptr);

    std::array<QFrame *, Groups> AxisGroup{};
    std::array<QLineEdit *, Groups> GroupTitle{};
    std::array<QPushButton *, Groups> cmdResize{};
    std::array<QLabel *, Rows> AxisLabel{};
    std::array<QLabel *, Rows> AxisValue{};
    std::array<QLabel *, Rows> Units{};
    QGroupBox *FrameErrors = nullptr;
    ui::ClickLabel *lblError = nullptr;
    QPushButton *BtnStart = nullptr;
    QPushButton *ButtonNext = nullptr;

    bool bGroupChanged = false;
    bool bGroupClicked = false;
    int nAxes = 0;

    void SwitchMonitor(int group, bool on);
    void ChangeMonitoringGroup(int group);
    void LoadRes() override;
    // The group read: 0 all five, else that one alone (program-wide, kept between windows).
    static int currentGroup();

protected:
    bool firstPass() override { return false; }
    void poll() override;
    void lookupServed() override;
    bool stoppedTickKeepsOpen() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startClicked();
    void startFailed(const QString &tag);
    bool CheckErrors();
    bool CheckErrorsLQ5();
    bool showErrors(bool sent, bool lq5, const QString &tag);
    bool GetPositions();
    void ToggleGroup(int frame);
    void errorClicked();
    void setTitleColours(int group, bool active);
    int ArrangeColumns();
    // The width of the longest group title at that text size, in twips.
    int longestTitle(double size) const;
    void ArrangeRows(int &fontSize);
    // Gives a group's title or a row's unit a smaller font where its text would not fit its
    // room at the size the layout chose.
    void fitTitle(int group);
    void fitUnit(int row);

    Qt::WindowStates m_prevWindowState;
    // The text size the layout chose for the window's size.
    double m_textSize = 8;
    // The unit of each row read so far, so a change of language names it again.
    std::array<std::optional<int>, Rows> m_unitCode{};
};

} // namespace velumo::online
