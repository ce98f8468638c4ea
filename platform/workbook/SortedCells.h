#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace velumo {

// The cells of a book in key order, kept in one array: a book holds a few hundred cells that are
// read far more often than added, and a copy of the book is one allocation instead of one per
// cell. The keys are kept once more in an array of their own, so that a search runs through a
// few small keys instead of the large cells. It offers the part of an ordered map's interface
// the book uses.
template<typename Key, typename Value>
class SortedCells
{
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    const value_type &back() const { return m_items.back(); }
    void clear()
    {
        m_items.clear();
        m_keys.clear();
    }

    iterator lower_bound(const Key &key) { return begin() + lowerIndex(key); }
    const_iterator lower_bound(const Key &key) const { return begin() + lowerIndex(key); }
    iterator upper_bound(const Key &key)
    {
        return begin() + (std::upper_bound(m_keys.begin(), m_keys.end(), key) - m_keys.begin());
    }
    const_iterator find(const Key &key) const
    {
        const auto at = lowerIndex(key);
        return at < m_keys.size() && m_keys[at] == key ? begin() + at : end();
    }

    // The value under the key, added empty when there is none.
    Value &operator[](const Key &key)
    {
        const auto at = lowerIndex(key);
        if (at < m_keys.size() && m_keys[at] == key)
            return m_items[at].second;
        m_items.insert(begin() + at, value_type(key, Value()));
        m_keys.insert(m_keys.begin() + at, key);
        return m_items[at].second;
    }
    void erase(const Key &key)
    {
        const auto at = lowerIndex(key);
        if (at < m_keys.size() && m_keys[at] == key) {
            m_items.erase(begin() + at);
            m_keys.erase(m_keys.begin() + at);
        }
    }
    iterator erase(iterator first, iterator last)
    {
        m_keys.erase(m_keys.begin() + (first - begin()), m_keys.begin() + (last - begin()));
        return m_items.erase(first, last);
    }

private:
    std::size_t lowerIndex(const Key &key) const
    {
        return std::size_t(std::lower_bound(m_keys.begin(), m_keys.end(), key) - m_keys.begin());
    }

    std::vector<value_type> m_items;
    std::vector<Key> m_keys;
};

} // namespace velumo
