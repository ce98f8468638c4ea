#pragma once

#include "online/ServoTraceViews.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QCategoryAxis;
class QChart;
class QChartView;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace velumo {

class clsDododArida;

// The servo trace chart window. In acquisition mode it reads the unit's trace status every
// 10 ms, has the trace object upload the samples once the unit reports the trace complete and
// draws them; in file mode it asks for a trace file and draws it. The user picks the channels,
// the spacing of the 25 drawn samples, the chart style, and steps or scrolls through the 500
// samples. A close asked while a step waits for the unit is carried out when the step ends.
class FrmDododArida2 : public QDialog, public ServoTraceChartView
{
    Q_OBJECT
public:
    // The drawn chart: one column per checked channel, 25 rows labelled with sample numbers.
    struct Column
    {
        QString label;
        std::vector<double> values;
    };

    FrmDododArida2(clsDododArida &trace, QWidget *parent = nullptr);
    ~FrmDododArida2() override;

    Q_INVOKABLE void LoadRes();

    // ServoTraceChartView
    void setResolutionText(const QString &text) override;
    int statusWidth() const override;
    void setProgressWidth(int twips) override;
    void stopTimer() override;
    void unloadWindow() override;
    void showModal() override;
    void EndGraph() override;

    // The trace status: 0 complete, 1 no response, 2 awaiting axis run, 3 executing.
    int traceStatus() const { return m_traceStatus; }
    int firstSample() const { return m_firstSample; }
    int styleNumber() const { return m_style; }
    const QStringList &rowLabels() const { return m_rowLabels; }
    const std::vector<Column> &columns() const { return m_columns; }
    // The whole number the resolution text stands for, halves to the even number.
    int resolution() const;
    // The resolution text as corrected when the box loses the focus.
    static QString correctedResolution(const QString &text);
    // The sample number of point k (1 to 25) from a first sample with a resolution.
    static int sampleAt(int first, int k, int resolution);

    QChart *chart() const { return m_chart; }
    QLabel *lblStatus() const { return m_status; }
    QLabel *lblProgress() const { return m_progress; }
    QLineEdit *txtStatus() const { return m_fileStatus; }
    QLabel *lblRes() const { return m_period; }
    QLabel *lblStyle2() const { return m_styleBox; }
    QCheckBox *chkDisplay(int index) const { return m_channels[size_t(index)]; }
    QGroupBox *framDisplay() const { return m_display; }
    QGroupBox *framDispRangetc() const { return m_view; }
    QLineEdit *txtResolution() const { return m_resolution; }
    QPushButton *cmdMove(int index) const { return m_move[size_t(index)]; }
    QPushButton *cmdType(int index) const { return m_type[size_t(index)]; }
    QRadioButton *optDisp(int index) const { return m_dispMode[size_t(index)]; }
    QSlider *slider() const { return m_slider; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_close; }
    QPushButton *cmdHelp() const { return m_help; }
    QTimer *timer1() const { return m_timer1; }
    QTimer *timer2() const { return m_timer2; }
    bool busy() const { return m_busy; }

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStatus(int textId);
    void buildControls();
    void load();
    void timer1Tick();
    void acquisitionStep();
    void fileStep();
    int GetMCStatus();
    bool OpenGraphFile();
    void DrawGraph(int first, int resolution);
    void MoveGraph();
    void move(int direction);
    void timer2Tick();
    void changeStyle(int delta);
    void renderChart();
    // Shows every row label, or every n-th when they do not all fit under the chart.
    void labelRows();
    void placeChannelColumns();
    void closeFromStep();
    void showProgressBar();

    clsDododArida &GraphData;
    bool m_fromFile = false;
    // The status line's text id and the file read, given again by LoadRes.
    int m_statusId = 1452;
    // What the frames beside the chart need of width for their captions.
    int m_framesWidth = 0;
    QString m_filePath;
    int m_firstSample = 1;
    int m_moveStep = 0;
    int m_traceStatus = 1;
    bool m_busy = false;
    bool m_cancelPending = false;
    bool m_closed = false;
    int m_style = 3;
    QStringList m_rowLabels;
    std::vector<Column> m_columns;

    QChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
    QCategoryAxis *m_rowAxis = nullptr;
    int m_labelEvery = 0;
    QGroupBox *m_statusFrame = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_progress = nullptr;
    QLineEdit *m_fileStatus = nullptr;
    QGroupBox *m_display = nullptr;
    std::array<QLabel *, 4> m_axisLabels{};
    std::array<QLabel *, 3> m_columnLabels{};
    std::array<QCheckBox *, 12> m_channels{};
    QFrame *m_highlight = nullptr;
    QGroupBox *m_view = nullptr;
    std::array<QPushButton *, 2> m_move{};
    std::array<QRadioButton *, 2> m_dispMode{};
    QSlider *m_slider = nullptr;
    QLabel *m_minus = nullptr;
    QLabel *m_plus = nullptr;
    QLabel *m_resolutionLabel = nullptr;
    QLineEdit *m_resolution = nullptr;
    QLabel *m_period = nullptr;
    QLabel *m_styleLabel = nullptr;
    std::array<QPushButton *, 2> m_type{};
    QLabel *m_styleBox = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_help = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
};

} // namespace velumo
