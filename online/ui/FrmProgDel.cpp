/*
 * Lets the user pick which programs to delete from the unit and hands the choice to
 * deleteUnitPrograms. The constructor builds the controls, marks the first choice and opens the
 * unit link; clicks on the radio buttons keep m_option current, and OK passes it on. The
 * destructor closes the link again and clears the program-wide window flags, so the link is held
 * for the life of the dialog object, not just while it is visible.
 */
#include "online/ui/FrmProgDel.h"

#include "comms/CommsNew.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "online/ProgramDelete.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace velumo {

namespace {

// Names this dialog to the link functions; opening and closing pass the same value.
const QString Caller = QStringLiteral("FrmProgDel");

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

FrmProgDel::FrmProgDel(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmProgDel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::FlashWriteAndProgramDelete);
    setFixedSize(Twips::toPixels(QSize(5070, 3330 - 400)));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(at(360, 360, 3135, 2415));
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        Options[size_t(i)] = new QRadioButton(Frame1);
        Options[size_t(i)]->setObjectName(QStringLiteral("Options%1").arg(i));
        // The first choice stands at the left and the other four are indented below it: i = 1
        // gives a top of 720, i = 4 gives 1800.
        Options[size_t(i)]->setGeometry(i == 0 ? at(360, 360, 2055, 255)
                                               : at(720, 360 + 360 * i, 2055, 255));
        group->addButton(Options[size_t(i)], i);
    }
    // idClicked answers clicks, not setChecked, so ticking Options[0] below leaves m_option alone;
    // its initial 0 already matches.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { m_option = id; });
    const auto button = [this](const char *name, int top) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at(3720, top, 960, 336));
        return b;
    };
    cmdOK = button("cmdOK", 480);
    CmdCancel = button("CmdCancel", 916);
    CmdHelp = button("CmdHelp", 1352);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &FrmProgDel::cmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    LoadRes();
    Trnx::values().fModalDialogShown = true;
    Options[0]->setChecked(true);
    // Two-axis units run tasks 1 and 2 only.
    const bool twoAxes = Trnx::values().currentUnitModel.contains(QLatin1String("281"));
    // Id 0 stands for all programs, so ids 3 and 4 are tasks 3 and 4.
    Options[3]->setEnabled(!twoAxes);
    Options[4]->setEnabled(!twoAxes);
    CommsNew::OpenUnitLink(Caller);
}

FrmProgDel::~FrmProgDel()
{
    CommsNew::CloseUnitLink(Caller);
    shell().SetlblColor(0);
    Trnx::SetOnlineWindowOpen(false);
    Trnx::values().fModalDialogShown = false;
}

void FrmProgDel::LoadRes()
{
    setWindowTitle(LoadResString(1550));
    Frame1->setTitle(LoadResString(1550));
    for (int i = 0; i < 5; ++i)
        Options[size_t(i)]->setText(LoadResString(580 + i));
    cmdOK->setText(LoadResString(1));
    CmdCancel->setText(LoadResString(2));
    CmdHelp->setText(LoadResString(3));
}

void FrmProgDel::setButtonsEnabled(bool enabled)
{
    cmdOK->setEnabled(enabled);
    CmdCancel->setEnabled(enabled);
    CmdHelp->setEnabled(enabled);
}

void FrmProgDel::cmdOK_Click()
{
    // The delete runs inside this call, so the buttons stay grey until it returns; the dialog then
    // stays open for another choice.
    setButtonsEnabled(false);
    ::online::deleteUnitPrograms(m_option);
    setButtonsEnabled(true);
}

} // namespace velumo
