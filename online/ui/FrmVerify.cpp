/*
 * Runs one verify of the given target and shows its stage, name, blocks, result and a progress
 * bar. The constructor builds the controls and has the session load; the verify itself is started
 * by the first showEvent, and the setters here put what they are given on the labels and the bar.
 * Cancel, Esc and the title bar ask the session first whether the window may close, and the
 * destructor has it unload.
 */
#include "online/ui/FrmVerify.h"

#include "core/Waiting.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace velumo {

namespace {

constexpr int BarLeft = 255;
constexpr int BarTop = 2085;

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

FrmVerify::FrmVerify(const ::online::VerifyTarget &target, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerify"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::Verify);
    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(at(240, 165, 6735, 1695));
    QPalette palette = Frame2->palette();
    palette.setColor(QPalette::WindowText, Twips::colourFromBgr(0x00000040));
    Frame2->setPalette(palette);
    m_mcLabel = label(Frame2, "LblMC", 240, 360);
    LblNameMC = label(Frame2, "LblNameMC", 1080, 360);
    LblBlocks = label(Frame2, "LblBlocks", 2280, 360);
    LblProgressDesc = label(Frame2, "LblProgressDesc", 3480, 360);
    m_resultLabel = label(Frame2, "lblResultlbl", 240, 1080);
    LblResult = label(Frame2, "LblResult", 1080, 1080);
    LblProgress = new QLabel(this);
    LblProgress->setFrameShape(QFrame::Box);
    LblProgress->setGeometry(at(BarLeft, BarTop, ProgressLength, 375));
    LblProgind = new QLabel(this);
    LblProgind->setAutoFillBackground(true);
    QPalette bar = LblProgind->palette();
    bar.setColor(QPalette::Window, Twips::colourFromBgr(0x00FF0000));
    LblProgind->setPalette(bar);
    for (const auto &[text, left] : {std::pair{"0", 225}, {"50", 1620}, {"100", 2880}}) {
        auto *scale = new QLabel(QString::fromLatin1(text), this);
        scale->setGeometry(at(left, 2565, 400, 255));
        m_scale << scale;
    }
    CmdCancel = new QPushButton(this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(at(5805, 2115, 1140, 420));
    connect(CmdCancel, &QPushButton::clicked, this, &FrmVerify::reject);
    // 7215 x 2925 twips is the whole window: its client area is what lies below the title.
    TwipsLayout::setFixedSizeAroundControls(this, 7215);

    // Lasts to the end of the constructor, so it covers the load below.
    const BusyCursor busy;
    LoadRes();
    // The session gets this object to report to, so the labels have to exist before it is made.
    m_session = std::make_unique<::online::VerifySession>(target, *this);
    m_session->load();
}

FrmVerify::~FrmVerify()
{
    m_session->unload();
    Trnx::SetOnlineWindowOpen(false);
}

// Captions stand left of 1000 and get a width of 800, ending at 240 + 800 = 1040, just short of
// the values at 1080; labels further right get 2400.
QLabel *FrmVerify::label(QWidget *parent, const char *name, int left, int top)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(Twips::toPixels(QPoint(left, top)));
    l->resize(Twips::toPixels(QSize(left < 1000 ? 800 : 2400, 255)));
    return l;
}

void FrmVerify::LoadRes()
{
    setWindowTitle(LoadResString(500));
    Frame2->setTitle(LoadResString(505));
    m_mcLabel->setText(LoadResString(506));
    m_resultLabel->setText(LoadResString(511));
    CmdCancel->setText(LoadResString(2));
}

void FrmVerify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden; the verify starts once per dialog.
    if (m_started)
        return;
    m_started = true;
    // After the first paint, so that Cancel is live while the verify runs.
    QTimer::singleShot(0, this, [this] { m_session->RunVerify(); });
}

void FrmVerify::reject()
{
    if (m_session->cancelClicked())
        QDialog::reject();
}

// Asks the same question as reject but leaves out the base handler, which would call reject and
// put it to the session a second time.
void FrmVerify::closeEvent(QCloseEvent *event)
{
    if (m_session->cancelClicked())
        event->accept();
    else
        event->ignore();
}

void FrmVerify::setStage(const QString &text)
{
    LblProgressDesc->setText(text);
    // A text wider than the 2400 given by label would be cut off without this.
    LblProgressDesc->adjustSize();
}

void FrmVerify::setName(const QString &text)
{
    LblNameMC->setText(text);
}

void FrmVerify::setBlocks(const QString &text)
{
    LblBlocks->setText(text);
}

void FrmVerify::setResult(const QString &text)
{
    LblResult->setText(text);
    LblResult->adjustSize();
}

void FrmVerify::setIndicatorWidth(int twips)
{
    // The raw value is kept while the drawn one stays within the outline; an inset of 30 and a
    // height of 315 leave 30 free below as well, out of 375.
    m_indicator = twips;
    LblProgind->setGeometry(at(BarLeft, BarTop + 30, std::clamp(twips, 0, ProgressLength), 315));
}

void FrmVerify::showProgressBar(bool shown)
{
    // Outline, fill and scale go together; the texts in Frame2 stay as they are.
    LblProgress->setVisible(shown);
    LblProgind->setVisible(shown);
    for (QLabel *scale : std::as_const(m_scale))
        scale->setVisible(shown);
}

} // namespace velumo
