/*
 * Runs a modal dialog that collects an address range and a filter choice for printing positions,
 * and returns them as one value or nothing on cancel. The radio buttons write to the answer as
 * they toggle. The address fields write to it when they lose the focus and again on OK, and each
 * check puts the accepted or fallback number back into its field. The first address has to be
 * checked before the last, because it is the lower limit for the last.
 */
#include "positions/ui/frmPrintPos.h"

#include "core/ProgramValues.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/ui/FieldCheckFocus.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {

constexpr int LastAddress = 1999;

// The whole number an address field holds (the largest not above its number), when it lies
// in low to 1999.
std::optional<int> addressIn(const QString &text, int low)
{
    if (!velumo::NumberRules::IsNumeric(text))
        return std::nullopt;
    // Text that fails to convert becomes -1, which is below both lower limits the callers pass and
    // so is refused. Rounding goes down: "12.7" gives 12, while "-0.5" gives -1 and is refused.
    const double number = std::floor(velumo::NumberRules::ToDouble(text).value_or(-1));
    // The range is tested on the double, so a number too large for an int never reaches the cast
    // below.
    if (number < low || number > LastAddress)
        return std::nullopt;
    return int(number);
}

} // namespace

frmPrintPos::frmPrintPos(QWidget *owner)
    : QDialog(owner)
    , m_fraRange(new QGroupBox(this))
    , m_first(new QLineEdit(m_fraRange))
    , m_lblFirst(new QLabel(m_fraRange))
    , m_last(new QLineEdit(m_fraRange))
    , m_lblLast(new QLabel(m_fraRange))
    , m_frmNull(new QGroupBox(this))
    , m_optAll(new QRadioButton(m_frmNull))
    , m_optNonNull(new QRadioButton(m_frmNull))
    , m_ok(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    using velumo::TwipsLayout::place;
    setObjectName(QStringLiteral("frmPrintPos"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::PositionPrint);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);
    velumo::TwipsLayout::setFixedClientSize(this, 4305, 4740);
    m_fraRange->setObjectName(QStringLiteral("fraRange"));
    m_first->setObjectName(QStringLiteral("txtFirstAddress"));
    m_lblFirst->setObjectName(QStringLiteral("lblFirstAddress"));
    m_last->setObjectName(QStringLiteral("txtLastAddress"));
    m_lblLast->setObjectName(QStringLiteral("lblLastAddress"));
    m_frmNull->setObjectName(QStringLiteral("frmNull"));
    m_optAll->setObjectName(QStringLiteral("OptAll"));
    m_optNonNull->setObjectName(QStringLiteral("optNonNull"));
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    place(m_fraRange, 360, 360, 3252, 1692);
    place(m_first, 360, 480, 972, 288);
    place(m_lblFirst, 1440, 520, 1695, 255);
    place(m_last, 360, 1080, 972, 288);
    place(m_lblLast, 1440, 1120, 1695, 255);
    place(m_frmNull, 360, 2520, 3252, 1092);
    // The subtraction turns dialog coordinates into coordinates inside the group box at 360, 2520:
    // this button lands at 240, 240.
    place(m_optAll, 600 - 360, 2760 - 2520, 2052, 372);
    place(m_optNonNull, 600 - 360, 3120 - 2520, 2172, 372);
    place(m_ok, 360, 4200, 1320, 336);
    place(m_cancel, 2280, 4200, 1320, 336);
    // Return is OK; Esc, like Cancel, closes the dialog without checking the fields.
    m_ok->setDefault(true);
    // Otherwise Cancel would become the default button while it has the focus, and Return would
    // cancel.
    m_cancel->setAutoDefault(false);

    LoadRes();
    Trnx::values().bDialogOpen = true;
    setWindowTitle(velumo::LoadResString(1925));
    // No toggle handler is connected yet, so this does not reach the answer; its starting flag is
    // the struct's own default, which has to agree with the button checked here.
    m_optNonNull->setChecked(true);
    m_answer = {};
    m_first->setText(QStringLiteral("0"));
    m_last->setText(QString::number(LastAddress));

    connect(m_optAll, &QRadioButton::toggled, this,
            [this](bool on) { m_answer.blPrintNonNull = !on; });
    connect(m_optNonNull, &QRadioButton::toggled, this,
            [this](bool on) { m_answer.blPrintNonNull = on; });
    m_first->installEventFilter(this);
    m_last->installEventFilter(this);
    // A refused address keeps the user in the dialog, also when leaving its field was the
    // click on OK.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // With "abc" in the first field, the click's focus change has already reset it to 0, so
        // both checks pass here and only m_refused keeps the dialog open. Checking both again also
        // catches a first address raised above the last.
        const bool fine = firstAddressDone() && lastAddressDone() && !m_refused;
        m_refused = false;
        if (fine)
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmPrintPos::reject);
}

frmPrintPos::~frmPrintPos()
{
    Trnx::values().bDialogOpen = false;
}

void frmPrintPos::LoadRes()
{
    m_fraRange->setTitle(velumo::LoadResString(1912));
    m_lblFirst->setText(velumo::LoadResString(1913));
    m_lblLast->setText(velumo::LoadResString(1914));
    m_optAll->setText(velumo::LoadResString(1915));
    m_optNonNull->setText(velumo::LoadResString(1916));
    m_ok->setText(velumo::LoadResString(1));
    m_cancel->setText(velumo::LoadResString(2));
}

void frmPrintPos::reject()
{
    // Set before closing, since closing can take the focus from a field and the event filter would
    // then check it.
    m_cancelled = true;
    QDialog::reject();
}

bool frmPrintPos::eventFilter(QObject *watched, QEvent *event)
{
    // A refusal counts until the user is back in a field.
    if (event->type() == QEvent::FocusIn && (watched == m_first || watched == m_last))
        m_refused = false;
    // Nothing is checked once the dialog is cancelled, nor on the way to its Cancel button.
    if (event->type() == QEvent::FocusOut && !m_cancelled && !velumo::focusGoesToCancel(m_cancel)) {
        if (watched == m_first)
            firstAddressDone();
        else if (watched == m_last)
            lastAddressDone();
    }
    return QDialog::eventFilter(watched, event);
}

bool frmPrintPos::firstAddressDone()
{
    const std::optional<int> address = addressIn(m_first->text(), 0);
    m_answer.iFirstAddress = address.value_or(0);
    // An earlier refusal is kept, so a good value in one field does not hide a bad one in the
    // other.
    m_refused = m_refused || !address;
    if (!address)
        velumo::msgBox(velumo::LoadResString(1926), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
    m_first->setText(QString::number(m_answer.iFirstAddress));
    return address.has_value();
}

bool frmPrintPos::lastAddressDone()
{
    // With 100 as the first address, 50 is refused here and becomes 1999, so the stored range
    // never runs backwards.
    const std::optional<int> address = addressIn(m_last->text(), m_answer.iFirstAddress);
    m_answer.iLastAddress = address.value_or(LastAddress);
    m_refused = m_refused || !address;
    if (!address)
        velumo::msgBox(velumo::LoadResString(1926), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
    m_last->setText(QString::number(m_answer.iLastAddress));
    return address.has_value();
}

std::optional<velumo::PositionPrintRange> frmPrintPos::ask(QWidget *owner)
{
    frmPrintPos dialog(owner);
    dialog.exec();
    if (dialog.fPrintCancel())
        return std::nullopt;
    return dialog.clsPos();
}
