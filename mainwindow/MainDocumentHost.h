#pragma once

#include "core/DocumentHost.h"

class frmMDI;

// What the program and position documents ask of the main window: default names from the open
// windows' captions, the project tree's node texts, the open project's title, the project
// progress bar and the recent-file list.
class MainDocumentHost final : public velumo::DocumentHost
{
public:
    explicit MainDocumentHost(frmMDI &main)
        : m_main(main)
    {}

    QString sNextName(const QString &base) override;
    std::optional<QString> parentNodeText(const QString &nodeKey) override;
    void setNodeText(const QString &nodeKey, const QString &text) override;
    QString projectTitle() override;
    std::optional<std::pair<QString, QString>> selectedTreeNode() override;
    void setProjectProgressVisible(bool visible) override;
    void setProjectProgress(int percent) override;
    void addToMRUList(const QString &path) override;

private:
    frmMDI &m_main;
};
