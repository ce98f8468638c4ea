/*
 * Edits a script's title and description in a modal dialog whose controls are built and placed in
 * code. The constructor copies the script's values into the controls, and ok copies back only
 * those that differ, marking the project as changed. A global flag says that a modal dialog is
 * open; it is set at the end of construction and cleared in both done and the destructor. Callers
 * go through Properties, which runs the dialog and then refreshes the script's tree node.
 */
#include "scripts/ui/frmScriptProps.h"

#include "core/ProgramValues.h"
#include "core/ui/StoredTextBox.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "scripts/clsScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velumo {

namespace {

// Positions are given in twips, 1440 to the inch, and turned into pixels in this one place; 240
// twips are 16 pixels at 96 dpi.
QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

// The script's description uses this line break, while the text box works with a bare "\n".
const QString crlf = QStringLiteral("\r\n");
// The longest title the box takes when typed.
constexpr int TitleLength = 32;

} // namespace

frmScriptProps::frmScriptProps(clsScript &script, QWidget *parent)
    : QDialog(parent)
    , m_script(script)
{
    setObjectName(QStringLiteral("frmScriptProps"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ScriptProperties);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(5775, 4155)));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("lblTitle"));
    m_titleLabel->move(at(240, 480, 432, 192).topLeft());
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_title->setGeometry(at(1440, 480, 3015, 405));
    m_title->setMaxLength(TitleLength);
    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setObjectName(QStringLiteral("lblDesc"));
    m_descriptionLabel->move(at(240, 1080, 936, 192).topLeft());
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setGeometry(at(1440, 1080, 3015, 1935));
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The file name shares the title's place and is never shown.
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("LblFile"));
    m_fileLabel->setGeometry(at(240, 480, 1155, 435));
    m_fileLabel->setWordWrap(true);
    m_fileLabel->hide();
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("txtFileName"));
    m_fileName->setGeometry(at(1440, 480, 3015, 375));
    m_fileName->setReadOnly(true);
    m_fileName->hide();
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(at(4680, 480, 960, 366));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setGeometry(at(4680, 960, 960, 366));
    connect(m_okButton, &QPushButton::clicked, this, &frmScriptProps::ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The labels for title and description were only moved, not sized, so their texts must be
    // loaded before they have a proper size.
    LoadRes();
    Trnx::values().fModalDialogShown = true;
    // The hidden box is filled all the same and can be read through txtFileName().
    m_fileName->setText(script.sFilename);
    m_fileName->setEnabled(!script.sFilename.isEmpty());
    m_fileLabel->setEnabled(!script.sFilename.isEmpty());
    showStoredText(m_title, script.sTitle, TitleLength);
    // The replacement works on a copy, so opening the dialog leaves the script's own text
    // untouched.
    m_description->setPlainText(QString(script.sComment).replace(crlf, QStringLiteral("\n")));
}

frmScriptProps::~frmScriptProps()
{
    // Covers a dialog destroyed without having been finished through done.
    Trnx::values().fModalDialogShown = false;
}

void frmScriptProps::LoadRes()
{
    setWindowTitle(LoadResString(960));
    m_titleLabel->setText(LoadResString(181));
    m_titleLabel->adjustSize();
    m_descriptionLabel->setText(LoadResString(110));
    m_descriptionLabel->adjustSize();
    m_fileLabel->setText(LoadResString(1402));
    m_okButton->setText(LoadResString(1));
    m_cancelButton->setText(LoadResString(2));
}

void frmScriptProps::ok()
{
    // Trimming serves only this test. A blank title keeps the dialog open and writes nothing; an
    // accepted one is stored with its outer spaces.
    if (m_title->text().trimmed().isEmpty()) {
        msgBox(LoadResString(1707), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return;
    }
    if (m_title->text() != m_script.Title()) {
        Trnx::values().bProjectChanged = true;
        m_script.setTitle(m_title->text());
    }
    // Converting back before comparing matters: "a\r\nb" is shown as "a\nb", and without this step
    // an untouched description of several lines would count as changed.
    const QString description = m_description->toPlainText().replace(QLatin1Char('\n'), crlf);
    if (description != m_script.sComment) {
        m_script.setDescription(description);
        Trnx::values().bProjectChanged = true;
    }
    accept();
}

// Accepting, rejecting and closing the window all arrive here, so the flag is cleared whichever
// way the dialog ends.
void frmScriptProps::done(int result)
{
    Trnx::values().fModalDialogShown = false;
    QDialog::done(result);
}

void frmScriptProps::Properties(clsScript &script, QWidget *parent)
{
    {
        frmScriptProps dialog(script, parent);
        dialog.exec();
    }
    treeNodes().setText(QStringLiteral("S#SCR"), script.Title());
}

} // namespace velumo
