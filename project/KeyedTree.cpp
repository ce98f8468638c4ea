/*
 * Holds the tree as a flat list of nodes in adding order, with a hash from key to list position
 * for lookups. Parent links are stored as keys, so children and subtrees are found by scanning the
 * list. Changes go through methods that keep list and hash in step and mostly signal what changed.
 * Nodes are held by pointer, so a node's address survives growth of the list and the removal of
 * others.
 */
#include "project/KeyedTree.h"

#include <QSet>

namespace velumo {

KeyedTree::KeyedTree(QObject *parent)
    : QObject(parent)
{}

KeyedTree::~KeyedTree() = default;

bool KeyedTree::Add(const QString &parentKey, const QString &key, const QString &text, int image)
{
    if (m_index.contains(key))
        return false;
    // A parent must already be present, which keeps parents ahead of their children in the list;
    // Remove depends on that order.
    if (!parentKey.isEmpty() && !m_index.contains(parentKey))
        return false;
    auto node = std::make_unique<TreeNode>();
    node->key = key;
    node->text = text;
    node->image = image;
    node->parentKey = parentKey;
    // The size before the append is the position the new node is about to take.
    m_index.insert(key, int(m_nodes.size()));
    m_nodes.push_back(std::move(node));
    emit nodeAdded(key);
    return true;
}

bool KeyedTree::Remove(const QString &key)
{
    if (!m_index.contains(key))
        return false;
    // Sent while the node and its subtree are still in place, so a listener can still look them
    // up. It goes out for the top of the subtree, not for each node below.
    emit nodeAboutToBeRemoved(key);
    // Nodes come after their parents in the order of adding, so one pass finds the subtree.
    QSet<QString> gone{key};
    for (const auto &node : m_nodes) {
        if (gone.contains(node->parentKey))
            gone.insert(node->key);
    }
    // Erasing shifts the later nodes, so the hash must be rebuilt before any lookup. With A, its
    // child B and then C, removing A also takes B, and C moves from position 2 to 0.
    std::erase_if(m_nodes, [&](const auto &node) { return gone.contains(node->key); });
    reindex();
    // A selection inside the removed subtree becomes empty; it does not move to a neighbour.
    if (gone.contains(m_selected)) {
        m_selected.clear();
        emit selectionChanged(m_selected);
    }
    if (gone.contains(m_dropHighlight)) {
        m_dropHighlight.clear();
        emit dropHighlightChanged(m_dropHighlight);
    }
    return true;
}

// The cleared signal stands for the whole change: no removal, selection or highlight signal is
// sent with it.
void KeyedTree::clear()
{
    m_nodes.clear();
    m_index.clear();
    m_selected.clear();
    m_dropHighlight.clear();
    emit cleared();
}

int KeyedTree::Index(const QString &key) const
{
    const auto it = m_index.constFind(key);
    // The hash counts from 0 and callers from 1: position 2 is answered as 3, which leaves 0 free
    // for a missing key.
    return it == m_index.cend() ? 0 : *it + 1;
}

const TreeNode *KeyedTree::nodeAt(int index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    return m_nodes[size_t(index - 1)].get();
}

const TreeNode *KeyedTree::node(const QString &key) const
{
    // A missing key gives index 0, which nodeAt turns into null.
    return nodeAt(Index(key));
}

QStringList KeyedTree::children(const QString &key) const
{
    QStringList keys;
    for (const auto &node : m_nodes) {
        if (node->parentKey == key)
            keys.append(node->key);
    }
    return keys;
}

QString KeyedTree::parentOf(const QString &key) const
{
    const TreeNode *n = node(key);
    return n ? n->parentKey : QString();
}

QString KeyedTree::firstKey() const
{
    return m_nodes.empty() ? QString() : m_nodes.front()->key;
}

bool KeyedTree::setText(const QString &key, const QString &text)
{
    TreeNode *n = find(key);
    if (!n)
        return false;
    // The signal is sent on a real change alone, so a view writing the same text back starts no
    // loop. The answer is true either way, as it tells whether the node exists.
    if (n->text != text) {
        n->text = text;
        emit nodeChanged(key);
    }
    return true;
}

bool KeyedTree::setTag(const QString &key, const std::optional<QString> &tag)
{
    TreeNode *n = find(key);
    if (!n)
        return false;
    // No signal is sent for a tag, unlike text and image.
    n->tag = tag;
    return true;
}

bool KeyedTree::setImage(const QString &key, int image)
{
    TreeNode *n = find(key);
    if (!n)
        return false;
    if (n->image != image) {
        n->image = image;
        emit nodeChanged(key);
    }
    return true;
}

void KeyedTree::setSelectedKey(const QString &key)
{
    // An unknown key counts as empty, so it clears the present selection and signals that.
    const QString selected = m_index.contains(key) ? key : QString();
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectionChanged(m_selected);
}

void KeyedTree::setDropHighlight(const QString &key)
{
    const QString highlighted = m_index.contains(key) ? key : QString();
    if (highlighted == m_dropHighlight)
        return;
    m_dropHighlight = highlighted;
    emit dropHighlightChanged(m_dropHighlight);
}

std::optional<bool> KeyedTree::expanded(const QString &key) const
{
    const TreeNode *n = node(key);
    if (!n)
        return std::nullopt;
    return n->expanded;
}

bool KeyedTree::setExpanded(const QString &key, bool expanded)
{
    TreeNode *n = find(key);
    if (!n)
        return false;
    if (n->expanded != expanded) {
        n->expanded = expanded;
        emit expandedChanged(key, expanded);
    }
    return true;
}

void KeyedTree::expandAll()
{
    // Goes through setExpanded, so nodes that were already open send no signal.
    for (int i = 1; i <= Count(); ++i)
        setExpanded(nodeAt(i)->key, true);
}

std::optional<QString> KeyedTree::text(const QString &key) const
{
    const TreeNode *n = node(key);
    if (!n)
        return std::nullopt;
    return n->text;
}

TreeNode *KeyedTree::find(const QString &key)
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : m_nodes[size_t(*it)].get();
}

void KeyedTree::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_nodes.size(); ++i)
        m_index.insert(m_nodes[i]->key, int(i));
}

} // namespace velumo
