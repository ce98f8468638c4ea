#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace velumo {

// The choice of programs by name: several (sorted, with a file-name prefix and a target folder)
// for an upload, or one for a verify. The caller fills the visible list, shows the dialog and
// reads `cancelled` and the selection.
class frmMCProgramSelection : public QDialog
{
    Q_OBJECT
public:
    explicit frmMCProgramSelection(QWidget *parent = nullptr);

    Q_INVOKABLE void LoadRes();
    // Esc and Cancel.
    void reject() override;
    // Single selection: the verify's caption, one list, no prefix.
    void setSingleSelection(bool single);
    // Accepted and kept nowhere, as callers expect of it.
    void setDefaultProgram(const QString &) {}
    // The prefix as typed, reduced to at most four letters, digits and (not first) underscores.
    static QString cleanPrefix(const QString &text);
    QStringList selectedPrograms() const;
    QString destination() const { return m_destination; }
    bool prefixShown() const { return m_prefixOption; }

    bool cancelled = false;
    QListWidget *ListPrograms = nullptr;
    QListWidget *ListPrograms2 = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *ButtonHelp = nullptr;
    QCheckBox *ChkPrefix = nullptr;
    QLineEdit *TxtFilePrefix = nullptr;
    QTreeView *Dir1 = nullptr;
    QComboBox *Drive1 = nullptr;

    void ButtonOk_Click();
    // Makes `path` the folder list's root; on failure string 176 and the previous folder.
    bool changeDrive(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resizeForPrefix();

    QFileSystemModel *m_folders = nullptr;
    QLabel *m_programsLabel = nullptr;
    QLabel *m_prefixLabel = nullptr;
    QString m_folder;
    QString m_destination;
    bool m_prefixOption = false;
    bool m_single = false;
};

} // namespace velumo
