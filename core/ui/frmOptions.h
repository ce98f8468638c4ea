#pragma once

#include "core/ui/OptionsRules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velumo::ui {
class ColourBox;
}

// The Options dialog: six pages of user settings. Loading fills the controls from the
// program-wide settings; only OK writes them back, applies a change of language and saves every
// setting. Printer Setup and Mnemonics act at once and are not undone by Cancel.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    Q_INVOKABLE void LoadRes();
    void ResetOptBoxes();

    // The palette index marked in the on and the off row (0 none).
    int nOnColour() const { return m_status.nOnColour; }
    int nOffColour() const { return m_status.nOffColour; }
    // Choosing box i (1 to 3) of the on / off row: its click, or Enter on it.
    void chooseOnColour(int index);
    void chooseOffColour(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEditorPage(QWidget *page);
    void buildSavePage(QWidget *page);
    void buildPrinterPage(QWidget *page);
    void buildHelpPage(QWidget *page);
    void buildMonitorPage(QWidget *page);
    void buildGeneralPage(QWidget *page);
    void loadValues();
    // Fixes the dialog at the size its captions need in the current language.
    void fitToCaptions();
    void MarkOnColour(int index);
    void MarkOffColour(int index);
    void pickEditorColour(velumo::ui::ColourBox *box);
    void showDefaultPrinter();
    void cmdBrowse_Click();
    void cmdSetup_Click();
    void cmdOK_Click();
    void applyLanguage();

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdHelp = nullptr;
    QPushButton *m_cmdMnemonics = nullptr;
    // Editor
    QCheckBox *m_chkAutoLine = nullptr;
    QCheckBox *m_chkColourHiLite = nullptr;
    std::array<QLabel *, 4> m_colourLabels{};
    std::array<velumo::ui::ColourBox *, 4> m_colourBoxes{}; // comments, errors, line nos, instr.
    // Save
    QCheckBox *m_chkDownload = nullptr;
    QCheckBox *m_chkPrint = nullptr;
    QCheckBox *m_chkOverwrite = nullptr;
    QLabel *m_lblDefaultPath = nullptr;
    QLineEdit *m_txtDefaultPath = nullptr;
    // Printer
    QLabel *m_lblPrinterCap = nullptr;
    QLabel *m_lblPrinter = nullptr;
    QPushButton *m_cmdSetup = nullptr;
    // Help
    QLabel *m_lblLanguage = nullptr;
    QComboBox *m_cboLanguage = nullptr;
    QCheckBox *m_chkGCode = nullptr;
    QLineEdit *m_txtDelay = nullptr;
    QLabel *m_lblHelpDelay = nullptr;
    QCheckBox *m_chkTutorial = nullptr;
    QCheckBox *m_chkToolTip = nullptr;
    QLabel *m_lblBrowser = nullptr;
    QLineEdit *m_txtBrowser = nullptr;
    QPushButton *m_cmdBrowse = nullptr;
    // Monitor
    QLabel *m_lblMonitor = nullptr;
    QLabel *m_lblOn = nullptr;
    QLabel *m_lblOff = nullptr;
    std::array<velumo::ui::ColourBox *, 4> m_picOn{}; // indexes 1 to 3
    std::array<velumo::ui::ColourBox *, 4> m_picOff{};
    // General
    QCheckBox *m_chkConfirmPLCOps = nullptr;

    velumo::OptionsRules::StatusColourChoice m_status;
    QString m_sPathOnEntry;
    QString m_browseTitle;
};
