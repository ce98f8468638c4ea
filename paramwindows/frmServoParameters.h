#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <QStringList>

class ParamField;

// The servo parameters of one axis (window 5): error counter warning, in position, position
// loop gain and feed-forward gain, backlash correction, and on LQ units the brake times.
class frmServoParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmServoParameters();

    void LoadRes() override;
    void refreshDisplay() override;
    ParamField *field(const QString &mnemonic) const;

protected:
    void InitParamKeys() override;
    void SetModelLayout() override;

private:
    struct Row
    {
        QLabel *caption;
        ParamField *field;
        QLabel *unit;
    };
    QStringList sParamKeys;
    QGroupBox *m_frame;
    std::vector<Row> m_rows;
};
