/*
 * Adapts a position data set to the unit's interface. Both constructors leave m_set filled, a null
 * argument being replaced by a new set, which is why the other methods dereference it without a
 * test.
 */
#include "model/PositionTableDocument.h"

#include "positions/PositionGrid.h"

namespace velumo {

PositionTableDocument::PositionTableDocument()
    : m_set(std::make_unique<clsPosData>())
{}

PositionTableDocument::PositionTableDocument(std::unique_ptr<clsPosData> set)
    : m_set(set ? std::move(set) : std::make_unique<clsPosData>())
{}

std::shared_ptr<IPositionData> PositionTableDocument::CopyMe() const
{
    return std::make_shared<PositionTableDocument>(m_set->CopyMe());
}

bool PositionTableDocument::UpdateMyPositionClass()
{
    if (!m_set->grid() || !m_set->grid()->isVisible())
        return true;
    return m_set->UpdateMyPositionClass();
}

} // namespace velumo
