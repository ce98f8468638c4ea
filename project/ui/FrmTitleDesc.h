#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velumo {

// The open project's file name, title and description as the main window holds them, with what
// the Project Properties dialog needs to know about the project.
struct ProjectProperties
{
    QString fileName;
    QString title;
    QString description;           // lines joined by CR LF
    bool linkedToSuite = false;    // the title belongs to the suite project
    bool oldVersionLoaded = false; // the project has no current-format file yet
};

// The Project Properties dialog: shows the file name, edits the title and the description.
// OK stores what changed into the values and sets the project-changed flag; Cancel stores
// nothing.
class FrmTitleDesc : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTitleDesc(ProjectProperties &values, QWidget *parent = nullptr);
    ~FrmTitleDesc() override;

    void LoadRes();
    // True once OK closed the dialog.
    bool OK() const { return m_ok; }

    QLineEdit *txtFilename() const { return m_fileName; }
    QLineEdit *TxtTitle() const { return m_title; }
    QPlainTextEdit *TxtDescription() const { return m_description; }
    QPushButton *CmdOK() const { return m_okButton; }
    QPushButton *CmdCancel() const { return m_cancelButton; }

protected:
    void done(int result) override;

private:
    void store();

    ProjectProperties &m_values;
    bool m_ok = false;
    QLabel *m_fileNameLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLineEdit *m_fileName = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace velumo
