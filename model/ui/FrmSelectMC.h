#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace velumo {

// Asks for a unit model when a parameter set or file carries none. Used once per question:
// set NewParam, show it modally, then read OkPressed and MCName.
class FrmSelectMC : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSelectMC(QWidget *parent = nullptr);
    ~FrmSelectMC() override;

    // True: the LQ5 models are offered too. Set before the dialog is shown.
    void setNewParam(bool offerAll) { m_newParam = offerAll; }
    bool OkPressed() const { return m_okPressed; }
    QString MCName() const { return m_mcName; }
    void LoadRes();

    QComboBox *CboMCs() const { return m_models; }
    QPushButton *CmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }
    QPushButton *CmdHelp() const { return m_help; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void load();

    bool m_newParam = false;
    bool m_okPressed = false;
    bool m_loaded = false;
    QString m_mcName;
    QLabel *m_label = nullptr;
    QComboBox *m_models = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

} // namespace velumo
