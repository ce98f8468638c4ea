#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velumo {

// The Find dialog of the program editor: the text to find and the Match Case choice.
class frmGCodeFind : public QDialog
{
    Q_OBJECT

public:
    explicit frmGCodeFind(QWidget *parent = nullptr);

    // How the dialog was left: Find Next, Cancel (both keep the text and the choice), or its
    // close box (keeps nothing).
    enum class Choice { FindNext, Cancel, Closed };
    Choice ask();

    void LoadRes();

    QLabel *lblFindWhat = nullptr;
    QLineEdit *txtSearchText = nullptr;
    QCheckBox *chkCase = nullptr;
    QPushButton *cmdFindNext = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    Choice m_choice = Choice::Closed;
};

} // namespace velumo
