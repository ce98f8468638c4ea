#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace velumo {

// A fixed table of rule slots whose storage is made on the first write. A program that is only
// loaded, saved or shown never reads its rules, and the tables are large: a project of many
// programs would otherwise build and free them all. Reading an untouched table gives
// default slots, as the full table would.
template<typename T, std::size_t N>
class RuleSlots
{
public:
    RuleSlots() = default;
    RuleSlots(const RuleSlots &) = delete;
    RuleSlots &operator=(const RuleSlots &) = delete;

    T &operator[](std::size_t index)
    {
        if (!m_slots)
            m_slots = std::make_unique<std::array<T, N>>();
        return (*m_slots)[index];
    }
    const T &operator[](std::size_t index) const
    {
        static const T blank{};
        return m_slots ? (*m_slots)[index] : blank;
    }
    static constexpr std::size_t size() { return N; }

private:
    std::unique_ptr<std::array<T, N>> m_slots;
};

} // namespace velumo
