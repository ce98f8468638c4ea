#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velumo {

// The four-answer question the program download asks before it overwrites a program in the
// unit: Yes To All (999), Yes (6), No (7), Cancel (2). Esc, and any close that is not a button
// press, answers Cancel: nothing is overwritten without a button that says so.
class frmCustomConfirmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmCustomConfirmMsgBox(QWidget *parent = nullptr);

    Q_INVOKABLE void LoadRes();
    // Esc and Cancel.
    void reject() override;
    // Shows the question modally and returns the answer.
    int ask(const QString &question);
    int answer() const { return m_answer; }

    QLabel *lblMessage = nullptr;
    QPushButton *cmdYesToAll = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void answerWith(int value);
    int m_answer = 2;
};

} // namespace velumo
