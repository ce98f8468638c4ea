#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velumo {

class clsScript;

// The script's Properties dialog: edits its title (never blank) and description. OK writes what
// changed into the script and sets the project-changed flag; Cancel writes nothing.
class frmScriptProps : public QDialog
{
    Q_OBJECT
public:
    explicit frmScriptProps(clsScript &script, QWidget *parent = nullptr);
    ~frmScriptProps() override;

    void LoadRes();

    // Shows the dialog for the script and then gives the tree's script node the script's title.
    static void Properties(clsScript &script, QWidget *parent = nullptr);

    QLineEdit *txtTitle() const { return m_title; }
    QPlainTextEdit *txtDescription() const { return m_description; }
    QLineEdit *txtFileName() const { return m_fileName; }
    QPushButton *cmdOK() const { return m_okButton; }
    QPushButton *cmdCancel() const { return m_cancelButton; }

protected:
    void done(int result) override;

private:
    void ok();

    clsScript &m_script;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLabel *m_fileLabel = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLineEdit *m_fileName = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace velumo
