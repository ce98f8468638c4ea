#pragma once

#include <QString>
#include <optional>

namespace velumo {

class KeyedTree;

// What the tree's two views show besides the nodes' own keys and tags.
struct CaptionTexts
{
    QString projFile;  // the open project file's path as its header was read
    QString projTitle; // the project's title as its header was read
    QString treeTitle; // the project object's own title (the root of the "Project" view)
    std::optional<QString> scriptTitle; // nothing when the project has no script
};

// The view number of the "Files" tab; any other number is the "Project" view.
constexpr int filesView = 1;

// Writes every node's text for the view: the "Files" view shows each node's kind code (PLCs
// their name in quotes behind the project title, the root the file path), the "Project" view
// gives PLCs, units, the root and the script their names back. A node whose text cannot be
// formed keeps its text. True when the view is the "Files" view.
bool captionTree(KeyedTree &tree, int view, const CaptionTexts &texts);

} // namespace velumo
