#pragma once

#include "model/UnitDocuments.h"
#include "positions/clsPosData.h"

#include <memory>

namespace velumo {

// A unit's or a job's position table as the project model holds it: a position data set seen
// through the unit's interface. The editor window edits the set itself.
class PositionTableDocument final : public IPositionData
{
public:
    PositionTableDocument();
    explicit PositionTableDocument(std::unique_ptr<clsPosData> set);

    clsPosData &set() const { return *m_set; }

    bool IsMyFormShown() const override { return m_set->IsMyFormShown; }
    QString sTitle() const override { return m_set->sTitle; }
    QString PosDataNodeName() const override { return m_set->PosDataNodeName; }
    void setPosDataNodeName(const QString &name) override { m_set->PosDataNodeName = name; }
    std::shared_ptr<IPositionData> CopyMe() const override;
    // Without an open window the set already holds everything.
    bool UpdateMyPositionClass() override;

private:
    std::unique_ptr<clsPosData> m_set;
};

} // namespace velumo
