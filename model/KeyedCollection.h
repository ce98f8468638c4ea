#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace velumo {

// An ordered collection of shared objects, each under a text key, as the model's collections
// of PLCs, units and programs are kept: items stay in the order they were added, and a key
// names one item only.
template<typename T>
class KeyedCollection
{
public:
    using Item = std::shared_ptr<T>;

    // False (and nothing added) when the key is taken or the item is null.
    bool Add(Item item, const QString &key)
    {
        if (!item || indexOf(key) >= 0)
            return false;
        m_items.emplace_back(key, std::move(item));
        return true;
    }
    // Adds the item at a position from 0 (the count adds it at the end). False, and nothing
    // added, when the key is taken, the item is null or the position is outside 0..count.
    bool Insert(int position, Item item, const QString &key)
    {
        if (!item || indexOf(key) >= 0 || position < 0 || position > Count())
            return false;
        m_items.emplace(m_items.begin() + position, key, std::move(item));
        return true;
    }
    // False when no item has the key.
    bool Remove(const QString &key)
    {
        const int at = indexOf(key);
        if (at < 0)
            return false;
        m_items.erase(m_items.begin() + at);
        return true;
    }
    // The item under the key, or null.
    Item item(const QString &key) const
    {
        const int at = indexOf(key);
        return at < 0 ? nullptr : m_items[size_t(at)].second;
    }
    int Count() const { return int(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    // Position from 0, in the order of adding.
    const Item &at(int index) const { return m_items[size_t(index)].second; }
    const QString &keyAt(int index) const { return m_items[size_t(index)].first; }
    int indexOf(const QString &key) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].first == key)
                return int(i);
        }
        return -1;
    }
    void clear() { m_items.clear(); }

    // Iterates over the items (not the keys).
    class const_iterator
    {
    public:
        using Base = typename std::vector<std::pair<QString, Item>>::const_iterator;
        explicit const_iterator(Base base)
            : m_base(base)
        {}
        const Item &operator*() const { return m_base->second; }
        const_iterator &operator++()
        {
            ++m_base;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_base != other.m_base; }

    private:
        Base m_base;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    std::vector<std::pair<QString, Item>> m_items;
};

} // namespace velumo
