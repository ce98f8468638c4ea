#pragma once

#include "platform/Database.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velumo::online {

// The browser of every error code: pages through the ordered error list of the program's
// database, which it reads again, from the first record, each time it becomes active.
class frmMCErrCodes : public QDialog
{
    Q_OBJECT

public:
    explicit frmMCErrCodes(QWidget *parent = nullptr);

    QLineEdit *Txtcode = nullptr;
    QLineEdit *TxtType = nullptr;
    QLineEdit *TxtDesc1 = nullptr;
    QPlainTextEdit *TxtDesc2 = nullptr;
    QPlainTextEdit *txtRemedy = nullptr;
    // The data control's buttons and its caption.
    QPushButton *firstButton = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *lastButton = nullptr;
    QLabel *Data1 = nullptr;
    QPushButton *CmdOK = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void moveAndShow(void (velumo::RecordSet::*move)());
    void showRecord();

    velumo::RecordSet m_records;
    // The warning is shown once: its box closing activates the window again.
    bool m_warned = false;
};

} // namespace velumo::online
