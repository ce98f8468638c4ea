// Reading the rule tables of a unit model from the rule database, and compiling rule terms.
#include "GCodeFixture.h"

#include "platform/StringTable.h"

#include <QFile>
#include <chrono>
#include <thread>
#include <utility>

using namespace velumo;
using velumo::MsgAnswer;
using velumo::testing::GCodeTest;
using velumo::testing::RuleBuilder;
using velumo::testing::ScratchDatabase;

namespace {

// Builds the four tables that carry a model's tag in their names. Names with spaces or a slash
// have to be quoted in SQL. Two term groups are enough, since no rule in these tests has more.
QStringList tagTables(const QString &tag)
{
    return {
            QStringLiteral("CREATE TABLE \"Table - %1 Data Types\" (name TEXT, Min REAL, Max REAL, "
                           "dp INTEGER, Format TEXT, \"FlyBy Help\" TEXT)")
                    .arg(tag),
            QStringLiteral("CREATE TABLE \"Table - %1 Axes\" (letter TEXT)").arg(tag),
            QStringLiteral("CREATE TABLE \"Table - %1 General Rules\" (rule TEXT, Value REAL)")
                    .arg(tag),
            QStringLiteral("CREATE TABLE \"Table - %1 Rules\" (name TEXT, Logic INTEGER, \"no "
                           "terms\" INTEGER, \"term 1\" TEXT, \"min 1\" INTEGER, \"max 1\" "
                           "INTEGER, \"term 2\" TEXT, \"min 2\" INTEGER, \"max 2\" INTEGER, "
                           "\"space follows\" INTEGER, \"store term\" INTEGER, \"store in\" "
                           "TEXT, \"term rule\" TEXT, \"FlyBy Help\" TEXT)")
                    .arg(tag),
    };
}

// Mnemonics are shared by all models, so neither name carries a tag. The view puts longer
// mnemonics first: MOVE comes before END, which fixes their positions in the loaded table.
QStringList mnemonicTables()
{
    return {QStringLiteral("CREATE TABLE m (\"G Code\" TEXT, Mnemonic TEXT, Title TEXT)"),
            QStringLiteral("CREATE VIEW \"Query - Mnemonics in Length Order\" AS SELECT "
                           "Mnemonic, \"G Code\", Title FROM m ORDER BY length(Mnemonic) DESC"),
            QStringLiteral("INSERT INTO m VALUES ('G01', 'MOVE', 'Move'), ('G79', 'END', 'End')")};
}

// Two models' tables: the 481 tag with four axes, the Q5/481 tag with two rules.
QStringList twoModels()
{
    // The tables have to exist before the rows below are inserted. The mnemonics are added once
    // for both tags.
    QStringList sql = tagTables(QStringLiteral("700/481")) + tagTables(QStringLiteral("Q5/481"))
                      + mnemonicTables();
    // Row order matters, because a row's position becomes its number: NextLine is general rule 5,
    // and ProgNo is both 7 and 13. The rows also hold the awkward cases: a null axis letter, a
    // name used by a data type and a rule, a rule name used twice, and the text 'many' in a
    // numeric column, which SQLite stores as text.
    sql << QStringLiteral("INSERT INTO \"Table - 700/481 Axes\" VALUES ('X'), ('Y'), (NULL), "
                          "('Z'), ('U')")
        << QStringLiteral("INSERT INTO \"Table - 700/481 Data Types\" VALUES ('lineno', 0, 999, "
                          "0, '000', 'Line'), ('pos', -100, 100, 2, NULL, NULL), ('axis', 0, "
                          "1, 0, NULL, NULL)")
        << QStringLiteral("INSERT INTO \"Table - 700/481 General Rules\" VALUES ('NoLines', "
                          "200), ('CommentTokens', 1), ('CommentLength', 65), ('LineNoTokens', "
                          "2), ('NextLine', 0), ('OrgNextLine', -1), ('ProgNo', 0), ('MinMain', "
                          "0), ('MaxMain', 49), ('MinSub', 50), ('MaxSub', 99), ('MaxSub', "
                          "'many'), ('ProgNo', 7)")
        << QStringLiteral("INSERT INTO \"Table - 700/481 Rules\" (name, Logic, \"no terms\", "
                          "\"term 1\", \"min 1\", \"max 1\", \"term 2\", \"min 2\", \"max 2\") "
                          "VALUES ('first_line', 1, 2, 'lineno', 1, 1, 'axis', 1, 1), "
                          "('quoted', 2, 2, '\"G\"', 1, 1, '\"\"', 0, 1), "
                          "('axes', 1, 1, 'Axis', 1, 1, NULL, NULL, NULL), "
                          "('none', 1, 0, 'pos', 0, 3, 'lineno', 1, 1), "
                          "('uses', 1, 2, 'quoted', 1, 1, 'first_line', 0, 2), "
                          "('axis', 1, 1, '\"XYZU\"', 1, 1, NULL, NULL, NULL), "
                          "('first_line', 1, 1, 'pos', 1, 1, NULL, NULL, NULL)")
        << QStringLiteral("INSERT INTO \"Table - Q5/481 Rules\" (name, Logic, \"no terms\", "
                          "\"term 1\", \"min 1\", \"max 1\") VALUES ('line_no', 1, 1, 'N', 1, "
                          "1), ('last_line', 1, 1, 'G', 1, 1)");
    return sql;
}

class RuleLoading : public GCodeTest
{
protected:
    // GoogleTest builds a new fixture for each test, so each has its own database and may change
    // or delete it without effect on the others.
    ScratchDatabase db{twoModels()};
    void read(const QString &model)
    {
        program.DBName = db.path();
        program.sMCType = model;
        // A program that has read its rules is marked with 1. Going back to 0 asks for another
        // read even when the database name and the model are the same as before.
        program.DBLoaded = 0;
        program.ReadRules();
    }
};

TEST(RuleTags, EachModelReadsItsOwnTagAndOnlyExactNamesAreKnown)
{
    // Names are compared exactly: lower case or a trailing space gives an empty tag, just as an
    // empty name does. There is no trimming and no fallback to a similar model.
    const std::pair<const char *, const char *> cases[]
            = {{"T310K-MV281", "310/281"}, {"RN700-MV281", "700/281"},
               {"RN700-MV481", "700/481"}, {"LQ5W-MV281", "Q5/281"},
               {"LQ5W-MV481", "Q5/481"},   {"lq5w-mv481", ""},
               {"LQ5W-MV481 ", ""},        {"", ""}};
    for (const auto &[model, tag] : cases)
        EXPECT_EQ(DBTagOf(QString::fromLatin1(model)), QString::fromLatin1(tag)) << model;
}

TEST_F(RuleLoading, ReadsEveryTableInRowOrderAndSetsTheNamedMembers)
{
    read(QStringLiteral("RN700-MV481"));
    EXPECT_EQ(program.sDBTag, QStringLiteral("700/481"));
    EXPECT_EQ(program.DBLoaded, 1);
    EXPECT_EQ(program.NoDataTypes, 3);
    // Loaded tables count from 1, so index 2 is the second row of the database table.
    EXPECT_EQ(program.DataTypes[2].Name.toString(), QStringLiteral("pos"));
    EXPECT_EQ(program.DataTypes[1].Format.toString(), QStringLiteral("000"));
    EXPECT_TRUE(program.DataTypes[2].Format.isNull());
    EXPECT_EQ(program.sAxisLetters, QStringLiteral("XYZU")); // a null letter adds nothing
    // Every row counts, including the second ProgNo and the MaxSub whose value is no number.
    // Counting only the usable ones would shift the remembered row positions.
    EXPECT_EQ(program.NoGenRules, 13);
    EXPECT_EQ(program.CommentTokens, 1);
    EXPECT_EQ(program.CommentLength, 65);
    EXPECT_EQ(program.LineNoTokens, 2);
    EXPECT_EQ(program.ORG_NEXT_LINE, -1);
    // This is the position of the NextLine record, not its value, which is 0.
    EXPECT_EQ(program.NextLineRow, 5);
    EXPECT_EQ(program.ProgNoRow, 13); // the later of two records is remembered
    EXPECT_EQ(program.MaxSub, 99);    // a value that is no number leaves the member
    // NoLines is 200 here, and the line number table gets 100 columns beyond it.
    EXPECT_EQ(program.lineNumberColumns(), 300);
    EXPECT_EQ(program.NoMnems, 2);
    EXPECT_EQ(program.Mnems[1].Mnemonic, QStringLiteral("MOVE"));
    EXPECT_EQ(program.Mnems[1].GCode, QStringLiteral("G01"));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(RuleLoading, TermsBecomeReferencesAndTheFirstOfTwoNamesWins)
{
    read(QStringLiteral("RN700-MV481"));
    ASSERT_EQ(program.NoRules, 7);
    // Rules count from 1 but their terms from 0, so Term[0] comes from the column "term 1".
    const RuleRecord &first = program.Rules[1];
    // A term that names a data type becomes that type's row as a positive number, and one that
    // names a rule becomes the rule's row as a negative number. The sign is what tells the two
    // apart later.
    EXPECT_EQ(first.Term[0].Text.toInt(), 1);  // data type lineno
    EXPECT_EQ(first.Term[1].Text.toInt(), -6); // rule "axis" wins over data type "axis"
    EXPECT_EQ(program.Rules[2].Term[0].Text.toString(), QStringLiteral("G")); // quotes gone
    EXPECT_EQ(program.Rules[2].Term[1].Text.toString(), QString());           // two quotes: empty
    // "Axis" matches neither the data type nor the rule "axis", so it stays as literal text.
    EXPECT_EQ(program.Rules[3].Term[0].Text.toString(), QStringLiteral("Axis")); // case counts
    // This rule states zero terms, so its columns are not compiled: "pos" stays text although a
    // data type of that name exists.
    EXPECT_EQ(program.Rules[4].Term[0].Text.toString(), QStringLiteral("pos"));  // no terms: kept
    // Rules 1 and 7 are both called "first_line"; the reference goes to the first, and so does
    // FirstLineRule.
    EXPECT_EQ(program.Rules[5].Term[1].Text.toInt(), -1); // the first "first_line"
    EXPECT_EQ(program.FirstLineRule, 1);
    EXPECT_EQ(program.AxisRule, 6);
    // Zero means that no rule has the name, which works because rows count from 1. LineNoRule is
    // zero for the same reason: these tables have no "line_no".
    EXPECT_EQ(program.NameToNumber(QStringLiteral("AXIS")), 0);
    EXPECT_EQ(program.LineNoRule, 0);
}

TEST_F(RuleLoading, AnotherModelsReadReplacesCountsAndRuleNumbers)
{
    // The larger model is read first, so anything left over from it would show after the second,
    // smaller read.
    read(QStringLiteral("RN700-MV481"));
    read(QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(program.NoRules, 2);
    EXPECT_EQ(program.NoDataTypes, 0);
    EXPECT_EQ(program.NoGenRules, 0);
    EXPECT_EQ(program.sAxisLetters, QString());
    EXPECT_EQ(program.Rules[1].name, QStringLiteral("line_no"));
    EXPECT_EQ(program.LineNoRule, 1);
    // Remembered rule numbers go back to zero when the new tables lack the rule; an old number
    // would point at an unrelated row. Members set from general rules behave differently and keep
    // their last value.
    EXPECT_EQ(program.FirstLineRule, 0);
    EXPECT_EQ(program.LineNoTokens, 2); // general rules the new tables lack keep their values
}

TEST_F(RuleLoading, ARuleDatabaseChangedOrRemovedOnDiskIsReadAfresh)
{
    read(QStringLiteral("LQ5W-MV481"));
    ASSERT_EQ(program.NoRules, 2);
    // The file's time moves on with the change (times are kept to the millisecond).
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        // The change is made through a connection of its own, under a unique name, so it cannot
        // disturb the one the program reads through.
        const QString connection = QUuid::createUuid().toString();
        {
            // The handle and the query live in an inner scope because Qt requires both to be gone
            // before removeDatabase; otherwise the connection still counts as in use.
            QSqlDatabase changed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            changed.setDatabaseName(db.path());
            ASSERT_TRUE(changed.open());
            QSqlQuery query(changed);
            ASSERT_TRUE(query.exec(QStringLiteral(
                    "INSERT INTO \"Table - Q5/481 Rules\" (name, Logic, \"no terms\") VALUES "
                    "('added', 1, 0)")));
            changed.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Name and model are the same as in the first read, so only the changed file tells the program
    // that its kept tables are out of date.
    read(QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(program.NoRules, 3);
    EXPECT_EQ(program.Rules[3].name, QStringLiteral("added"));

    ASSERT_TRUE(QFile::remove(db.path()));
    // This reset is needed because ReadRulesSilent is called directly here, without the fixture's
    // read, which would do it.
    program.DBLoaded = 0;
    // Tables kept from the earlier reads must not stand in for the deleted file.
    EXPECT_FALSE(program.ReadRulesSilent()) << "a database gone is no longer read";
    EXPECT_EQ(program.rulesProblem(), LoadResString(1870) + db.path());
}

TEST_F(RuleLoading, ProgramsReadingOneFileShareTablesButNotEachOthersWrites)
{
    read(QStringLiteral("RN700-MV481"));
    // A second program with the same database and model, so that its read can be served from what
    // the first one loaded.
    clsGCodeProgram other;
    other.sDecimal = program.sDecimal;
    other.DBName = db.path();
    other.sMCType = program.sMCType;
    other.ReadRules();
    // The second read is served from the kept tables and sets the same named members.
    EXPECT_EQ(other.NoRules, 7);
    EXPECT_EQ(other.NextLineRow, 5);
    EXPECT_EQ(other.ProgNoRow, 13);
    EXPECT_EQ(other.lineNumberColumns(), 300);
    EXPECT_EQ(other.sAxisLetters, QStringLiteral("XYZU"));
    EXPECT_EQ(other.AxisRule, 6);

    // A program writing into its tables (as a compile does) changes only its own.
    program.Rules[6].Term[0].Text = QStringLiteral("AB");
    program.GenRules[5].Value = 42;
    // Reading through as_const uses the read-only access, so the check itself cannot be what
    // separates the two programs' tables.
    EXPECT_EQ(std::as_const(other).Rules[6].Term[0].Text.toString(), QStringLiteral("XYZU"));
    EXPECT_EQ(std::as_const(other).GenRules[5].Value.toInt(), 0);
    // The same is tried the other way round: a write by the second program must not reach the
    // first, which keeps its own AB.
    other.Rules[6].Term[0].Text = QStringLiteral("CD");
    EXPECT_EQ(std::as_const(program).Rules[6].Term[0].Text.toString(), QStringLiteral("AB"));

    // A later read gives the tables as the file has them, not as a program left them.
    read(QStringLiteral("RN700-MV481"));
    // Were the kept tables changed by a program's writes, this read would bring back AB and 42
    // instead of the file's XYZU and 0.
    EXPECT_EQ(std::as_const(program).Rules[6].Term[0].Text.toString(), QStringLiteral("XYZU"));
    EXPECT_EQ(std::as_const(program).GenRules[5].Value.toInt(), 0);
}

TEST_F(RuleLoading, AnUnknownModelIsToldAndLeavesTaggedTablesEmpty)
{
    // A known model is read first, so the empty tables and the zero AxisRule further down come
    // from clearing, not from a program that never had any.
    read(QStringLiteral("RN700-MV481"));
    program.sMCType = QStringLiteral("rn700-mv481");
    // The read succeeds, since the database itself is readable; only the model is unknown. The
    // user is told of that even by the silent read.
    EXPECT_TRUE(program.ReadRulesSilent());
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1012)});
    EXPECT_EQ(program.sDBTag, QString());
    EXPECT_EQ(program.NoRules, 0);
    EXPECT_EQ(program.AxisRule, 0);
    EXPECT_EQ(program.NoMnems, 2); // mnemonics have no tag
}

TEST_F(RuleLoading, AMissingDatabaseReadsNothingIsToldAndIsNotReadAgain)
{
    // Filled tables are needed to see the difference between the two calls below: the silent read
    // keeps them, the ordinary one empties them.
    read(QStringLiteral("RN700-MV481"));
    program.DBName = QStringLiteral("/nonexistent/VLMOGB.mdb");
    program.DBLoaded = 0;
    EXPECT_FALSE(program.ReadRulesSilent());
    // A failed attempt is also marked as done, so the missing file is not tried again on each
    // later call.
    EXPECT_EQ(program.DBLoaded, 1);
    EXPECT_EQ(program.NoRules, 7); // the silent read leaves the tables as they were
    EXPECT_TRUE(prompts.messages().isEmpty()) << "a silent read only logs";
    // The ordinary read shows a message, so its answer has to be waiting before the call.
    prompts.answer(MsgAnswer::Ok);
    program.ReadRules();
    EXPECT_EQ(program.NoRules, 0);
    // The text names the database that could not be read: the resource string followed by its
    // path. The same text stays available from rulesProblem.
    const QString told = LoadResString(1870) + program.DBName;
    EXPECT_EQ(prompts.messages(), QStringList{told}) << "said once";
    EXPECT_EQ(program.rulesProblem(), told);
}

TEST_F(GCodeTest, ATableLongerThanItsSlotsKeepsTheFirstRecords)
{
    QStringList sql = tagTables(QStringLiteral("310/281"));
    // Twenty-five rows are more than the table has slots for. Reading has to stop at MaxDataTypes
    // rather than write past the end, and the rows kept are the first ones in their order, so slot
    // 20 holds t20.
    for (int i = 1; i <= 25; ++i)
        sql << QStringLiteral("INSERT INTO \"Table - 310/281 Data Types\" (name) VALUES ('t%1')")
                        .arg(i);
    ScratchDatabase db(sql);
    program.DBName = db.path();
    prompts.answer(MsgAnswer::Ok); // a model without rules (and mnemonics) is told
    program.ReadRules();
    EXPECT_EQ(program.NoDataTypes, MaxDataTypes);
    EXPECT_EQ(program.DataTypes[20].Name.toString(), QStringLiteral("t20"));
}

TEST_F(GCodeTest, ANegativeLineCountStillGivesABoundedTable)
{
    // A negative count adds no columns: -50 still gives the 100 spare ones, where simple addition
    // would leave 50.
    RuleBuilder(program).general(QStringLiteral("NoLines"), -50).done();
    EXPECT_EQ(program.lineNumberColumns(), 100);
}

} // namespace
