/*
 * Lets the user choose which areas of the unit to write to flash and shows the progress of the
 * run. The constructor ticks the areas still pending for the current unit and opens the link; the
 * destructor closes it, so the link lasts as long as the dialog object. cmdOK_Click locks the
 * controls, hands the choice to FlashWriteRun, which reports back through setBarWidth, and then
 * unlocks them.
 */
#include "online/ui/frmFlashWrite.h"

#include "comms/CommsNew.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "model/MCClass.h"
#include "online/FlashWrite.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace velumo {

namespace {

const QString Caller = QStringLiteral("frmFlashWrite");
constexpr int BarLeft = 225;
// The length of a full bar in twips, also given to the run as its scale.
constexpr int BarFull = 2895;

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

frmFlashWrite::frmFlashWrite(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFlashWrite"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::FlashWriteAndProgramDelete);
    setFixedSize(Twips::toPixels(QSize(4785, 2280)));
    ChoiceFrame = new QGroupBox(this);
    ChoiceFrame->setGeometry(at(204, 144, 2892, 1410));
    const auto box = [this](const char *name, int top) {
        auto *b = new QCheckBox(ChoiceFrame);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at(204, top, 2535, 375));
        return b;
    };
    WritePrograms = box("WritePrograms", 300);
    WriteParameters = box("WriteParameters", 600);
    WritePositionData = box("WritePositionData", 900);
    const auto button = [this](const char *name, int top) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at(3300, top, 1320, 336));
        return b;
    };
    cmdOK = button("cmdOK", 144);
    ButtonCancel = button("ButtonCancel", 580);
    HelpButton = button("HelpButton", 1016);
    LblDisp = new QLabel(this);
    LblDisp->setFrameShape(QFrame::Box);
    LblDisp->setGeometry(at(210, 1680, BarFull, 315));
    // Created after LblDisp, so the bar is stacked above the box it fills.
    LblProgress = new QLabel(this);
    LblProgress->setObjectName(QStringLiteral("LblProgress"));
    LblProgress->setAutoFillBackground(true);
    QPalette palette = LblProgress->palette();
    // The value is in blue-green-red order, which makes the bar blue.
    palette.setColor(QPalette::Window, Twips::colourFromBgr(0x00FF0000));
    LblProgress->setPalette(palette);
    for (const auto &[text, left] : {std::pair{"0", 195}, {"50", 1545}, {"100", 2850}}) {
        auto *scale = new QLabel(QString::fromLatin1(text), this);
        scale->setGeometry(at(left, 1995, 400, 255));
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmFlashWrite::cmdOK_Click);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    LoadRes();
    setBarWidth(0);
    // Kept for the life of the dialog, so the boxes and the later run work on the pending areas of
    // the same unit.
    m_unit = obCurrentMC();
    WritePrograms->setChecked(m_unit->pendingFlash.holds(FlashArea::Programs));
    WriteParameters->setChecked(m_unit->pendingFlash.holds(FlashArea::Parameters));
    WritePositionData->setChecked(m_unit->pendingFlash.holds(FlashArea::Positions));
    // Set on construction, not on showing, and cleared in the destructor; the dialog object should
    // therefore not be kept once it has closed.
    Trnx::values().fModalDialogShown = true;
    CommsNew::OpenUnitLink(Caller);
}

frmFlashWrite::~frmFlashWrite()
{
    // The link is closed under the same caller name that opened it.
    CommsNew::CloseUnitLink(Caller);
    shell().SetlblColor(0);
    Trnx::SetOnlineWindowOpen(false);
    Trnx::values().fModalDialogShown = false;
}

void frmFlashWrite::LoadRes()
{
    setWindowTitle(LoadResString(100));
    cmdOK->setText(LoadResString(409));
    ButtonCancel->setText(LoadResString(2));
    HelpButton->setText(LoadResString(3));
    ChoiceFrame->setTitle(LoadResString(101));
    WritePrograms->setText(LoadResString(102));
    WriteParameters->setText(LoadResString(103));
    WritePositionData->setText(LoadResString(104));
}

void frmFlashWrite::setBarWidth(int twips)
{
    m_barWidth = twips;
    // A negative width is drawn as zero, while m_barWidth keeps the number as given. A width of
    // 1447 fills about half of the 2895 twips.
    LblProgress->setGeometry(at(BarLeft, 1710, std::max(twips, 0), 270));
    // At zero the bar is hidden altogether, which is also its state before the first run.
    LblProgress->setVisible(twips > 0);
}

// All controls switch together, so neither a second start nor a changed choice can come from them
// during a run.
void frmFlashWrite::setChoiceEnabled(bool enabled)
{
    ChoiceFrame->setEnabled(enabled);
    cmdOK->setEnabled(enabled);
    ButtonCancel->setEnabled(enabled);
    HelpButton->setEnabled(enabled);
}

void frmFlashWrite::cmdOK_Click()
{
    // Taken before the run and used again after it, so the last line judges what was sent and not
    // the boxes.
    const ::online::FlashWriteRun::Choice choice{WritePrograms->isChecked(),
                                                 WriteParameters->isChecked(),
                                                 WritePositionData->isChecked()};
    setChoiceEnabled(false);
    ::online::FlashWriteRun::run(choice, m_unit->pendingFlash, BarFull,
                                 [this](int width) { setBarWidth(width); });
    // The buttons come back however the run ended. The areas stay as chosen once a run has sent
    // them (Transfer repeats that choice), but a press with nothing ticked sent nothing: greying
    // the boxes then would leave a dialog good for nothing but closing.
    setChoiceEnabled(true);
    // With only programs ticked this gives false: the three boxes turn grey while OK stays
    // enabled. With nothing ticked it gives true and the user can still choose. Disabling the
    // frame disables the boxes inside it.
    ChoiceFrame->setEnabled(!choice.programs && !choice.parameters && !choice.positions);
}

} // namespace velumo
