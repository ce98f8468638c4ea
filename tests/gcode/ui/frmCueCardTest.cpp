// The G-code reference card under the offscreen platform, on a copy of the shipped database:
// its list, sorts, selection, pages, the unknown model, closing, and a label dropped into a
// program editor.
#include "gcode/ui/frmCueCard.h"

#include "core/ProgramValues.h"
#include "gcode/CueCardData.h"
#include "gcode/CueCardLink.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmMnemonics.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace velumo;
using velumo::testing::ScriptedPrompts;

namespace {

// Drives the reference card through real clicks and compares what it lists with the codes read
// directly from a copy of the database. The card is a single shared object: load() gives the same
// one while it is open, and its state is mirrored in the Trnx values. Tests set up folder, model
// and prompts first, then open the card, change its sort, model or page, and check labels, ticks
// and the current code together. The last tests join it to the mnemonics dialog and to a program
// editor.
const QString T310 = QStringLiteral("T310K-MV281");
const QString RN481 = QStringLiteral("RN700-MV481");

// Keeps each test apart from the others by giving it its own folder, database copy and fresh
// shared values.
class CueCard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("VLMOGB.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), database));
        // A copy of a read-only file would be read-only too, and the mnemonics test has to write
        // to it.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        SettingsStore::setFolder(dir.path());
        // Reset before the fields are set, since assigning the whole structure afterwards would
        // wipe them.
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().sDatabasePath = database;
        Trnx::values().sProgramFolder = dir.path() + u'/';
        Trnx::values().CueCardType = T310;
        setLanguageOffset(0);
        setPrompts(&prompts);
    }
    void TearDown() override
    {
        // The card goes first, while the values and prompts it may use are still there. If the
        // test has closed it, the pointer is null and delete does nothing.
        delete card.data();
        // A prepared answer that was not used means an expected message did not appear, and fails
        // the test.
        EXPECT_TRUE(prompts.allAnswersUsed());
        setPrompts(nullptr);
        Trnx::values() = Trnx::ProgramValues{};
        SettingsStore::setFolder(QString());
    }

    // Remembers the card in the fixture so that TearDown can delete it, and waits until it is on
    // screen because later checks ask for visibility.
    frmCueCard &open()
    {
        card = &frmCueCard::load(nullptr);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.data()));
        return *card;
    }
    QStringList codes() const
    {
        QStringList out;
        for (const CueCardData::Entry &entry : card->entries())
            out << entry.code;
        return out;
    }
    // Reads the codes without the card, in the order the database gives them, as the reference for
    // what the card should list. A failed read is reported and gives an empty list.
    QStringList tableOrder(const QString &model) const
    {
        QStringList out;
        const Result<QList<CueCardData::Entry>> read = CueCardData::codes(database, model);
        EXPECT_TRUE(read);
        for (const CueCardData::Entry &entry : read.valueOr({}))
            out << entry.code;
        return out;
    }
    // The position doubles as the index into GText and Code. A code that is not listed gives -1,
    // so callers must ask for one the model has.
    int indexOf(const QString &code) const { return int(codes().indexOf(code)); }
    QString currentCode() const { return card->entries().at(card->current()).code; }
    // Counts the ticks over all boxes, including unused ones, so a forgotten tick on an old box is
    // noticed.
    int checkedBoxes() const
    {
        int checked = 0;
        for (QCheckBox *box : card->Code)
            checked += box->isChecked();
        return checked;
    }
    // Clicks near the top left corner, not in the middle as QTest does by default.
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }

    QTemporaryDir dir;
    QString database;
    ScriptedPrompts prompts;
    // Becomes null by itself when the card is deleted, which the closing test relies on.
    QPointer<frmCueCard> card;
};

TEST_F(CueCard, LoadsTheModelsCodesInCodeOrderWithTheirMnemonics)
{
    frmCueCard &c = open();
    EXPECT_EQ(c.windowTitle(), LoadResString(1036));
    EXPECT_EQ(c.HelpTab->tabText(2), LoadResString(1039));
    EXPECT_EQ(Trnx::values().CueCardLoaded, 1);
    EXPECT_EQ(cueCard(), &c);
    const QStringList listed = codes();
    ASSERT_GT(listed.size(), 5);
    QStringList sorted = tableOrder(T310);
    // Compared as sets first, so a missing or extra code is told apart from a wrong order; the
    // order is checked after sorting.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(sorted.begin(), sorted.end()));
    sorted.sort(Qt::CaseSensitive);
    EXPECT_EQ(listed, sorted);
    EXPECT_EQ(c.GText[indexOf(QStringLiteral("G01"))]->text(), QStringLiteral("G01  MOVE"));
    EXPECT_EQ(c.current(), 0);
    EXPECT_EQ(checkedBoxes(), 1);
    EXPECT_TRUE(c.Code[0]->isChecked());
    EXPECT_EQ(c.GText[0]->frameShape(), QFrame::Box);
    EXPECT_TRUE(c.GText[listed.size() - 1]->isVisible());
    // The card has more labels and boxes than codes, and the first one past the list must be
    // hidden.
    EXPECT_FALSE(c.GText[listed.size()]->isVisible());
    EXPECT_FALSE(c.Code[listed.size()]->isVisible());
    // The second load is the same card.
    EXPECT_EQ(&frmCueCard::load(nullptr), &c);
}

TEST_F(CueCard, SortingByMnemonicPutsBareCodesFirstAndKeepsTheChosenCode)
{
    frmCueCard &c = open();
    // Chooses a code before sorting, because sorting moves it to another row and the choice has to
    // follow the code, not the row.
    click(c.GText[indexOf(QStringLiteral("G01"))]);
    ASSERT_EQ(currentCode(), QStringLiteral("G01"));
    click(c.SMnem);
    const QList<CueCardData::Entry> &entries = c.entries();
    bool named = false;
    for (int i = 0; i < entries.size(); ++i) {
        const bool bare = entries[i].mnemonic.isEmpty();
        // Once a named code has been seen, a bare one may not follow.
        EXPECT_FALSE(bare && named) << "a code without a mnemonic after a named one";
        named = named || !bare;
        EXPECT_EQ(c.GText[i]->text(),
                  bare ? entries[i].code
                       : entries[i].mnemonic + QStringLiteral("  ") + entries[i].code);
        if (i > 0) {
            EXPECT_LE(QString::compare(entries[i - 1].mnemonic, entries[i].mnemonic), 0);
        }
    }
    EXPECT_EQ(currentCode(), QStringLiteral("G01"));
    EXPECT_EQ(checkedBoxes(), 1);

    // Another model from the list keeps the sort and chooses the first code of the table.
    c.cboCurrent->setCurrentIndex(c.cboCurrent->findText(RN481));
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice,
    // so the test sends it.
    emit c.cboCurrent->activated(c.cboCurrent->currentIndex());
    EXPECT_EQ(c.cboCurrent->currentText(), RN481);
    EXPECT_TRUE(c.SMnem->isChecked());
    // The chosen code is the first of the database order, which need not be on the first row while
    // the list is sorted by mnemonic.
    EXPECT_EQ(currentCode(), tableOrder(RN481).first());
    EXPECT_TRUE(c.GText[0]->text().startsWith(c.entries()[0].mnemonic));
}

TEST_F(CueCard, AnEditorsRefillWhileSortedByCodeListsTheTableOrder)
{
    frmCueCard &c = open();
    c.showModel(RN481);
    EXPECT_EQ(c.shownModel(), RN481);
    // Opening the card sorts by code, but showModel leaves the rows as the database gives them.
    EXPECT_EQ(codes(), tableOrder(RN481));
    EXPECT_EQ(c.current(), 0);
}

TEST_F(CueCard, TheCheckedBoxStaysCheckedAndSyncFollowsTheCaretsCode)
{
    frmCueCard &c = open();
    QCheckBox *box = c.Code[2];
    click(box);
    // A second click would normally clear the box; here one code has to stay chosen, so the tick
    // must remain.
    click(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(checkedBoxes(), 1);
    EXPECT_EQ(c.current(), 2);

    c.Sync(QStringLiteral("G99")); // not listed: nothing changes
    EXPECT_EQ(c.current(), 2);
    // Shows the details page first, so that following the code also has to fill its fields.
    c.HelpTab->setCurrentIndex(1);
    c.Sync(QStringLiteral("G01"));
    EXPECT_EQ(currentCode(), QStringLiteral("G01"));
    EXPECT_EQ(c.Native->text(), QStringLiteral("G01"));
    EXPECT_EQ(c.Mnemonic->text(), QStringLiteral("MOVE"));
    EXPECT_FALSE(c.Description->text().isEmpty());
    EXPECT_FALSE(c.Details->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(c.Native->isEnabled());
    c.HelpTab->setCurrentIndex(0);
    // Fields of a page that is not in front are disabled.
    EXPECT_FALSE(c.Native->isEnabled());
}

TEST_F(CueCard, TheAddressPageIsReadOncePerFillOfTheList)
{
    frmCueCard &c = open();
    EXPECT_FALSE(c.Addresses->isEnabled());
    c.HelpTab->setCurrentIndex(2);
    EXPECT_TRUE(c.Addresses->isEnabled());
    const QString addresses = c.Addresses->toPlainText();
    EXPECT_FALSE(addresses.isEmpty());
    EXPECT_FALSE(c.Registers->toPlainText().isEmpty());
    // A marker text: if changing pages read the addresses again, it would be overwritten.
    c.Addresses->setPlainText(QStringLiteral("kept"));
    c.HelpTab->setCurrentIndex(0);
    c.HelpTab->setCurrentIndex(2);
    EXPECT_EQ(c.Addresses->toPlainText(), QStringLiteral("kept"));
    c.SetCodes(3); // shows the code page and empties the addresses
    EXPECT_EQ(c.HelpTab->currentIndex(), 0);
    c.HelpTab->setCurrentIndex(2);
    // After the list is filled again the marker is gone and the real text is back.
    EXPECT_EQ(c.Addresses->toPlainText(), addresses);
}

TEST_F(CueCard, AnUnknownModelIsSaidAndTheListKept)
{
    frmCueCard &c = open();
    const QStringList before = codes();
    // The answer has to be ready before SetCodes runs, as the message is raised inside that call.
    prompts.answer(MsgAnswer::Ok);
    // The text contains a quote mark, and it must appear unchanged in the message.
    c.cboCurrent->setEditText(QStringLiteral("X'; DROP"));
    c.SetCodes(1);
    EXPECT_EQ(prompts.messages().value(0), LoadResString(1050) + QStringLiteral("X'; DROP"));
    EXPECT_EQ(codes(), before);
}

TEST_F(CueCard, AnUnreadableDatabaseIsSaidAndTheListKept)
{
    frmCueCard &c = open();
    const QStringList before = codes();
    // The card was filled while the path was still good, so there is a list to keep when the next
    // read fails.
    Trnx::values().sDatabasePath = dir.filePath(QStringLiteral("gone.mdb"));
    prompts.answer(MsgAnswer::Ok);
    c.SetCodes(1);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(LoadResString(1100)));
    EXPECT_EQ(codes(), before);
}

TEST_F(CueCard, ClosingStoresThePlaceAndModelAndUnloads)
{
    frmCueCard &c = open();
    c.showModel(RN481);
    click(c.BClose);
    // Deletion is deferred, so it is carried out here before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Trnx::ProgramValues &v = Trnx::values();
    EXPECT_EQ(v.CueCardLoaded, 0);
    EXPECT_EQ(v.CueCardType, RN481);
    EXPECT_TRUE(card.isNull());
    EXPECT_EQ(frmCueCard::loaded(), nullptr);
    EXPECT_EQ(cueCard(), nullptr);
}

TEST_F(CueCard, ChangedMnemonicsReachTheShownCard)
{
    frmCueCard &c = open();
    frmMnemonics dialog(database);
    QTableWidget *grid = dialog.grdMnems;
    // Rows are found by their header text, so the test does not depend on the order of the grid.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->verticalHeaderItem(row)->text() == QLatin1String("G01"))
            grid->item(row, 0)->setText(QStringLiteral("LINE"));
    click(dialog.cmdOK);
    // The open card shows the new mnemonic without being loaded again.
    EXPECT_EQ(c.GText[indexOf(QStringLiteral("G01"))]->text(), QStringLiteral("G01  LINE"));
}

TEST_F(CueCard, ADroppedLabelGivesTheEditorTheTextBeforeItsFirstBlank)
{
    frmCueCard &c = open();
    ProgramSourceEdit editor;
    QTreeView tree;
    // Puts the caret at position 5, just after "N000 ", and returns both whether the drop was
    // taken and the text it left.
    const auto drop = [&](const QObject *source, const QString &text) {
        editor.setPlainText(QStringLiteral("N000 "));
        editor.setSelection(5, 0);
        QMimeData data;
        data.setText(text);
        const bool taken = editor.dropFrom(source, &data);
        return std::pair(taken, editor.toPlainText());
    };
    QLabel *g01 = c.GText[indexOf(QStringLiteral("G01"))];
    EXPECT_EQ(drop(g01, g01->text()), std::pair(true, QStringLiteral("N000 G01")));
    click(c.SMnem);
    // Sorting has moved G01 to another label, so it is looked up again; its text now starts with
    // MOVE, and that is what gets dropped.
    g01 = c.GText[indexOf(QStringLiteral("G01"))];
    EXPECT_EQ(drop(g01, g01->text()), std::pair(true, QStringLiteral("N000 MOVE")));
    // Without a blank the whole text is taken.
    EXPECT_EQ(drop(g01, QStringLiteral("M")), std::pair(true, QStringLiteral("N000 M")));
    // A node of the project tree, and a drop from another program, change nothing.
    EXPECT_EQ(drop(&tree, QStringLiteral("P1MC0")), std::pair(false, QStringLiteral("N000 ")));
    EXPECT_EQ(drop(nullptr, QStringLiteral("G02")), std::pair(false, QStringLiteral("N000 ")));
    // A selection is replaced.
    editor.setPlainText(QStringLiteral("N000 G02 X1"));
    // Three characters from position 5 cover G02. The drop puts G03 in their place, leaves out
    // ARC, and keeps the X1 that follows.
    editor.setSelection(5, 3);
    QMimeData data;
    data.setText(QStringLiteral("G03  ARC"));
    ASSERT_TRUE(editor.dropFrom(g01, &data));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("N000 G03 X1"));
}

} // namespace
