#pragma once

#include "online/ErrorCodeLookup.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velumo::online {

// The lookup dialog of one error code: the caller writes the code into txtCode and shows the
// dialog modally; a moment after it shows, the description, cause and remedy are filled in
// from the program's database, which stays open until the dialog closes.
class FrmMCecode : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMCecode(QWidget *parent = nullptr);
    ~FrmMCecode() override;

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDesc = nullptr;
    QPlainTextEdit *txtCause = nullptr;
    QPlainTextEdit *txtRemedy = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *Command2 = nullptr;
    QTimer *Timer1 = nullptr;

    // The lookup has run (whatever its outcome).
    bool looked() const { return m_looked; }

protected:
    void done(int result) override;

private:
    void lookUp();
    void unload();

    ::online::ErrorCodeLookup m_lookup;
    bool m_looked = false;
    bool m_unloaded = false;
    bool m_dialogWasOpen = false;
};

// The warning shown when the program's database cannot serve a lookup.
void showDatabaseWarning(const QString &databasePath);
// The database the error codes are read from: the current unit's.
QString errorCodeDatabasePath();

} // namespace velumo::online
