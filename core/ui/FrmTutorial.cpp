/*
 * Builds a small fixed-size dialog in code, fills in its texts from the string table and keeps a
 * program-wide flag set while it exists unfinished. The constructor creates the controls first,
 * because loading the texts and fitting the sizes work on them. One button opens the help without
 * closing the dialog itself; the other stores the check box's choice and closes.
 */
#include "core/ui/FrmTutorial.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "core/ui/FormPictures.h"
#include "core/ui/Menus.h"
#include "core/ui/ProgramInfo.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

FrmTutorial::FrmTutorial(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    using namespace velumo;
    setObjectName(QStringLiteral("FrmTutorial"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::GettingStarted);
    // Sizes and positions are in twips; at 15 twips to the pixel the client area is 389 by 131
    // pixels.
    TwipsLayout::setFixedClientSize(this, 5835, 1965);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    TwipsLayout::place(picture, 240, 240, 495, 615);
    // The label is taller than wide, so its width serves for both sides to get a square icon.
    picture->setPixmap(FormPictures::programIcon(QSize(picture->width(), picture->width())));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    TwipsLayout::place(m_label1, 1080, 240, 3855, 405);

    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // Enter opens the help from the start. The second button has autoDefault off so that it does
    // not take over as default when it gets the focus.
    m_command1->setDefault(true);
    TwipsLayout::place(m_command1, 480, 886, 2295, 396);
    connect(m_command1, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setAutoDefault(false);
    TwipsLayout::place(m_command2, 3120, 886, 2295, 396);
    connect(m_command2, &QPushButton::clicked, this, &FrmTutorial::Command2_Click);

    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    TwipsLayout::place(m_check1, 1440, 1440, 3615, 420);

    // A window holding the mouse would keep the clicks from this dialog.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Set at construction, before the dialog is shown, and cleared when it finishes.
    Trnx::values().fModalDialogShown = true;
    connect(this, &QDialog::finished, this, [] { Trnx::values().fModalDialogShown = false; });
    LoadRes();
    Menus::CentreOnOwner(this);
}

FrmTutorial::~FrmTutorial()
{
    // Covers a dialog destroyed without having finished, which would otherwise leave the flag set.
    Trnx::values().fModalDialogShown = false;
}

void FrmTutorial::LoadRes()
{
    using velumo::LoadResString;
    setWindowTitle(velumo::ProgramInfo::productName());
    m_label1->setText(LoadResString(494));
    m_command1->setText(LoadResString(491));
    m_command2->setText(LoadResString(492));
    m_check1->setText(LoadResString(493));
    // Fitting comes after the texts are set, since the needed size depends on them.
    velumo::TwipsLayout::growToFit(m_label1);
    velumo::TwipsLayout::widenToFit(m_check1);
}

void FrmTutorial::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no cancel button, so Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from the parent, and returning here keeps it from QDialog,
        // which would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmTutorial::Command2_Click()
{
    // A ticked box turns the welcome off. This is stored through this button alone; closing by the
    // title bar leaves the flag as it was.
    Trnx::values().TutorialFlag = !m_check1->isChecked();
    Trnx::SaveSettings();
    accept();
}
