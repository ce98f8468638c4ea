#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class frmPositions;

// The title and description of the position data set of an editor window. A new title renames
// the set's tree node and the window's caption.
class frmPosProps : public QDialog
{
    Q_OBJECT

public:
    // Loads the dialog and fills its fields from the window's set.
    explicit frmPosProps(frmPositions &parent);
    ~frmPosProps() override;

    void LoadRes();

private:
    void titleChanged();
    void ok();

    frmPositions &m_parent;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_lblFile;
    QPlainTextEdit *m_title;
    QPlainTextEdit *m_description;
    QLineEdit *m_fileName;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString sTempTxt;
    QString sTempTxt2;
};
