#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <QStringList>
#include <array>
#include <vector>

class ParamField;
class QRadioButton;
class QTabWidget;

// The feed-rate parameters of one axis (window 1) on three pages: the maximum feed rates and
// origin search speeds; the acceleration curve and times with the MPG ratios; on LQ units the
// MPG numerator and denominator pairs. LQ units keep times as half the milliseconds shown.
class frmFeedRateParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmFeedRateParameters();

    void LoadRes() override;
    void refreshDisplay() override;
    void DisplayControl(const QString &mnemonic) override;

    QTabWidget *vaTabPro1() const { return m_tabs; }
    ParamField *field(const QString &mnemonic) const;
    QRadioButton *motionCurve(int index) const { return m_curve[index]; }
    QLabel *unitLabel(int index) const { return m_units[index]; }

protected:
    void InitParamKeys() override;
    void SetModelLayout() override;
    bool closesOnCtrlF4() const override { return true; }

private:
    ParamField *addField(QWidget *parent, const QString &mnemonic, int kind, int left, int top);
    void curveClicked(int index);
    void showField(ParamField *field, const QString &text, bool valid);

    QStringList sParamKeys;
    QTabWidget *m_tabs;
    std::vector<QGroupBox *> m_frames;
    std::vector<QLabel *> m_labels;
    std::array<QLabel *, 5> m_units{};
    std::array<QLabel *, 5> m_perSecond{};
    std::array<QRadioButton *, 2> m_curve{};
    std::vector<ParamField *> m_fields;
    QGroupBox *m_frameAdc = nullptr;
    QGroupBox *m_frameAt = nullptr;
    QGroupBox *m_frameIt = nullptr;
    QGroupBox *m_frameMpg1 = nullptr;
};
