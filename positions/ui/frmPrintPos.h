#pragma once

#include "positions/clsPosData.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks which addresses of a position table to print, and whether only the positions with a
// value or a label. Return is OK, which checks the addresses; Esc and Cancel close it unchecked.
class frmPrintPos : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintPos(QWidget *owner = nullptr);
    ~frmPrintPos() override;

    void LoadRes();
    // The answer; it stays readable after the dialog has closed.
    const velumo::PositionPrintRange &clsPos() const { return m_answer; }
    bool fPrintCancel() const { return m_cancelled; }

    // The dialog modally; nothing when it was cancelled.
    static std::optional<velumo::PositionPrintRange> ask(QWidget *owner);

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The checks when an address field loses the focus; false when the text was refused.
    bool firstAddressDone();
    bool lastAddressDone();

    velumo::PositionPrintRange m_answer;
    bool m_cancelled = false;
    bool m_refused = false;
    QGroupBox *m_fraRange;
    QLineEdit *m_first;
    QLabel *m_lblFirst;
    QLineEdit *m_last;
    QLabel *m_lblLast;
    QGroupBox *m_frmNull;
    QRadioButton *m_optAll;
    QRadioButton *m_optNonNull;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
