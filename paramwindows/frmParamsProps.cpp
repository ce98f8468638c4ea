/*
 * Lets the user edit the title and description of a parameter set in a modal dialog. The
 * constructor copies the set's values into the controls, and nothing goes back to the set until OK
 * is accepted, so closing the box needs no undo. While the user types, the title is held to one
 * line and a byte limit; on OK each text is compared with the stored one, and only a real change
 * is written and marks the project as changed. A shared flag tells the rest of the program that a
 * modal dialog is up for as long as the object lives.
 */
#include "paramwindows/frmParamsProps.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "core/modMemory.h"
#include "core/ui/TwipsLayout.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/ui/CaptionFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kStringCaption = 960;
constexpr int kStringTitle = 181;
constexpr int kStringDescription = 110;
constexpr int kStringMCType = 452;
constexpr int kStringOK = 1;
constexpr int kStringCancel = 2;
constexpr int kStringLowResources = 1699;
constexpr int kStringBlankTitle = 1707;
// Caps the title twice: as characters in the edit box and as bytes in titleChanged(). Where
// characters take two bytes, the byte limit is met first: 40 of them make 80 bytes and are cut to
// 32.
constexpr int kTitleBytes = 64;

// A title is one line: line breaks and tabs typed or pasted into it become blanks.
QString singleLine(QString text)
{
    // Replaces one character by one blank, so the length stays the same; a CR LF pair becomes two
    // blanks.
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return text;
}

} // namespace

frmParamsProps::frmParamsProps(clsParameters &parent, QWidget *owner)
    : QDialog(owner)
    , m_parent(&parent)
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(this))
    , m_lblMCType(new QLabel(this))
    , m_title(new QLineEdit(this))
    , m_description(new QPlainTextEdit(this))
    , m_mcType(new QLineEdit(this))
    , m_ok(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    using velumo::TwipsLayout::place;
    using velumo::TwipsLayout::placeAt;
    setObjectName(QStringLiteral("frmParamsProps"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ParameterSetProperties);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("(Parameters)"));
    velumo::TwipsLayout::setFixedClientSize(this, 5805, 4350);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lblMCType->setObjectName(QStringLiteral("lblMCType"));
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_mcType->setObjectName(QStringLiteral("txtMCType"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_title->setMaxLength(kTitleBytes);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mcType->setReadOnly(true);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);
    place(m_title, 1440, 480, 3015, 375);
    place(m_description, 1440, 1560, 3015, 1935);
    place(m_lblMCType, 240, 3720, 1215, 435);
    place(m_mcType, 1440, 3720, 3015, 375);
    place(m_ok, 4680, 480, 960, 366);
    place(m_cancel, 4680, 960, 960, 366);
    LoadRes();
    placeAt(m_label1, 240, 480);
    placeAt(m_label2, 240, 1560);
    CaptionFit::fitCaptions(this);

    // The texts are filled in before the signals are connected, so loading the stored title does
    // not run titleChanged().
    m_title->setText(parent.Title());
    QString description = parent.Description();
    // The set keeps CR LF line ends while the editor works with LF alone; okClicked() turns them
    // back when it stores the text.
    m_description->setPlainText(description.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_mcType->setText(parent.MCType());
    connect(m_title, &QLineEdit::textChanged, this, &frmParamsProps::titleChanged);
    connect(m_ok, &QPushButton::clicked, this, &frmParamsProps::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Set by the constructor and cleared by the destructor, not by exec(), so the object should
    // live no longer than the dialog is wanted.
    Trnx::values().fModalDialogShown = true;
}

frmParamsProps::~frmParamsProps()
{
    Trnx::values().fModalDialogShown = false;
}

void frmParamsProps::LoadRes()
{
    using velumo::LoadResString;
    setWindowTitle(LoadResString(kStringCaption));
    m_label1->setText(LoadResString(kStringTitle));
    m_label2->setText(LoadResString(kStringDescription));
    m_lblMCType->setText(LoadResString(kStringMCType));
    m_ok->setText(LoadResString(kStringOK));
    m_cancel->setText(LoadResString(kStringCancel));
}

// The question appears only when the memory check fails, and any answer but Yes gives up. The
// dialog is a local object, so its destructor has cleared the modal flag by the time this returns.
void frmParamsProps::OpenProps(clsParameters &set)
{
    if (!modMemory::bCheckEnoughMemoryForNewWindow()
        && velumo::msgBox(velumo::LoadResString(kStringLowResources), velumo::MsgButtons::YesNo,
                          velumo::MsgIcon::Exclamation)
                   != velumo::MsgAnswer::Yes)
        return;
    frmParamsProps dialog(set);
    dialog.exec();
}

void frmParamsProps::titleChanged()
{
    // Blanks replace line breaks first, then characters are dropped from the end until the byte
    // width fits, whatever place the user typed at.
    QString text = singleLine(m_title->text());
    while (Trnx::TextByteWidth(text) > kTitleBytes)
        text.chop(1);
    // Leaving early when nothing was altered keeps the cursor where the user is typing. Otherwise
    // the signals are blocked, since setText() would call this method again, and the cursor goes
    // to the end.
    if (text == m_title->text())
        return;
    const QSignalBlocker blocker(m_title);
    m_title->setText(text);
    m_title->setCursorPosition(int(text.size()));
}

void frmParamsProps::okClicked()
{
    const QString typed = singleLine(m_title->text());
    // A title of blanks counts as empty; the dialog stays open so that the user can correct it.
    if (typed.trimmed().isEmpty()) {
        velumo::msgBox(velumo::LoadResString(kStringBlankTitle), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return;
    }
    // Blanks at either end do not count as a change, but a title that did change is stored as
    // typed, with them.
    if (m_parent->Title().trimmed() != typed.trimmed()) {
        m_parent->setTitle(typed);
        // Title and node name are set to the same text before the captions are reset. Without a
        // master instance the reset is skipped and the title is still stored.
        m_parent->ParametersNodename = typed;
        if (clsParamsMaster *master = clsParamsMaster::instance())
            master->windowsOf(*m_parent).ResetCaptions();
        Trnx::values().bProjectChanged = true;
    }
    const QString description = m_description->toPlainText();
    // The stored text is brought to LF ends before the comparison; otherwise a description of
    // several lines would look changed on every OK.
    QString stored = m_parent->Description();
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (description != stored) {
        m_parent->setDescription(QString(description).replace(u'\n', QLatin1String("\r\n")));
        Trnx::values().bProjectChanged = true;
    }
    accept();
}

void frmParamsProps::keyPressEvent(QKeyEvent *event)
{
    // Esc does nothing here: no button of the dialog is its cancel button.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Esc, so the key is used up before it
        // gets there.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
