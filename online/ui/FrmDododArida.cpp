/*
 * Builds the set-up dialog in code, fills it from the program values and turns its controls into
 * the mode, trigger and sampling values of the trace object. start and fileReadClicked both set
 * DeferCancel and then lead to StartGraph on the trace; while that flag stands, done only records
 * a close as DoCancel. The trace object reaches back through setButtonEnabled and unloadWindow.
 * Because done drops the dialog's shared pointer to the trace, the handlers that start, save or
 * print hold a copy of their own until the call returns.
 */
#include "online/ui/FrmDododArida.h"

#include "core/ProjectFlags.h"

#include "core/GeneralCode.h"
#include "core/ProgramValues.h"
#include "core/Waiting.h"
#include "core/ui/Menus.h"
#include "online/clsDododArida.h"
#include "online/ui/FrmDododArida2.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <optional>

namespace velumo {

namespace {

QRect at(int left, int top, int width, int height)
{
    // Layout numbers in this dialog are twips, 1440 to the inch, and are converted as one
    // rectangle.
    return Twips::toPixels(QRect(left, top, width, height));
}

constexpr int MinSampling = 2;
constexpr int MaxSampling = 100;
constexpr int TwoAxisHidden[] = {2, 3};
const char *const TriggerCaptions[] = {"X", "Y", "Z", "U", "1", "2", "3", "4"};

// The number at the start of the text, a period as the decimal point; nothing when the text
// is not a number at all.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void setEmphasis(QRadioButton *button, bool emphasised)
{
    QFont font = button->font();
    font.setBold(emphasised);
    font.setPointSizeF(emphasised ? 10 : 8.25);
    button->setFont(font);
}

} // namespace

// The order matters: loadSettings checks radio buttons, and their toggled handlers reach into the
// controls that buildControls made. fModalDialogShown is raised here and lowered by done.
FrmDododArida::FrmDododArida(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDododArida"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::ServoTrace);
    setFixedSize(Twips::toPixels(QSize(6135, 4635)));
    buildControls();
    SetClassData();

    Menus::CentreOnScreen(this);
    setProperty("Tag", QString::number(GeneralCode::NextWindowId()));
    LoadRes();
    Trnx::values().fModalDialogShown = true;
    loadSettings();
}

FrmDododArida::~FrmDododArida()
{
    // The chart window is a child of this dialog and owned by the trace object: released first.
    m_trace.reset();
}

void FrmDododArida::buildControls()
{
    m_modeFrame = new QGroupBox(this);
    m_modeFrame->setObjectName(QStringLiteral("FrmTraceMode"));
    m_modeFrame->setGeometry(at(480, 480, 3735, 2775));
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(m_modeFrame);
        option->setObjectName(QStringLiteral("OptMode%1").arg(i));
        option->setGeometry(at(360, 360 + 360 * i, 2655, 195 + 60));
        option->installEventFilter(this);
        // A change of choice fires toggled twice, for the button going off and the one coming on;
        // only the one coming on is acted on.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                modeSelected();
        });
        m_mode[size_t(i)] = option;
    }
    // The trigger buttons get a frame of their own inside the mode frame, since radio buttons
    // exclude each other by parent: choosing a trigger must not clear the mode.
    m_axisFrame = new QGroupBox(m_modeFrame);
    m_axisFrame->setObjectName(QStringLiteral("FrmAxis"));
    m_axisFrame->setGeometry(at(480, 1080, 2895, 1335));
    for (int i = 0; i < 8; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(TriggerCaptions[i]), m_axisFrame);
        option->setObjectName(QStringLiteral("OptAX%1").arg(i));
        option->setGeometry(at(480 + 600 * (i % 4), i < 4 ? 360 : 840, 495, 195 + 60));
        option->installEventFilter(this);
        setEmphasis(option, false);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                triggerSelected(i);
        });
        m_trigger[size_t(i)] = option;
    }
    m_samplingFrame = new QGroupBox(this);
    m_samplingFrame->setObjectName(QStringLiteral("FrmSRate"));
    m_samplingFrame->setGeometry(at(480, 3480, 2415, 735));
    m_sampling = new QLineEdit(m_samplingFrame);
    m_sampling->setObjectName(QStringLiteral("TxtSRate"));
    m_sampling->setGeometry(at(480, 240, 1335, 375));
    m_sampling->setMaxLength(3);
    connect(m_sampling, &QLineEdit::editingFinished, this, &FrmDododArida::checkSampling);

    const auto makeButton = [this](const char *name, int top) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(at(4400, top, 1560, 366));
        // Without this, Return in the sampling box would also press a button of the dialog.
        button->setAutoDefault(false);
        return button;
    };
    m_start = makeButton("CmdStart", 600);
    m_cancel = makeButton("CmdCancel", 1080);
    m_help = makeButton("CmdHelp", 1560);
    m_fileRead = makeButton("CmdFileRead", 2040);
    m_save = makeButton("cmdSave", 2520);
    m_print = makeButton("cmdPrint", 3000);
    m_ok = makeButton("cmdOK", 3500);
    // OK stays hidden but exists, so button() has a widget to give for Button::OK.
    m_ok->hide();
    m_save->setEnabled(false);
    m_print->setEnabled(false);

    connect(m_start, &QPushButton::clicked, this, &FrmDododArida::start);
    connect(m_fileRead, &QPushButton::clicked, this, &FrmDododArida::fileReadClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        // SaveFileAs waits in a file prompt, during which the dialog could be closed and m_trace
        // reset; the copy keeps the trace object until the call ends.
        if (auto keep = m_trace)
            keep->SaveFileAs();
    });
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (auto keep = m_trace)
            keep->PrintMe();
    });
}

void FrmDododArida::SetClassData()
{
    m_trace = std::make_shared<clsDododArida>();
    m_trace->fsgSettings = this;
    // The hook captures this dialog and makes it the chart's parent, so the trace must not start a
    // chart once the dialog is gone.
    m_trace->makeChart = [this](clsDododArida &trace) -> std::unique_ptr<ServoTraceChartView> {
        return std::make_unique<FrmDododArida2>(trace, this);
    };
}

void FrmDododArida::LoadRes()
{
    setWindowTitle(LoadResString(1420));
    m_modeFrame->setTitle(LoadResString(1429));
    m_mode[0]->setText(LoadResString(1421));
    m_mode[1]->setText(LoadResString(1422));
    m_axisFrame->setTitle(LoadResString(1423));
    m_samplingFrame->setTitle(LoadResString(1425));
    m_start->setText(LoadResString(1426));
    m_cancel->setText(LoadResString(2));
    m_help->setText(LoadResString(3));
    m_fileRead->setText(LoadResString(1427));
    const QString language = Trnx::values().currentUnitLanguage;
    m_save->setText(LoadResString(language == u"ES" || language == u"FR" ? 1185 : 1186));
    m_print->setText(LoadResString(83));
    m_ok->setText(LoadResString(1));
}

bool FrmDododArida::fourAxes() const
{
    return Trnx::values().currentUnitModel.contains(QLatin1String("MV4"));
}

void FrmDododArida::loadSettings()
{
    const Trnx::ProgramValues &v = Trnx::values();
    m_fourAxes = fourAxes();
    const int stored = v.ServoAxisGen;
    // A two-axis unit has no Z or U trigger: a stored one selects none, like any other value
    // outside the buttons.
    const bool offered = stored >= 0 && stored <= 7 && (m_fourAxes || (stored != 2 && stored != 3));
    if (offered)
        m_trigger[size_t(stored)]->setChecked(true);
    if (v.ServoTraceMode == u"I")
        m_mode[0]->setChecked(true);
    else
        m_mode[1]->setChecked(true);
    modeSelected();
    if (!m_fourAxes) {
        for (int hidden : TwoAxisHidden) {
            // The disabled state also counts elsewhere: triggerValue and the key filter pass over
            // a button that is not enabled.
            m_trigger[size_t(hidden)]->setText(QString());
            m_trigger[size_t(hidden)]->setEnabled(false);
        }
    }
    // A stored setting outside 2 to 100 would start a trace whose file cannot be read back.
    m_sampling->setText(correctedSampling(QString::number(v.ServoSRate)));
}

void FrmDododArida::emphasise(int index)
{
    for (int i = 0; i < 8; ++i)
        setEmphasis(m_trigger[size_t(i)], i == index);
}

void FrmDododArida::triggerSelected(int index)
{
    emphasise(index);
}

void FrmDododArida::modeSelected()
{
    const bool axisRun = m_mode[1]->isChecked();
    m_axisFrame->setEnabled(axisRun);
    int selected = -1;
    for (int i = 0; i < 8; ++i) {
        if (m_trigger[size_t(i)]->isChecked())
            selected = i;
    }
    // No button has index -1, so in immediate mode all eight go back to the plain font.
    emphasise(axisRun ? selected : -1);
}

QString FrmDododArida::correctedSampling(const QString &text)
{
    const std::optional<double> value = numberOf(text);
    // Only the range is mended here: "2.5" stays as typed and is rounded later, in
    // samplingSetting.
    if (!value || *value < MinSampling)
        return QString::number(MinSampling);
    if (*value > MaxSampling)
        return QString::number(MaxSampling);
    return text;
}

void FrmDododArida::checkSampling()
{
    const QString corrected = correctedSampling(m_sampling->text());
    if (corrected != m_sampling->text())
        m_sampling->setText(corrected);
}

qint16 FrmDododArida::traceMode() const
{
    return m_mode[0]->isChecked() ? clsDododArida::ImmediateMode : clsDododArida::AxisRunMode;
}

qint16 FrmDododArida::triggerValue() const
{
    if (traceMode() == clsDododArida::ImmediateMode)
        return 0;
    // With no trigger checked, or one that is disabled, the result is 0, the same as for X.
    for (int i = 0; i < 8; ++i) {
        if (m_trigger[size_t(i)]->isChecked() && m_trigger[size_t(i)]->isEnabled())
            return qint16(i);
    }
    return 0;
}

qint16 FrmDododArida::samplingSetting() const
{
    // Corrected here too: a text typed and started without leaving the box must not reach
    // the unit (or the trace file) outside 2 to 100.
    const double value = numberOf(correctedSampling(m_sampling->text())).value_or(MinSampling);
    // Rounding goes to the nearest whole number and halves to the even one, so 2.5 becomes 2 and
    // 3.5 becomes 4; a value within 2 to 100 cannot leave that range by it.
    return qint16(std::nearbyint(value));
}

void FrmDododArida::start()
{
    std::shared_ptr<clsDododArida> keep = m_trace;
    if (!keep)
        return;
    keep->setDeferCancel(true);
    checkSampling();
    const qint16 mode = traceMode();
    const qint16 trigger = triggerValue();
    const qint16 sampling = samplingSetting();
    Trnx::ProgramValues &v = Trnx::values();
    // The program values are where loadSettings finds its settings, so the next dialog opens with
    // what was started here.
    v.ServoTraceMode
            = mode == clsDododArida::ImmediateMode ? QStringLiteral("I") : QStringLiteral("A");
    v.ServoAxisGen = trigger;
    v.ServoSRate = sampling;
    keep->setFileRead(false);
    keep->setTMode(mode);
    keep->setTrigVal(trigger);
    keep->setSFreq(sampling);
    keep->fsgSettings = this;
    shell().SetlblColor(1);
    // The trace object may unload this dialog before it returns: it is kept alive meanwhile.
    keep->StartGraph();
}

void FrmDododArida::fileReadClicked()
{
    if (!m_trace)
        return;
    m_trace->setDeferCancel(true);
    m_cancel->setEnabled(false);
    FileRead();
}

// Mode, trigger and sampling are not handed over here, since LoadFile takes them from the file.
// Deferring a close is left to fileReadClicked, so a direct caller does not get it.
void FrmDododArida::FileRead()
{
    std::shared_ptr<clsDododArida> keep = m_trace;
    if (!keep)
        return;
    keep->setFileRead(true);
    keep->fsgSettings = this;
    keep->StartGraph();
}

QPushButton *FrmDododArida::button(Button which) const
{
    switch (which) {
    case Button::OK:
        return m_ok;
    case Button::Cancel:
        return m_cancel;
    case Button::Start:
        return m_start;
    case Button::FileRead:
        return m_fileRead;
    case Button::Save:
        return m_save;
    case Button::Print:
        return m_print;
    }
    return nullptr;
}

void FrmDododArida::setButtonEnabled(Button which, bool enabled)
{
    if (QPushButton *b = button(which))
        b->setEnabled(enabled);
}

void FrmDododArida::unloadWindow()
{
    // done still looks at DeferCancel: unless the trace object has cleared it before calling, the
    // close is only recorded once more.
    done(QDialog::Rejected);
}

void FrmDododArida::done(int result)
{
    if (m_unloaded)
        return;
    shell().SetlblColor(0);
    if (m_trace && m_trace->DeferCancel()) {
        // The set-up write is under way: the trace object closes the dialog when it returns.
        m_trace->setDoCancel(true);
        return;
    }
    // A disabled Start button is taken to mean that a trace is running, which is then ended while
    // the dialog still holds the trace object.
    if (m_trace && !m_start->isEnabled())
        m_trace->EndGraph();
    m_unloaded = true;
    // A start that is closing this dialog still holds the trace object until it returns.
    m_trace.reset();
    // Only for models beginning with LQ is the menu entry given back here; a shell without a menu
    // bar or without that tool is passed over.
    if (Trnx::values().currentUnitModel.startsWith(QLatin1String("LQ"))) {
        if (MenuBarModel *bar = shell().menuBar()) {
            if (MenuTool *tool
                = bar->tool(QStringLiteral("ToolBar"), QStringLiteral("MenuOnLineDododArida")))
                tool->setEnabled(true);
        }
    }
    Trnx::SetOnlineWindowOpen(false);
    Trnx::values().fModalDialogShown = false;
    Trnx::projectFlags().g_bDododAridaOpen = false;
    // Last, because it hides the dialog and ends a running exec; by then the flags above are
    // already reset.
    QDialog::done(result);
}

bool FrmDododArida::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    const int code = key->key();
    if (watched == m_mode[0] || watched == m_mode[1]) {
        // The keys are fixed and do not follow the translated captions. The result is false, so
        // the button also gets the key itself.
        if (code == Qt::Key_I)
            m_mode[0]->setChecked(true);
        else if (code == Qt::Key_A)
            m_mode[1]->setChecked(true);
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (watched != m_trigger[size_t(i)])
            continue;
        static const int keys[] = {Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_U,
                                   Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
        // Entry k of keys matches trigger k, so the U key selects 3 and the 1 key selects 4.
        // Digits from the numeric keypad are left out; letters are not affected.
        for (int k = 0; k < 8; ++k) {
            if (code != keys[k] || (k >= 4 && keypad))
                continue;
            // A two-axis unit offers no Z or U trigger, by key either.
            if (m_trigger[size_t(k)]->isEnabled())
                m_trigger[size_t(k)]->setChecked(true);
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velumo
