#pragma once

#include "gcode/CueCardData.h"
#include "gcode/CueCardLink.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;

namespace velumo {

// The G-code reference card: the codes a unit model knows with their mnemonics, the help page
// of the chosen code, and the model's addresses and registers. Always on top and modeless;
// its code labels can be dragged into a program editor.
class frmCueCard : public QDialog, public CueCardLink
{
    Q_OBJECT

public:
    explicit frmCueCard(QWidget *parent = nullptr);
    ~frmCueCard() override;

    // The one card of the program: the loaded one (or null), or loaded now under the parent.
    static frmCueCard *loaded();
    static frmCueCard &load(QWidget *parent);

    // Fills the list for the model in the combo: 1 sorted by code, otherwise by the chosen sort.
    void SetCodes(int currentOrder);
    void LoadRes();
    void PopulateDetails();
    void PopulateAddrReg();
    void ReadRules();
    // Checks the entry's box; exactly one box stays checked.
    void check(int index);
    // Gives the label the single border of the highlighted entry.
    void highlight(int index);
    int current() const { return m_current; }
    const QList<CueCardData::Entry> &entries() const { return m_entries; }

    // CueCardLink
    QString shownModel() const override;
    void showModel(const QString &model) override;
    void Sync(const QString &code) override;

    QTabWidget *HelpTab = nullptr;
    QRadioButton *SGCode = nullptr;
    QRadioButton *SMnem = nullptr;
    std::array<QCheckBox *, CueCardData::kMaxEntries> Code{};
    std::array<QLabel *, CueCardData::kMaxEntries> GText{};
    QLineEdit *Description = nullptr;
    QLineEdit *Native = nullptr;
    QLineEdit *Mnemonic = nullptr;
    QTextBrowser *Details = nullptr;
    QPlainTextEdit *Addresses = nullptr;
    QPlainTextEdit *Registers = nullptr;
    QComboBox *cboCurrent = nullptr;
    QPushButton *BClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sortBy(bool byMnemonic);
    void tabChanged(int tab);
    QList<QWidget *> tabControls(int tab) const;
    void showEntries();
    bool knownModel();
    // Shows why a read of the help database failed; true when it did not.
    bool readOk(bool read);
    QString databasePath() const;

    QGroupBox *m_sortBy = nullptr;
    QGroupBox *m_codes = nullptr;
    std::array<QLabel *, 7> m_captions{};
    QList<CueCardData::Entry> m_entries;
    QList<CueCardData::MnemonicRow> m_mnemonics;
    bool m_mnemonicsRead = false;
    int m_current = -1;
    int m_highlighted = -1;
    int m_tab = 0;
    int SortOrder = 1;
};

} // namespace velumo
