/*
 * Builds a fixed-size modal dialog that opens with the search text and match-case setting held in
 * the shared program values, and reports how it was left. The controls are placed first, then
 * LoadRes gives them their captions, then the stored values go in. Nothing here writes the text or
 * the check box back, so that is left to the caller of ask, which can read the public widgets.
 */
#include "gcode/ui/frmGCodeFind.h"

#include "core/ProgramValues.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velumo {

frmGCodeFind::frmGCodeFind(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGCodeFind"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::Find);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(6000, 1110)));
    // Takes positions and sizes in twips, 1440 to the inch, so a button 1440 wide is one inch.
    const auto place = [](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
    };
    lblFindWhat = new QLabel(this);
    place(lblFindWhat, 120, 120, 975, 255);
    txtSearchText = new QLineEdit(this);
    txtSearchText->setObjectName(QStringLiteral("txtSearchText"));
    place(txtSearchText, 1200, 120, 3135, 285);
    chkCase = new QCheckBox(this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    place(chkCase, 120, 600, 4095, 255);
    cmdFindNext = new QPushButton(this);
    cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
    cmdFindNext->setDefault(true);
    place(cmdFindNext, 4440, 120, 1440, 336);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without it QDialog's own Esc handling would reject the dialog past this button and leave
    // Closed as the choice.
    cmdCancel->setShortcut(Qt::Key_Escape); // Esc is Cancel, which keeps the choices
    place(cmdCancel, 4440, 556, 1440, 336);
    lblFindWhat->setBuddy(txtSearchText);
    connect(cmdFindNext, &QPushButton::clicked, this, [this] {
        // Set before accept, which ends the exec inside ask.
        m_choice = Choice::FindNext;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Cancel;
        reject();
    });
    LoadRes();
    chkCase->setChecked(Trnx::values().fMatchCase);
    txtSearchText->setText(Trnx::values().FindText);
}

void frmGCodeFind::LoadRes()
{
    setWindowTitle(LoadResString(980));
    lblFindWhat->setText(LoadResString(981));
    chkCase->setText(LoadResString(982));
    cmdFindNext->setText(LoadResString(983));
    cmdCancel->setText(LoadResString(2));
}

frmGCodeFind::Choice frmGCodeFind::ask()
{
    // The close box sets no choice, so this value remains, also when the dialog is asked again.
    m_choice = Choice::Closed;
    exec();
    return m_choice;
}

} // namespace velumo
