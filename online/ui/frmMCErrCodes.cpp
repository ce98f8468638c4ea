/*
 * Shows one record of the error list at a time in read-only boxes, with buttons to step through
 * it. Activating the window runs refresh(), which replaces m_records with a newly opened record
 * set and goes to its first record. The buttons move the position within m_records, and
 * showRecord() copies the fields found there to the boxes. If the list cannot be opened,
 * showRecord() runs on the closed set and a warning appears once.
 */
#include "online/ui/frmMCErrCodes.h"

#include "online/ErrorCodeLookup.h"
#include "online/ui/FrmMCecode.h"

#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velumo::online {

namespace {

QRect twips(int x, int y, int width, int height)
{
    return Twips::toPixels(QRect(x, y, width, height));
}

// Serves both QLineEdit and QPlainTextEdit, which share setReadOnly() by name only. With `white`
// false the box keeps the background of its style, as the remedy box does.
template<typename Box>
Box *boundBox(QWidget *parent, const char *name, const QRect &place, bool white = true)
{
    auto *box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setGeometry(place);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 0xFF));
    if (white)
        palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    return box;
}

QPushButton *navigationButton(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would
    // take the Enter key from CmdOK.
    button->setAutoDefault(false);
    button->setGeometry(twips(x, 4536, 360, 264));
    return button;
}

} // namespace

frmMCErrCodes::frmMCErrCodes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMCErrCodes"));
    setWindowTitle(LoadResString(161));
    setProperty(HelpContextIdProperty, HelpTopics::ErrorCodes);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(6105, 5040)));

    auto *frame = new QGroupBox(LoadResString(162), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(216, 144, 4524, 1236));
    Txtcode = boundBox<QLineEdit>(frame, "Txtcode", twips(204, 324, 852, 288));
    TxtType = boundBox<QLineEdit>(frame, "TxtType", twips(1224, 324, 1296, 288));
    TxtDesc1 = boundBox<QLineEdit>(frame, "TxtDesc1", twips(204, 768, 4128, 288));
    auto *label1 = new QLabel(LoadResString(163), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->move(Twips::toPixels(QPoint(228, 1512)));
    TxtDesc2 = boundBox<QPlainTextEdit>(this, "TxtDesc2", twips(228, 1740, 4512, 1332));
    auto *label2 = new QLabel(LoadResString(164), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->move(Twips::toPixels(QPoint(228, 3216)));
    txtRemedy = boundBox<QPlainTextEdit>(this, "txtRemedy", twips(228, 3444, 4512, 876), false);

    // The row has no gaps: 228 + 360 = 588, 588 + 360 = 948 where the caption starts, 948 + 3048 =
    // 3996, and 3996 + 360 = 4356. Changing one width means moving its neighbours.
    firstButton = navigationButton(this, "firstButton", QStringLiteral("|<"), 228);
    previousButton = navigationButton(this, "previousButton", QStringLiteral("<"), 588);
    nextButton = navigationButton(this, "nextButton", QStringLiteral(">"), 3996);
    lastButton = navigationButton(this, "lastButton", QStringLiteral(">|"), 4356);
    Data1 = new QLabel(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setAlignment(Qt::AlignCenter);
    Data1->setGeometry(twips(948, 4536, 3048, 264));
    CmdOK = new QPushButton(LoadResString(4), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(twips(4932, 240, 960, 336));
    CmdOK->setDefault(true);

    connect(CmdOK, &QPushButton::clicked, this, &QDialog::reject);
    connect(firstButton, &QPushButton::clicked, this,
            [this] { moveAndShow(&RecordSet::moveFirst); });
    connect(lastButton, &QPushButton::clicked, this, [this] { moveAndShow(&RecordSet::moveLast); });
    connect(nextButton, &QPushButton::clicked, this, [this] {
        // The data control stays on the last record rather than moving past it.
        m_records.moveNext();
        if (m_records.eof())
            m_records.moveLast();
        showRecord();
    });
    connect(previousButton, &QPushButton::clicked, this, [this] {
        // A step back from the first record leaves the set before its start, where there is
        // nothing to show, so it returns to the first.
        m_records.movePrevious();
        if (m_records.bof())
            m_records.moveFirst();
        showRecord();
    });
}

bool frmMCErrCodes::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return handled;
}

void frmMCErrCodes::refresh()
{
    // Closing first means that after a failed open no record of the earlier set is left to show.
    m_records.close();
    const QString path = errorCodeDatabasePath();
    auto database = Database::open(path, Database::Access::ReadOnly);
    if (database) {
        if (auto records = database->openRecordset(::online::OrderedErrorsQuery)) {
            m_records = std::move(*records);
            moveAndShow(&RecordSet::moveFirst);
            return;
        }
    }
    showRecord();
    // The flag is set before the box appears, because closing the box enters refresh() again. It
    // is not reset, so later activations still try the database but fail without a message.
    if (!m_warned) {
        m_warned = true;
        showDatabaseWarning(path);
    }
}

// Next and Previous do not use this, because they must check for an end of the list between moving
// and showing.
void frmMCErrCodes::moveAndShow(void (RecordSet::*move)())
{
    (m_records.*move)();
    showRecord();
}

void frmMCErrCodes::showRecord()
{
    // A field without a readable value becomes empty text, so it does not stop the others from
    // being shown.
    const auto field = [this](const char *name) {
        return m_records.text(QLatin1String(name)).valueOr(QString());
    };
    Txtcode->setText(field("Error_Code"));
    TxtType->setText(field("Error_Type"));
    TxtDesc1->setText(field("Description"));
    TxtDesc2->setPlainText(field("Cause1"));
    txtRemedy->setPlainText(field("Remedy1"));
    // Positions count from 0 and the caption from 1: position 4 of 20 records reads "5 / 20". A
    // negative position leaves the caption empty.
    const int position = m_records.position();
    Data1->setText(
            position < 0
                    ? QString()
                    : QStringLiteral("%1 / %2").arg(position + 1).arg(m_records.recordCount()));
}

} // namespace velumo::online
