#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The welcome shown after start-up: offers the getting-started help and lets the user turn the
// welcome off for later starts.
class FrmTutorial : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTutorial(QWidget *parent = nullptr);
    ~FrmTutorial() override;

    Q_INVOKABLE void LoadRes();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Command2_Click();

    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QCheckBox *m_check1 = nullptr;
};
