/*
 * Shows product, version and rights texts in a fixed-size box that closes on OK or on a key that
 * produces a printable character. The constructor creates the controls, lets LoadRes fill them and
 * then puts the box as event filter on its children, so that keys sent to a focused button close
 * it too. m_clickState follows a click sequence: icon, notice, icon, notice opens frmGang, and a
 * click out of order starts over. The shared flag fModalDialogShown is set during construction and
 * cleared when the box finishes or is destroyed.
 */
#include "core/ui/frmAboutBox.h"

#include "comms/CommsProject.h"
#include "core/ProgramValues.h"
#include "core/ui/ClickLabel.h"
#include "core/ui/FormPictures.h"
#include "core/ui/Menus.h"
#include "core/ui/ProgramInfo.h"
#include "core/ui/TwipsLayout.h"
#include "core/ui/frmGang.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QFont boldFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

// The communications layer's version text; the text it also hands back is not wanted here.
QString middlewareVersion()
{
    QString discarded;
    return CorvaneInterface::CorvaneVersion(discarded);
}

} // namespace

// CustomizeWindowHint switches off the default title bar decorations, so the hints listed here
// decide what the bar shows.
frmAboutBox::frmAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    using namespace velumo;
    using velumo::ui::ClickLabel;
    setObjectName(QStringLiteral("frmAboutBox"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::AboutBox);
    TwipsLayout::setFixedClientSize(this, 6135, 5415);

    m_picIcon = new ClickLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setAutoFillBackground(true);
    m_picIcon->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192);"));
    TwipsLayout::place(m_picIcon, 240, 240, 492, 492);
    // Comes after the placing, because the picture is requested in the label's final pixel size.
    m_picIcon->setPixmap(FormPictures::programIcon(m_picIcon->size()));
    connect(m_picIcon, &ClickLabel::clicked, this, &frmAboutBox::picIcon_Click);

    m_lblProduct = new QLabel(this);
    m_lblProduct->setObjectName(QStringLiteral("lblLabels0"));
    m_lblProduct->setFont(boldFont());
    TwipsLayout::place(m_lblProduct, 960, 240, 1812, 192);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setFont(boldFont());
    TwipsLayout::placeAt(m_version, 960, 600);

    m_lblCright = new ClickLabel(this);
    m_lblCright->setObjectName(QStringLiteral("LblCright"));
    m_lblCright->setFont(boldFont());
    m_lblCright->setWordWrap(true);
    TwipsLayout::place(m_lblCright, 960, 960, 4995, 495);
    connect(m_lblCright, &ClickLabel::clicked, this, &frmAboutBox::LblCright_Click);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line10"));
    line->setFrameShape(QFrame::HLine);
    TwipsLayout::place(line, 960, 3360, 5040, 15);

    m_lblPylonet = new QLabel(this);
    m_lblPylonet->setObjectName(QStringLiteral("LblPylonet"));
    m_lblPylonet->setFont(boldFont());
    TwipsLayout::placeAt(m_lblPylonet, 960, 3480);

    m_cmdPylonet = new QPushButton(this);
    m_cmdPylonet->setObjectName(QStringLiteral("CmdPylonet"));
    // Buttons in a dialog are auto-default unless told otherwise; without this, CmdPylonet would
    // take over as default button from cmdOK when it gets the focus.
    m_cmdPylonet->setAutoDefault(false);
    TwipsLayout::place(m_cmdPylonet, 4680, 3480, 1320, 285);
    connect(m_cmdPylonet, &QPushButton::clicked, this,
            [] { CorvaneInterface::CorvaneShowInfo(0); });

    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    TwipsLayout::place(m_cmdOK, 4680, 240, 1320, 285);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    TwipsLayout::place(frame, 120, 3960, 5895, 1332);
    m_label1 = new QLabel(frame);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    TwipsLayout::place(m_label1, 360, 240, 4452, 972);

    // Needs the fixed size set at the top, since the position is worked out from the window's own
    // size.
    Menus::CentreInMDI(this);
    LoadRes();
    // Set while the box is being built, before exec() is called, so the flag is already true when
    // the box appears.
    Trnx::values().fModalDialogShown = true;
    connect(this, &QDialog::finished, this, [] { Trnx::values().fModalDialogShown = false; });
    m_lblCright->setText(ProgramInfo::noticeOfRights());
    // Must follow setText: the height needed depends on the wrapped text, and the notice has three
    // lines of its own.
    TwipsLayout::growToFit(m_lblCright);
    m_clickState = 0;

    // The box sees every key before its controls do.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

frmAboutBox::~frmAboutBox()
{
    // Covers a box that is destroyed without having been closed through accept or reject, when
    // finished is not emitted.
    Trnx::values().fModalDialogShown = false;
}

// Needs all the controls to exist. It can run again to replace the texts, as it creates nothing
// and leaves the click state alone.
void frmAboutBox::LoadRes()
{
    using velumo::LoadResString;
    m_cmdOK->setText(LoadResString(1));
    m_label1->setText(LoadResString(20));
    m_lblProduct->setText(velumo::ProgramInfo::productName());
    setWindowTitle(QStringLiteral("About Velumo"));
    m_version->setText(LoadResString(22) + velumo::ProgramInfo::versionText());
    // placeAt sized this label while it was still empty, so it has to be sized again for its text.
    m_version->adjustSize();
    m_lblPylonet->setText(QStringLiteral("Pylonet ") + LoadResString(22) + u' '
                          + middlewareVersion());
    m_lblPylonet->adjustSize();
    m_cmdPylonet->setText(LoadResString(1234));
}

void frmAboutBox::picIcon_Click()
{
    // Indexed by the current state: an icon click leads from 0 to 1 and from 2 to 3, while from 1
    // or 3 it falls back to 0. States must stay within 0 to 3.
    static constexpr int next[4] = {1, 0, 3, 0};
    m_clickState = next[m_clickState];
}

void frmAboutBox::LblCright_Click()
{
    if (m_clickState == 3) {
        frmGang credits(this);
        credits.exec();
        // Reset once frmGang has closed, so the full sequence is needed to open it again.
        m_clickState = 0;
        return;
    }
    // Only state 1, one icon click, advances here; a notice click in state 0 or 2 gives 0.
    m_clickState = m_clickState == 1 ? 2 : 0;
}

void frmAboutBox::Form_Click()
{
    m_clickState = 0;
}

void frmAboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that reaches the box itself breaks off a sequence already begun.
    Form_Click();
    QDialog::mouseReleaseEvent(event);
}

void frmAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (closesOnKey(event)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmAboutBox::closesOnKey(QKeyEvent *event)
{
    // Any key that produces a character closes the box: Enter, Esc and letters alike.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return true;
    // Tab yields a control character and the arrow keys yield no text, so they still move the
    // focus; Space is printable and closes the box.
    return !event->text().isEmpty() && event->text().at(0).isPrint();
}

bool frmAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Catches the key before the child does; otherwise Space on a focused button would press that
    // button. Returning true ends the key's handling here.
    if (event->type() == QEvent::KeyPress && closesOnKey(static_cast<QKeyEvent *>(event))) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
