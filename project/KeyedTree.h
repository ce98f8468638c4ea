#pragma once

#include "model/ProjectTreeNodes.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace velumo {

// One node of the project tree.
struct TreeNode
{
    QString key;
    QString text;
    std::optional<QString> tag; // "no tag" differs from an empty tag
    int image = 0;
    QString parentKey; // empty for a top node
    bool expanded = false;
};

// The project tree without a widget: nodes under unique keys, kept in the order they were added
// (the tree's node index counts in that order, from 1, and the handlers rely on it), each with
// its text, tag, image, parent and expanded state, plus the selected and drop-highlighted node.
// A view mirrors it through the change signals and reports the user's selection and expanding
// back through the setters. It also answers the model's questions about nodes.
class KeyedTree : public QObject, public ProjectTreeNodes
{
    Q_OBJECT

public:
    explicit KeyedTree(QObject *parent = nullptr);
    ~KeyedTree() override;

    // Adds a node as the last child of `parentKey` (empty: a top node). False, and nothing added,
    // when the key is taken or the parent is missing.
    bool Add(const QString &parentKey, const QString &key, const QString &text, int image);
    // Removes the node and everything under it; false when no node has the key.
    bool Remove(const QString &key);
    void clear();

    int Count() const { return int(m_nodes.size()); }
    bool contains(const QString &key) const { return m_index.contains(key); }
    // The node's index in the order of adding, from 1; 0 when no node has the key.
    int Index(const QString &key) const;
    // The node at a 1-based index, or null.
    const TreeNode *nodeAt(int index) const;
    const TreeNode *node(const QString &key) const;
    // Keys of the node's children in order; of the top nodes for an empty key.
    QStringList children(const QString &key) const;
    // The node's parent key; empty for a top node or a missing node.
    QString parentOf(const QString &key) const;
    // The key of the first node, or empty.
    QString firstKey() const;

    bool setText(const QString &key, const QString &text) override;
    bool setTag(const QString &key, const std::optional<QString> &tag);
    bool setImage(const QString &key, int image);

    // The selected node; empty for none. Selecting a missing key selects nothing.
    QString SelectedKey() const { return m_selected; }
    void setSelectedKey(const QString &key);
    QString DropHighlight() const { return m_dropHighlight; }
    void setDropHighlight(const QString &key);

    // ProjectTreeNodes
    bool hasProject() const override { return !m_nodes.empty(); }
    QString selectedKey() const override { return m_selected; }
    std::optional<bool> expanded(const QString &key) const override;
    bool setExpanded(const QString &key, bool expanded) override;
    // Every node expanded, from the first to the last.
    void expandAll();
    std::optional<QString> text(const QString &key) const override;

signals:
    void nodeAdded(const QString &key);
    void nodeAboutToBeRemoved(const QString &key);
    void nodeChanged(const QString &key);
    void expandedChanged(const QString &key, bool expanded);
    void selectionChanged(const QString &key);
    void dropHighlightChanged(const QString &key);
    void cleared();

private:
    TreeNode *find(const QString &key);
    void reindex();

    std::vector<std::unique_ptr<TreeNode>> m_nodes;
    QHash<QString, int> m_index; // key -> position from 0
    QString m_selected;
    QString m_dropHighlight;
};

} // namespace velumo
