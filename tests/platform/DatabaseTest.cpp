/*
 * Checks a database layer over SQLite files by opening them, walking and searching their record
 * sets, and changing records. For the fixture tests, SetUp writes a new file with Qt's own SQL
 * classes; a test then opens it through Database::open, takes a RecordSet, moves or searches to a
 * record, and reads typed values or stores new ones. Calls return a Result, so the tests compare
 * error numbers, while a search that matches nothing still succeeds and shows only in noMatch. One
 * test stands outside the fixture and reads the built databases from the program's folder.
 */
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// These names must match the ones in the SQL of SetUp. The first is a view there, the other two
// are tables, yet the tests open them all by the same openRecordset call.
const QString kQuery = QStringLiteral("Query - Mnemonics in G order");
const QString kTable = QStringLiteral("Table - Mnemonics");
const QString kHelp = QStringLiteral("Table - help details");

// A small database in the shapes the program reads: a table, an updatable query over it (a
// view with its trigger), a table with a Yes/No column per model, and an empty table.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is set before anything can fail, since the open helper and several tests read
        // it.
        path = dir.filePath(QStringLiteral("VLMOGB.mdb"));
        // The statements run in this order because the view needs its table and the trigger needs
        // its view. The rows are out of G code order on purpose of the sorting test: G01 comes
        // before G00. The REAL column turns the text '12' into the number 12 but keeps 'abc' as
        // text, and the doubled quote in 'it''s' stores it's.
        const QStringList statements = {
                R"(CREATE TABLE "Table - Mnemonics" ("G Code" TEXT, "Mnemonic" TEXT, "Title" TEXT,
               "Weight" REAL))",
                R"(INSERT INTO "Table - Mnemonics" VALUES ('G01', 'LINE', 'Linear', 2.5),
               ('G00', 'RAPID', NULL, 3.5), ('G02', 'CW', 'it''s', '12'), ('G03', 'CCW', 'x',
               'abc'))",
                R"(CREATE VIEW "Query - Mnemonics in G order" AS SELECT "G Code", "Mnemonic" FROM
               "Table - Mnemonics" ORDER BY "G Code")",
                R"(CREATE TRIGGER "Query - Mnemonics in G order update" INSTEAD OF UPDATE ON
               "Query - Mnemonics in G order" BEGIN UPDATE "Table - Mnemonics" SET
               "Mnemonic" = NEW."Mnemonic" WHERE "G Code" = OLD."G Code"; END)",
                R"(CREATE TABLE "Table - help details" ("GCode" TEXT, "help text" TEXT,
               "310-281" BOOLEAN, "Q5-481" BOOLEAN))",
                R"(INSERT INTO "Table - help details" VALUES ('G01', 'a', 1, 0), ('Addresses', 'b', 1,
               1), ('M', 'c', 1, 1), ('G02', 'd', 0, 1), ('g04', 'e', 1, 1), ('G05', 'f', NULL,
               1))",
                R"(CREATE TABLE "Table - Empty" ("letter" TEXT))",
        };
        {
            // The inner block ends the life of this handle before removeDatabase is called. Qt
            // warns that a connection is still in use if a QSqlDatabase or a query on it is alive
            // at that point.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("fixture"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            for (const QString &sql : statements) {
                QSqlQuery q(db);
                // An ASSERT leaves only SetUp itself, but a fatal failure there makes GoogleTest
                // skip the test body, so no test runs on a half-built file.
                ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // A failed opening is recorded with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The caller then gets a default Database and goes on. The error is read only
    // when there is one.
    Database open(Database::Access access)
    {
        Result<Database> db = Database::open(path, access);
        EXPECT_TRUE(db) << (db ? "" : db.error().message.toStdString());
        return db ? std::move(*db) : Database();
    }

    // Works like open: on failure the test is marked as failed and receives a default RecordSet,
    // so later checks in that test may fail as a consequence.
    RecordSet openSet(Database &db, const QString &name)
    {
        Result<RecordSet> set = db.openRecordset(name);
        EXPECT_TRUE(set) << (set ? "" : set.error().message.toStdString());
        return set ? std::move(*set) : RecordSet();
    }

    // The value of a field on every record, in the set's order.
    static QStringList column(RecordSet &set, const QString &field)
    {
        // The walk moves the set itself and leaves it at the end, so a caller that wants a current
        // record must move again. A null gives an error from text and so becomes "<null>"; any
        // other read error, such as a misspelt field, gives the same word.
        QStringList values;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            values.append(set.text(field).valueOr(QStringLiteral("<null>")));
        return values;
    }

    // GoogleTest makes a new fixture object for each test, so each has its own folder and file and
    // no change reaches another test. The folder is deleted with this member, after the test
    // body's local databases are gone.
    QTemporaryDir dir;
    QString path;
};

} // namespace

// The start-up check: the built database of every language opens shared and read-only and
// holds the axes table.
TEST(BuiltDatabase, HoldsTheAxesTableInEveryLanguage)
{
    for (const char *language : {"GB", "FR", "DE", "ES", "IT"}) {
        // The macro must be a string literal, since it is joined to the file name at compile time.
        // For "FR" the name ends in /VLMOFR.mdb.
        const QString path = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMO%1.mdb").arg(language);
        Result<Database> db = Database::open(path, Database::Access::ReadOnly);
        ASSERT_TRUE(db) << path.toStdString();
        Result<RecordSet> axes = db->openRecordset(QStringLiteral("Table - Q5/481 Axes"));
        ASSERT_TRUE(axes);
        // The trip to the last record and back must leave the count at 4 and the first record
        // current, because the loop below starts wherever the set stands.
        axes->moveFirst();
        axes->moveLast();
        axes->moveFirst();
        EXPECT_EQ(axes->recordCount(), 4);
        // Both ends at once is the sign of an empty set; one of them alone only tells where the
        // set stands.
        EXPECT_FALSE(axes->bof() && axes->eof());
        QString letters;
        for (; !axes->eof(); axes->moveNext())
            letters += axes->text(QStringLiteral("Axis")).valueOr(QString());
        // The letters are joined in record order, so this checks order as well as content. An
        // unreadable axis would add nothing and leave the text too short.
        EXPECT_EQ(letters, QStringLiteral("XYZU"));
    }
}

TEST_F(DatabaseTest, WalksRecordsInOrderAndStopsAtTheEnds)
{
    Database db = open(Database::Access::ReadOnly);
    RecordSet query = openSet(db, kQuery);
    EXPECT_EQ(query.recordCount(), 4);
    EXPECT_EQ(query.fieldNames(), QStringList({"G Code", "Mnemonic"}));
    // The table holds G01, G00, G02, G03 in that order, so the sorted result comes from the ORDER
    // BY of the view.
    EXPECT_EQ(column(query, QStringLiteral("G Code")), QStringList({"G00", "G01", "G02", "G03"}));
    // Field names match without regard to case.
    EXPECT_EQ(column(query, QStringLiteral("mnemonic")),
              QStringList({"RAPID", "LINE", "CW", "CCW"}));

    query.moveNext(); // past the end stays at the end
    EXPECT_TRUE(query.eof());
    // At the end there is no record to read, so value reports an error instead of giving the last
    // record's value again.
    EXPECT_EQ(query.value(QStringLiteral("G Code")).error().number, DbErrorNumber::NoCurrentRecord);
    // Being past the end is not final: moveLast brings back a current record.
    query.moveLast();
    EXPECT_EQ(*query.text(QStringLiteral("G Code")), QStringLiteral("G03"));
    query.moveFirst();
    // One step back from the first record stands before the start, which sets bof alone because
    // the set does have records.
    query.movePrevious();
    EXPECT_TRUE(query.bof());
    EXPECT_FALSE(query.eof());

    RecordSet empty = openSet(db, QStringLiteral("table - empty")); // names ignore case
    // The set reports the name as the database spells it, not as the caller typed it.
    EXPECT_EQ(empty.name(), QStringLiteral("Table - Empty"));
    EXPECT_TRUE(empty.bof() && empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    int rounds = 0;
    // On an empty set moveFirst succeeds in finding nothing and eof stays true, so the usual loop
    // needs no check for emptiness.
    for (empty.moveFirst(); !empty.eof(); empty.moveNext())
        ++rounds;
    EXPECT_EQ(rounds, 0);
}

TEST_F(DatabaseTest, ReadsTypedValuesAsTheRuntimeConverted)
{
    Database db = open(Database::Access::ReadOnly);
    // A newly opened set already stands on its first record, so the reads below need no moveFirst.
    RecordSet table = openSet(db, kTable);
    // Row 1: G01 LINE Linear 2.5
    EXPECT_EQ(*table.integer(QStringLiteral("Weight")), 2); // half to even
    EXPECT_DOUBLE_EQ(*table.number(QStringLiteral("Weight")), 2.5);
    EXPECT_EQ(*table.text(QStringLiteral("Weight")), QStringLiteral("2.5"));
    table.moveNext(); // G00 RAPID null 3.5
    // With 2.5 giving 2 above, 3.5 giving 4 tells rounding to even apart from both cutting off (2
    // and 3) and rounding halves up (3 and 4).
    EXPECT_EQ(*table.integer(QStringLiteral("Weight")), 4);
    EXPECT_TRUE(*table.isNull(QStringLiteral("Title")));
    // A null is an error as text, not an empty string, so callers must test isNull or supply a
    // fallback as column does.
    EXPECT_EQ(table.text(QStringLiteral("Title")).error().number, DbErrorNumber::InvalidUseOfNull);
    table.moveNext(); // G02 CW it's '12'
    EXPECT_EQ(*table.integer(QStringLiteral("Weight")), 12);
    table.moveNext(); // G03 CCW x 'abc'
    // The column kept 'abc' as text, so asking for a number is a type mismatch and not a silent
    // zero.
    EXPECT_EQ(table.number(QStringLiteral("Weight")).error().number, DbErrorNumber::TypeMismatch);
    EXPECT_EQ(table.value(QStringLiteral("Nope")).error().number, DbErrorNumber::ItemNotFound);

    RecordSet help = openSet(db, kHelp);
    // The column's declared type decides the reading: the stored 1 and 0 of a BOOLEAN column come
    // out as truth values, and as the words True and False in text.
    EXPECT_TRUE(*help.boolean(QStringLiteral("310-281")));
    EXPECT_EQ(*help.text(QStringLiteral("310-281")), QStringLiteral("True"));
    EXPECT_EQ(*help.text(QStringLiteral("Q5-481")), QStringLiteral("False"));
}

TEST_F(DatabaseTest, FindsByFieldAndByCriteriaText)
{
    Database db = open(Database::Access::ReadOnly);
    RecordSet help = openSet(db, kHelp);

    // The reference card's code list: every match, first then next until none is left.
    const Result<Criteria> codes = Criteria::parse(
            QStringLiteral("[310-281] = true and ([GCode] like 'G*' or [GCode] ='M')"));
    // Parsing needs no record set, and the parsed criteria can be used again, as the findFirst and
    // findNext calls here share them.
    ASSERT_TRUE(codes);
    QStringList found;
    ASSERT_TRUE(help.findFirst(*codes));
    // The result of a find tells whether the search could run; whether it matched is asked
    // separately. The loop ends because findNext searches on from the current record and finally
    // sets noMatch.
    while (!help.noMatch()) {
        found.append(*help.text(QStringLiteral("GCode")));
        ASSERT_TRUE(help.findNext(*codes));
    }
    // G01, M and g04 have the flag set and a fitting code. Addresses has the flag but no fitting
    // code, G02 has 0 and G05 has null.
    EXPECT_EQ(found, QStringList({"G01", "M", "g04"}));
    EXPECT_TRUE(help.eof());

    struct Case
    {
        const char *criteria;
        const char *first; // nullptr: no match
    };
    // Each expected code is the first match in table order. In Like, # stands for one digit and
    // [!G] for one character other than G, so '[!G]*' stops at Addresses before it reaches M. G05
    // has a null flag, so neither "= false" nor "<> true" accepts it.
    const Case cases[] = {
            {"[Q5-481] = true and [GCode] = 'Addresses'", "Addresses"},
            {"[GCode] = 'G04'", "g04"}, // text compares without regard to case
            {"[GCode] Like 'G0#'", "G01"},
            {"[GCode] Like '[!G]*'", "Addresses"},
            {"not [310-281] = true", "G02"},
            {"[310-281] = false", "G02"}, // a null Yes/No is neither
            {"[310-281] <> true and [GCode] = 'G05'", nullptr},
            {"[GCode] = 'G99'", nullptr},
            {"GCode = \"M\"", "M"},
            {"[help text] >= 'e'", "g04"},
    };
    for (const Case &c : cases) {
        const Result<Criteria> criteria = Criteria::parse(QString::fromUtf8(c.criteria));
        ASSERT_TRUE(criteria) << c.criteria;
        // findFirst begins at the top wherever the last search ended. The second case stops at
        // g04, and the third still finds G01 before it.
        ASSERT_TRUE(help.findFirst(*criteria));
        EXPECT_EQ(help.noMatch(), c.first == nullptr) << c.criteria;
        // Without a match there is no record to read and no expected text, so the code is compared
        // only on a match.
        if (c.first) {
            EXPECT_EQ(*help.text(QStringLiteral("GCode")), QString::fromUtf8(c.first))
                    << c.criteria;
        }
    }

    // A value is never criteria text: quotes in it are just characters.
    RecordSet table = openSet(db, kTable);
    // The form with a field and a value takes the plain text it's, while criteria text below must
    // double the quote to say the same.
    ASSERT_TRUE(table.findFirst(QStringLiteral("Title"), QStringLiteral("it's")));
    EXPECT_EQ(*table.text(QStringLiteral("G Code")), QStringLiteral("G02"));
    ASSERT_TRUE(table.findFirst(*Criteria::parse(QStringLiteral("[Title] = 'it''s'"))));
    EXPECT_EQ(*table.text(QStringLiteral("G Code")), QStringLiteral("G02"));
    // Pasted between quotes into criteria, this value would read [G Code] = 'x' or [G Code] like
    // '*' and match every row. Compared as one value, it equals no G code.
    ASSERT_TRUE(
            table.findFirst(QStringLiteral("G Code"), QStringLiteral("x' or [G Code] like '*")));
    EXPECT_TRUE(table.noMatch());
    // The number 12 finds the row that was inserted with the text '12', as the column stored it as
    // a number.
    ASSERT_TRUE(table.findFirst(QStringLiteral("Weight"), 12));
    EXPECT_EQ(*table.text(QStringLiteral("G Code")), QStringLiteral("G02"));
}

TEST_F(DatabaseTest, RefusesCriteriaItCannotRead)
{
    // Each text breaks the grammar in a different place: nothing at all, no value, no operator, an
    // open parenthesis, bracket or quote, a dangling "and", and a value on the left of the
    // comparison.
    for (const char *text : {"", "[G Code] = ", "[G Code] 'x'", "([G Code] = 'x'", "[G Code = 'x'",
                             "[G Code] = 'x", "[G Code] = 'x' and", "'x' = [G Code]"}) {
        const Result<Criteria> criteria = Criteria::parse(QString::fromUtf8(text));
        ASSERT_FALSE(criteria) << text;
        EXPECT_EQ(criteria.error().number, DbErrorNumber::SyntaxError);
    }
    Database db = open(Database::Access::ReadOnly);
    RecordSet table = openSet(db, kTable);
    // Whether a field exists is known only to the record set, so an unknown name fails at the
    // find. Reading an unknown field gives a different number, ItemNotFound.
    const Result<void> find = table.findFirst(QStringLiteral("Colour"), QStringLiteral("red"));
    ASSERT_FALSE(find);
    EXPECT_EQ(find.error().number, DbErrorNumber::UnknownField);
}

// The mnemonics editor's save: find the G code, edit, set the mnemonic, update.
TEST_F(DatabaseTest, EditsAndUpdatesTablesAndQueries)
{
    {
        // The block closes this database and its sets before the file is opened again below, so
        // the final checks read what was stored and not what these objects remember.
        Database db = open(Database::Access::ReadWrite);
        RecordSet query = openSet(db, kQuery);
        ASSERT_TRUE(query.findFirst(*Criteria::parse(QStringLiteral("[G Code] = 'G02'"))));
        ASSERT_FALSE(query.noMatch());
        // The order is fixed: edit opens the change, setValue fills it and update stores it. The
        // set stands on a view here, so the store passes through the trigger, which changes the
        // table row with the old G code.
        ASSERT_TRUE(query.edit());
        ASSERT_TRUE(query.setValue(QStringLiteral("mnemonic"), QStringLiteral("CLOCKWISE")));
        // The new value can be read back while the edit is still pending, and after update the
        // same record stays current.
        EXPECT_EQ(*query.text(QStringLiteral("Mnemonic")), QStringLiteral("CLOCKWISE"));
        ASSERT_TRUE(query.update());
        EXPECT_EQ(*query.text(QStringLiteral("Mnemonic")), QStringLiteral("CLOCKWISE"));

        RecordSet table = openSet(db, kTable);
        ASSERT_TRUE(table.findFirst(QStringLiteral("G Code"), QStringLiteral("G00")));
        ASSERT_TRUE(table.edit());
        ASSERT_TRUE(table.setValue(QStringLiteral("Title"), QStringLiteral("Rapid")));
        ASSERT_TRUE(table.update());

        // A failed find leaves no record to change.
        ASSERT_TRUE(table.findFirst(QStringLiteral("G Code"), QStringLiteral("G99")));
        EXPECT_TRUE(table.noMatch());
        // The earlier match on G00 must not remain current after the failed find, or this edit
        // would change the wrong record.
        EXPECT_EQ(table.edit().error().number, DbErrorNumber::NoCurrentRecord);

        // Moving away drops an edit that was not stored.
        table.moveFirst();
        // The record is G01 with the title Linear, which must still be there in the last check.
        ASSERT_TRUE(table.edit());
        ASSERT_TRUE(table.setValue(QStringLiteral("Title"), QStringLiteral("lost")));
        table.moveNext();
        // After the move no edit is open, so storing and setting are both refused; the new record
        // does not inherit the old one's edit.
        EXPECT_EQ(table.update().error().number, DbErrorNumber::UpdateWithoutEdit);
        EXPECT_EQ(table.setValue(QStringLiteral("Title"), 1).error().number,
                  DbErrorNumber::UpdateWithoutEdit);
    }
    Database db = open(Database::Access::ReadOnly);
    RecordSet table = openSet(db, kTable);
    // The change made through the view shows up here in the table, in insertion order.
    EXPECT_EQ(column(table, QStringLiteral("Mnemonic")),
              QStringList({"LINE", "RAPID", "CLOCKWISE", "CCW"}));
    EXPECT_EQ(column(table, QStringLiteral("Title")),
              QStringList({"Linear", "Rapid", "it's", "x"}));
}

TEST_F(DatabaseTest, ReadOnlyOpeningRefusesToWrite)
{
    // The bytes are taken before the database is opened, to compare the file as a whole. If it
    // could not be read the array is empty, and the comparison at the end fails.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Database db = open(Database::Access::ReadOnly);
    EXPECT_TRUE(db.isReadOnly());
    RecordSet query = openSet(db, kQuery);
    const Result<void> edit = query.edit();
    ASSERT_FALSE(edit);
    EXPECT_EQ(edit.error().number, DbErrorNumber::NotUpdatable);
    // The refused edit opened nothing, so update complains of a missing edit and not of a
    // read-only set.
    EXPECT_EQ(query.update().error().number, DbErrorNumber::UpdateWithoutEdit);
    // Closing first lets the comparison also cover anything that would be written on closing.
    db.close();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(DatabaseTest, RefusesBadNamesAndFiles)
{
    Database db = open(Database::Access::ReadOnly);
    struct Case
    {
        QString name;
        int number;
    };
    // A quote in a name, or no name, is a bad name; a well-formed name that is absent is a missing
    // table. SQLite keeps its own schema in sqlite_master, and that too is reported as missing.
    const Case cases[] = {
            {QStringLiteral("Table - Mnemonics\" WHERE 1; --"), DbErrorNumber::BadName},
            {QStringLiteral("\""), DbErrorNumber::BadName},
            {QString(), DbErrorNumber::BadName},
            {QStringLiteral("Table - Nothing"), DbErrorNumber::NoSuchTable},
            {QStringLiteral("sqlite_master"), DbErrorNumber::NoSuchTable},
    };
    for (const Case &c : cases) {
        const Result<RecordSet> set = db.openRecordset(c.name);
        ASSERT_FALSE(set) << c.name.toStdString();
        EXPECT_EQ(set.error().number, c.number) << c.name.toStdString();
    }

    // A missing file is reported and never created, also when opening for writing.
    const QString missing = dir.filePath(QStringLiteral("VLMOXX.mdb"));
    // SQLite creates a missing file when it is opened for writing in its default mode, so the
    // ReadWrite round is the one that could leave an empty database behind.
    for (const auto access : {Database::Access::ReadOnly, Database::Access::ReadWrite}) {
        const Result<Database> none = Database::open(missing, access);
        ASSERT_FALSE(none);
        EXPECT_EQ(none.error().number, DbErrorNumber::FileNotFound);
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be read but lacks the header SQLite expects, which separates
    // NotADatabase from FileNotFound.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const Result<Database> garbage = Database::open(text, Database::Access::ReadOnly);
    ASSERT_FALSE(garbage);
    EXPECT_EQ(garbage.error().number, DbErrorNumber::NotADatabase);
}

// Each opening has its own connection; closing the database closes its record sets and lets
// the connection go, while a record set keeps its database's connection as long as it lives.
TEST_F(DatabaseTest, ConnectionsComeAndGoWithTheirOwners)
{
    const QStringList before = QSqlDatabase::connectionNames();
    {
        Database first = open(Database::Access::ReadOnly);
        Database second = open(Database::Access::ReadWrite);
        // Two openings of the same file add two connections, so closing one cannot cut off the
        // other.
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
        RecordSet set = openSet(first, kTable);
        first.close();
        // The set outlives its closed database as an object but acts as empty, so a loop over it
        // ends at once; reading a value tells the reason with ObjectClosed.
        EXPECT_FALSE(set.isOpen());
        EXPECT_TRUE(set.eof());
        EXPECT_EQ(set.recordCount(), 0);
        EXPECT_EQ(set.value(QStringLiteral("G Code")).error().number, DbErrorNumber::ObjectClosed);
        EXPECT_EQ(first.openRecordset(kTable).error().number, DbErrorNumber::ObjectClosed);

        RecordSet kept;
        {
            Database local = open(Database::Access::ReadWrite);
            // The set is moved out of the block, and the Database object ends at the brace below
            // without a call to close. That is the difference from the first set: destruction
            // leaves it open, close does not.
            kept = openSet(local, kTable);
        }
        ASSERT_TRUE(kept.isOpen());
        ASSERT_TRUE(kept.edit());
        ASSERT_TRUE(kept.setValue(QStringLiteral("Title"), QStringLiteral("still here")));
        // A successful store shows that the connection still works for writing, not just that the
        // set says it is open.
        EXPECT_TRUE(kept.update());
    }
    // The sets and databases of the block are gone by now, so a name left over here would be a
    // leaked connection.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}
