#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velumo {

class clsGCodeProgram;
class frmGCodeProgram;

// The program's properties: title (64 bytes at most, never blank), description and unit type,
// with its number shown. A type chosen from the list applies at once; the rest on OK.
class frmProgProps : public QDialog
{
    Q_OBJECT

public:
    frmProgProps(clsGCodeProgram &program, frmGCodeProgram *parent);
    ~frmProgProps() override;

    void LoadRes();
    void cboMCType_Click();

    QLabel *lblTitle = nullptr;
    QPlainTextEdit *txtTitle = nullptr;
    QLabel *lblNumber = nullptr;
    QLabel *lblDisplayNo = nullptr;
    QLabel *lblDesc = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboMCType = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *LblFile = nullptr;
    QLineEdit *txtFileName = nullptr;

private:
    void cmdOK_Click();
    void titleChanged();

    clsGCodeProgram &m_program;
    frmGCodeProgram *m_parent;
    QString TempTxt;
    QString m_description; // as the box shows it, with line breaks alone
};

// Chooses the unit type a program is compiled as, from the types of the units that use it.
class frmMCTypeCheck : public QDialog
{
    Q_OBJECT

public:
    frmMCTypeCheck(const QString &programType, const QStringList &types,
                   QWidget *parent = nullptr);
    ~frmMCTypeCheck() override;

    void LoadRes();
    // The chosen type; empty after Cancel.
    QString chosen() const { return m_chosen; }

    QLabel *lblProgType = nullptr;
    QLineEdit *txtProgType = nullptr;
    QLabel *lblCompileAs = nullptr;
    QListWidget *lstMCTypes = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *Cmd_Cancel = nullptr;

private:
    QString m_chosen;
};

} // namespace velumo
