/*
 * Fills a one-column grid with the mnemonic of each G code from the rule database, checks entries
 * as they are typed and ended, and writes them back on OK. Key presses meet the dialog's event
 * filter first, which sits on the grid and on each cell editor; the finished text then goes
 * through the delegate's setModelData, which leaves the cell alone when it refuses. OK ends the
 * open entry, saves, and only then has the reference card and the open program editors brought up
 * to date, so the card rereads what was just saved.
 */
#include "gcode/ui/frmMnemonics.h"

#include "core/ProgramValues.h"
#include "gcode/RuleTables.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/frmCueCard.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velumo {

namespace {

// Keys that never belong in a mnemonic: digits, blank, ".", "-" and characters above 126.
bool isRefusedKey(const QString &text)
{
    // Arrow and function keys carry no text and pass. Pasted text does not come through here
    // character by character, so setModelData tests for blanks and digits again.
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'.' || c == u'-' || c.unicode() > 126;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

QWidget *MnemonicDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An open editor receives the keys instead of the grid, so the dialog's filter has to be on it
    // as well.
    if (editor && parent && parent->window())
        editor->installEventFilter(parent->window());
    m_editor = editor;
    return editor;
}

void MnemonicDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The end of an earlier editor must not clear the record of a newer one.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void MnemonicDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const auto *line = qobject_cast<QLineEdit *>(editor);
    const QString entry = line ? line->text() : QString();
    // Raised before the checks so that each early return counts as a refusal for commitEntry; only
    // an entry that passes them all lowers it.
    m_refused = true;
    if (entry.isEmpty() || entry.size() > 50 || entry.contains(u' ')) {
        msgBox(LoadResString(1754), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
        return;
    }
    // A digit refuses the entry without a message: "lin2" leaves the cell as it was, while "lin"
    // is stored as "LIN".
    for (const QChar c : entry)
        if (c.isDigit())
            return;
    m_refused = false;
    model->setData(index, entry.toUpper());
}

bool MnemonicDelegate::commitEntry()
{
    QWidget *editor = m_editor;
    if (!editor)
        return true;
    // Lowered first, because an earlier refused entry may have left it raised.
    m_refused = false;
    // The view answers this signal by calling setModelData before emit returns, so the flag can be
    // read on the next line. After a refusal the editor stays open with its text.
    emit commitData(editor);
    if (m_refused)
        return false;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

frmMnemonics::frmMnemonics(const QString &databasePath, QWidget *parent)
    : QDialog(parent)
    , m_path(databasePath)
{
    setObjectName(QStringLiteral("frmMnemonics"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::Mnemonics);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFixedSize(Twips::toPixels(QSize(3600, 3195)));
    grdMnems = new QTableWidget(0, 1, this);
    grdMnems->setGeometry(twipsRect(240, 240, 1935, 2775));
    grdMnems->horizontalHeader()->hide();
    grdMnems->horizontalHeader()->setStretchLastSection(true);
    // The grid does not take ownership of its delegate; being the grid's child is what gets it
    // deleted.
    m_delegate = new MnemonicDelegate(grdMnems);
    grdMnems->setItemDelegate(m_delegate);
    // The key that begins an entry reaches the grid before there is an editor, so the grid needs
    // the filter too.
    grdMnems->installEventFilter(this);
    cmdOK = new QPushButton(this);
    cmdOK->setGeometry(twipsRect(2400, 240, 960, 336));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setGeometry(twipsRect(2400, 676, 960, 336));
    connect(cmdOK, &QPushButton::clicked, this, &frmMnemonics::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadRes();
    ShowGCodes();
}

frmMnemonics::~frmMnemonics() = default;

void frmMnemonics::LoadRes()
{
    setWindowTitle(LoadResString(1280));
    cmdOK->setText(LoadResString(1));
    cmdCancel->setText(LoadResString(2));
}

void frmMnemonics::ShowGCodes()
{
    auto db = Database::open(m_path, Database::Access::ReadWrite);
    if (!db)
        return;
    // Held in the member beyond this call; SaveGCodes opens its own by the same path.
    m_database = std::move(*db);
    auto set = m_database.openRecordset(mnemonicsByGCode());
    if (!set)
        return;
    QStringList headings;
    int row = 0;
    for (set->moveFirst(); !set->eof(); set->moveNext(), ++row) {
        const auto code = set->value(QStringLiteral("G Code"));
        const auto mnemonic = set->value(QStringLiteral("Mnemonic"));
        // The row must exist before setItem can fill it, and the grid starts with none, so it
        // grows by one for each record.
        grdMnems->setRowCount(row + 1);
        // A record without a code still adds an empty heading, which keeps headings and rows in
        // step.
        headings << (code ? code->toString() : QString());
        grdMnems->setItem(
                row, 0,
                new QTableWidgetItem(mnemonic ? mnemonic->toString().toUpper() : QString()));
    }
    grdMnems->setVerticalHeaderLabels(headings);
    set->close();
}

void frmMnemonics::SaveGCodes()
{
    auto db = Database::open(m_path, Database::Access::ReadWrite);
    if (!db)
        return;
    auto set = db->openRecordset(mnemonicsByGCode());
    if (!set)
        return;
    // With 45 rows in the grid only rows 0 to 37 are written; with 20 rows, all 20 are.
    const int rows = qMin(SavedRows, grdMnems->rowCount());
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem *cell = grdMnems->item(row, 0);
        const QTableWidgetItem *heading = grdMnems->verticalHeaderItem(row);
        // An emptied or missing cell leaves the recorded mnemonic as it is.
        if (!cell || cell->text().isEmpty() || !heading)
            continue;
        // A row whose G code has no record changes nothing.
        if (!set->findFirst(QStringLiteral("G Code"), heading->text()) || set->noMatch())
            continue;
        if (!set->edit())
            continue;
        // A failed write gives up this record's edit before the search moves on; the remaining
        // rows are still tried.
        if (!set->setValue(QStringLiteral("mnemonic"), cell->text().toUpper()) || !set->update())
            set->cancelUpdate();
    }
    set->close();
}

void frmMnemonics::UpdateCueCard()
{
    // A shown reference card rereads the mnemonics and lists its codes again; one that is not
    // loaded reads them when it next loads.
    frmCueCard *card = frmCueCard::loaded();
    if (!card || Trnx::values().CueCardLoaded != 1)
        return;
    card->ReadRules();
    card->SetCodes(3);
}

void frmMnemonics::UpdateWindows()
{
    for (FormEntry *form : shell().forms()) {
        // The name is what makes the cast below valid: document() returns a bare void pointer, and
        // a frmGCodeProgram window puts its clsGCodeProgram there.
        if (form->name() != QLatin1String("frmGCodeProgram") || !form->document())
            continue;
        static_cast<clsGCodeProgram *>(form->document())->DBLoaded = 0;
    }
}

void frmMnemonics::cmdOK_Click()
{
    // A refused entry keeps the dialog open with nothing written.
    if (!m_delegate->commitEntry())
        return;
    SaveGCodes();
    UpdateCueCard();
    UpdateWindows();
    accept();
}

bool frmMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first because only a key event may be cast. Returning true swallows
    // the key, so neither grid nor editor sees it.
    if (event->type() == QEvent::KeyPress && isRefusedKey(static_cast<QKeyEvent *>(event)->text()))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velumo
