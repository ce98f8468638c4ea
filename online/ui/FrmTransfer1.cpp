/*
 * Moves a unit's documents between the program and the unit, in a direction fixed at construction.
 * The constructor builds the controls, adapts them to direction, unit model and selected tree
 * node, and opens the unit link that the destructor closes. A click on CmdXfer gathers the
 * controls into a TransferChoice for the session, which does the work and reports back through
 * this same object as its TransferView. Calls that concern the project's documents or windows are
 * passed on to hooks set by the owner. Cancel, Esc and the title bar ask the session whether the
 * dialog may close.
 */
#include "online/ui/FrmTransfer1.h"

#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "gcode/clsGCodeProgram.h"
#include "online/FalStatusReads.h"
#include "online/ui/frmCustomConfirmMsgBox.h"
#include "params/clsParameters.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "positions/clsPosData.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velumo {

namespace {

const QString Caller = QStringLiteral("FrmTransfer1");
constexpr int BarLeft = 240;
constexpr int BarTop = 1440;

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

// The unit is held by reference and must outlive the dialog. The session gets this object as its
// view before buildControls has run, so its constructor must not call back: the control pointers
// are still null.
FrmTransfer1::FrmTransfer1(::online::TransferUnit &unit, const TransferDialogSetup &setup,
                           QWidget *parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_setup(setup)
    , m_session(std::make_unique<::online::TransferSession>(unit, *this, setup.download))
{
    setObjectName(QStringLiteral("FrmTransfer1"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::Transfer);
    buildControls();
    const BusyCursor busy;
    LoadRes();
    Trnx::values().fModalDialogShown = true;
    // Also gives the bar its first geometry; buildControls sets none for Lblprogind.
    ResetProgressDisplay(1);
    if (setup.download) {
        // RN700 units keep no flash memory to write.
        m_flashOffered = !unit.model.startsWith(u"RN", Qt::CaseInsensitive);
        FrameEEPROM->setEnabled(m_flashOffered);
        Check1->setEnabled(m_flashOffered);
        setWindowTitle(LoadResString(401));
        suiteCheck();
        setFixedSize(Twips::toPixels(QSize(6300, 7380 - 400)));
    } else {
        setWindowTitle(LoadResString(402));
        // With the flash frame hidden, the progress frame moves up into its place, from 4920 to
        // 4200.
        Frame1->move(Twips::toPixels(QPoint(480, 4200)));
        FrameEEPROM->hide();
        setFixedSize(Twips::toPixels(QSize(6300, 4200 + 2055 + 650 - 400)));
    }
    ::online::setDestinationToUnit();
    const bool linked = CommsNew::OpenUnitLink(Caller);
    // Has to come before applyNodeChoice, which switches the button off for a node that cannot be
    // transferred; the other way round this line could switch it back on.
    CmdXfer->setEnabled(!m_suiteMismatch && linked);
    applyNodeChoice();
    Check_KeepAbsEncVal->setChecked(true);
}

FrmTransfer1::~FrmTransfer1()
{
    CommsNew::CloseUnitLink(Caller);
    shell().SetlblColor(0);
    Trnx::SetOnlineWindowOpen(false);
    Trnx::values().fModalDialogShown = false;
}

void FrmTransfer1::buildControls()
{
    FrameTransfer = new QGroupBox(this);
    FrameTransfer->setGeometry(at(480, 360, 3615, 3735));
    const int tops[] = {360, 1080, 2160, 3120};
    for (int i = 0; i < 4; ++i) {
        OptTransfer[size_t(i)] = new QRadioButton(FrameTransfer);
        OptTransfer[size_t(i)]->setObjectName(QStringLiteral("OptTransfer%1").arg(i));
        OptTransfer[size_t(i)]->setGeometry(at(240, tops[i], 1500, 300));
        connect(OptTransfer[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { optionClicked(i); });
    }
    for (int i = 0; i < 2; ++i) {
        // Each in a container of its own, so the two do not exclude each other by themselves.
        auto *box = new QWidget(FrameTransfer);
        // As high as the button it holds and ending where the keep-labels frame begins.
        box->setGeometry(at(480 + 1000 * i, 2460, 1000, 300));
        OptProgs[size_t(i)] = new QRadioButton(box);
        OptProgs[size_t(i)]->setObjectName(QStringLiteral("OptProgs%1").arg(i));
        // Radio buttons exclude every such button below their parent, nested ones too: these
        // two must not count among the transfer choices, whose chosen one a click would uncheck.
        OptProgs[size_t(i)]->setAutoExclusive(false);
        OptProgs[size_t(i)]->setGeometry(at(0, 0, 1000, 300));
        // Stands in for the exclusion switched off above: ticking button 0 unticks button 1 and
        // the reverse. The untick arrives here with on false and goes no further, so the two
        // cannot chase each other.
        connect(OptProgs[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptProgs[size_t(1 - i)]->setChecked(false);
        });
    }
    // The two option frames stand inside the transfer frame, so that a caption that widens
    // them widens it too and moves the buttons beside it, and clear of the choices' captions.
    auto *frame3 = new QGroupBox(FrameTransfer);
    frame3->setGeometry(at(1680, 1080 - 360, 2055, 855));
    Check_KeepAbsEncVal = new QCheckBox(frame3);
    Check_KeepAbsEncVal->setGeometry(at(120, 240, 1900, 500));
    auto *frame2 = new QGroupBox(FrameTransfer);
    frame2->setGeometry(at(1680, 3120 - 360, 2055, 855));
    Check2_KeepLabels = new QCheckBox(frame2);
    Check2_KeepLabels->setGeometry(at(120, 240, 1900, 500));
    FrameEEPROM = new QGroupBox(this);
    FrameEEPROM->setGeometry(at(480, 4200, 3615, 615));
    Check1 = new QCheckBox(FrameEEPROM);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(at(240, 200, 3000, 300));
    const auto button = [this](const char *name, int top) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at(4440, top, 1335, 375));
        return b;
    };
    CmdXfer = button("CmdXfer", 480);
    CmdCancel = button("CmdCancel", 960);
    CmdHelp = button("CmdHelp", 1440);
    connect(CmdXfer, &QPushButton::clicked, this, &FrmTransfer1::CmdXfer_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmTransfer1::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(at(480, 4920, 5295, 2055));
    LblProcess = new QLabel(Frame1);
    LblProcess->setGeometry(at(240, 240, 4800, 255));
    lblfile = new QLabel(Frame1);
    lblfile->setFrameShape(QFrame::Box);
    lblfile->setAutoFillBackground(true);
    lblfile->setGeometry(at(240, 600, 4800, 300));
    LblNoOffiles = new QLabel(Frame1);
    LblNoOffiles->setGeometry(at(240, 1000, 4800, 255));
    LblProgress = new QLabel(Frame1);
    LblProgress->setFrameShape(QFrame::Box);
    LblProgress->setGeometry(at(BarLeft, BarTop, ProgressLength, 300));
    // Siblings stack in order of creation, so the fill made here lies above the outline.
    Lblprogind = new QLabel(Frame1);
    Lblprogind->setAutoFillBackground(true);
    for (const auto &[text, left] : {std::pair{"0", 240}, {"50", 1650}, {"100", 3050}}) {
        auto *scale = new QLabel(QString::fromLatin1(text), Frame1);
        scale->setGeometry(at(left, BarTop + 330, 400, 255));
        m_scale << scale;
    }
}

void FrmTransfer1::LoadRes()
{
    setWindowTitle(LoadResString(401));
    FrameTransfer->setTitle(LoadResString(922));
    const int captions[] = {923, 924, 925, 928};
    for (int i = 0; i < 4; ++i)
        OptTransfer[size_t(i)]->setText(LoadResString(captions[i]));
    OptProgs[0]->setText(LoadResString(926));
    OptProgs[1]->setText(LoadResString(927));
    Check_KeepAbsEncVal->setText(LoadResString(1245));
    Check2_KeepLabels->setText(LoadResString(1976));
    Check1->setText(LoadResString(100));
    CmdXfer->setText(LoadResString(409));
    CmdCancel->setText(LoadResString(2));
    CmdHelp->setText(LoadResString(3));
}

// Compares the selected unit with the tool suite's target before a download. Nothing is checked
// unless the project is linked and the selected node is that target. An empty suite model only
// warns; a differing model or unit number sets m_suiteMismatch, which keeps CmdXfer off in the
// constructor and in setIdle.
void FrmTransfer1::suiteCheck()
{
    m_suiteMismatch = false;
    if (!m_setup.suiteLinked || m_setup.unitNodeName != m_setup.suiteUnitName)
        return;
    const QString title = QStringLiteral("Halvon");
    if (m_setup.suiteModel.isEmpty()) {
        msgBox(LoadResString(765), MsgButtons::Ok, MsgIcon::Exclamation, title);
    } else if (m_setup.suiteModel.left(m_unit.model.size()) != m_unit.model) {
        // Reached when the suite model does not begin with the whole unit model: RN700A would pass
        // for a unit RN700, but RN700 would not for a unit RN700A.
        msgBox(LoadResString(763) + m_setup.suiteUnitName, MsgButtons::Ok, MsgIcon::Exclamation,
               title);
        m_suiteMismatch = true;
    } else if (m_setup.unitNumber != m_setup.suiteUnitNumber) {
        msgBox(LoadResString(764) + QString::number(m_setup.suiteUnitNumber), MsgButtons::Ok,
               MsgIcon::Exclamation, title);
        m_suiteMismatch = true;
    }
}

// Presets the choice from the selected tree node. A unit node opens every transfer choice and
// starts on the first; images 4, 5 and 6 open only their own, at index 1, 2 and 3; any other image
// turns the transfer off. setChecked does not emit clicked, so optionClicked is called by hand to
// bring the dependent controls into line.
void FrmTransfer1::applyNodeChoice()
{
    const int image = m_setup.selectedImage;
    const bool unitNode = image == 3 || image == 14;
    OptTransfer[0]->setEnabled(unitNode);
    if (unitNode) {
        OptTransfer[0]->setChecked(true);
        optionClicked(0);
    }
    for (int i = 1; i < 4; ++i)
        OptTransfer[size_t(i)]->setEnabled(unitNode);
    OptProgs[0]->setEnabled(unitNode);
    OptProgs[0]->setChecked(unitNode);
    if (unitNode) {
        OptProgs[1]->setEnabled(false);
        return;
    }
    const int index = image == 4 ? 1 : image == 5 ? 2 : image == 6 ? 3 : -1;
    if (index < 0) {
        CmdXfer->setEnabled(false);
        return;
    }
    OptTransfer[size_t(index)]->setEnabled(true);
    OptTransfer[size_t(index)]->setChecked(true);
    optionClicked(index);
    if (index == 2) {
        // optionClicked leaves the program buttons alone when the node is not a unit, so they are
        // set here: the tree already names one program, hence only the button for the selected
        // program is open.
        OptProgs[0]->setEnabled(false);
        OptProgs[1]->setEnabled(true);
        OptProgs[1]->setChecked(true);
    }
}

// Greys out the options that do not go with the transfer choice. Check2_KeepLabels is open only on
// upload with choice 0 or 3, Check_KeepAbsEncVal only on download with choice 0 or 1; choice 2
// closes both.
void FrmTransfer1::optionClicked(int index)
{
    const bool upload = !m_setup.download;
    const bool unitNode = m_setup.selectedImage == 3 || m_setup.selectedImage == 14;
    switch (index) {
    case 0:
    case 1:
    case 3:
        OptProgs[0]->setEnabled(false);
        OptProgs[1]->setEnabled(false);
        Check2_KeepLabels->setEnabled(index != 1 && upload);
        Check_KeepAbsEncVal->setEnabled(index != 3 && m_setup.download);
        break;
    case 2:
        // A unit node names no single program, so only the button for all of them can be used.
        if (unitNode) {
            OptProgs[0]->setEnabled(true);
            OptProgs[0]->setChecked(true);
            OptProgs[1]->setEnabled(false);
        }
        Check2_KeepLabels->setEnabled(false);
        Check_KeepAbsEncVal->setEnabled(false);
        break;
    default:
        break;
    }
}

::online::TransferChoice FrmTransfer1::choice() const
{
    ::online::TransferChoice c;
    // The values of What follow the button order starting at 1, so button 2 gives What(3). With no
    // button ticked, what keeps its default.
    for (int i = 0; i < 4; ++i) {
        if (OptTransfer[size_t(i)]->isChecked()) {
            c.what = ::online::TransferChoice::What(i + 1);
            break;
        }
    }
    // Counts as all programs whenever the second button is off, even if neither is ticked.
    c.allPrograms = !OptProgs[1]->isChecked();
    c.selectedProgramId = m_setup.selectedProgramId;
    c.keepAbsEncValue = Check_KeepAbsEncVal->isChecked();
    c.flashWrite = m_flashOffered && Check1->isChecked();
    c.keepLabels = Check2_KeepLabels->isChecked();
    return c;
}

void FrmTransfer1::CmdXfer_Click()
{
    // Closes with Rejected just as Cancel does, so the result code does not tell the caller
    // whether a transfer took place.
    if (m_session->transfer(choice()))
        done(QDialog::Rejected);
}

void FrmTransfer1::CmdCancel_Click()
{
    CmdCancel->setEnabled(false);
    const bool closeNow = m_session->cancelClicked();
    CmdCancel->setEnabled(true);
    // done is called directly: reject is overridden to run this method, so calling it here would
    // ask the session again and recurse.
    if (closeNow)
        done(QDialog::Rejected);
}

void FrmTransfer1::reject()
{
    // Esc presses Cancel: while a transfer runs it only asks it to stop.
    CmdCancel_Click();
}

// Leaves out the base handler, which would go through reject and so count as a press of Cancel;
// the title bar puts its own question to the session.
void FrmTransfer1::closeEvent(QCloseEvent *event)
{
    if (m_session->closeRequested())
        event->accept();
    else
        event->ignore();
}

// Only 1 hides the area; any other value shows it. Either way the bar goes back to 20 and the
// three texts are cleared, so file name and counter have to be set after this call.
void FrmTransfer1::ResetProgressDisplay(int nHide)
{
    const bool visible = nHide != 1;
    Frame1->setVisible(visible);
    LblProgress->setVisible(visible);
    setWidth(20);
    Lblprogind->setVisible(visible);
    for (QLabel *scale : std::as_const(m_scale))
        scale->setVisible(visible);
    for (QLabel *label : {LblProcess, lblfile, LblNoOffiles}) {
        label->clear();
        label->setVisible(visible);
    }
}

void FrmTransfer1::setBarColour(quint32 bgr)
{
    QPalette palette = Lblprogind->palette();
    palette.setColor(QPalette::Window, Twips::colourFromBgr(bgr));
    Lblprogind->setPalette(palette);
}

void FrmTransfer1::setWidth(int width)
{
    // The width is kept as asked for but drawn within the outline: 4000 is stored as 4000 and
    // drawn as 3012. The inset of 15 and height of 270 leave equal margins inside the 300 high
    // outline.
    m_barWidth = width;
    Lblprogind->setGeometry(at(BarLeft, BarTop + 15, std::clamp(width, 0, ProgressLength), 270));
}

void FrmTransfer1::setFileCounter(const QString &text)
{
    LblNoOffiles->setText(text);
}

void FrmTransfer1::setFileName(const QString &text)
{
    lblfile->setText(text);
}

void FrmTransfer1::setProcess(const QString &text)
{
    LblProcess->setText(text);
}

// Cancel is left out, since it must stay usable during a transfer. The flash and mismatch
// conditions are repeated so that going idle does not open what the constructor had closed.
void FrmTransfer1::setIdle(bool idle)
{
    FrameTransfer->setEnabled(idle);
    FrameEEPROM->setEnabled(idle && m_flashOffered);
    CmdXfer->setEnabled(idle && !m_suiteMismatch);
    CmdHelp->setEnabled(idle);
}

int FrmTransfer1::askOverwrite(const QString &question)
{
    // Made on the first question and used again for later ones. Members are destroyed before the
    // QDialog base deletes its children, so the unique_ptr frees the box and the parent does not
    // free it again.
    if (!m_overwriteBox)
        m_overwriteBox = std::make_unique<frmCustomConfirmMsgBox>(this);
    return m_overwriteBox->ask(question);
}

// An unset hook means that nothing happens; the other hooks without a return value work alike.
void FrmTransfer1::documentsReplaced(::online::TransferUnit &unit)
{
    if (onDocumentsReplaced)
        onDocumentsReplaced(unit);
}

void FrmTransfer1::closeParameterWindows(::online::TransferUnit &unit)
{
    if (onCloseParameterWindows)
        onCloseParameterWindows(unit);
}

void FrmTransfer1::closePositionWindow(::online::TransferUnit &unit)
{
    if (onClosePositionWindow)
        onClosePositionWindow(unit);
}

void FrmTransfer1::closeProgramWindow(clsGCodeProgram &program)
{
    if (onCloseProgramWindow)
        onCloseProgramWindow(program);
}

std::shared_ptr<clsParameters> FrmTransfer1::adoptParameters(std::unique_ptr<clsParameters> set)
{
    // Ownership of the set moves to the hook if there is one, else to the default in TransferView;
    // only one branch runs, so it is moved once.
    return onAdoptParameters ? onAdoptParameters(std::move(set))
                             : TransferView::adoptParameters(std::move(set));
}

std::shared_ptr<clsPosData> FrmTransfer1::adoptPositions(std::unique_ptr<clsPosData> table)
{
    return onAdoptPositions ? onAdoptPositions(std::move(table))
                            : TransferView::adoptPositions(std::move(table));
}

std::shared_ptr<clsGCodeProgram>
FrmTransfer1::adoptProgram(std::unique_ptr<clsGCodeProgram> program)
{
    return onAdoptProgram ? onAdoptProgram(std::move(program))
                          : TransferView::adoptProgram(std::move(program));
}

// Nothing here uses the program after the hook, which may let go of it.
void FrmTransfer1::programRemoved(clsGCodeProgram &program)
{
    if (onProgramRemoved)
        onProgramRemoved(program);
}

} // namespace velumo
