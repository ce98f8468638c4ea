#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <array>

class ParamField;

// The coordinate parameters of all axes at once (window 3): the reference and workpiece origins,
// one row per axis. A row's field makes its axis the window's axis, so copy and paste act on the
// row that last had the focus.
class frmCoordinateParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmCoordinateParameters();

    void LoadRes() override;
    void refreshDisplay() override;
    ParamField *referenceOrigin(int row) const { return m_reference[row]; }
    ParamField *workpieceOrigin(int row) const { return m_workpiece[row]; }
    QLabel *refUnits(int row) const { return m_refUnits[row]; }

protected:
    void SetModelLayout() override;
    bool statusLineClears() const override { return true; }
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QGroupBox *m_frame;
    QLabel *m_lblReference;
    QLabel *m_lblWorkpiece;
    std::array<QLabel *, 4> m_axisLabels{};
    std::array<ParamField *, 4> m_reference{};
    std::array<ParamField *, 4> m_workpiece{};
    std::array<QLabel *, 4> m_refUnits{};
    std::array<QLabel *, 4> m_workUnits{};
};
