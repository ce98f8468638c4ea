#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <array>

class ParamField;
class QCheckBox;
class QRadioButton;

// The zone parameters of one axis (window 4): which of the eight zones are set (a bit mask),
// each zone's negative and positive set values, and on LQ units when the zones are available.
class frmZoneParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmZoneParameters();

    void LoadRes() override;
    void refreshDisplay() override;
    QCheckBox *zoneSet(int i) const { return m_zoneSet[i]; }
    QRadioButton *zoneAvailable(int k) const { return m_available[k]; }
    ParamField *negative(int i) const { return m_negative[i]; }
    ParamField *positive(int i) const { return m_positive[i]; }
    QLabel *unitLabel(int i) const { return m_units[i]; }

protected:
    void SetModelLayout() override;
    bool statusLineClears() const override { return true; }

private:
    void zoneSetClicked();
    void availabilityClicked(int k);

    QGroupBox *m_availFrame;
    QGroupBox *m_zoneFrame;
    std::array<QRadioButton *, 2> m_available{};
    QLabel *m_lblZone;
    QLabel *m_lblZoneSet;
    QLabel *m_lblNegative;
    QLabel *m_lblPositive;
    std::array<QCheckBox *, 8> m_zoneSet{};
    std::array<ParamField *, 8> m_negative{};
    std::array<ParamField *, 8> m_positive{};
    std::array<QLabel *, 16> m_units{};
};
