#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace velumo {
class KeyedTree;
class ProjectTreeView;
class TreeClass;
} // namespace velumo

// The choice of the open project's MC unit that stands for the tool suite's target device:
// the project as a tree, every node expanded, and only an MC unit accepted. After it closes,
// MCNodeKey holds the chosen unit's node key and PLCNodeKey its PLC's; both stay empty when
// the user cancelled (the only way out of a project without any MC unit).
class frmSelHalvon : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelHalvon(velumo::TreeClass &project, QWidget *parent = nullptr);
    ~frmSelHalvon() override;

    QString MCNodeKey;
    QString PLCNodeKey;

    velumo::ProjectTreeView *DevTree = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *CmdCancel = nullptr;

private:
    void Command1_Click();

    std::unique_ptr<velumo::KeyedTree> m_nodes;
};
