#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class clsParameters;

// The properties of a parameter set: its title and description, and its unit model shown
// read-only. OK stores a changed title (never a blank one) and a changed description; Esc does
// nothing, the close box cancels. The title is one line: a line break in it would break the
// set's file.
class frmParamsProps : public QDialog
{
    Q_OBJECT

public:
    explicit frmParamsProps(clsParameters &parent, QWidget *owner = nullptr);
    ~frmParamsProps() override;

    // Checks the free resources, then shows the dialog for the set and waits until it closes.
    static void OpenProps(clsParameters &set);
    void LoadRes();

    QLineEdit *txtTitle() const { return m_title; }
    QPlainTextEdit *txtDescription() const { return m_description; }
    QLineEdit *txtMCType() const { return m_mcType; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void titleChanged();
    void okClicked();

    clsParameters *m_parent;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_lblMCType;
    QLineEdit *m_title;
    QPlainTextEdit *m_description;
    QLineEdit *m_mcType;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
