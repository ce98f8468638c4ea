#pragma once

#include <QString>
#include <optional>

namespace velumo {

// The project tree as the model sees it: nodes by key with their text and expanded state,
// and the selected node. The tree registers itself; without it every node is missing.
class ProjectTreeNodes
{
public:
    virtual ~ProjectTreeNodes() = default;
    // Whether the tree shows an open project.
    virtual bool hasProject() const { return false; }
    // The key of the selected node; empty when none is selected.
    virtual QString selectedKey() const { return {}; }
    // The node's expanded state, or nothing when no node has the key.
    virtual std::optional<bool> expanded(const QString &key) const
    {
        (void)key;
        return std::nullopt;
    }
    // False when no node has the key.
    virtual bool setExpanded(const QString &key, bool expanded)
    {
        (void)key, (void)expanded;
        return false;
    }
    // The node's text, or nothing when no node has the key.
    virtual std::optional<QString> text(const QString &key) const
    {
        (void)key;
        return std::nullopt;
    }
    // False when no node has the key.
    virtual bool setText(const QString &key, const QString &text)
    {
        (void)key, (void)text;
        return false;
    }
};

ProjectTreeNodes &treeNodes();
void setTreeNodes(ProjectTreeNodes *tree);

} // namespace velumo
