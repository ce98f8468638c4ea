#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QProgressBar;

// The status bar along the main window's bottom: the on-line lamp, the unit's model or PLC
// name, the link letter, network type, serial port and address of the applied PLC or unit, the
// progress bar of project loads and saves, the select-mode and Auto/Man indicators and the
// download script's status. Places are in twips as the window layout gives them.
class StatusBarPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBarPanel(QWidget *parent = nullptr);

    QLabel *lblOnline() const { return m_online; }
    QLabel *lblMCName() const { return m_mcName; }
    QLabel *LblLink() const { return m_link; }
    QLabel *lblPort() const { return m_port; }
    QLabel *LblProjD() const { return m_projD; }
    QProgressBar *prgbarLoadProj() const { return m_progress; }
    QLabel *lblNet() const { return m_net; }
    QLabel *lblOVR() const { return m_ovr; }
    QLabel *LblAutoLine() const { return m_autoLine; }
    QLabel *lblScriptStatus() const { return m_scriptStatus; }

    // The network, node and unit (when a unit is applied) address of the applied PLC or unit.
    struct NetAddress
    {
        QString network;
        QString node;
        std::optional<QString> unit;
    };
    // Shows the address on the address label, each part after its name in the current language.
    void setNetAddress(const NetAddress &address);
    // After a language change: the address shown again under the new language's names, unless
    // the label has shown something else since (cleared, or the download script's status).
    void retranslateNetAddress();

    // The download script's status, shown whole.
    void setScriptStatus(const QString &text);
    // The lamp colour (BGR) on the lamp and the labels that take it.
    void setLampColour(quint32 bgr);
    // The script status label is as wide as the window.
    void setWindowWidth(int twips);
    // Places the labels again after their texts changed: each keeps its layout place and width
    // unless its text needs more, and then pushes the labels right of it along. The script's
    // status is shown whole within the window.
    void relayout();

signals:
    void autoLineClicked();
    void ovrClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *addLabel(const char *name, int left, int width, quint32 bgrText, Qt::Alignment align,
                     bool border = true);
    // The width a label needs for its text, 0 when it has none.
    static int textWidth(const QLabel *label);
    void keepScriptStatusWhole();

    struct Slot
    {
        QLabel *label;
        int left;  // twips
        int width; // twips
    };
    std::vector<Slot> m_slots;
    QLabel *m_online = nullptr;
    QLabel *m_mcName = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_port = nullptr;
    QLabel *m_projD = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_ovr = nullptr;
    QLabel *m_autoLine = nullptr;
    QLabel *m_scriptStatus = nullptr;
    // The address last shown, and the text it was shown as.
    std::optional<NetAddress> m_netAddress;
    QString m_netAddressText;
};
