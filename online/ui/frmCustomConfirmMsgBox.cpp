/*
 * Puts a question with four answers and returns the chosen one as a number. Each button passes its
 * value to answerWith, which stores it in m_answer and ends the modal loop that ask is waiting in.
 */
#include "online/ui/frmCustomConfirmMsgBox.h"

#include "online/TransferSession.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace velumo {

namespace {

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

frmCustomConfirmMsgBox::frmCustomConfirmMsgBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustomConfirmMsgBox"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::Transfer);
    // No close button and no window menu: the four buttons and Esc answer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Velumo"));
    setFixedSize(Twips::toPixels(QSize(6435, 1200)));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setGeometry(at(450, 90, 5505, 510));
    // One row for each button: the member to fill, its object name, its left edge and its answer.
    // The edges step by 1485 twips, a width of 1095 and a gap of 390.
    const struct
    {
        QPushButton **button;
        const char *name;
        int left;
        int value;
    } buttons[] = {{&cmdYesToAll, "cmdYesToAll", 450, ::online::YesToAll},
                   {&cmdYes, "cmdYes", 1935, ::online::Yes},
                   {&cmdNo, "cmdNo", 3420, ::online::No},
                   {&cmdCancel, "cmdCancel", 4905, ::online::Cancel}};
    for (const auto &b : buttons) {
        *b.button = new QPushButton(this);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setGeometry(at(b.left, 720, 1095, 375));
        (*b.button)->setAutoDefault(false);
        // Copied because the table is gone by the time a button is clicked.
        const int value = b.value;
        connect(*b.button, &QPushButton::clicked, this, [this, value] { answerWith(value); });
    }
    LoadRes();
}

void frmCustomConfirmMsgBox::LoadRes()
{
    cmdYesToAll->setText(LoadResString(1919));
    cmdYes->setText(LoadResString(1598));
    cmdNo->setText(LoadResString(1599));
    cmdCancel->setText(LoadResString(2));
}

void frmCustomConfirmMsgBox::answerWith(int value)
{
    m_answer = value;
    // The dialog result only separates Cancel from the rest; m_answer tells which button it was.
    done(value == ::online::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void frmCustomConfirmMsgBox::reject()
{
    m_answer = ::online::Cancel;
    QDialog::reject();
}

int frmCustomConfirmMsgBox::ask(const QString &question)
{
    LoadRes();
    lblMessage->setText(question);
    // The box can be asked repeatedly, so an earlier Yes must not remain as the answer.
    m_answer = ::online::Cancel;
    prompts().setBusy(false);
    cmdYesToAll->setFocus();
    exec();
    // Busy is switched on again whatever it was before, so ask belongs inside a running operation.
    prompts().setBusy(true);
    return m_answer;
}

} // namespace velumo
