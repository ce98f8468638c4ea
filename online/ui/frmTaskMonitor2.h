#pragma once

#include "online/ProgramListings.h"
#include "online/TaskStatusWords.h"
#include "online/ui/MonitorWindow.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velumo::ui {
class ClickLabel;
}

namespace velumo::online {

// The task monitor: which of the unit's tasks are on, the unit's current error, the listing of
// the program one task runs around its current block, and the present values of one coordinate
// group, read again at every tick.
class frmTaskMonitor2 : public MonitorWindow
{
    Q_OBJECT

public:
    explicit frmTaskMonitor2(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *lblTaskProgram = nullptr;
    QLabel *Label3 = nullptr; // the 15 lines before the current block
    QLabel *Label5 = nullptr; // the current block
    QLabel *Label4 = nullptr; // the 14 lines after it
    QGroupBox *Frame3 = nullptr;
    std::array<QRadioButton *, 4> Option1{};
    QGroupBox *Frame2 = nullptr;
    std::array<QLabel *, 4> TaskLabel{};
    std::array<QLineEdit *, 4> Text1{};
    std::array<QLabel *, 4> StatusText{};
    QGroupBox *Frame1 = nullptr;
    ui::ClickLabel *LblStatus = nullptr;
    // The present-value panel.
    QGroupBox *PVDisplayGroup = nullptr;
    std::array<QLabel *, 4> AxisName{};
    std::array<QLabel *, 4> AxisValue{};
    std::array<QLabel *, 4> AxisUnits{};
    QPushButton *ButtonNext = nullptr;

    int nTasks = 0;
    int nChosenTask = 0;
    int nSlowCycle = 4;
    int nShownProgram = -1;

    void LoadRes() override;
    void SetPVLayout();
    // Reads the present values of the current group: true when read or nothing is to be read.
    bool UpdatePresentValues();

protected:
    bool firstPass() override;
    void poll() override;
    void lookupServed() override;

private:
    void PollTasks();
    void PollTasksLQ5();
    void showTaskStates(const ::online::TaskStates &states);
    // The task whose program is shown: the chosen one while it is on, else the default task.
    int chooseTask(int defaultTask);
    void showListingOf(const ::online::TaskPosition &position);
    void ShowListingLines(const QStringList &lines, int block);
    void nextClicked();
    void statusClicked();
    bool running() const { return bRunning; }
    // The present-value panel's title and the Next button's caption for the current group.
    void showGroupTexts();

    ::online::ProgramListings m_listings;
    QString m_normalStatus;
    QString m_alarmStatus;
    // What the window shows of its unit, kept so a change of language gives it again: the
    // listed program's caption, each task's alarm state and each value's unit.
    QString m_listingCaption;
    std::array<std::optional<bool>, 4> m_alarm{};
    std::array<std::optional<int>, 4> m_unitCode{};
};

} // namespace velumo::online
