#pragma once

#include "online/ServoTraceViews.h"

#include <QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velumo {

class clsDododArida;

// The servo trace set-up dialog: the user picks the trace mode, the trigger and the sampling
// setting, starts a trace on the current unit or shows a saved trace file, and then saves or
// prints the trace. It owns the trace object; the trace object enables and disables its buttons
// while a trace runs and closes it when a close was asked while a start was being set up.
class FrmDododArida : public QDialog, public ServoTraceSetupView
{
    Q_OBJECT
public:
    explicit FrmDododArida(QWidget *parent = nullptr);
    ~FrmDododArida() override;

    // A new trace object (a previous one is released).
    void SetClassData();
    Q_INVOKABLE void LoadRes();
    // Starts the trace object in file-read mode: the chart window asks for a trace file.
    void FileRead();

    clsDododArida *trace() const { return m_trace.get(); }

    // The values the controls hand to the trace object.
    qint16 traceMode() const;
    qint16 triggerValue() const;
    qint16 samplingSetting() const;
    // The sampling text as the box corrects it when it loses the focus: not a number gives
    // "2", below 2 gives "2", above 100 gives "100", otherwise the text stays.
    static QString correctedSampling(const QString &text);

    // ServoTraceSetupView
    void setButtonEnabled(Button button, bool enabled) override;
    void unloadWindow() override;
    QObject *dialogOwner() override { return this; }

    QRadioButton *optMode(int index) const { return m_mode[size_t(index)]; }
    QRadioButton *optAX(int index) const { return m_trigger[size_t(index)]; }
    QGroupBox *frmAxis() const { return m_axisFrame; }
    QLineEdit *txtSRate() const { return m_sampling; }
    QPushButton *button(Button which) const;
    QPushButton *cmdHelp() const { return m_help; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadSettings();
    void start();
    void fileReadClicked();
    void triggerSelected(int index);
    void modeSelected();
    void emphasise(int index);
    void checkSampling();
    bool fourAxes() const;

    std::shared_ptr<clsDododArida> m_trace;
    bool m_fourAxes = true;
    bool m_unloaded = false;
    QGroupBox *m_modeFrame = nullptr;
    QGroupBox *m_axisFrame = nullptr;
    QGroupBox *m_samplingFrame = nullptr;
    std::array<QRadioButton *, 2> m_mode{};
    std::array<QRadioButton *, 8> m_trigger{};
    QLineEdit *m_sampling = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_fileRead = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace velumo
