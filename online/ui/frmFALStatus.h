#pragma once

#include "online/FalWords.h"
#include "online/ui/MonitorWindow.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;

namespace velumo::ui {
class ClickLabel;
}

namespace velumo::online {

// The alarm-status monitor: the FAL numbers of the unit, of each task and of each axis, read
// again at every tick; a click on a number looks its code up.
class frmFALStatus : public MonitorWindow
{
    Q_OBJECT

public:
    explicit frmFALStatus(QWidget *parent = nullptr);

    QGroupBox *MCFALFrame = nullptr;
    QGroupBox *TaskFALFrame = nullptr;
    QGroupBox *AxisFALFrame = nullptr;
    ui::ClickLabel *MCFAL = nullptr;
    std::array<QLabel *, 4> TaskLabel{};
    std::array<ui::ClickLabel *, 4> TaskFal{};
    std::array<QLabel *, 4> AxisLabel{};
    std::array<ui::ClickLabel *, 4> AxisFAL{};
    int nLookupIndex = 0;

    void LoadRes() override;

protected:
    bool firstPass() override;
    void poll() override;
    void lookupServed() override;

private:
    // Writes the numbers of the last reading, in the current language.
    void showReading();
    void labelClicked(ui::ClickLabel *label, int index);
    void setPointers(Qt::CursorShape shape);

    std::optional<::online::FalReading> m_reading;
};

} // namespace velumo::online
