#pragma once

#include <array>
#include <cstddef>

namespace velumo {

// The first rule number of each rule name key, found without walking the rules.
class RuleNameIndex
{
public:
    void clear()
    {
        m_slots.fill({});
        m_unkeyed = false;
    }
    // Records the rule under its key unless an earlier rule has it; a rule without a key (0)
    // is only noted.
    void add(std::size_t key, int rule)
    {
        if (key == 0) {
            m_unkeyed = true;
            return;
        }
        for (std::size_t at = key % Size;; at = (at + 1) % Size) {
            Slot &slot = m_slots[at];
            if (slot.rule == 0) {
                slot = {key, rule};
                return;
            }
            if (slot.key == key)
                return;
        }
    }
    // The first rule recorded under the key; 0 for none.
    int first(std::size_t key) const
    {
        for (std::size_t at = key % Size;; at = (at + 1) % Size) {
            const Slot &slot = m_slots[at];
            if (slot.rule == 0 || slot.key == key)
                return slot.rule;
        }
    }
    // Some rule had no key: a lookup by key alone cannot be trusted.
    bool hasUnkeyed() const { return m_unkeyed; }

private:
    struct Slot
    {
        std::size_t key = 0;
        int rule = 0;
    };
    // Room for every rule slot and as many again, so that a search always meets an empty slot.
    static constexpr std::size_t Size = 512;
    std::array<Slot, Size> m_slots{};
    bool m_unkeyed = false;
};

} // namespace velumo
