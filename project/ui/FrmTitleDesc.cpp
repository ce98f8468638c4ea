/*
 * Builds the dialog from positions in twips, fills it from the caller's ProjectProperties and
 * writes edits back into that same object, which must therefore outlive the dialog. The
 * constructor creates the widgets, LoadRes gives them their texts, and only then are the project's
 * values shown. OK runs store before accept, while Cancel goes straight to reject. The
 * program-wide fModalDialogShown is set during construction and cleared in done or, at the latest,
 * in the destructor.
 */
#include "project/ui/FrmTitleDesc.h"

#include "core/ProgramValues.h"
#include "core/ui/StoredTextBox.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velumo {

namespace {

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

const QString crlf = QStringLiteral("\r\n");
// The longest title the box takes when typed.
constexpr int TitleLength = 35;

} // namespace

FrmTitleDesc::FrmTitleDesc(ProjectProperties &values, QWidget *parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("FrmTitleDesc"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ProjectProperties);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(5775, 3930)));
    m_fileNameLabel = new QLabel(this);
    m_fileNameLabel->setObjectName(QStringLiteral("lblFilename"));
    m_fileNameLabel->setGeometry(at(240, 480, 1200, 435));
    m_fileNameLabel->setWordWrap(true);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("txtFilename"));
    m_fileName->setGeometry(at(1395, 495, 3015, 375));
    m_fileName->setReadOnly(true);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("LblTitle"));
    // Only the position is set here; LoadRes sizes the label to its text, which comes from the
    // string table.
    m_titleLabel->move(at(240, 1155, 435, 195).topLeft());
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("TxtTitle"));
    m_title->setGeometry(at(1395, 1080, 3015, 375));
    m_title->setMaxLength(TitleLength);
    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setObjectName(QStringLiteral("LblDescription"));
    m_descriptionLabel->move(at(240, 1725, 930, 195).topLeft());
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("TxtDescription"));
    m_description->setGeometry(at(1395, 1695, 3015, 1935));
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("CmdOK"));
    m_okButton->setGeometry(at(4680, 480, 960, 336));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("CmdCancel"));
    m_cancelButton->setGeometry(at(4680, 916, 960, 336));
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    LoadRes();
    Trnx::values().fModalDialogShown = true;
    m_title->setEnabled(!values.linkedToSuite);
    showStoredText(m_title, values.title, TitleLength);
    m_fileName->setText(values.oldVersionLoaded ? QString() : values.fileName);
    // The editor breaks lines with LF; the project keeps CR LF.
    m_description->setPlainText(QString(values.description).replace(crlf, QStringLiteral("\n")));
}

FrmTitleDesc::~FrmTitleDesc()
{
    // Covers a dialog destroyed without passing through done, which would otherwise leave the flag
    // set.
    Trnx::values().fModalDialogShown = false;
}

void FrmTitleDesc::LoadRes()
{
    setWindowTitle(LoadResString(1172));
    m_okButton->setText(LoadResString(1));
    m_cancelButton->setText(LoadResString(2));
    m_titleLabel->setText(LoadResString(181));
    m_titleLabel->adjustSize();
    m_descriptionLabel->setText(LoadResString(110));
    m_descriptionLabel->adjustSize();
    m_fileNameLabel->setText(LoadResString(1402));
}

void FrmTitleDesc::store()
{
    // Undoes the constructor's line-break change, so an untouched CR LF description compares
    // equal: "a\r\nb" is shown as "a\nb" and comes back as "a\r\nb", which leaves bProjectChanged
    // alone.
    const QString description = m_description->toPlainText().replace(QLatin1Char('\n'), crlf);
    if (m_title->text() != m_values.title) {
        m_values.title = m_title->text();
        Trnx::values().bProjectChanged = true;
    }
    if (description != m_values.description) {
        m_values.description = description;
        Trnx::values().bProjectChanged = true;
    }
    // Set even when nothing was changed: OK() reports how the dialog was closed, not whether the
    // values differ.
    m_ok = true;
}

// accept and reject both end here, as does closing the window, which QDialog turns into a reject.
// The flag is cleared before QDialog::done, so code run by its finished signal already sees no
// modal dialog.
void FrmTitleDesc::done(int result)
{
    Trnx::values().fModalDialogShown = false;
    QDialog::done(result);
}

} // namespace velumo
