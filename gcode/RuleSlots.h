#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace velumo {

// A fixed table of rule slots whose storage is made on the first write. A program that is only
// loaded, saved or shown never reads its rules, and the tables are large: a project of many
// programs would otherwise build and free them all. Reading an untouched table gives
// default slots, as the full table would.
//
// The tables read from one rule file are the same for every program of a model, so a filled
// table can be shared between programs; a program that writes into a shared table first takes
// its own copy, so that the others (and the kept original) never see its writes.
template<typename T, std::size_t N>
class RuleSlots
{
public:
    using Slots = std::array<T, N>;

    RuleSlots() = default;
    RuleSlots(const RuleSlots &) = delete;
    RuleSlots &operator=(const RuleSlots &) = delete;

    const T &operator[](std::size_t index) const
    {
        static const T blank{};
        return m_slots ? (*m_slots)[index] : blank;
    }
    // A slot that may be written: the table becomes this program's own first.
    T &operator[](std::size_t index)
    {
        if (!m_own) {
            auto own = m_slots ? std::make_shared<Slots>(*m_slots) : std::make_shared<Slots>();
            m_own = own.get();
            m_slots = std::move(own);
        }
        return (*m_own)[index];
    }
    // Empties the table, as if never written.
    void clear()
    {
        m_slots.reset();
        m_own = nullptr;
    }
    // The table as it stands, to be shared; a later write here takes a copy first.
    std::shared_ptr<const Slots> share()
    {
        m_own = nullptr;
        return m_slots;
    }
    // Takes a shared table as this one.
    void use(std::shared_ptr<const Slots> shared)
    {
        m_slots = std::move(shared);
        m_own = nullptr;
    }
    static constexpr std::size_t size() { return N; }

private:
    std::shared_ptr<const Slots> m_slots;
    // The slots when only this table holds them and may write them.
    Slots *m_own = nullptr;
};

} // namespace velumo
