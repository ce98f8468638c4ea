/*
 * Shows one error code with its description, cause and remedy in boxes the user can read but not
 * edit. The constructor lays out the controls and starts a short timer, the caller writes the code
 * into txtCode, and the timer then runs lookUp, which opens the database and fills the boxes or
 * warns. done and the destructor both end in unload, which closes the database and puts back the
 * program-wide dialog flag saved at the start.
 */
#include "online/ui/FrmMCecode.h"

#include "core/ProgramValues.h"
#include "core/ui/Menus.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace velumo::online {

namespace {

// The timer can fire only once the event loop runs, so a code written into txtCode right after
// construction is there when lookUp reads it, however short the delay.
constexpr int LookupDelayMs = 5;

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

// Locked boxes with blue text.
template<typename Box>
Box *lockedBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setGeometry(place);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 0xFF));
    box->setPalette(palette);
    return box;
}

} // namespace

// Falls back to the program-wide sDatabasePath while the current unit has no database set.
QString errorCodeDatabasePath()
{
    const Trnx::ProgramValues &values = Trnx::values();
    return values.currentUnitDatabase.isEmpty() ? values.sDatabasePath : values.currentUnitDatabase;
}

void showDatabaseWarning(const QString &databasePath)
{
    prompts().setBusy(false);
    MessageRequest request;
    request.text = LoadResString(120) + QStringLiteral(" (") + databasePath
                   + QStringLiteral(")\r\n") + LoadResString(121) + QStringLiteral("\r\n")
                   + LoadResString(122);
    request.icon = MsgIcon::Exclamation;
    prompts().message(request);
}

FrmMCecode::FrmMCecode(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMCecode"));
    setWindowTitle(LoadResString(1600));
    setProperty(HelpContextIdProperty, HelpTopics::ErrorCodes);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(6120, 4845)));

    auto *frame = new QGroupBox(LoadResString(162), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(216, 144, 4524, 1248));
    txtCode = lockedBox<QLineEdit>(frame, "txtCode", twips(204, 312, 852, 288));
    txtDesc = lockedBox<QLineEdit>(frame, "txtDesc", twips(204, 768, 4128, 288));
    auto *label1 = new QLabel(LoadResString(163), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->move(Twips::toPixels(QPoint(240, 1524)));
    txtCause = lockedBox<QPlainTextEdit>(this, "txtCause", twips(228, 1764, 4512, 1608));
    auto *label2 = new QLabel(LoadResString(164), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->move(Twips::toPixels(QPoint(216, 3528)));
    txtRemedy = lockedBox<QPlainTextEdit>(this, "txtRemedy", twips(228, 3756, 4512, 864));
    cmdHelp = new QPushButton(LoadResString(3), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setGeometry(twips(4944, 240, 960, 336));
    // Push buttons in a dialog are auto-default unless told otherwise; without this the help
    // button, created first, would answer Enter instead of Command2.
    cmdHelp->setAutoDefault(false);
    Command2 = new QPushButton(LoadResString(4), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(4944, 690, 960, 336));
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    // Saved before it is overwritten, since unload has to restore the state the dialog was opened
    // in.
    m_dialogWasOpen = Trnx::values().bDialogOpen;
    Trnx::values().bDialogOpen = true;
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmMCecode::lookUp);
    Timer1->start(LookupDelayMs);
}

FrmMCecode::~FrmMCecode()
{
    unload();
}

void FrmMCecode::lookUp()
{
    Timer1->stop();
    m_looked = true;
    const QString path = errorCodeDatabasePath();
    velumo::Result<void> opened = m_lookup.open(path);
    if (!opened) {
        showDatabaseWarning(path);
        return;
    }
    auto found = m_lookup.find(txtCode->text());
    if (!found) {
        showDatabaseWarning(path);
        return;
    }
    // A failed query was handled above as a database warning; a query that worked but has no
    // record for the code gets string 165 as its description and leaves cause and remedy empty.
    if (!found->has_value()) {
        txtDesc->setText(LoadResString(165));
        return;
    }
    txtDesc->setText((*found)->description);
    txtCause->setPlainText((*found)->cause);
    txtRemedy->setPlainText((*found)->remedy);
}

// QDialog brings accept, reject and the title bar's close through here, so this one override
// catches them all.
void FrmMCecode::done(int result)
{
    unload();
    QDialog::done(result);
}

void FrmMCecode::unload()
{
    // Closing calls this from done and later again from the destructor; a second pass would write
    // the saved flag over whatever another dialog had set in between.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    m_lookup.close();
    // Opened over a monitor window, the flag stays set for the monitor.
    Trnx::values().bDialogOpen = m_dialogWasOpen;
}

} // namespace velumo::online
