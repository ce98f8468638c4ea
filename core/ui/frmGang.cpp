/*
 * Shows a credits dialog whose lower label is a window on a longer, padded line. The constructor
 * builds that line and starts a repeating timer; a tick moves m_position on by one and puts the
 * slice from shownText() into the label. The texts do not come from the string table, so a change
 * of language leaves them alone.
 */
#include "core/ui/frmGang.h"

#include "core/ui/Menus.h"
#include "core/ui/ProgramInfo.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The credits are fixed texts, the same in every language.
const QString kCreditLine = QStringLiteral("The Velumo team at Quelm");
} // namespace

frmGang::frmGang(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    using namespace velumo;
    setObjectName(QStringLiteral("frmGang"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::AboutBox);
    setWindowTitle(QStringLiteral("More about Velumo ..."));
    TwipsLayout::setFixedClientSize(this, 4680, 2160);

    auto *label1 = new QLabel(ProgramInfo::productName(), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(13.5);
    big.setBold(true);
    label1->setFont(big);
    TwipsLayout::place(label1, 120, 120, 4455, 375);

    auto *label2 = new QLabel(QStringLiteral("Brought to you by ..."), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    TwipsLayout::place(label2, 120, 600, 4455, 255);

    m_lblScroller = new QLabel(this);
    m_lblScroller->setObjectName(QStringLiteral("lblScroller"));
    m_lblScroller->setAlignment(Qt::AlignCenter);
    TwipsLayout::place(m_lblScroller, 600, 1080, 3495, 375);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    TwipsLayout::place(close, 1800, 1680, 960, 336);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The 20 leading blanks match m_width, so the strip starts empty and the text enters from the
    // right. With the 24 characters of the credit line and 10 trailing blanks, the whole is 54
    // characters long.
    m_text = QString(20, u' ') + kCreditLine + QString(10, u' ');
    m_position = 1;
    m_lblScroller->setText(shownText());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrTimer"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &frmGang::tmrTimer_Timer);
    m_timer->start();
    Menus::CentreOnOwner(this);
}

QString frmGang::shownText() const
{
    // Positions count from 1; position 0 (just after the end) shows nothing for one tick.
    if (m_position < 1)
        return {};
    // mid() stops at the end of the text: from position 36 on, fewer than 20 characters are left.
    return m_text.mid(m_position - 1, m_width);
}

void frmGang::tmrTimer_Timer()
{
    // The position runs from 1 to 55, where the slice is empty. The next tick sets 0 and the
    // increment makes it 1, so a round takes 55 ticks, or 11 seconds.
    if (m_position > m_text.size())
        m_position = 0;
    ++m_position;
    m_lblScroller->setText(shownText());
}
