/*
 * Holds two dialogs: one edits a program's title, description and type, the other has the user
 * pick one type from a list and keeps the choice for its caller. In the first, title and
 * description reach the program only on OK, which compares each field with its starting value and
 * marks the project changed where they differ; a type picked from the list is applied at once.
 * Both constructors make the controls, load their texts and then place them, since labels are
 * sized by their text. Both raise bDialogOpen while they exist and lower it in the destructor.
 */
#include "gcode/ui/frmProgProps.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "core/ui/TwipsLayout.h"
#include "gcode/CueCardLink.h"
#include "gcode/ProgramHost.h"
#include "gcode/RuleTables.h"
#include "gcode/VbValue.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velumo {

namespace {

// A limit in bytes, compared with Trnx::TextByteWidth, not a count of characters.
constexpr int kTitleBytes = 64;

// Positions and sizes are in twips. A width of 0 means the control takes the size its content asks
// for, so its text must be set beforehand; the height is then ignored.
void place(QWidget *w, int left, int top, int width = 0, int height = 0)
{
    if (width == 0) {
        w->move(Twips::toPixels(QPoint(left, top)));
        w->adjustSize();
        return;
    }
    w->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

} // namespace

frmProgProps::frmProgProps(clsGCodeProgram &program, frmGCodeProgram *parent)
    : QDialog(parent)
    , m_program(program)
    , m_parent(parent)
{
    setObjectName(QStringLiteral("frmProgProps"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ProgramProperties);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    lblTitle = new QLabel(this);
    txtTitle = new QPlainTextEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    // A plain text box would otherwise take Tab as a character and hold the focus.
    txtTitle->setTabChangesFocus(true);
    lblNumber = new QLabel(this);
    lblDisplayNo = new QLabel(this);
    lblDisplayNo->setObjectName(QStringLiteral("lblDisplayNo"));
    lblDisplayNo->setFrameShape(QFrame::Box);
    lblDisplayNo->setAutoFillBackground(true);
    lblDisplayNo->setStyleSheet(QStringLiteral("background: white"));
    lblDesc = new QLabel(this);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setTabChangesFocus(true);
    lblType = new QLabel(this);
    lblType->setWordWrap(true);
    cboMCType = new QComboBox(this);
    cboMCType->setObjectName(QStringLiteral("cboMCType"));
    // Editable, so that a program's type shows even when knownModels() does not list it, and a
    // type can be typed in.
    cboMCType->setEditable(true);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    LblFile = new QLabel(this);
    LblFile->hide();
    txtFileName = new QLineEdit(this);
    txtFileName->setReadOnly(true);
    txtFileName->hide();
    // Must precede the placing below, where labels without a width are measured by their text.
    LoadRes();
    place(lblTitle, 240, 600);
    place(txtTitle, 1440, 480, 3015, 915);
    place(lblNumber, 240, 1560);
    place(lblDisplayNo, 1440, 1560, 855, 375);
    place(lblDesc, 240, 2160);
    place(txtDescription, 1440, 2160, 3015, 1935);
    place(lblType, 240, 4320, 1140, 675);
    place(cboMCType, 1440, 4320, 3015, 315);
    place(cmdOK, 4680, 480, 960, 366);
    place(cmdCancel, 4680, 960, 960, 360);
    // 5865 x 4860 twips is the whole window; the type row at its foot needs the client area
    // to reach below it.
    TwipsLayout::setFixedSizeAroundControls(this, 5865);

    Trnx::values().bDialogOpen = true;
    cboMCType->addItems(knownModels());
    // Set after the items are added: filling an empty box selects its first item, which would
    // replace this text.
    cboMCType->setEditText(program.sMCType);
    const qint16 number = program.GetProgNo();
    // A number of -1 means the program has none, and a dash is shown.
    lblDisplayNo->setText(number == -1 ? QStringLiteral(" - ") : vb::format000(number));
    txtFileName->setText(program.sFilename);
    LblFile->setEnabled(!program.sFilename.isEmpty());
    txtFileName->setEnabled(!program.sFilename.isEmpty());
    txtTitle->setPlainText(program.sTitle);
    // The box shows line breaks alone; the program keeps its description's CR LF.
    m_description = QString(program.sComment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDescription->setPlainText(m_description);
    // The title as it was on opening; cmdOK_Click compares with it to see whether the program was
    // renamed.
    TempTxt = program.sTitle;

    // Connected only after the fields are filled, so opening the dialog does not by itself shorten
    // a stored title that is too long.
    connect(txtTitle, &QPlainTextEdit::textChanged, this, &frmProgProps::titleChanged);
    // The activated signal comes from the user's choice, not from setEditText, so filling the box
    // above applies nothing.
    connect(cboMCType, &QComboBox::activated, this, [this] { cboMCType_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmProgProps::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmProgProps::~frmProgProps()
{
    // Lowered here so that OK, Cancel and the close button all end in the same state.
    Trnx::values().bDialogOpen = false;
}

void frmProgProps::LoadRes()
{
    setWindowTitle(LoadResString(960));
    lblTitle->setText(LoadResString(181));
    lblNumber->setText(LoadResString(1171));
    lblDesc->setText(LoadResString(110));
    lblType->setText(LoadResString(1170));
    cmdOK->setText(LoadResString(1));
    cmdCancel->setText(LoadResString(2));
    LblFile->setText(LoadResString(1402));
}

void frmProgProps::titleChanged()
{
    // Characters are taken off the end until the title fits the unit's title area.
    const QString text = txtTitle->toPlainText();
    if (Trnx::TextByteWidth(text) <= kTitleBytes)
        return;
    QString fitted = text;
    // A title of 66 one-byte characters loses its last two, even when the extra ones were typed in
    // the middle.
    while (!fitted.isEmpty() && Trnx::TextByteWidth(fitted) > kTitleBytes)
        fitted.chop(1);
    // Replacing the text would emit textChanged and enter this method again.
    const QSignalBlocker quiet(txtTitle);
    txtTitle->setPlainText(fitted);
    // Replacing the text puts the cursor at the start, so typing would go on in front of the
    // title.
    txtTitle->moveCursor(QTextCursor::End);
}

void frmProgProps::cboMCType_Click()
{
    const QString type = cboMCType->currentText();
    // Picking the type already in force does not read the rules again.
    if (type == m_program.sMCType)
        return;
    // Applies at once: Cancel does not take it back.
    m_program.MCType(type);
    // The order matters: the type is set first and the loaded mark cleared, then the rules are
    // read for the new type.
    m_program.DBLoaded = 0;
    m_program.ReadRules();
    // A reference card, if there is one, is told to show its current model again after the rules
    // have been read.
    if (CueCardLink *card = cueCard())
        card->showModel(card->shownModel());
}

void frmProgProps::cmdOK_Click()
{
    Trnx::ProgramValues &values = Trnx::values();
    const QString title = txtTitle->toPlainText();
    // A title of blanks alone counts as empty. The dialog stays open and none of the fields below
    // is applied; a title that passes is stored as typed, untrimmed.
    if (title.trimmed().isEmpty()) {
        msgBox(LoadResString(1707), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // An unchanged title skips the renaming altogether, so neither the caption nor the host is
    // touched.
    if (title != TempTxt) {
        m_program.Title(title);
        m_program.GCodeNodeName = title;
        if (m_parent) {
            // Without a host the owner text is empty and the caption is the title alone.
            ProgramHost *host = m_program.host();
            m_parent->DefaultName(title, host ? host->ownerNodeText(m_program) : QString());
        }
        // The host is told last, when the program already carries its new title and node name.
        if (ProgramHost *host = m_program.host())
            host->programRenamed(m_program);
        values.bProjectChanged = true;
    }
    // Both sides use bare line breaks here. A stored "A\r\nB" is shown and remembered as "A\nB",
    // so an untouched description compares equal; an edited one gets its CR LF back before it is
    // stored.
    if (txtDescription->toPlainText() != m_description) {
        m_program.Description(txtDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        values.bProjectChanged = true;
    }
    // A type picked from the list went to the program in cboMCType_Click; this catches one typed
    // into the box.
    if (cboMCType->currentText() != m_program.sMCType) {
        m_program.MCType(cboMCType->currentText());
        values.bProjectChanged = true;
    }
    accept();
}

frmMCTypeCheck::frmMCTypeCheck(const QString &programType, const QStringList &types,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMCTypeCheck"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ProgramProperties);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(5130, 2505)));
    lblProgType = new QLabel(this);
    txtProgType = new QLineEdit(this);
    txtProgType->setReadOnly(true);
    lblCompileAs = new QLabel(this);
    lstMCTypes = new QListWidget(this);
    lstMCTypes->setObjectName(QStringLiteral("lstMCTypes"));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Stays disabled until an entry is clicked, so the dialog cannot be confirmed before a choice.
    cmdOK->setEnabled(false);
    Cmd_Cancel = new QPushButton(this);
    Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    LoadRes();
    place(lblProgType, 240, 240);
    place(txtProgType, 2040, 240, 1815, 285);
    place(lblCompileAs, 240, 720);
    place(lstMCTypes, 2040, 720, 1815, 1620);
    place(cmdOK, 4080, 1545, 960, 336);
    place(Cmd_Cancel, 4080, 2040, 960, 336);
    Trnx::values().bDialogOpen = true;
    txtProgType->setText(programType);
    lstMCTypes->addItems(types);
    // Only a mouse click on an entry enables OK; moving through the list with the arrow keys does
    // not.
    connect(lstMCTypes, &QListWidget::itemClicked, this, [this] { cmdOK->setEnabled(true); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const QListWidgetItem *item = lstMCTypes->currentItem();
        // With no current entry, or an empty one, the dialog stays open and m_chosen keeps its
        // value.
        if (!item || item->text().isEmpty())
            return;
        // Stored before accept() ends the dialog, so the choice is in place when the caller gets
        // control back. Cancel leaves it untouched.
        m_chosen = item->text();
        accept();
    });
    connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmMCTypeCheck::~frmMCTypeCheck()
{
    Trnx::values().bDialogOpen = false;
}

void frmMCTypeCheck::LoadRes()
{
    setWindowTitle(LoadResString(1060));
    lblProgType->setText(LoadResString(1061));
    lblCompileAs->setText(LoadResString(1062));
    cmdOK->setText(LoadResString(1));
    Cmd_Cancel->setText(LoadResString(2));
}

} // namespace velumo
