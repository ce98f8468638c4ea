/*
 * Builds the six option pages, fills them from Trnx::values() and, on OK, copies them back. The
 * constructor creates the controls page by page, then loadValues() sets captions through LoadRes()
 * and puts in the values. While the dialog is open, edits live in the controls and, for the two
 * status colours, in m_status. cmdOK_Click() reads both in one pass, calls applyLanguage() for the
 * texts, help file and registry, then saves and closes. The event filter tidies the delay and path
 * fields when they lose focus.
 */
#include "core/ui/frmOptions.h"

#include "core/InterfaceLanguages.h"
#include "core/LanguageChange.h"
#include "core/PrinterSetupModule.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/ColourBox.h"
#include "core/ui/Menus.h"
#include "core/ui/MnemonicsDialog.h"
#include "core/ui/TwipsLayout.h"
#include "core/ui/WindowTexts.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/ui/DialogFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using velumo::LoadResString;
using velumo::ui::ColourBox;
namespace Rules = velumo::OptionsRules;

namespace {

// Each language's offset in the string table, four characters per language.
const QString kOffsets = QStringLiteral("00002000400060008000");
// String ids of the tab captions, in the order in which the constructor adds the pages.
const int kPageTexts[6] = {931, 600, 942, 344, 607, 608};
const int kColourTexts[4] = {934, 935, 936, 937};
// Zero-based tab index, so it must follow the General page if the pages are reordered.
constexpr int kGeneralPage = 5;
// Distance in twips from one status box to the next. ResetOptBoxes() caps the box width at 800,
// which leaves a gap of at least 40; a higher cap needs a larger step.
constexpr int kStatusBoxLeftStep = 840;

// Hands back the pointer it was given, so a control can be created, named and stored in one
// expression. The parent passed to the widget's constructor still owns it.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The order matters. The pages must exist before loadValues() fills their controls, and
// currentChanged is connected after the tabs are added, because adding the first tab already emits
// it, at a time when ResetOptBoxes() would find no labels or boxes.
frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    using namespace velumo;
    setObjectName(QStringLiteral("frmOptions"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::Options);
    m_tabs = named(new QTabWidget(this), "SSTab1");
    m_tabs->setMinimumSize(Twips::toPixels(QSize(7260, 3000)));
    QWidget *pages[6];
    for (QWidget *&page : pages) {
        page = new QWidget;
        m_tabs->addTab(page, QString());
    }
    buildEditorPage(pages[0]);
    buildSavePage(pages[1]);
    buildPrinterPage(pages[2]);
    buildHelpPage(pages[3]);
    buildMonitorPage(pages[4]);
    buildGeneralPage(pages[5]);

    m_cmdOK = named(new QPushButton(this), "cmdOK");
    m_cmdCancel = named(new QPushButton(this), "cmdCancel");
    m_cmdHelp = named(new QPushButton(this), "cmdHelp");
    m_cmdMnemonics = named(new QPushButton(this), "cmdMnemonics");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_cmdOK, m_cmdCancel, m_cmdHelp, m_cmdMnemonics}) {
        // Without a default button, Enter in a text field does not close the dialog, and Enter on
        // a colour box is left to choose a colour.
        button->setAutoDefault(false);
        button->setMinimumSize(Twips::toPixels(QSize(1152, 336)));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // The pages and the button column beside them grow with their captions: in a language of
    // longer texts the buttons move right rather than stand over the pages.
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });
    connect(m_cmdMnemonics, &QPushButton::clicked, this,
            [this] { MnemonicsDialog::showModal(this); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { ResetOptBoxes(); });

    loadValues();
    // The first tab is current until here, so this also fires currentChanged and gives the status
    // boxes their first fitted width.
    m_tabs->setCurrentIndex(kGeneralPage);
    Menus::CentreOnOwner(this);
}

frmOptions::~frmOptions()
{
    // Covers a dialog destroyed without being finished, where the handler connected in
    // loadValues() never runs and the flag would stay set.
    Trnx::values().fModalDialogShown = false;
}

void frmOptions::buildEditorPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    m_chkAutoLine = named(new QCheckBox(page), "chkAutoLine");
    m_chkColourHiLite = named(new QCheckBox(page), "chkColourHiLite");
    layout->addWidget(m_chkAutoLine, 0, 0, 1, 2);
    layout->addWidget(m_chkColourHiLite, 1, 0, 1, 2);
    // Index i ties a label to its box, to its caption in kColourTexts and to its colour in
    // loadValues() and cmdOK_Click(). A new order has to be made in all of these.
    const char *labels[4] = {"lblComment", "lblError", "lblLineNo", "lblInstruction"};
    const char *boxes[4] = {"picBoxComments", "picBoxErrors", "picBoxLineNo", "picBoxInstruction"};
    for (int i = 0; i < 4; ++i) {
        m_colourLabels[i] = named(new QLabel(page), labels[i]);
        ColourBox *box = named(new ColourBox(page), boxes[i]);
        box->setFixedSize(velumo::Twips::toPixels(QSize(375, 255)));
        m_colourBoxes[i] = box;
        layout->addWidget(m_colourLabels[i], 2 + i, 0);
        layout->addWidget(box, 2 + i, 1, Qt::AlignLeft);
        connect(box, &ColourBox::doubleClicked, this, [this, box] { pickEditorColour(box); });
        connect(box, &ColourBox::enterPressed, this, [this, box] { pickEditorColour(box); });
    }
    layout->setRowStretch(6, 1);
}

void frmOptions::buildSavePage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    // loadValues() sets these three boxes and cmdOK_Click() reads them back, so their settings
    // pass through the dialog unchanged although the user cannot reach them.
    m_chkDownload = named(new QCheckBox(page), "chkDownload");
    m_chkPrint = named(new QCheckBox(page), "chkPrint");
    m_chkOverwrite = named(new QCheckBox(page), "chkOverwrite");
    // Kept for their values, never shown.
    for (QCheckBox *hidden : {m_chkDownload, m_chkPrint, m_chkOverwrite}) {
        hidden->setVisible(false);
        layout->addWidget(hidden);
    }
    m_lblDefaultPath = named(new QLabel(page), "lblDefaultPath");
    m_txtDefaultPath = named(new QLineEdit(page), "txtDefaultPath");
    // Lets eventFilter() note the path on entry and put it back if the field is left blank.
    m_txtDefaultPath->installEventFilter(this);
    layout->addWidget(m_lblDefaultPath);
    layout->addWidget(m_txtDefaultPath);
    layout->addStretch(1);
}

void frmOptions::buildPrinterPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    m_lblPrinterCap = named(new QLabel(page), "lblPrinterCap");
    m_lblPrinter = named(new QLabel(page), "lblPrinter");
    m_cmdSetup = named(new QPushButton(page), "cmdSetup");
    m_cmdSetup->setAutoDefault(false);
    layout->addWidget(m_lblPrinterCap, 0, 0);
    layout->addWidget(m_lblPrinter, 0, 1);
    layout->addWidget(m_cmdSetup, 1, 1, Qt::AlignLeft);
    layout->setRowStretch(2, 1);
    connect(m_cmdSetup, &QPushButton::clicked, this, &frmOptions::cmdSetup_Click);
}

void frmOptions::buildHelpPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    m_lblLanguage = named(new QLabel(page), "LblLanguage");
    m_cboLanguage = named(new QComboBox(page), "CboLanguage");
    layout->addWidget(m_lblLanguage, 0, 0);
    layout->addWidget(m_cboLanguage, 0, 1, Qt::AlignLeft);

    m_chkGCode = named(new QCheckBox(page), "chkGCode");
    m_txtDelay = named(new QLineEdit(page), "txtDelay");
    // A starting limit; loadValues() raises it when the stored delay needs more characters.
    m_txtDelay->setMaxLength(2);
    m_txtDelay->setFixedWidth(velumo::Twips::toPixels(495));
    m_txtDelay->installEventFilter(this);
    m_lblHelpDelay = named(new QLabel(page), "lblHelpDelay");
    auto *delay = new QHBoxLayout;
    delay->addWidget(m_chkGCode);
    delay->addWidget(m_txtDelay);
    delay->addWidget(m_lblHelpDelay);
    delay->addStretch(1);
    layout->addLayout(delay, 1, 0, 1, 3);
    // Fires on a change of the check box, not on its initial state, which loadValues() therefore
    // applies itself.
    connect(m_chkGCode, &QCheckBox::toggled, m_txtDelay, &QLineEdit::setEnabled);

    m_chkTutorial = named(new QCheckBox(page), "chkTutorial");
    m_chkToolTip = named(new QCheckBox(page), "chkToolTip");
    layout->addWidget(m_chkTutorial, 2, 0, 1, 3);
    layout->addWidget(m_chkToolTip, 3, 0, 1, 3);

    m_lblBrowser = named(new QLabel(page), "lblBrowser");
    m_txtBrowser = named(new QLineEdit(page), "txtBrowser");
    m_cmdBrowse = named(new QPushButton(page), "cmdBrowse");
    m_cmdBrowse->setAutoDefault(false);
    layout->addWidget(m_lblBrowser, 4, 0);
    layout->addWidget(m_txtBrowser, 4, 1);
    layout->addWidget(m_cmdBrowse, 4, 2);
    layout->setRowStretch(5, 1);
    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);
}

// Places its controls at fixed twips positions, without a layout. The boxes stand at 1320, 2160
// and 3000 from the left, the on row at 720 and the off row at 1200 from the top.
void frmOptions::buildMonitorPage(QWidget *page)
{
    m_lblMonitor = named(new QLabel(page), "lblMonitor");
    velumo::TwipsLayout::place(m_lblMonitor, 240, 240, 3000, 255);
    m_lblOn = named(new QLabel(page), "lblOn");
    velumo::TwipsLayout::place(m_lblOn, 240, 720, 1000, 255);
    m_lblOff = named(new QLabel(page), "lblOff");
    velumo::TwipsLayout::place(m_lblOff, 240, 1200, 1000, 255);
    for (int i = 1; i <= 3; ++i) {
        const int left = 1320 + (i - 1) * kStatusBoxLeftStep;
        for (const bool on : {true, false}) {
            auto *box = new ColourBox(page);
            box->setObjectName(
                    (on ? QStringLiteral("picOn%1") : QStringLiteral("picOff%1")).arg(i));
            // The box number doubles as the palette index, so both rows offer the same three
            // colours. Entry 0 of the box arrays stays null, as index 0 means no choice.
            box->setColour(Rules::kPalette[std::size_t(i)]);
            velumo::TwipsLayout::place(box, left, on ? 720 : 1200, 375, 255);
            (on ? m_picOn : m_picOff)[std::size_t(i)] = box;
            // The row and number are captured by value, because the loop variables are gone by the
            // time a click arrives.
            auto choose = [this, on, i] { on ? chooseOnColour(i) : chooseOffColour(i); };
            connect(box, &ColourBox::clicked, this, choose);
            connect(box, &ColourBox::enterPressed, this, choose);
        }
    }
}

void frmOptions::buildGeneralPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    m_chkConfirmPLCOps = named(new QCheckBox(page), "chkConfirmPLCOps");
    layout->addWidget(m_chkConfirmPLCOps);
    layout->addStretch(1);
}

// Sets captions and no values, so it can run again after a change of language without losing what
// the user has entered.
void frmOptions::LoadRes()
{
    setWindowTitle(LoadResString(930));
    for (int i = 0; i < 6; ++i)
        m_tabs->setTabText(i, LoadResString(kPageTexts[i]));
    m_cmdOK->setText(LoadResString(1));
    m_cmdCancel->setText(LoadResString(2));
    m_cmdHelp->setText(LoadResString(3));
    m_cmdMnemonics->setText(LoadResString(1281));
    m_chkAutoLine->setText(LoadResString(932));
    m_chkColourHiLite->setText(LoadResString(933));
    for (int i = 0; i < 4; ++i)
        m_colourLabels[i]->setText(LoadResString(kColourTexts[i]));
    m_chkDownload->setText(LoadResString(938));
    m_chkPrint->setText(LoadResString(940));
    m_chkOverwrite->setText(LoadResString(941));
    m_lblDefaultPath->setText(LoadResString(954));
    m_lblPrinterCap->setText(LoadResString(943));
    m_cmdSetup->setText(LoadResString(82));
    m_lblLanguage->setText(LoadResString(953));
    m_chkGCode->setText(LoadResString(944));
    m_lblHelpDelay->setText(LoadResString(1501));
    m_chkTutorial->setText(LoadResString(945));
    m_chkToolTip->setText(LoadResString(1716));
    m_lblBrowser->setText(LoadResString(946));
    m_cmdBrowse->setText(LoadResString(947));
    m_lblMonitor->setText(LoadResString(948));
    m_lblOn->setText(LoadResString(949));
    m_lblOff->setText(LoadResString(950));
    m_chkConfirmPLCOps->setText(LoadResString(1998));
    // Kept for cmdBrowse_Click(), which hands it to the file prompt.
    m_browseTitle = LoadResString(952);
    // Comes last, because the size hint depends on the captions just set.
    fitToCaptions();
}

void frmOptions::fitToCaptions()
{
    using namespace velumo;
    // Width and height are compared separately. At 15 twips a pixel the minimum is 582 by 249
    // pixels, so a hint of 640 by 230 gives 640 by 249.
    setFixedSize(sizeHint().expandedTo(Twips::toPixels(QSize(8730, 3735))));
    // The title may need more than the captions do.
    DialogFit::fit(*this);
}

// Runs once, from the constructor, after the pages are built. A second call would add the
// languages to the combo box again and connect the finished handler twice.
void frmOptions::loadValues()
{
    Trnx::ProgramValues &v = Trnx::values();
    LoadRes();
    m_chkConfirmPLCOps->setChecked(v.ConfirmOnlineOperations);
    v.fModalDialogShown = true;
    // Clears the flag as soon as the dialog is accepted or rejected, even if the object lives on
    // for a while.
    connect(this, &QDialog::finished, this, [] { Trnx::values().fModalDialogShown = false; });
    m_chkAutoLine->setChecked(v.AutoLineFlag);
    m_chkColourHiLite->setChecked(v.ColourFlag);
    const quint32 editorColours[4] = {v.GreenText, v.RedText, v.GreyText, v.BlueText};
    for (int i = 0; i < 4; ++i)
        m_colourBoxes[i]->setColour(editorColours[i]);
    m_chkDownload->setChecked(v.SaveBeforeDownload);
    m_chkPrint->setChecked(v.SaveBeforePrint);
    m_chkOverwrite->setChecked(v.OverwriteConfirm);
    // The last used path wins over the default one. OK stores the field in both, so after that
    // they agree.
    m_txtDefaultPath->setText(v.LastUsedPath.isEmpty() ? v.DefaultDataPath : v.LastUsedPath);
    showDefaultPrinter();
    m_chkGCode->setChecked(v.FlyByFlag);
    // Two characters are typed at most, but a stored delay that needs more (a half second) is
    // shown whole, so that OK gives it back unchanged.
    const QString delay = Rules::delayText(v.HelpDelay, QLocale());
    // The limit has to be raised before the text is set, since a line edit cuts text to its
    // maximum length. A text of three characters such as 0.5 raises the limit from 2 to 3.
    m_txtDelay->setMaxLength(std::max<int>(2, int(delay.size())));
    m_txtDelay->setText(delay);
    // Needed besides the toggled connection: if the flag is off, the check box does not change
    // state, no signal comes, and the field would stay enabled.
    m_txtDelay->setEnabled(v.FlyByFlag);
    m_chkTutorial->setChecked(v.TutorialFlag);
    m_chkToolTip->setChecked(Trnx::settingsHost().displayToolTips());
    m_txtBrowser->setText(v.BrowserPath);

    // StateColours holds the off colour at 0 and the on colour at 1. A colour outside the palette
    // gives index 0, and then no box in that row is marked.
    m_status.nOnColour = Rules::paletteIndex(v.StateColours[1]);
    m_status.nOffColour = Rules::paletteIndex(v.StateColours[0]);
    MarkOnColour(m_status.nOnColour);
    MarkOffColour(m_status.nOffColour);

    // The user picks his language by its own name; the code is what the settings keep.
    const QStringList codes = Trnx::interfaceLanguageCodes();
    // Codes and names are parallel lists: names[i] is shown and codes[i] is kept as the item's
    // data. The item order must also match kOffsets, which applyLanguage() reads by index.
    const QStringList names = Trnx::interfaceLanguageNames();
    for (int i = 0; i < codes.size(); ++i)
        m_cboLanguage->addItem(names[i], codes[i]);
    // The first language stays selected if the current code is not in the list, and OK then
    // applies that one.
    m_cboLanguage->setCurrentIndex(0);
    const int current = codes.indexOf(v.currentUnitLanguage);
    if (current >= 0)
        m_cboLanguage->setCurrentIndex(current);
}

// Reads the system's default printer afresh at each call; with no default printer the label shows
// string 760 instead.
void frmOptions::showDefaultPrinter()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    m_lblPrinter->setText(name.isEmpty() ? LoadResString(760) : name);
}

// Gives the six status boxes one common width that fits the longer of their two marks, strings 9
// and 10. It runs at each change of tab and leaves the heights alone.
void frmOptions::ResetOptBoxes()
{
    const QFontMetrics metrics(m_lblOn->font());
    auto widthTwips = [&](int textId) {
        return velumo::Twips::fromPixels(metrics.horizontalAdvance(LoadResString(textId))) + 200;
    };
    const int a = widthTwips(9);
    const int b = widthTwips(10);
    // Each width includes 200 twips of margin. Marks of 450 and 520 twips give 650 and 720, so the
    // boxes become 720 wide; a mark of 650 would give 850 and is held at 800.
    const int width = (a > 800 || b > 800) ? 800 : std::max(a, b);
    for (int i = 1; i <= 3; ++i) {
        for (ColourBox *box : {m_picOn[std::size_t(i)], m_picOff[std::size_t(i)]})
            box->resize(velumo::Twips::toPixels(width), box->height());
    }
    update();
}

// Marks one box and clears the other two; index 0 clears all three. It changes the display alone,
// so callers keep m_status in step.
void frmOptions::MarkOnColour(int index)
{
    for (int i = 1; i <= 3; ++i)
        m_picOn[std::size_t(i)]->setMark(i == index ? LoadResString(9) : QString());
}

void frmOptions::MarkOffColour(int index)
{
    for (int i = 1; i <= 3; ++i)
        m_picOff[std::size_t(i)]->setMark(i == index ? LoadResString(10) : QString());
}

void frmOptions::chooseOnColour(int index)
{
    if (index == m_status.nOnColour)
        return;
    // Compared before chooseOn(), while m_status still holds the old pair. With on at 1 and off at
    // 2, choosing 2 for on makes this true and both rows are marked anew; choosing 3 touches the
    // on row alone.
    const bool swaps = index == m_status.nOffColour;
    m_status.chooseOn(index);
    if (swaps)
        MarkOffColour(m_status.nOffColour);
    MarkOnColour(index);
}

// Mirror of chooseOnColour(): with on at 1 and off at 2, choosing 1 for off also marks the on row
// again, from what m_status then holds.
void frmOptions::chooseOffColour(int index)
{
    if (index == m_status.nOffColour)
        return;
    const bool swaps = index == m_status.nOnColour;
    m_status.chooseOff(index);
    if (swaps)
        MarkOnColour(m_status.nOnColour);
    MarkOffColour(index);
}

// Changes the colour of the box alone; the editor colours in the settings follow on OK.
void frmOptions::pickEditorColour(ColourBox *box)
{
    // A cancelled dialog keeps the box's colour.
    if (const auto chosen = velumo::prompts().colour(box->colour()))
        box->setColour(*chosen);
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtDelay && event->type() == QEvent::FocusOut)
        m_txtDelay->setText(Rules::boundedDelayText(m_txtDelay->text(), QLocale()));
    if (watched == m_txtDefaultPath) {
        // Remembers the path each time the field gains focus, so a blank entry, or one of spaces
        // alone, goes back to the text it had at that moment and not to the one first loaded.
        if (event->type() == QEvent::FocusIn)
            m_sPathOnEntry = m_txtDefaultPath->text();
        else if (event->type() == QEvent::FocusOut && m_txtDefaultPath->text().trimmed().isEmpty())
            m_txtDefaultPath->setText(m_sPathOnEntry);
    }
    // The filter adjusts texts but consumes nothing, so the fields still get their focus events.
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cmdBrowse_Click()
{
    velumo::FileRequest request;
    request.title = m_browseTitle;
    request.filter = LoadResString(951);
    request.mustExist = true;
    const velumo::FileAnswer answer = velumo::prompts().openFile(request);
    // An empty name means that no file was chosen, and the browser path stays as it was.
    if (!answer.fileName.isEmpty())
        m_txtBrowser->setText(answer.fileName);
}

void frmOptions::cmdSetup_Click()
{
    PrinterSetupModule::ShowPrinterDialog(this);
    // The printer dialog may have changed the default printer, so the label is read again.
    showDefaultPrinter();
}

// Runs at every OK, even if the language was not changed. The help file is checked before anything
// is altered: if it is missing, a message appears and the old language stays whole, while
// cmdOK_Click() goes on to save the other settings.
void frmOptions::applyLanguage()
{
    Trnx::ProgramValues &v = Trnx::values();
    // Turns the -1 of a combo box without a selection into the first entry.
    const int index = std::max(0, m_cboLanguage->currentIndex());
    const QString code = m_cboLanguage->itemData(index).toString();
    const QString helpFile = Trnx::HelpFileFor(v.sProgramFolder, code);
    if (!QFileInfo::exists(helpFile)) {
        velumo::MessageRequest request;
        request.text = LoadResString(1725) + QStringLiteral("\r\n") + LoadResString(1727);
        request.title = LoadResString(1675);
        request.icon = velumo::MsgIcon::Exclamation;
        velumo::prompts().message(request);
        return;
    }
    // Takes the four digits that belong to the index: index 2 reads from position 8 and gives
    // 4000. The text covers five languages; beyond that mid() is empty and the offset becomes 0,
    // so a further language needs four more digits.
    const int offset = kOffsets.mid(index * 4, 4).toInt();
    Trnx::setLanguageOffset(offset);
    // Set before the notification below, so that a listener reading these values finds the new
    // language and not the old one.
    v.HelpFile = helpFile;
    v.currentUnitLanguage = code;
    v.currentUnitDatabase = Trnx::DatabaseFor(v.sProgramFolder, code);
    // The units carry the language and database the rest of the program reads.
    Trnx::notifyLanguageChanged(code);

    Registry reg;
    reg.setRoot(Registry::HKCurrentUser);
    reg.setPath(Trnx::SettingsKeyPath());
    // The start window looks for this value under the same key; finding it there, it skips the
    // first-run question.
    reg.SetValue(QStringLiteral("Language"), Registry::TypeString, code);
    reg.SetValue(QStringLiteral("OffSet"), Registry::TypeString, QString::number(offset));
    v.sLanguageCode = code;
    // Comes after the new offset and values are in place, because the windows load their texts
    // again here.
    velumo::WindowTexts::LoadResOnEveryWindow();
}

// Copies the controls into the program-wide values without a check that could stop it, then saves
// and closes. A new control needs a line here as well as in loadValues().
void frmOptions::cmdOK_Click()
{
    Trnx::ProgramValues &v = Trnx::values();
    v.AutoLineFlag = m_chkAutoLine->isChecked();
    velumo::shell().setLblAutoLine(LoadResString(v.AutoLineFlag ? 382 : 383));
    v.ColourFlag = m_chkColourHiLite->isChecked();
    v.GreenText = m_colourBoxes[0]->colour();
    v.RedText = m_colourBoxes[1]->colour();
    v.GreyText = m_colourBoxes[2]->colour();
    v.BlueText = m_colourBoxes[3]->colour();
    v.SaveBeforeDownload = m_chkDownload->isChecked();
    v.SaveBeforePrint = m_chkPrint->isChecked();
    v.OverwriteConfirm = m_chkOverwrite->isChecked();
    v.DefaultDataPath = m_txtDefaultPath->text();
    v.LastUsedPath = v.DefaultDataPath;
    v.ConfirmOnlineOperations = m_chkConfirmPLCOps->isChecked();
    v.FlyByFlag = m_chkGCode->isChecked();
    v.HelpDelay = Rules::helpDelayFromText(m_txtDelay->text(), QLocale());
    Trnx::settingsHost().setDisplayToolTips(m_chkToolTip->isChecked());
    v.TutorialFlag = m_chkTutorial->isChecked();
    v.BrowserPath = m_txtBrowser->text();
    // Must come before SaveSettings(), so that the language values are already the new ones when
    // the settings are written.
    applyLanguage();
    // The present colour is passed along because it may lie outside the palette, where the index
    // is 0 and cannot name it.
    v.StateColours[1] = m_status.onColour(v.StateColours[1]);
    v.StateColours[0] = m_status.offColour(v.StateColours[0]);
    // Hands the label its present state again now that the state colours are set; a state other
    // than 1 is passed as 0.
    velumo::shell().SetlblColor(velumo::shell().lblColorState() == 1 ? 1 : 0);
    Trnx::SaveSettings();
    accept();
}
