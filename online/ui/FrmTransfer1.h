#pragma once

#include "online/TransferSession.h"
#include "platform/Seams.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velumo {

class frmCustomConfirmMsgBox;

// What the main window hands the transfer dialog: the direction, the selected tree node, the
// current unit's documents and the tool suite's target unit when the project is linked.
struct TransferDialogSetup
{
    bool download = true;
    int selectedImage = 0;      // 3 or 14 unit, 4 parameters, 5 program, 6 positions
    int selectedProgramId = -1; // the program of a selected program node
    QString unitNodeName;       // the unit's tree node text
    int unitNumber = 0;
    bool suiteLinked = false;
    QString suiteUnitName;
    QString suiteModel;
    qint32 suiteUnitNumber = 0;
};

// "MC Transfer": download or upload of the current unit's documents (all of them, its parameter
// set, its programs or its positions), with flash write after a download, the overwrite box,
// progress, and a Cancel that stops a running transfer at its next step.
class FrmTransfer1 : public QDialog, public ::online::TransferView, public ProgressLabel
{
    Q_OBJECT
public:
    FrmTransfer1(::online::TransferUnit &unit, const TransferDialogSetup &setup,
                 QWidget *parent = nullptr);
    ~FrmTransfer1() override;

    Q_INVOKABLE void LoadRes();
    // Esc and Cancel.
    void reject() override;
    void CmdXfer_Click();
    void CmdCancel_Click();
    void ResetProgressDisplay(int nHide);

    ::online::TransferSession &session() { return *m_session; }
    // The bar's width in twips, as last drawn.
    int barWidth() const { return m_barWidth; }

    // TransferView
    void showProgressArea(bool shown) override { ResetProgressDisplay(shown ? 0 : 1); }
    void setBarColour(quint32 bgr) override;
    ProgressLabel &progressBar() override { return *this; }
    int progressLength() const override { return ProgressLength; }
    void setFileCounter(const QString &text) override;
    void setFileName(const QString &text) override;
    void setProcess(const QString &text) override;
    void setIdle(bool idle) override;
    int askOverwrite(const QString &question) override;
    void documentsReplaced(::online::TransferUnit &unit) override;
    void closeParameterWindows(::online::TransferUnit &unit) override;
    void closePositionWindow(::online::TransferUnit &unit) override;
    void closeProgramWindow(clsGCodeProgram &program) override;
    std::shared_ptr<clsParameters> adoptParameters(std::unique_ptr<clsParameters> set) override;
    std::shared_ptr<clsPosData> adoptPositions(std::unique_ptr<clsPosData> table) override;
    std::shared_ptr<clsGCodeProgram>
    adoptProgram(std::unique_ptr<clsGCodeProgram> program) override;
    void programRemoved(clsGCodeProgram &program) override;
    // ProgressLabel
    void setWidth(int width) override;

    // Called when an upload replaced documents (the main window stores them and rebuilds its
    // tree), and for the windows to close first. The window that makes the dialog connects
    // them all, whichever the direction.
    Hook<void(::online::TransferUnit &)> onDocumentsReplaced{"FrmTransfer1::onDocumentsReplaced"};
    Hook<void(::online::TransferUnit &)> onCloseParameterWindows{
            "FrmTransfer1::onCloseParameterWindows"};
    Hook<void(::online::TransferUnit &)> onClosePositionWindow{
            "FrmTransfer1::onClosePositionWindow"};
    Hook<void(clsGCodeProgram &)> onCloseProgramWindow{"FrmTransfer1::onCloseProgramWindow"};
    // The project takes an uploaded document, or lets go of a program the upload replaces.
    Hook<std::shared_ptr<clsParameters>(std::unique_ptr<clsParameters>)> onAdoptParameters{
            "FrmTransfer1::onAdoptParameters"};
    Hook<std::shared_ptr<clsPosData>(std::unique_ptr<clsPosData>)> onAdoptPositions{
            "FrmTransfer1::onAdoptPositions"};
    Hook<std::shared_ptr<clsGCodeProgram>(std::unique_ptr<clsGCodeProgram>)> onAdoptProgram{
            "FrmTransfer1::onAdoptProgram"};
    Hook<void(clsGCodeProgram &)> onProgramRemoved{"FrmTransfer1::onProgramRemoved"};

    static constexpr int ProgressLength = 3012;

    QGroupBox *FrameTransfer = nullptr;
    std::array<QRadioButton *, 4> OptTransfer{};
    std::array<QRadioButton *, 2> OptProgs{};
    QCheckBox *Check_KeepAbsEncVal = nullptr;
    QCheckBox *Check2_KeepLabels = nullptr;
    QGroupBox *FrameEEPROM = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *CmdXfer = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *LblProcess = nullptr;
    QLabel *lblfile = nullptr;
    QLabel *LblNoOffiles = nullptr;
    QLabel *LblProgress = nullptr;
    QLabel *Lblprogind = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void optionClicked(int index);
    void applyNodeChoice();
    void suiteCheck();
    ::online::TransferChoice choice() const;

    ::online::TransferUnit &m_unit;
    TransferDialogSetup m_setup;
    std::unique_ptr<::online::TransferSession> m_session;
    std::unique_ptr<frmCustomConfirmMsgBox> m_overwriteBox;
    QList<QLabel *> m_scale;
    bool m_suiteMismatch = false;
    bool m_flashOffered = true;
    int m_barWidth = 20;
};

} // namespace velumo
