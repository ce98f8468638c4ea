#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velumo {

// Delete MC Programs: every program of the current unit, or those of one task (two-axis units
// have tasks 1 and 2 only). The unit link is held while the dialog is open.
class FrmProgDel : public QDialog
{
    Q_OBJECT
public:
    explicit FrmProgDel(QWidget *parent = nullptr);
    ~FrmProgDel() override;

    Q_INVOKABLE void LoadRes();
    void cmdOK_Click();
    int chosenOption() const { return m_option; }

    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 5> Options{};
    QPushButton *cmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

private:
    void setButtonsEnabled(bool enabled);
    int m_option = 0;
};

} // namespace velumo
