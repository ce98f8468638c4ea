#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace velumo {

// The cells of a book in key order, kept in one array: a book holds a few hundred cells that are
// read far more often than added, and a copy of the book is one allocation instead of one per
// cell. It offers the part of an ordered map's interface the book uses.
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
    void clear() { m_items.clear(); }

    iterator lower_bound(const Key &key) { return std::lower_bound(begin(), end(), key, less); }
    const_iterator lower_bound(const Key &key) const
    {
        return std::lower_bound(begin(), end(), key, less);
    }
    iterator upper_bound(const Key &key) { return std::upper_bound(begin(), end(), key, greater); }
    const_iterator find(const Key &key) const
    {
        const auto it = lower_bound(key);
        return it != end() && it->first == key ? it : end();
    }

    // The value under the key, added empty when there is none.
    Value &operator[](const Key &key)
    {
        auto it = lower_bound(key);
        if (it == end() || !(it->first == key))
            it = m_items.insert(it, value_type(key, Value()));
        return it->second;
    }
    void erase(const Key &key)
    {
        const auto it = lower_bound(key);
        if (it != end() && it->first == key)
            m_items.erase(it);
    }
    iterator erase(iterator first, iterator last) { return m_items.erase(first, last); }

private:
    static bool less(const value_type &item, const Key &key) { return item.first < key; }
    static bool greater(const Key &key, const value_type &item) { return key < item.first; }

    std::vector<value_type> m_items;
};

} // namespace velumo
