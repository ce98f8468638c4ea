#include "mainwindow/StatusBarPanel.h"

#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>

namespace {

// The bar's height and its labels' top, in twips.
constexpr int kBarHeight = 348;
constexpr int kLabelTop = 24;

int px(int twips)
{
    return velumo::Twips::toPixels(twips);
}

void setTextColour(QLabel *label, quint32 bgr)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, velumo::Twips::colourFromBgr(bgr));
    label->setPalette(palette);
}

} // namespace

StatusBarPanel::StatusBarPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(px(kBarHeight));
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_online = addLabel("lblOnline", 0, 1120, 0x0000FF, centred);
    m_online->setText(QStringLiteral("(OFF LINE)"));
    m_mcName = addLabel("lblMCName", 1120, 1350, 0xBB1001, centred);
    m_link = addLabel("LblLink", 2470, 360, 0x800000, centred);
    m_port = addLabel("lblPort", 2830, 1425, 0x0000FF, centred);
    m_projD = addLabel("LblProjD", 4260, 885, 0x0000FF, centred);
    // The progress bar lies beneath the address label and shows only while a project loads or
    // saves.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgbarLoadProj"));
    m_progress->setGeometry(px(5160), 0, px(3375), px(kBarHeight));
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_net = addLabel("lblNet", 5160, 3375, 0x0000FF, centred);
    // The layout lets it reach 15 twips under the Auto/Man indicator; it stops at its edge.
    m_ovr = addLabel("lblOVR", 8520, 480, 0, left);
    m_ovr->setText(QStringLiteral("OVR"));
    // Wide enough for its caption in every language: up to the script status.
    m_autoLine = addLabel("LblAutoLine", 9000, 480, 0xBB1001, left);
    m_autoLine->setText(QStringLiteral("(Man)"));
    m_scriptStatus = addLabel("lblScriptStatus", 9480, 3330, 0, left, false);
    m_scriptStatus->setAutoFillBackground(true);
    m_ovr->installEventFilter(this);
    m_autoLine->installEventFilter(this);
}

QLabel *StatusBarPanel::addLabel(const char *name, int left, int width, quint32 bgrText,
                                 Qt::Alignment align, bool border)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    // Down to the bar's foot: the layout's 300 twips would leave an empty strip under them.
    label->setGeometry(px(left), px(kLabelTop), px(width), px(kBarHeight) - px(kLabelTop));
    m_slots.push_back({label, left, width});
    label->setAlignment(align);
    if (border)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (bgrText != 0)
        setTextColour(label, bgrText);
    return label;
}

void StatusBarPanel::setNetAddress(const NetAddress &address)
{
    QString text = velumo::LoadResString(656) + address.network + velumo::LoadResString(657)
                   + address.node;
    if (address.unit)
        text += velumo::LoadResString(658) + *address.unit;
    m_netAddress = address;
    m_netAddressText = text;
    m_net->setText(text);
    relayout();
}

void StatusBarPanel::retranslateNetAddress()
{
    // A language without the names leaves the address as it was.
    if (m_netAddress && m_net->text() == m_netAddressText && velumo::FindResString(656))
        setNetAddress(*m_netAddress);
}

void StatusBarPanel::setScriptStatus(const QString &text)
{
    m_scriptStatus->setText(text);
    relayout();
}

void StatusBarPanel::setLampColour(quint32 bgr)
{
    for (QLabel *label : {m_online, m_port, m_projD, m_net})
        setTextColour(label, bgr);
}

void StatusBarPanel::setWindowWidth(int twips)
{
    m_slots.back().width = twips;
    relayout();
}

void StatusBarPanel::relayout()
{
    int right = 0;
    for (const Slot &slot : m_slots) {
        const int left = std::max(px(slot.left), right);
        const int width = std::max(px(slot.width), textWidth(slot.label));
        slot.label->setGeometry(left, slot.label->y(), width, slot.label->height());
        right = left + width;
        if (slot.label == m_net)
            m_progress->setGeometry(left, 0, width, height());
    }
    keepScriptStatusWhole();
}

int StatusBarPanel::textWidth(const QLabel *label)
{
    return label->text().isEmpty() ? 0
                                   : label->fontMetrics().horizontalAdvance(label->text())
                                             + 2 * label->frameWidth() + 4;
}

void StatusBarPanel::keepScriptStatusWhole()
{
    // The script's status runs to the window's edge. When its text needs more room than is left
    // there, it starts further left, as far as the address label, over the labels it then covers
    // (the address and the editor's indicators, which a running script does not use) until it
    // is short again; it is drawn on its own background above them.
    const Slot &script = m_slots.back();
    const int windowRight = px(script.width);
    const int needed = textWidth(m_scriptStatus);
    int left = m_scriptStatus->x();
    if (left + needed > windowRight)
        left = std::max(m_net->x(), windowRight - needed);
    m_scriptStatus->setGeometry(left, m_scriptStatus->y(), std::max(windowRight - left, needed),
                                m_scriptStatus->height());
    m_scriptStatus->raise();
}

bool StatusBarPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_autoLine)
            emit autoLineClicked();
        else if (watched == m_ovr)
            emit ovrClicked();
    }
    return QWidget::eventFilter(watched, event);
}
