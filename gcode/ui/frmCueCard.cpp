/*
 * Shows a reference card of a machine model's codes, with their mnemonics, help text, addresses
 * and registers read from the database. One card exists at a time, reached through load and
 * loaded. SetCodes reads the list for the model in the box, joins the mnemonics to it and hands it
 * to sortBy; check then marks the current entry. That entry is an index into m_entries, so it has
 * to be set anew whenever the list is read or sorted. The details and address pages are filled
 * when their tab is shown. Closing saves the card's place and model for the next one, then deletes
 * it.
 */
#include "gcode/ui/frmCueCard.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "gcode/RuleTables.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

namespace velumo {

// A code label of the card: a click selects its entry, a drag carries its text (into a
// program editor, or onto another label of the card, which selects that one).
class CardLabel : public QLabel
{
public:
    CardLabel(frmCueCard *card, int index, QWidget *parent)
        : QLabel(parent)
        , m_card(card)
        , m_index(index)
    {
        setAcceptDrops(true);
    }

protected:
    // A press only frames the label; the entry is checked on release, and only if no drag began.
    // Dragging a code into an editor thus leaves the checked entry as it was.
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->position().toPoint();
        m_dragging = false;
        m_card->highlight(m_index);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Movement shorter than the platform's drag distance still counts as a click.
        if (m_dragging || !(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - m_pressed).manhattanLength()
                       < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // The drag owns its data, and Qt deletes the drag itself once it is over. The flag stays
        // set until the next press, so a release that follows does not check the entry.
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(text());
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (!m_dragging)
            m_card->check(m_index);
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Only another label of the card may be dropped here; the cast gives null for any other
        // source.
        if (dynamic_cast<CardLabel *>(event->source()))
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        // The label under the drop is the one checked; the text carried is not looked at.
        m_card->check(m_index);
        event->acceptProposedAction();
    }

private:
    frmCueCard *m_card;
    int m_index;
    QPoint m_pressed;
    bool m_dragging = false;
};

namespace {

const QString kNoCode = QStringLiteral("No code selected on 'Codes' tab");
constexpr int kUnreadable = 1100;

// The pointer turns null by itself when the card is deleted, which is how load knows that a new
// one is needed.
QPointer<frmCueCard> &theCard()
{
    static QPointer<frmCueCard> card;
    return card;
}

QRect twips(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

// Builds the controls, then the captions, then the final places, and reads the codes last, when
// everything SetCodes touches exists. Sizes and places are in twips.
frmCueCard::frmCueCard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCueCard"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ReferenceCard);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(5145, 7200)));
    HelpTab = new QTabWidget(this);
    HelpTab->setGeometry(twips(120, 120, 4935, 6495));
    auto *codesPage = new QWidget;
    auto *detailsPage = new QWidget;
    auto *addressPage = new QWidget;
    HelpTab->addTab(codesPage, QString());
    HelpTab->addTab(detailsPage, QString());
    HelpTab->addTab(addressPage, QString());

    m_sortBy = new QGroupBox(codesPage);
    m_sortBy->setGeometry(twips(240, 480, 4455, 615));
    SGCode = new QRadioButton(m_sortBy);
    SGCode->setGeometry(twips(600, 240, 1215, 255));
    SMnem = new QRadioButton(m_sortBy);
    SMnem->setGeometry(twips(2760, 240, 1575, 255));
    m_codes = new QGroupBox(codesPage);
    m_codes->setGeometry(twips(240, 1200, 4455, 5175));
    // Entries fill two columns of 20 rows. Entry 25 is in the second column at row 5: its top is
    // 240 + 5 * 240 = 1440, its box at 2400 and its label at 2650.
    for (int i = 0; i < CueCardData::kMaxEntries; ++i) {
        const int column = i / 20;
        const int y = 240 + (i % 20) * 240;
        Code[i] = new QCheckBox(m_codes);
        Code[i]->setGeometry(twips(column ? 2400 : 120, y, 255, 255));
        Code[i]->hide();
        GText[i] = new CardLabel(this, i, m_codes);
        GText[i]->setGeometry(twips(column ? 2650 : 370, y, column ? 1770 : 1780, 255));
        GText[i]->hide();
        Code[i]->installEventFilter(this);
        // The clicked signal comes from the user alone, so the setChecked calls in check do not
        // lead back here. Clicking a box that is already checked leaves it checked.
        connect(Code[i], &QCheckBox::clicked, this, [this, i] { check(i); });
    }
    const auto field = [](QWidget *page, int top, int height = 285) {
        auto *edit = new QLineEdit(page);
        edit->setReadOnly(true);
        edit->setGeometry(twips(1320, top, 3375, height));
        return edit;
    };
    for (int i = 0; i < 4; ++i) {
        m_captions[i] = new QLabel(detailsPage);
        m_captions[i]->move(Twips::toPixels(QPoint(240, 600 + 360 * i)));
    }
    Description = field(detailsPage, 600);
    Native = field(detailsPage, 960);
    Mnemonic = field(detailsPage, 1320);
    m_captions[3]->move(Twips::toPixels(QPoint(240, 1680)));
    Details = new QTextBrowser(detailsPage);
    Details->setGeometry(twips(240, 1920, 4455, 4215));
    m_captions[4] = new QLabel(addressPage);
    m_captions[4]->move(Twips::toPixels(QPoint(240, 600)));
    Addresses = new QPlainTextEdit(addressPage);
    Addresses->setReadOnly(true);
    Addresses->setGeometry(twips(240, 840, 4455, 2415));
    m_captions[5] = new QLabel(addressPage);
    m_captions[5]->move(Twips::toPixels(QPoint(240, 3480)));
    Registers = new QPlainTextEdit(addressPage);
    Registers->setReadOnly(true);
    Registers->setGeometry(twips(240, 3720, 4455, 2535));
    m_captions[6] = new QLabel(this);
    m_captions[6]->setGeometry(twips(240, 6720, 615, 255));
    cboCurrent = new QComboBox(this);
    cboCurrent->setEditable(true);
    cboCurrent->setGeometry(twips(960, 6720, 1575, 315));
    cboCurrent->installEventFilter(this);
    BClose = new QPushButton(this);
    BClose->setGeometry(twips(4080, 6720, 960, 336));
    // The other pages' fields wait for their page (the help text itself is never disabled).
    for (QWidget *control : tabControls(1) + tabControls(2))
        control->setEnabled(control == Details);
    // The tab texts must be in place before the tab bar is measured below.
    LoadRes();
    // The places on a page count from the top of the tab control, its tabs included; a page
    // here begins below the tabs, so what it holds moves up by their height.
    const int tabs = HelpTab->tabBar()->sizeHint().height();
    for (QWidget *page : {codesPage, detailsPage, addressPage}) {
        // Direct children only: controls inside a group box move along with it.
        for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->move(control->x(), std::max(0, control->y() - tabs));
    }

    Trnx::ProgramValues &values = Trnx::values();
    // The place is kept in twips, as closeEvent stored it.
    move(Twips::toPixels(QPoint(values.CueCardLeft, values.CueCardTop)));
    cboCurrent->setEditText(values.CueCardType);
    cboCurrent->addItems(knownModels());
    // Set once more, because filling an empty box makes its first item current and overwrites the
    // text.
    cboCurrent->setEditText(values.CueCardType);
    // sortBy does nothing unless its option is checked, so one must be chosen before the first
    // SetCodes.
    SGCode->setChecked(true);

    connect(SGCode, &QRadioButton::clicked, this, [this] { sortBy(false); });
    connect(SMnem, &QRadioButton::clicked, this, [this] { sortBy(true); });
    connect(cboCurrent, &QComboBox::activated, this, [this] { SetCodes(SortOrder); });
    connect(HelpTab, &QTabWidget::currentChanged, this, &frmCueCard::tabChanged);
    connect(BClose, &QPushButton::clicked, this, &QWidget::close);
    values.CueCardLoaded = 1;
    setCueCard(this);
    theCard() = this;
    SetCodes(1);
}

frmCueCard::~frmCueCard()
{
    // Covers a card destroyed without being closed; another card registered in the meantime is
    // left alone.
    if (cueCard() == this)
        setCueCard(nullptr);
}

frmCueCard *frmCueCard::loaded()
{
    return theCard();
}

frmCueCard &frmCueCard::load(QWidget *parent)
{
    // The constructor enters the new card in theCard, so its address need not be kept here. The
    // card is made but not shown.
    if (!theCard())
        new frmCueCard(parent);
    return *theCard();
}

void frmCueCard::LoadRes()
{
    setWindowTitle(LoadResString(1036));
    // The tab titles are consecutive strings: tab 0 takes 1037, tab 2 takes 1039.
    for (int tab = 0; tab < 3; ++tab)
        HelpTab->setTabText(tab, LoadResString(1037 + tab));
    m_sortBy->setTitle(LoadResString(1047));
    SGCode->setText(LoadResString(1048));
    SMnem->setText(LoadResString(1049));
    m_codes->setTitle(LoadResString(1037));
    // In the order of m_captions: four for the details page, two for the address page, and the
    // last for the model box.
    static const int captions[] = {1043, 1044, 1045, 1046, 1040, 1041, 1042};
    for (int i = 0; i < 7; ++i) {
        m_captions[i]->setText(LoadResString(captions[i]));
        // Most captions were only moved into place, so they get their size from the text.
        m_captions[i]->adjustSize();
    }
    BClose->setText(LoadResString(4));
}

// The current unit's own database comes first; the general one serves when the unit names none.
QString frmCueCard::databasePath() const
{
    const Trnx::ProgramValues &values = Trnx::values();
    return values.currentUnitDatabase.isEmpty() ? values.sDatabasePath : values.currentUnitDatabase;
}

// Passes the outcome of a read through and tells the user of a failure, so callers need only
// return.
bool frmCueCard::readOk(bool read)
{
    if (read)
        return true;
    msgBox(LoadResString(kUnreadable) + databasePath(), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// A model is known when the database has a column for it; any other name is reported to the user.
bool frmCueCard::knownModel()
{
    if (!CueCardData::modelColumn(cboCurrent->currentText()).isEmpty())
        return true;
    msgBox(LoadResString(1050) + cboCurrent->currentText(), MsgButtons::Ok);
    return false;
}

// Reads the list for the model in the box. An order of 1 asks for sorting by code, any other value
// for sorting by mnemonic. An unknown model or a failed read leaves the previous list in place.
void frmCueCard::SetCodes(int currentOrder)
{
    HelpTab->setCurrentIndex(0);
    if (!knownModel())
        return;
    const Result<QList<CueCardData::Entry>> read
            = CueCardData::codes(databasePath(), cboCurrent->currentText());
    if (!readOk(bool(read)))
        return;
    m_entries = *read;
    // The mnemonics are read once for the life of the card; after a failed read the next call
    // tries again.
    if (!m_mnemonicsRead)
        ReadRules();
    // A code without a row among the mnemonics keeps the entry as it was read.
    for (CueCardData::Entry &entry : m_entries)
        if (const CueCardData::MnemonicRow *row = CueCardData::mnemonicOf(m_mnemonics, entry.code))
            entry.mnemonic = row->mnemonic;
    showEntries();
    // The old index would point at some other code of the new list, so the first entry is chosen
    // before sortBy looks up the code to keep.
    check(0);
    sortBy(currentOrder != 1);
    // An empty address field is the sign for PopulateAddrReg to read again, now for the new model.
    Addresses->clear();
}

void frmCueCard::showEntries()
{
    const bool byMnemonic = SortOrder == 2;
    for (int i = 0; i < CueCardData::kMaxEntries; ++i) {
        // Rows beyond the end of the list are hidden and emptied; entries past kMaxEntries have no
        // row.
        const bool listed = i < m_entries.size();
        Code[i]->setVisible(listed);
        GText[i]->setVisible(listed);
        GText[i]->setText(listed ? CueCardData::label(m_entries[i], byMnemonic) : QString());
    }
}

void frmCueCard::sortBy(bool byMnemonic)
{
    // Each sort acts only when its own option is chosen.
    if ((byMnemonic ? SMnem : SGCode)->isChecked() == false)
        return;
    // Sorting moves the entries, so the selection is remembered by its code. If that code goes
    // from index 3 to 7, check(7) follows; with nothing to keep, the first entry is taken.
    const QString kept = m_current >= 0 && m_current < m_entries.size() ? m_entries[m_current].code
                                                                        : QString();
    if (byMnemonic)
        CueCardData::sortByMnemonic(m_entries);
    else
        CueCardData::sortByCode(m_entries);
    SortOrder = byMnemonic ? 2 : 1;
    showEntries();
    int again = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].code == kept) {
            again = i;
            break;
        }
    }
    check(again);
}

// Makes the boxes act as a single choice: one is checked and the others are cleared. The index is
// not tested here, and an empty list still gets 0, so users of m_current must compare it with the
// size of m_entries.
void frmCueCard::check(int index)
{
    m_current = index;
    for (int i = 0; i < CueCardData::kMaxEntries; ++i)
        Code[i]->setChecked(i == index);
    highlight(index);
}

// Frames a label without choosing it. The index is kept apart from m_current, since a mouse press
// moves the frame alone, and it restores the frame when the first tab comes back.
void frmCueCard::highlight(int index)
{
    m_highlighted = index;
    for (int i = 0; i < CueCardData::kMaxEntries; ++i)
        GText[i]->setFrameShape(i == index ? QFrame::Box : QFrame::NoFrame);
}

QList<QWidget *> frmCueCard::tabControls(int tab) const
{
    switch (tab) {
    case 0:
        return {m_sortBy, m_codes};
    case 1:
        return {Description, Native, Mnemonic, Details};
    default:
        return {Addresses, Registers};
    }
}

void frmCueCard::tabChanged(int tab)
{
    // m_tab still names the page being left, so its controls are switched off before it is
    // updated.
    for (QWidget *control : tabControls(m_tab))
        control->setEnabled(false);
    m_tab = tab;
    for (QWidget *control : tabControls(tab))
        control->setEnabled(true);
    if (tab == 0)
        highlight(m_highlighted);
    else if (tab == 1)
        PopulateDetails();
    else
        PopulateAddrReg();
}

void frmCueCard::PopulateDetails()
{
    // This is the case when the list is empty, as check(0) then points past its end.
    if (m_current < 0 || m_current >= m_entries.size()) {
        msgBox(kNoCode, MsgButtons::Ok);
        return;
    }
    const CueCardData::Entry &entry = m_entries[m_current];
    const CueCardData::MnemonicRow *row = CueCardData::mnemonicOf(m_mnemonics, entry.code);
    // These fields come from what is already in memory, so they are filled even when the help text
    // cannot be read.
    Description->setText(row ? row->title : QString());
    Native->setText(entry.code);
    Mnemonic->setText(entry.mnemonic);
    if (!knownModel())
        return;
    const Result<QString> help
            = CueCardData::helpText(databasePath(), cboCurrent->currentText(), entry.code);
    if (readOk(bool(help)))
        Details->setHtml(*help);
}

void frmCueCard::PopulateAddrReg()
{
    // Text in the address field means the page is already filled for this model; SetCodes clears
    // it when the list changes.
    if (!Addresses->toPlainText().isEmpty() || !knownModel())
        return;
    const QString model = cboCurrent->currentText();
    const Result<QString> addresses
            = CueCardData::helpText(databasePath(), model, QStringLiteral("Addresses"));
    const Result<QString> registers
            = CueCardData::helpText(databasePath(), model, QStringLiteral("Registers"));
    // Both texts must have been read, or neither field is changed.
    if (!readOk(addresses && registers))
        return;
    Addresses->setPlainText(*addresses);
    Registers->setPlainText(*registers);
}

void frmCueCard::ReadRules()
{
    const BusyCursor busy;
    // An unknown model is said, but the mnemonics are the same for every model.
    if (CueCardData::modelColumn(cboCurrent->currentText()).isEmpty())
        msgBox(LoadResString(1050) + cboCurrent->currentText(), MsgButtons::Ok);
    const Result<QList<CueCardData::MnemonicRow>> read = CueCardData::mnemonics(databasePath());
    if (!readOk(bool(read)))
        return;
    // The flag is set only after a good read, which lets SetCodes try again later.
    m_mnemonics = *read;
    m_mnemonicsRead = true;
}

QString frmCueCard::shownModel() const
{
    return cboCurrent->currentText();
}

void frmCueCard::showModel(const QString &model)
{
    cboCurrent->setEditText(model);
    // Setting the text does not send the box's activated signal, so the codes are read by a direct
    // call.
    SetCodes(3);
}

// Selects the entry with this code; a code not in the list leaves the selection alone. check does
// not refill the details page, so that is done here when it is showing.
void frmCueCard::Sync(const QString &code)
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].code == code)
            check(i);
    if (HelpTab->currentIndex() == 1)
        PopulateDetails();
}

bool frmCueCard::eventFilter(QObject *watched, QEvent *event)
{
    // The focus is given back from the event loop, after the change of focus under way has
    // finished. With the box as the timer's context, the call is dropped if the box is destroyed
    // first.
    if (watched == cboCurrent) {
        // The model box cannot be left with a name that is none of the models.
        if (event->type() == QEvent::FocusOut
            && CueCardData::modelColumn(cboCurrent->currentText()).isEmpty())
            QTimer::singleShot(0, cboCurrent, [combo = cboCurrent] { combo->setFocus(); });
        return QDialog::eventFilter(watched, event);
    }
    // The frame follows the keyboard focus from box to box without touching m_highlighted or the
    // checked entry. Events are passed on in every case.
    for (int i = 0; i < CueCardData::kMaxEntries; ++i) {
        if (watched != Code[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            GText[i]->setFrameShape(QFrame::Box);
        else if (event->type() == QEvent::FocusOut)
            GText[i]->setFrameShape(QFrame::NoFrame);
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCueCard::closeEvent(QCloseEvent *event)
{
    hide();
    // The values must be stored before SaveSettings, which writes them out; the constructor of the
    // next card reads them back.
    Trnx::ProgramValues &values = Trnx::values();
    values.CueCardLoaded = 0;
    values.CueCardTop = Twips::fromPixels(y());
    values.CueCardLeft = Twips::fromPixels(x());
    values.CueCardType = cboCurrent->currentText();
    // Deletion on close comes only later, so the card is withdrawn here already and nobody is
    // handed one that is closed.
    if (cueCard() == this)
        setCueCard(nullptr);
    Trnx::SaveSettings();
    QDialog::closeEvent(event);
}

} // namespace velumo
