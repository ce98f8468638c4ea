#pragma once

#include "online/IoStatusWords.h"
#include "online/ui/MonitorWindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace velumo::online {

// The I/O monitor: the on/off state of the unit's general inputs and outputs, of each axis's
// signals and of each task's memory run, read again at every tick. Points the model lacks stay
// grey and empty.
class frmIOStatus : public MonitorWindow
{
    Q_OBJECT

public:
    explicit frmIOStatus(QWidget *parent = nullptr);

    QTabWidget *SSIOStatusTab = nullptr;
    QGroupBox *GeneralInputs = nullptr;
    std::array<QGroupBox *, 3> AxisFrame{}; // 0 inputs, 1 outputs, 2 tasks
    QGroupBox *GeneralOutputsFrame = nullptr;
    std::array<QLabel *, 4> AxisName1{};
    std::array<QLabel *, 4> AxisName2{};
    std::array<QLabel *, 4> TaskName{};
    std::array<QLabel *, 5> AxisInputName{};
    std::array<QLabel *, 3> AxisOutputName{};
    std::array<QLabel *, 2> TaskOutputName{};
    std::array<QLineEdit *, 4> Text2{};  // general inputs
    std::array<QLineEdit *, 20> Text1{}; // axis inputs, 4 × row + axis
    std::array<QLineEdit *, 12> Text5{}; // axis outputs, 4 × row + axis
    std::array<QLineEdit *, 8> Text4{};  // tasks, 4 × row + task
    std::array<QLineEdit *, 4> Text3{};  // general outputs

    bool bIsT310 = false;
    QString sModelName;
    int nTasks = 0;
    int nAxes = 0;

    void LoadRes() override;

protected:
    bool firstPass() override;
    void poll() override;

private:
    void ClearDisplay();
    void showStates(const ::online::IoStates &states);

    ::online::IoFamily m_family = ::online::IoFamily::RN700;
};

} // namespace velumo::online
