#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velumo {

// A fixed table of rule slots whose storage is made on the first write. A program that is only
// loaded, saved or shown never reads its rules, and the tables are large: a project of many
// programs would otherwise build and free them all. Reading an untouched table gives
// default slots, as the full table would.
//
// The tables read from one rule file are the same for every program of a model, so a filled
// table can be shared between programs. Each slot is held on its own: a program that writes a
// slot of a shared table first takes its own copy of that slot alone (the other slots stay
// shared), so that the others (and the kept original) never see its writes, and a pass that
// keeps writing one slot (the axis letters) never copies the whole table.
template<typename T, std::size_t N>
class RuleSlots
{
public:
    using Slots = std::array<std::shared_ptr<T>, N>;

    RuleSlots() = default;
    RuleSlots(const RuleSlots &) = delete;
    RuleSlots &operator=(const RuleSlots &) = delete;

    // A slot to read; reading never copies.
    const T &operator[](std::size_t index) const
    {
        const T *slot = m_slots ? (*m_slots)[index].get() : nullptr;
        return slot ? *slot : blank();
    }
    // A slot that may be written: the slot becomes this program's own first.
    T &operator[](std::size_t index)
    {
        ++m_changes;
        return ownSlot(index);
    }
    // The same for a value that a pass keeps in a slot and that nothing worked out from the
    // table depends on: what changes() guards still holds after it is written.
    T &stateSlot(std::size_t index) { return ownSlot(index); }
    // Empties the table, as if never written.
    void clear()
    {
        ++m_changes;
        m_slots.reset();
        m_before.reset();
        m_own = nullptr;
        m_ownSlots.reset();
    }
    // The table as it stands, to be shared; a later write here takes a copy first.
    std::shared_ptr<const Slots> share()
    {
        m_own = nullptr;
        m_ownSlots.reset();
        return m_slots;
    }
    // Takes a shared table as this one.
    void use(std::shared_ptr<const Slots> shared)
    {
        ++m_changes;
        m_slots = std::const_pointer_cast<Slots>(std::move(shared));
        m_before.reset();
        m_own = nullptr;
        m_ownSlots.reset();
    }
    // Grows whenever a slot may have been written or the table replaced: what was worked out
    // from the slots holds while this stays the same.
    std::uint64_t changes() const { return m_changes; }
    static constexpr std::size_t size() { return N; }

private:
    T &ownSlot(std::size_t index)
    {
        if (!m_own) {
            auto own = m_slots ? std::make_shared<Slots>(*m_slots) : std::make_shared<Slots>();
            m_own = own.get();
            // The slots left behind stay alive while a read of them may still be under way.
            m_before = std::move(m_slots);
            m_slots = std::move(own);
            m_ownSlots.reset();
        }
        std::shared_ptr<T> &slot = (*m_own)[index];
        if (!m_ownSlots.test(index)) {
            slot = slot ? std::make_shared<T>(*slot) : std::make_shared<T>();
            m_ownSlots.set(index);
        }
        return *slot;
    }
    static const T &blank()
    {
        static const T none{};
        return none;
    }
    // Written only through m_own and the slots marked in m_ownSlots.
    std::shared_ptr<Slots> m_slots;
    std::shared_ptr<Slots> m_before;
    // The slots when only this table holds them and may write them.
    Slots *m_own = nullptr;
    std::bitset<N> m_ownSlots;
    std::uint64_t m_changes = 0;
};

} // namespace velumo
