/*
 * Shows the project as a tree in a fixed-size dialog and accepts the selected node if its image
 * marks it as an MC unit. The constructor sets up the widgets over the form's own KeyedTree, then
 * fills that tree from the project and expands it. The OK handler reads the selection back from
 * the same tree and stores two keys for the caller, while the cancel button goes straight to
 * reject and leaves them untouched.
 */
#include "mainwindow/frmSelHalvon.h"

#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "project/KeyedTree.h"
#include "project/TreeClass.h"
#include "project/ui/ProjectTreeView.h"

#include <QPushButton>

namespace Twips = velumo::Twips;

namespace {

// These two values match MCClass::MCImage(): 14 for a unit with bHalvon set, 3 otherwise.
constexpr int McUnitImage = 3;
constexpr int TargetMcUnitImage = 14;

} // namespace

frmSelHalvon::frmSelHalvon(velumo::TreeClass &project, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_nodes(std::make_unique<velumo::KeyedTree>())
{
    setObjectName(QStringLiteral("frmSelHalvon"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::SuiteUnitChoice);
    // These texts are the window's own in every language.
    setWindowTitle(QStringLiteral("(Select Halvon Device)"));
    setFixedSize(Twips::toPixels(QSize(3960, 4095)));

    DevTree = new velumo::ProjectTreeView(*m_nodes, this);
    DevTree->setObjectName(QStringLiteral("DevTree"));
    DevTree->setGeometry(Twips::toPixels(QRect(120, 120, 3735, 3495)));
    Command1 = new QPushButton(QStringLiteral("(OK)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::toPixels(QRect(2400, 3720, 1455, 375)));
    Command1->setDefault(true);
    CmdCancel = new QPushButton(velumo::LoadResString(2), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(Twips::toPixels(QRect(840, 3720, 1455, 375)));
    connect(Command1, &QPushButton::clicked, this, &frmSelHalvon::Command1_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The window's own tree of the project; every PLC is made known to the link on the way,
    // as in the main window's tree.
    project.SetTree(*m_nodes, 1);
    for (int i = 1; i <= m_nodes->Count(); ++i)
        m_nodes->setExpanded(m_nodes->nodeAt(i)->key, true);
}

// Defined here because the unique_ptr member needs the complete KeyedTree to delete it, and the
// header only declares that class.
frmSelHalvon::~frmSelHalvon() = default;

void frmSelHalvon::Command1_Click()
{
    const QString key = m_nodes->SelectedKey();
    // No selection and a key that finds no node both become null, so one test covers them.
    const velumo::TreeNode *node = key.isEmpty() ? nullptr : m_nodes->node(key);
    if (!node || (node->image != McUnitImage && node->image != TargetMcUnitImage)) {
        velumo::msgBox(velumo::LoadResString(1130), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, velumo::LoadResString(1131));
        // Returning without accept() keeps the dialog open for another choice.
        return;
    }
    MCNodeKey = key;
    PLCNodeKey = m_nodes->parentOf(key);
    accept();
}
