#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <array>
#include <vector>

class ParamField;
class QCheckBox;
class QRadioButton;

// The unit-wide parameters of a set (window 0): the number of axes, which axes each task
// drives (one task per axis), each task's memory range and, on LQ units, the output ports,
// MPG or encoder with its ratio, pass and acceleration modes, teaching-box language and
// autoload timeout (packed two to a word).
class frmUnitParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmUnitParameters();

    void LoadRes() override;
    void refreshDisplay() override;

    QRadioButton *numberOfAxes(int i) const { return m_numberOfAxes[i]; }
    // Box 4 x axis + task.
    QCheckBox *taskAxis(int index) const { return m_taskAxis[index]; }
    QCheckBox *outPort(int i) const { return m_outPorts[i]; }
    ParamField *addressStart(int i) const { return m_start[i]; }
    ParamField *addressEnd(int i) const { return m_end[i]; }
    ParamField *txtTimeOut() const { return m_timeOut; }
    // The buttons of a packed group: "NumAxis", "MPGEnc", "SyncRat", "PassMode", "AccelMode",
    // "TBOXLan".
    QRadioButton *option(const QString &group, int index) const;

protected:
    void SetModelLayout() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct OptionGroup
    {
        QString name;
        QString parameter;
        bool highByte;
        QGroupBox *frame;
        std::vector<QRadioButton *> buttons;
    };

    double unitValue(const QString &name, bool &fvalid) const;
    void storeUnit(const QString &name, double value);
    OptionGroup &addGroup(const char *name, const char *parameter, bool highByte, QGroupBox *frame,
                          std::initializer_list<int> lefts, int top, int width);
    void optionClicked(const OptionGroup &group, int index);
    void taskAxisClicked(int index);
    void outPortClicked(int index);
    // The focused matrix box is framed by its row and column headings.
    void frameHeadings(int index, bool framed);
    void paintBackground(QWidget *widget, bool error);
    void selectByte(const OptionGroup &group, int value);

    bool fTaskAxisBusy = false;
    QGroupBox *m_axisFrame;
    QGroupBox *m_taskFrame;
    QWidget *m_subFrame;
    // The four borderless columns of the task/axis matrix, one per axis.
    std::array<QWidget *, 4> m_columns{};
    QLabel *m_taskAxisLabel;
    QLabel *m_startLabel;
    QLabel *m_endLabel;
    QLabel *m_memRangeLabel;
    std::array<QRadioButton *, 4> m_numberOfAxes{};
    std::array<QLabel *, 4> m_axisLabels{};
    std::array<QLabel *, 4> m_taskLabels{};
    std::array<QCheckBox *, 16> m_taskAxis{};
    std::array<ParamField *, 4> m_start{};
    std::array<ParamField *, 4> m_end{};
    QGroupBox *m_outputFrame;
    std::array<QCheckBox *, 4> m_outPorts{};
    std::vector<QGroupBox *> m_lqFrames;
    std::vector<OptionGroup> m_groups;
    ParamField *m_timeOut = nullptr;
};
