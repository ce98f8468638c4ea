#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace velumo {

class TextFileWriter;

// What the program and position documents ask of the levels above them: the main window's
// default names and progress bar, the project tree's node texts, the project file being saved
// and the recent-file list. The main window installs its own; without one the documents run
// headless with the plain answers below.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // The base name followed by one more than the highest number an open window's caption
    // already uses after it (1 when none).
    virtual QString sNextName(const QString &base) { return base + QLatin1Char('1'); }
    // The text of the parent of the tree node with that key (the owning unit's or job's node);
    // nothing when the tree has no such node.
    virtual std::optional<QString> parentNodeText(const QString &nodeKey)
    {
        (void)nodeKey;
        return std::nullopt;
    }
    // Gives the tree node with that key a new text; nothing when the tree has no such node.
    virtual void setNodeText(const QString &nodeKey, const QString &text)
    {
        (void)nodeKey, (void)text;
    }
    // The open project's title; empty when none is open or it has none.
    virtual QString projectTitle() { return {}; }
    // The key and text of the project tree's selected node; nothing when none is selected.
    virtual std::optional<std::pair<QString, QString>> selectedTreeNode() { return std::nullopt; }
    // The project file a project save is writing, where the documents append their blocks;
    // null outside a project save.
    virtual TextFileWriter *projectWriter() { return nullptr; }
    // The main window's project progress bar (0 to 100).
    virtual void setProjectProgressVisible(bool visible) { (void)visible; }
    virtual void setProjectProgress(int percent) { (void)percent; }
    // Puts a file at the top of the recent-file list.
    virtual void addToMRUList(const QString &path) { (void)path; }
};

// The host in use; a plain one until the program installs its own.
DocumentHost &documentHost();
void setDocumentHost(DocumentHost *host);

// A label lent as a progress bar by the transfer dialog: its width grows with the transfer.
class ProgressLabel
{
public:
    virtual ~ProgressLabel() = default;
    virtual void setWidth(int width) = 0;
};

} // namespace velumo
