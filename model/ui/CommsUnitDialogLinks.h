#pragma once

#include "model/ui/UnitDialogLinks.h"

namespace velumo {

// The unit dialog's links in the windowed program: the link record, the current unit, the
// reply time-out, the access-held flag, the current PLC entry and its hand-over are the
// communications layer's own program-wide values, the unit-node flag and the on-line guard the
// core's. Columns 2 and 4 of the current PLC's row come from the row the link helpers use; the
// other columns, the PLCs and the main window's flags are held here until the project document
// and the main window provide them.
class CommsUnitDialogLinks : public HeldUnitDialogLinks
{
public:
    velumo::CommsClass &CommsClass() override;
    qint16 nCurrentUnit() const override;
    void setNCurrentUnit(qint16 unit) override;
    double &nResponseTime() override;
    bool &fAccessHeld() override;
    CurrentPlcEntry currentPlcEntry() const override;
    void setCurrentPlcEntry(const CurrentPlcEntry &entry) override;
    bool CorvaneChangePLC(const QString &key) override;

    QString PLCCorvane(int plcId, int column) const override;
    void UpdateCorvaneArray(int column, int plcId, const QString &text) override;

    bool &fUnitNodeSelected() override;
};

} // namespace velumo
