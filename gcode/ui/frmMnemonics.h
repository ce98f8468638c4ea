#pragma once

#include "platform/Database.h"

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

class QPushButton;
class QTableWidget;

namespace velumo {

// Checks each mnemonic entered in the grid: refused entries keep the cell as it was.
class MnemonicDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The editor of the entry in progress, if any.
    QWidget *openEditor() const { return m_editor; }
    // Ends the entry in progress; false when it was refused (the dialog then stays open).
    bool commitEntry();

private:
    mutable QPointer<QWidget> m_editor;
    mutable bool m_refused = false;
};

// The mnemonics editor: one row per G code with its mnemonic, written back to the rule
// database on OK; open program editors then read their rules again.
class frmMnemonics : public QDialog
{
    Q_OBJECT
public:
    explicit frmMnemonics(const QString &databasePath, QWidget *parent = nullptr);
    ~frmMnemonics() override;

    void LoadRes();
    void ShowGCodes();
    void SaveGCodes();
    void UpdateCueCard();
    void UpdateWindows();

    QTableWidget *grdMnems = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The rows of the grid that are written back.
    static constexpr int SavedRows = 38;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();

    QString m_path;
    Database m_database;
    MnemonicDelegate *m_delegate = nullptr;
};

} // namespace velumo
