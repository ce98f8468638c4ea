/*
 * Shows 25 samples of a trace at a time in a modal chart window, taken from the unit or from a
 * file. load draws an empty chart and starts m_timer1, whose tick either reads a file once or
 * polls the unit until the trace can be uploaded. Both ways lead to DrawGraph, which fills
 * m_columns and m_rowLabels for renderChart; m_timer2 shifts m_firstSample for stepping and
 * scrolling. A poll lets events in, so a close can arrive in the middle of it: m_busy makes done
 * leave a note in m_cancelPending, and the polling step closes the window itself.
 */
#include "online/ui/FrmDododArida2.h"

#include "core/ProjectFlags.h"

#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ui/Menus.h"
#include "online/clsDododArida.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Locale.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "scripts/DocumentFileType.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velumo {

namespace {

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

// The numbers of the value axis in the form the sample period beside the chart takes: the
// user's decimal separator, and no group separators.
QLocale valueAxisLocale()
{
    // If the system locale writes another decimal separator than the user's, one with a known
    // separator stands in: German for a comma, and C, which writes a period, for everything else.
    const QString decimal = userLocale().decimalSeparator;
    QLocale locale = QLocale::system();
    if (locale.decimalPoint() != decimal)
        locale = decimal == u"," ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// At the largest resolution of 20 these 25 points span the whole trace: offsets 0 to 480 in steps
// of 20, so no sample comes up twice in one chart.
constexpr int Points = 25;
constexpr int StepMs = 10;
constexpr int ServoTraceFileType = 6;
// Two characters per channel, read at 2 * i: i = 4 gives Y2.
const char ChannelLabels[] = "X1X2X3Y1Y2Y3Z1Z2Z3U1U2U3";
const char *const AxisLetters[] = {"X", "Y", "Z", "U"};

// A channel box is a bare indicator in a cell a little larger than it. A click anywhere in the
// cell takes the focus (and shows the highlight square), so anywhere in it the click also ticks
// or clears the box: otherwise a click beside the indicator leaves a highlighted, empty box.
class ChannelBox final : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// GraphData refers to the trace object, which must outlive the window. load starts a timer, so it
// comes after buildControls; its first tick waits until events are processed.
FrmDododArida2::FrmDododArida2(clsDododArida &trace, QWidget *parent)
    : QDialog(parent)
    , GraphData(trace)
{
    setObjectName(QStringLiteral("FrmDododArida2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::ServoTrace);
    buildControls();
    load();
}

FrmDododArida2::~FrmDododArida2() = default;

void FrmDododArida2::buildControls()
{
    m_chart = new QChart;
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("MSChart1"));
    // A display only: nothing in it answers the mouse.
    m_chartView->setInteractive(false);
    // A new plot width changes how many row labels fit. The signal may come before the row axis
    // exists, which labelRows allows for.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { labelRows(); });

    m_statusFrame = new QGroupBox(this);
    m_statusFrame->setObjectName(QStringLiteral("FramStatus"));
    m_progress = new QLabel(m_statusFrame);
    m_progress->setObjectName(QStringLiteral("LblProgress"));
    m_progress->setAutoFillBackground(true);
    m_progress->setStyleSheet(QStringLiteral("background-color: #00C000;"));
    m_progress->hide();
    m_status = new QLabel(m_statusFrame);
    m_status->setObjectName(QStringLiteral("LblStatus"));
    m_status->setFrameShape(QFrame::Box);
    // The status text lies over the green bar and must let it show through.
    m_status->setAttribute(Qt::WA_TranslucentBackground);
    m_fileStatus = new QLineEdit(m_statusFrame);
    m_fileStatus->setObjectName(QStringLiteral("txtStatus"));
    m_fileStatus->setReadOnly(true);
    m_fileStatus->hide();

    m_display = new QGroupBox(this);
    m_display->setObjectName(QStringLiteral("FramDisplay"));
    m_highlight = new QFrame(m_display);
    m_highlight->setObjectName(QStringLiteral("ShpHiLite"));
    m_highlight->setStyleSheet(
            QStringLiteral("background-color: white; border: 1px dotted black;"));
    m_highlight->hide();
    for (int c = 0; c < 3; ++c) {
        m_columnLabels[size_t(c)] = new QLabel(m_display);
        m_columnLabels[size_t(c)]->setGeometry(at(600 + 900 * c, 240, 900, 240));
    }
    m_columnLabels[0]->setObjectName(QStringLiteral("LblTarget"));
    m_columnLabels[1]->setObjectName(QStringLiteral("LblPresent"));
    m_columnLabels[2]->setObjectName(QStringLiteral("LblErr"));
    for (int r = 0; r < 4; ++r) {
        auto *label = new QLabel(QString::fromLatin1(AxisLetters[r]), m_display);
        label->setObjectName(QStringLiteral("LblAxis%1").arg(r));
        label->setGeometry(at(240, 540 + 300 * r, 300, 240));
        m_axisLabels[size_t(r)] = label;
        for (int c = 0; c < 3; ++c) {
            auto *box = new ChannelBox(m_display);
            // Box 3 * r + c stands for channel 3 * r + c + 1: r = 2, c = 1 is box 7, labelled Z2
            // in the chart.
            box->setObjectName(QStringLiteral("ChkDisplay%1").arg(3 * r + c));
            box->setGeometry(at(840 + 900 * c, 540 + 300 * r, 240, 240));
            box->installEventFilter(this);
            m_channels[size_t(3 * r + c)] = box;
        }
    }

    m_view = new QGroupBox(this);
    m_view->setObjectName(QStringLiteral("FramDispRangetc"));
    for (int i = 0; i < 2; ++i) {
        m_move[size_t(i)]
                = new QPushButton(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), m_view);
        m_move[size_t(i)]->setObjectName(QStringLiteral("CmdMove%1").arg(i));
        m_move[size_t(i)]->setGeometry(at(120 + 480 * i, 300, 420, 360));
        m_move[size_t(i)]->setAutoDefault(false);
        connect(m_move[size_t(i)], &QPushButton::clicked, this,
                [this, i] { move(i == 0 ? -1 : 1); });
        m_dispMode[size_t(i)] = new QRadioButton(m_view);
        m_dispMode[size_t(i)]->setObjectName(QStringLiteral("OptDisp%1").arg(i));
        // Below the frame's title, clear of the frame's top edge.
        m_dispMode[size_t(i)]->setGeometry(at(1200, 270 + 300 * i, 1800, 270));
        m_dispMode[size_t(i)]->installEventFilter(this);
    }
    m_minus = new QLabel(QStringLiteral("-"), m_view);
    m_minus->setGeometry(at(120, 840, 120, 240));
    m_slider = new QSlider(Qt::Horizontal, m_view);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setRange(0, 9);
    m_slider->setGeometry(at(300, 840, 2400, 300));
    m_plus = new QLabel(QStringLiteral("+"), m_view);
    m_plus->setGeometry(at(2760, 840, 120, 240));
    m_resolutionLabel = new QLabel(m_view);
    m_resolutionLabel->setObjectName(QStringLiteral("LblResolution"));
    m_resolutionLabel->setGeometry(at(120, 1260, 1100, 270));
    m_resolution = new QLineEdit(m_view);
    m_resolution->setObjectName(QStringLiteral("TxtResolution"));
    m_resolution->setMaxLength(3);
    m_resolution->setGeometry(at(1260, 1230, 500, 315));
    connect(m_resolution, &QLineEdit::editingFinished, this, [this] {
        // Only the text is put right here; the chart takes up a new resolution the next time
        // DrawGraph runs, on OK or a move.
        const QString corrected = correctedResolution(m_resolution->text());
        if (corrected != m_resolution->text())
            m_resolution->setText(corrected);
    });
    m_period = new QLabel(m_view);
    m_period->setObjectName(QStringLiteral("LblRes"));
    m_period->setGeometry(at(1800, 1260, 1300, 270));
    m_styleLabel = new QLabel(m_view);
    m_styleLabel->setObjectName(QStringLiteral("LblStyle"));
    m_styleLabel->setGeometry(at(120, 1680, 1100, 270));
    for (int i = 0; i < 2; ++i) {
        m_type[size_t(i)]
                = new QPushButton(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), m_view);
        m_type[size_t(i)]->setObjectName(QStringLiteral("CmdType%1").arg(i));
        m_type[size_t(i)]->setGeometry(at(1260 + 1020 * i, 1650, 420, 330));
        m_type[size_t(i)]->setAutoDefault(false);
        connect(m_type[size_t(i)], &QPushButton::clicked, this,
                [this, i] { changeStyle(i == 0 ? -1 : 1); });
    }
    m_styleBox = new QLabel(m_view);
    m_styleBox->setObjectName(QStringLiteral("LblStyle2"));
    m_styleBox->setFrameShape(QFrame::Box);
    m_styleBox->setAlignment(Qt::AlignCenter);
    m_styleBox->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    m_styleBox->setGeometry(at(1740, 1650, 480, 330));

    const auto makeButton = [this](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    m_ok = makeButton("CmdOK");
    m_close = makeButton("CmdCancel");
    m_help = makeButton("CmdHelp");
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_ok->setEnabled(false);
        DrawGraph(m_firstSample, resolution());
        m_ok->setEnabled(true);
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        // With both timers stopped no waiting tick begins; if a step is running, done only records
        // the close and that step or its next poll carries it out.
        m_timer1->stop();
        m_timer2->stop();
        reject();
    });
    connect(m_help, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    m_timer1 = new QTimer(this);
    // Single shot, so polls do not pile up: acquisitionStep asks for the next one itself. m_timer2
    // repeats until it is stopped.
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &FrmDododArida2::timer1Tick);
    m_timer2 = new QTimer(this);
    connect(m_timer2, &QTimer::timeout, this, &FrmDododArida2::timer2Tick);
}

void FrmDododArida2::load()
{
    resize(Twips::toPixels(QSize(11325, 7485)));
    LoadRes();
    m_ok->setEnabled(false);
    m_highlight->hide();
    m_dispMode[0]->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(m_slider), static_cast<QWidget *>(m_minus),
                       static_cast<QWidget *>(m_plus)})
        w->hide();
    m_columns = {Column{QStringLiteral("1"), std::vector<double>(Points, 0.0)}};
    m_rowLabels.clear();
    for (int k = 1; k <= Points; ++k)
        m_rowLabels.append(QString::number(k));
    m_channels[0]->setChecked(true);
    m_styleBox->setText(QString::number(m_style));
    renderChart();
    m_traceStatus = 1;
    m_firstSample = 1;
    m_resolution->setText(QStringLiteral("1"));
    m_display->setEnabled(false);
    m_view->setEnabled(false);
    // The trace object can serve several windows in turn, so a cancel left by an earlier one must
    // not stop this upload.
    GraphData.SetCancel(false);
    m_timer1->start(StepMs);
}

void FrmDododArida2::LoadRes()
{
    // timer1Tick branches on this copy, so LoadRes must have run before the first tick.
    m_fromFile = GraphData.FileRead();
    setWindowTitle(LoadResString(1440));
    m_statusFrame->setTitle(LoadResString(1441));
    m_display->setTitle(LoadResString(1442));
    m_columnLabels[0]->setText(LoadResString(1443));
    m_columnLabels[1]->setText(LoadResString(1444));
    m_columnLabels[2]->setText(LoadResString(1445));
    placeChannelColumns();
    m_view->setTitle(LoadResString(1446));
    m_dispMode[0]->setText(LoadResString(1447));
    m_dispMode[1]->setText(LoadResString(1448));
    m_resolutionLabel->setText(LoadResString(1449));
    m_styleLabel->setText(LoadResString(1450));
    m_ok->setText(LoadResString(1));
    m_close->setText(LoadResString(4));
    m_help->setText(LoadResString(3));
    // The trace's state and the file read are given again as they stand.
    if (m_fromFile) {
        m_status->hide();
        m_fileStatus->show();
        m_fileStatus->setText(m_filePath.isEmpty() ? LoadResString(1451) : m_filePath);
    } else {
        m_status->setText(LoadResString(m_statusId));
    }
}

void FrmDododArida2::placeChannelColumns()
{
    // The columns stand as far apart as the widest caption needs, so no caption is cut or runs
    // into the next; the frames widen with them.
    int pitch = Twips::toPixels(900);
    for (const QLabel *label : m_columnLabels)
        pitch = std::max(pitch, label->sizeHint().width() + Twips::toPixels(60));
    const QPoint first = Twips::toPixels(QPoint(600, 240));
    for (int c = 0; c < 3; ++c) {
        m_columnLabels[size_t(c)]->setGeometry(first.x() + pitch * c, first.y(), pitch,
                                               Twips::toPixels(240));
        for (int r = 0; r < 4; ++r)
            m_channels[size_t(3 * r + c)]->move(Twips::toPixels(840) + pitch * c,
                                                Twips::toPixels(540 + 300 * r));
    }
    // Captions that fit leave the pitch at 900 twips: 600 + 3 * 900 + 120 = 3420, so the minimum
    // of 3500 decides. Wider captions push the frames out beyond it.
    m_framesWidth = std::max(Twips::toPixels(3500), first.x() + 3 * pitch + Twips::toPixels(120));
    // A visible window is laid out again at once; a hidden one gets its resize event when it is
    // shown. The null event tells resizeEvent to skip the base class.
    if (isVisible())
        resizeEvent(nullptr);
}

void FrmDododArida2::showStatus(int textId)
{
    // The number is kept so that LoadRes can fetch the same text again.
    m_statusId = textId;
    m_status->setText(LoadResString(textId));
}

void FrmDododArida2::resizeEvent(QResizeEvent *event)
{
    if (event)
        QDialog::resizeEvent(event);
    // Nine tenths of the window height: 600 pixels give a chart 540 high and at most about 594
    // wide.
    const int chartHeight = int(0.9 * height());
    const int margin = Twips::toPixels(120);
    // The chart is a little wider than high, as far as the window, or else the screen's free
    // area, leaves room for it beside the frames: the window never has to grow wider than that
    // area.
    int chartWidth = int(1.1 * chartHeight);
    if (const QScreen *shownOn = screen()) {
        const int beside = Twips::toPixels(500) + m_framesWidth + margin;
        const int frame = frameGeometry().width() - width();
        // The screen's free area has to hold the window borders too, so they come off. Taking the
        // larger of that and the present width keeps the chart from shrinking in a window already
        // wider than the screen area.
        const int room = std::max(shownOn->availableGeometry().width() - frame, width()) - beside;
        chartWidth = std::clamp(room, 0, chartWidth);
    }
    m_chartView->setGeometry(0, int(0.03 * chartHeight), chartWidth, chartHeight);
    const int left = chartWidth + Twips::toPixels(500);
    // The window is at least as wide as the chart and the frames beside it with a margin: the
    // frames keep all they show and stand clear of its right border.
    setMinimumWidth(left + m_framesWidth + margin);
    const int frameWidth = std::clamp(width() - left - margin, 0, m_framesWidth);
    m_statusFrame->setGeometry(left, Twips::toPixels(120), frameWidth, Twips::toPixels(700));
    const QRect statusLine(Twips::toPixels(120), Twips::toPixels(240),
                           std::max(0, frameWidth - Twips::toPixels(240)), Twips::toPixels(315));
    m_status->setGeometry(statusLine);
    m_fileStatus->setGeometry(statusLine);
    m_display->setGeometry(left, Twips::toPixels(900), frameWidth, Twips::toPixels(1800));
    m_view->setGeometry(left, Twips::toPixels(2820), frameWidth, Twips::toPixels(2160));
    const int okLeft = left + Twips::toPixels(2020);
    // Help stands 1200 twips left of Close on the same row: a little narrower than that, so the
    // two do not overlap.
    const QSize buttonSize = Twips::toPixels(QSize(1140, 366));
    m_ok->setGeometry(QRect(QPoint(okLeft, Twips::toPixels(5160)), buttonSize));
    m_close->setGeometry(QRect(QPoint(okLeft, Twips::toPixels(5640)), buttonSize));
    m_help->setGeometry(
            QRect(QPoint(okLeft - Twips::toPixels(1200), Twips::toPixels(5640)), buttonSize));
}

// ---- the interface the trace object uses

void FrmDododArida2::setResolutionText(const QString &text)
{
    m_period->setText(text);
}

int FrmDododArida2::statusWidth() const
{
    // Widths pass between the trace object and this window in twips, while the widgets count in
    // pixels.
    return Twips::fromPixels(m_status->width());
}

void FrmDododArida2::setProgressWidth(int twips)
{
    m_progress->resize(Twips::toPixels(twips), m_progress->height());
}

void FrmDododArida2::stopTimer()
{
    m_timer1->stop();
}

void FrmDododArida2::unloadWindow()
{
    done(QDialog::Rejected);
}

void FrmDododArida2::showModal()
{
    Menus::CentreOnOwner(this);
    // Returns only once done has closed the window; the polling and file steps run from timers
    // inside this call.
    exec();
}

void FrmDododArida2::EndGraph()
{
    reject();
}

// ---- acquisition

void FrmDododArida2::timer1Tick()
{
    if (m_fromFile)
        fileStep();
    else
        acquisitionStep();
}

// Reads the status word and returns what acquisitionStep goes by: 1 when the link or the request
// failed, 0 for a zero word, 3 for any other word in immediate mode or for the word A001, and 2
// for the rest. The status text is set here for 0, 2 and 3 and by the caller for 1.
int FrmDododArida2::GetMCStatus()
{
    if (!CommsNew::OpenUnitLink(QStringLiteral("clsDododArida")))
        return 1;
    const bool sent = CorvaneInterface::Crv0201d(QStringLiteral("600000000002"));
    auto &d = CorvaneInterface::data();
    // The status word follows the six bytes of area, address and count: a shorter reply
    // carries no status at all.
    if (!sent || d.EndCode != QLatin1String("0000") || d.CommandBuffer.count() < 8) {
        Trnx::LogEvent(QStringLiteral("frmDododArida2 GetMCStatus ")
                       + QStringLiteral("Crv0201 fail"));
        return 1;
    }
    const quint8 high = d.ReplyBuffer[6];
    const quint8 low = d.ReplyBuffer[7];
    if (high == 0 && low == 0) {
        showStatus(517);
        // acquisitionStep goes on to Upload straight after a 0, so the bar has to be in place by
        // now.
        showProgressBar();
        return 0;
    }
    if (GraphData.TMode() == clsDododArida::ImmediateMode || (high == 0xA0 && low == 0x01)) {
        showStatus(1452);
        return 3;
    }
    showStatus(1454);
    return 2;
}

void FrmDododArida2::showProgressBar()
{
    const QRect label = m_status->geometry();
    const int inset = Twips::toPixels(30);
    m_progress->setGeometry(label.left() + inset, label.top() + inset, Twips::toPixels(10),
                            std::max(1, label.height() - Twips::toPixels(60)));
    m_progress->show();
    // Raised so that the text stays readable above the bar.
    m_status->raise();
}

void FrmDododArida2::closeFromStep()
{
    // Cleared first, or done would take the step as still running and only record the close again.
    m_busy = false;
    done(QDialog::Rejected);
}

// One poll of the unit. m_busy is set throughout and cleared on each way out, and the timer is
// started again unless the trace has been drawn or the window closed.
void FrmDododArida2::acquisitionStep()
{
    m_busy = true;
    GraphData.DataGot(false);
    m_timer1->stop();
    shell().processEvents();
    if (m_cancelPending) {
        closeFromStep();
        return;
    }
    m_traceStatus = GetMCStatus();
    // A failed link or request does not end the window: it is tried again after 10 ms. A close
    // that arrived meanwhile is caught by the test at the start of the next tick.
    if (m_traceStatus == 1) {
        showStatus(553);
        setProgressWidth(10);
        m_busy = false;
        m_timer1->start(StepMs);
        return;
    }
    if (m_traceStatus == 2 || m_traceStatus == 3) {
        shell().processEvents();
        if (m_cancelPending) {
            closeFromStep();
            return;
        }
        m_timer1->start(StepMs);
        m_busy = false;
        return;
    }
    shell().processEvents();
    const bool uploaded = !m_cancelPending && GraphData.Upload();
    shell().SetlblColor(0);
    if (uploaded) {
        showStatus(1453);
        m_ok->setEnabled(true);
        m_progress->hide();
        GraphData.DataGot(true);
        DrawGraph(m_firstSample, resolution());
        m_display->setEnabled(true);
        m_view->setEnabled(true);
    } else if (m_cancelPending) {
        // done set two flags: the cancel in the trace object lets Upload break off with false, and
        // m_cancelPending shows here that it was a close. A false without it is a failed read, and
        // polling starts over.
        closeFromStep();
        return;
    } else {
        showStatus(553);
        setProgressWidth(10);
        m_timer1->start(StepMs);
    }
    m_busy = false;
}

// ---- file mode

void FrmDododArida2::fileStep()
{
    m_timer1->stop();
    shell().processEvents();
    if (!OpenGraphFile()) {
        m_timer1->stop();
        done(QDialog::Rejected);
        return;
    }
    m_display->setEnabled(true);
    // Read after the load, because LoadFile replaces the sampling setting. A setting of 2 gives x
    // 2.0752ms, the time that one step of the resolution box stands for.
    const float period = float(GraphData.TheSampleFreq() * clsDododArida::SampleUnitMs);
    setResolutionText(QStringLiteral("x ")
                      + NumberRules::Format(period, QStringLiteral("###0.0000"))
                      + QStringLiteral("ms"));
    m_view->setEnabled(true);
}

bool FrmDododArida2::OpenGraphFile()
{
    FileRequest request;
    request.filter = LoadResString(1711);
    request.mustExist = true;
    const QString path = prompts().openFile(request).fileName;
    if (path.isEmpty())
        return false;
    const int type = documentFileType(path);
    bool loaded = false;
    if (type == ServoTraceFileType) {
        // LoadFile takes its path from the trace object, so the name goes in first. It reports its
        // own errors, which is why this branch shows none.
        GraphData.setFileName(path);
        loaded = GraphData.LoadFile();
    } else if (type == 0) {
        msgBox(u'\'' + path + QStringLiteral("' ") + LoadResString(612), MsgButtons::Ok,
               MsgIcon::Information);
    } else if (type < 0) {
        // The system's own text for the file that could not be read.
        const auto read = TextFile::readBytes(path);
        const QString text = read ? QStringLiteral("File not found") : read.error().message;
        msgBox(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Velumo"));
    }
    if (loaded) {
        m_filePath = path;
        m_fileStatus->setText(path);
        GraphData.DataGot(true);
        DrawGraph(m_firstSample, resolution());
    }
    m_ok->setEnabled(true);
    return loaded;
}

// ---- the chart

int FrmDododArida2::resolution() const
{
    // Text that is no number counts as 1, and halves go to the even number, so 2.5 means 2. The
    // limits are not applied here but in correctedResolution, when editing ends.
    return int(std::nearbyint(numberOf(m_resolution->text()).value_or(1)));
}

QString FrmDododArida2::correctedResolution(const QString &text)
{
    const std::optional<double> value = numberOf(text);
    if (!value || *value < 1)
        return QStringLiteral("1");
    // At 20 the 25 points already span the 500 samples; a larger step would run past the end into
    // the start again.
    if (*value > 20)
        return QStringLiteral("20");
    return text;
}

int FrmDododArida2::sampleAt(int first, int k, int resolution)
{
    const int count = clsDododArida::SampleCount;
    // Samples run in a ring: first = 490, k = 4 and resolution = 5 give (489 + 15) % 500 + 1 = 5.
    // C++ keeps the sign of a negative remainder, hence the added count and the second modulo.
    return ((first - 1 + (k - 1) * resolution) % count + count) % count + 1;
}

void FrmDododArida2::DrawGraph(int first, int res)
{
    m_columns.clear();
    for (int i = 0; i < clsDododArida::Channels; ++i) {
        if (!m_channels[size_t(i)]->isChecked())
            continue;
        Column column{QString::fromLatin1(ChannelLabels + 2 * i, 2), {}};
        // GetResult reads from the channel chosen here, so this comes before the samples are
        // fetched.
        GraphData.ColumnPointer(i + 1);
        // The labels are the same for each channel, so starting over leaves one set. With no box
        // ticked the loop does not get here and the earlier labels stay for the empty chart.
        m_rowLabels.clear();
        for (int k = 1; k <= Points; ++k) {
            const int sample = sampleAt(first, k, res);
            m_rowLabels.append(QString::number(sample));
            column.values.push_back(double(GraphData.GetResult(sample)));
        }
        m_columns.push_back(std::move(column));
    }
    renderChart();
}

void FrmDododArida2::renderChart()
{
    // Series go before the axes they are attached to. removeAxis hands the axis back to the
    // caller, so it has to be deleted here.
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_chart->legend()->setVisible(false);
    m_chart->setLocale(valueAxisLocale());
    m_chart->setLocalizeNumbers(true);
    auto *categories = new QBarCategoryAxis;
    categories->append(m_rowLabels);
    // Hidden but still needed: bars and lines take their position from it, entry k being centred
    // on k.
    categories->setVisible(false);
    // The row labels are shown by an axis of their own, which can leave some out when they
    // do not all fit (a category axis shortens every label to its category's width instead).
    m_rowAxis = new QCategoryAxis;
    m_rowAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Same span as the category axis, so the labels stand under their points: 25 rows run from
    // -0.5 to 24.5.
    m_rowAxis->setRange(-0.5, double(m_rowLabels.size()) - 0.5);
    // labelRows works out a step of at least 1, so 0 makes it fill the new axis.
    m_labelEvery = 0;
    auto *values = new QValueAxis;
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(m_rowAxis, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    labelRows();
    // Styles 0 to 9 go in pairs, so 4 and 5 both draw areas.
    const int kind = m_style / 2; // 0 bars, 1 lines, 2 areas, 3 steps, 4 combination
    // Starting at 0 keeps zero on the axis even when all values lie on one side of it.
    double low = 0, high = 0;
    QBarSeries *bars = nullptr;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column &column = m_columns[c];
        for (double v : column.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // A combination draws the first ticked channel as bars and the others as lines.
        if (kind == 0 || (kind == 4 && c == 0)) {
            if (!bars) {
                bars = new QBarSeries;
                m_chart->addSeries(bars);
                bars->attachAxis(categories);
                bars->attachAxis(values);
            }
            auto *set = new QBarSet(column.label);
            for (double v : column.values)
                set->append(v);
            bars->append(set);
            continue;
        }
        auto *line = new QLineSeries;
        line->setName(column.label);
        for (size_t k = 0; k < column.values.size(); ++k) {
            // A step is two points at the same place: at k = 3 the line reaches 2.5 with the value
            // of k = 2 and goes on from there with its own.
            if (kind == 3 && k > 0)
                line->append(double(k) - 0.5, column.values[k - 1]);
            if (kind == 3)
                line->append(double(k) - 0.5, column.values[k]);
            else
                line->append(double(k), column.values[k]);
        }
        QAbstractSeries *series = line;
        if (kind == 2) {
            auto *area = new QAreaSeries(line);
            line->setParent(area); // an area series does not own its bounding line
            area->setName(column.label);
            series = area;
        }
        m_chart->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    // If nothing differs from zero the range would be empty, so it becomes 0 to 1.
    values->setRange(low, high > low ? high : low + 1);
    values->applyNiceNumbers();
    m_chart->legend()->setVisible(true);
}

void FrmDododArida2::labelRows()
{
    if (!m_rowAxis || m_rowLabels.isEmpty())
        return;
    const QFontMetricsF metrics(m_rowAxis->labelsFont());
    qreal widest = 0;
    for (const QString &label : std::as_const(m_rowLabels))
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const qreal needed = widest + metrics.horizontalAdvance(QStringLiteral("  "));
    const qreal perRow = m_chart->plotArea().width() / qreal(m_rowLabels.size());
    int every = 1;
    // Finds the smallest step at which a label and two spaces fit: with 20 pixels per row and 30
    // needed, every second row is labelled. The number of rows is the upper limit, for a plot
    // without width.
    while (every < m_rowLabels.size() && qreal(every) * perRow < needed)
        ++every;
    // Changing the labels can alter the plot area, which calls this again; an unchanged step ends
    // it there.
    if (every == m_labelEvery)
        return;
    m_labelEvery = every;
    for (const QString &label : m_rowAxis->categoriesLabels())
        m_rowAxis->remove(label);
    for (int k = 0; k < m_rowLabels.size(); k += every)
        m_rowAxis->append(m_rowLabels[k], k);
}

void FrmDododArida2::changeStyle(int delta)
{
    const int n = m_styleBox->text().toInt();
    if (delta > 0)
        m_style = n < 9 ? n + 1 : 0;
    else
        m_style = n > 0 ? n - 1 : 9;
    m_styleBox->setText(QString::number(m_style));
    renderChart();
}

// ---- stepping and scrolling

void FrmDododArida2::move(int direction)
{
    m_moveStep = direction * resolution();
    // Slider 0 gives a tick of 200 ms and 9 one of 20 ms. It is read when a move button is
    // pressed, so moving it during scrolling has no effect until the next press.
    m_timer2->start(200 - 20 * m_slider->value());
}

void FrmDododArida2::timer2Tick()
{
    m_ok->setEnabled(false);
    m_help->setEnabled(false);
    // In step mode the timer stops after this tick and the chart moves once. In scroll mode it
    // keeps running, with OK and Help disabled, until step mode is chosen or the window closes.
    if (m_dispMode[0]->isChecked()) {
        m_timer2->stop();
        m_ok->setEnabled(true);
        m_help->setEnabled(true);
    }
    shell().processEvents();
    if (m_cancelPending) {
        done(QDialog::Rejected);
        return;
    }
    MoveGraph();
}

void FrmDododArida2::MoveGraph()
{
    shell().processEvents();
    if (m_cancelPending) {
        done(QDialog::Rejected);
        return;
    }
    m_firstSample += m_moveStep;
    // One correction is enough, as a move is at most 20 samples with the resolution held to its
    // limit: 3 - 10 = -7 becomes 493.
    if (m_firstSample < 1)
        m_firstSample += clsDododArida::SampleCount;
    else if (m_firstSample > clsDododArida::SampleCount)
        m_firstSample -= clsDododArida::SampleCount;
    DrawGraph(m_firstSample, resolution());
}

bool FrmDododArida2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dispMode[0] || watched == m_dispMode[1]) {
        if (event->type() == QEvent::FocusIn) {
            const bool scroll = watched == m_dispMode[1];
            m_slider->setVisible(scroll);
            m_minus->setVisible(scroll);
            m_plus->setVisible(scroll);
        }
        return false;
    }
    auto *box = qobject_cast<QCheckBox *>(watched);
    if (!box || std::find(m_channels.begin(), m_channels.end(), box) == m_channels.end())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const int margin = Twips::toPixels(40);
        // The square reaches 40 twips past the box at the left and top and lies behind it, so the
        // box stays visible.
        m_highlight->setGeometry(box->geometry().adjusted(-margin, -margin, 0, 0));
        m_highlight->show();
        m_highlight->lower();
    } else if (event->type() == QEvent::FocusOut) {
        m_highlight->hide();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Y ticks and N clears, whatever the language. The chart shows the change only at the next
        // DrawGraph.
        if (key == Qt::Key_Y)
            box->setChecked(true);
        else if (key == Qt::Key_N)
            box->setChecked(false);
    }
    return false;
}

// ---- closing

void FrmDododArida2::done(int result)
{
    if (m_closed)
        return;
    if (m_busy) {
        // The step waits for the unit: it closes the window when control comes back to it.
        GraphData.SetCancel(true);
        m_cancelPending = true;
        return;
    }
    m_closed = true;
    GraphData.EnableButtons();
    m_timer1->stop();
    m_timer2->stop();
    shell().SetlblColor(0);
    CommsNew::CloseUnitLink(QStringLiteral("FrmDododArida2"));
    Trnx::projectFlags().g_bDododAridaOpen = false;
    // Last, since it ends the exec in showModal: when that returns, the timers, the link and the
    // open flag are already dealt with.
    QDialog::done(result);
}

} // namespace velumo
