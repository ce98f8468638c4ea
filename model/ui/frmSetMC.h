#pragma once

#include "model/MCClass.h"
#include "model/clsPLC.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velumo {

class UnitDialogLinks;

// The MC unit settings: name, model, unit number, response time and COM port of the current
// unit of the current PLC, each checked, with the PLC's reply time-out kept in step in the
// project's table and the middleware. Only OK changes the unit; every other way out puts the
// unit and the link values back as they were.
class frmSetMC : public QDialog
{
    Q_OBJECT
public:
    explicit frmSetMC(UnitDialogLinks &links, QWidget *parent = nullptr);
    ~frmSetMC() override;

    // The PLC's model; filters the model list. Called before the window is shown.
    void SetType(const QString &PCType);
    // Whether the model list may be changed.
    void TypesEnable(bool fEnable) { m_typesEnabled = fEnable; }
    QString COMport() const;
    void setCOMport(const QString &port);
    // True when, as the window closed, the name or unit number was taken or not accepted.
    bool fXClicked() const { return m_xClicked; }
    void LoadRes();

    // The controls, for the opener's tests.
    QLineEdit *TxtMCName() const { return m_name; }
    QComboBox *CboMCs() const { return m_models; }
    QLineEdit *TxtNet() const { return m_net; }
    QLineEdit *TxtNode() const { return m_node; }
    QLineEdit *TxtUnit() const { return m_unitNumber; }
    QLineEdit *TxtResponse() const { return m_response; }
    QLineEdit *txtComPort() const { return m_comPort; }
    QLabel *LblResponse() const { return m_responseLabel; }
    QPushButton *CmdLink() const { return m_link; }
    QPushButton *ButtonOk() const { return m_ok; }
    QPushButton *CmdCancel() const { return m_cancel; }
    QPushButton *HelpButton() const { return m_help; }
    QLabel *LblDevice() const { return m_device; }
    QLabel *LblResp2() const { return m_resp2; }
    QLabel *LblRetries2() const { return m_retries2; }
    QLabel *LblResp() const { return m_resp; }
    QLabel *LblTime() const { return m_time; }
    QLabel *LblRetries() const { return m_retries; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

public slots:
    void reject() override;

private:
    void buildControls();
    void load();
    void fillModelList();
    void ShowSettings();
    void modelSelected(int index);
    void nameLeft();
    void unitNumberCheck();
    void responseCheck();
    void okClicked();
    // The steps of OK, in order; a step that refuses keeps the window open.
    bool acceptName();
    bool acceptUnitNumber();
    void applyModelChange();
    void enableErrorLogTools(bool enabled);
    void applyResponseTime();
    // The unit the link addresses, from the number box (unit 0 for a T310 unit).
    void linkUnitToNumberBox();
    void setLinkResponseTime(double seconds);
    // A response time as typed in the user's locale; the link's current time when it is no number.
    double responseSeconds(const QString &text) const;
    // Which response time the box shows for the chosen model on this PLC, and which one it
    // swaps in when the user changes the model's series.
    enum class OtherResponse { AsShown, Plc, Ten };
    struct ResponseChoice
    {
        bool showUnitTime; // the unit's own time (10 s when no unit node is selected)
        OtherResponse other;
    };
    ResponseChoice responseChoice(const QString &plcName) const;
    // Device Information: reads the unit's controller data with the values the window shows.
    void CmdLink_Click();
    bool readDeviceInformation();
    void showDeviceInformation();
    void endDeviceRead();
    void StoreSettings();
    void RefreshPLCEntry(bool fSetTimeout);
    void cancelSteps();
    void restoreUnit();
    void closingSteps();
    int highestUnitNumber(bool *nineRefused) const;
    void showRangeMessage(int highest);
    QString responseText(double seconds) const;
    std::optional<double> localeValue(const QString &text) const;

    UnitDialogLinks &m_links;
    std::shared_ptr<MCClass> m_mc; // the unit being set
    std::shared_ptr<clsPLC> m_plc;

    QString m_plcType;    // sPLCType
    QString m_chosenType; // sChosenType
    bool m_typesEnabled = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_reading = false; // a device information read is running
    // Enabled states of the model list, the unit box and the response box before a read.
    bool m_modelsWereEnabled = false, m_unitWasEnabled = false, m_responseWasEnabled = false;
    bool m_closing = false;
    QString m_oldName, m_oldType, m_oldUnit, m_oldResponse;
    QString m_oldComPort;
    int m_oldResponseTime = 0;
    QString m_otherResponse;
    bool m_unitValid = false;
    bool m_xClicked = false;

    // What the unit looked like when the window opened, for every way out but OK.
    struct UnitSnapshot
    {
        MCClass::ModelState model;
        QString MCTitle, MCNodeName, MCUnitNumber, COMport;
        int ResponseTime = 0;
        QString label;
    } m_snapshot;

    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_models = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_netLabel = nullptr;
    QLineEdit *m_net = nullptr;
    QLabel *m_nodeLabel = nullptr;
    QLineEdit *m_node = nullptr;
    QLabel *m_unitLabel = nullptr;
    QLineEdit *m_unitNumber = nullptr; // the unit number box
    QLabel *m_responseLabel = nullptr;
    QLabel *m_responseOverlay = nullptr; // Label4
    QLineEdit *m_response = nullptr;
    QLabel *m_comPortLabel = nullptr;
    QLineEdit *m_comPort = nullptr;
    QPushButton *m_link = nullptr;
    QLabel *m_device = nullptr;
    QLabel *m_resp = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_resp2 = nullptr;
    QLabel *m_retries = nullptr;
    QLabel *m_retries2 = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

// Where a device string's reply time-out entry stands: "TMO:" at `start`, its value ending at
// the ";" at `end` (-1 when no ";" follows).
struct ReplyTimeoutEntry
{
    qsizetype start;
    qsizetype end;
};
std::optional<ReplyTimeoutEntry> findReplyTimeout(const QString &device);

// The device string with its reply time-out set to `ms`: the "TMO:" entry's value replaced,
// or "TMO:" ms ";" put in front of "FRAME:"; nothing when it holds neither.
std::optional<QString> withReplyTimeout(const QString &device, qint64 ms);

// What Retries shows after a read: the one-second waits the reply needed beyond the first. A
// failed read shows nothing unless it waited more than once; a reply that came before the first
// wait shows 0.
QString retriesCaption(int waitCount, bool succeeded);
// The reply time in seconds with at most two decimals, in the user's locale; a whole number
// shows without a decimal separator.
QString replyTimeCaption(double seconds);

} // namespace velumo
