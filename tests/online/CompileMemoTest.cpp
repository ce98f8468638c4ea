// The compiles kept between a download and the verify that follows: a kept compile leaves the
// program as a fresh compile does, anything the compile reads that changed compiles afresh, and
// a program in error is never kept.
#include "online/ProgramCompileMemo.h"

#include "core/ProgramValues.h"
#include "gcode/ProgramPanes.h"
#include "gcode/clsGCodeProgram.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

const QString Model = QStringLiteral("LQ5W-MV481");

// Runs statements on a database file and moves its modification time on, as a later save
// of the file would.
void changeDatabase(const QString &path, const QStringList &statements)
{
    // Qt keeps database connections in one list for the whole process, by name. A fresh name
    // cannot replace a connection that is already in use.
    const QString connection = QUuid::createUuid().toString();
    {
        // The inner block ends the life of db and of the queries before removeDatabase() is
        // called, because Qt requires that nothing still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Five seconds ahead keeps the new time apart from that of the copy made moments earlier, even
    // on a file system with coarse time stamps.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
}

class CompileMemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setPrompts(&user);
        // Each test gets its own copy of the rule file, since some of them change or delete it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb"), rules));
        // QFile::copy also copies the permissions, so a read-only original would give a copy that
        // changeDatabase() could not write to.
        QFile::setPermissions(rules, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Prompts are reached through a plain pointer to the member user, so it is cleared before that
    // member is destroyed.
    void TearDown() override { setPrompts(nullptr); }

    std::unique_ptr<clsGCodeProgram> program(const QStringList &lines, int number = 7) const
    {
        auto p = std::make_unique<clsGCodeProgram>();
        p->DBName = rules;
        p->sGCodeTextLine = lines;
        p->nProgNo = qint16(number);
        return p;
    }

    // Three program lines, with the number padded to three digits: 7 gives P007. Changing x gives
    // a text that differs in one line.
    static QStringList text(int number, const QString &x = QStringLiteral("10.5"))
    {
        return {QStringLiteral("N000 P%1 XY").arg(number, 3, 10, QChar(u'0')),
                QStringLiteral("N001 G01 X%1 Y-3").arg(x), QStringLiteral("N002 G79")};
    }

    // What a fresh compile, without any memo, leaves in a program of these lines.
    struct Compiled
    {
        bool ok = false;
        QStringList lines;
        QString code;
        qint16 number = -1;
        bool operator==(const Compiled &) const = default;
    };
    // The program is taken by reference and read in here, after the arguments have been evaluated.
    // A call such as resultOf(memo.compile(*p, Model), *p) therefore sees the program as the
    // compile left it.
    static Compiled resultOf(bool ok, const clsGCodeProgram &p)
    {
        return {ok, p.vCompiledLines, p.sCode, p.nProgNo};
    }
    Compiled fresh(const QStringList &lines, const QString &model = Model, int number = 7) const
    {
        auto p = program(lines, number);
        const bool ok = p->CompileWork(true, false, model);
        return resultOf(ok, *p);
    }

    velumo::testing::ScriptedPrompts user;
    QTemporaryDir dir;
    // Must stay below dir, because members are initialised in order of declaration and this path
    // is built from it.
    const QString rules = dir.filePath(QStringLiteral("rules.mdb"));
    online::ProgramCompileMemo memo;
};

TEST_F(CompileMemo, AKeptCompileLeavesTheProgramAsAFreshCompileDoes)
{
    const Compiled expected = fresh(text(7));
    ASSERT_TRUE(expected.ok);
    ASSERT_EQ(expected.lines.size(), 3);
    // The first compile, then another program of the same text and number, which finds it.
    for (const int round : {1, 2}) {
        auto p = program(text(7));
        MemoryPanes panes;
        panes.shown = true;
        // Old text is put in the pane so that the second round proves something: a compile
        // answered from the memo has to clear it just as a real one does.
        panes.errors = QStringLiteral("an earlier error");
        p->setPanes(&panes);
        EXPECT_EQ(resultOf(memo.compile(*p, Model), *p), expected) << round;
        EXPECT_EQ(memo.size(), 1);
        // Round 1 expects no hits and round 2 expects one, while the size stays at 1.
        EXPECT_EQ(memo.hits(), round - 1) << "kept once, found the second time";
        EXPECT_EQ(panes.errors, QString()) << "a compile that succeeds shows no errors";
        EXPECT_EQ(p->sMCType, QStringLiteral("T310K-MV281")) << "the program keeps its type";
        // The panes are declared after the program and so are destroyed before it. The program
        // must let go of them first.
        p->setPanes(nullptr);
    }
    // The number the program line gives is the number the kept compile gives.
    auto renumbered = program(text(7), 9);
    // The program starts with number 9, but its first line says P007, so 7 is the number it must
    // end with.
    EXPECT_EQ(resultOf(memo.compile(*renumbered, Model), *renumbered), fresh(text(7), Model, 9));
    EXPECT_EQ(renumbered->nProgNo, 7);
}

TEST_F(CompileMemo, AnythingTheCompileReadsThatChangedCompilesAfresh)
{
    const struct
    {
        const char *what;
        std::function<void(clsGCodeProgram &)> change;
        QString model;
    } cases[] = {
            {"a changed line",
             [](clsGCodeProgram &p) { p.sGCodeTextLine = text(7, QStringLiteral("11.5")); }, Model},
            {"another number", [](clsGCodeProgram &p) { p.nProgNo = 3; }, Model},
            {"another model", [](clsGCodeProgram &) {}, QStringLiteral("RN700-MV481")},
            {"a debug pass", [](clsGCodeProgram &p) { p.fDebug = true; }, Model},
            {"another decimal sign", [](clsGCodeProgram &p) { p.sDecimal = QStringLiteral(","); },
             Model},
    };
    auto first = program(text(7));
    ASSERT_TRUE(memo.compile(*first, Model));

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto p = program(text(7));
        c.change(*p);
        // The reference takes the changed text and number, and the change is applied to it again
        // for the fields that program() does not set, such as fDebug and sDecimal.
        auto reference = program(p->sGCodeTextLine, p->nProgNo);
        c.change(*reference);
        const bool ok = reference->CompileWork(true, false, c.model);
        EXPECT_EQ(resultOf(memo.compile(*p, c.model), *p), resultOf(ok, *reference));
        // The count stays at 0 through all the cases, so none of them may match the first program
        // or one another.
        EXPECT_EQ(memo.hits(), 0) << "compiled afresh";
    }
}

TEST_F(CompileMemo, AChangedRuleFileCompilesAfresh)
{
    auto before = program(text(7));
    ASSERT_TRUE(memo.compile(*before, Model));
    const QStringList compiledBefore = before->vCompiledLines;
    // Positions now written with three places.
    changeDatabase(rules, {QStringLiteral("UPDATE \"Table - Q5/481 Data Types\" SET Format = "
                                          "'0.000' WHERE Name = 'pos'")});
    // Compiled directly after the rule change, so the expected lines follow the new format. The
    // check that they differ from the old ones keeps the test from passing on a change without
    // effect.
    const Compiled expected = fresh(text(7));
    ASSERT_TRUE(expected.ok);
    ASSERT_NE(expected.lines, compiledBefore) << "the change shows in the compiled lines";
    auto after = program(text(7));
    EXPECT_EQ(resultOf(memo.compile(*after, Model), *after), expected);
    EXPECT_EQ(memo.hits(), 0);
    // The compile made with the old rules is not removed but no longer matches, so there are now
    // two.
    EXPECT_EQ(memo.size(), 2);

    // A rule file gone is told as a failed compile, never answered from what was kept.
    ASSERT_TRUE(QFile::remove(rules));
    auto gone = program(text(7));
    EXPECT_FALSE(memo.compile(*gone, Model));
    EXPECT_EQ(memo.hits(), 0);
}

TEST_F(CompileMemo, AProgramInErrorIsNeverKept)
{
    const QStringList wrong{QStringLiteral("N000 P007 XY"), QStringLiteral("N001 G01 Q9"),
                            QStringLiteral("N002 G79")};
    // The second round is the one that counts: had the failed compile been kept, it could be
    // answered without running again.
    for (int round = 0; round < 2; ++round) {
        auto p = program(wrong);
        EXPECT_FALSE(memo.compile(*p, Model));
        EXPECT_EQ(memo.size(), 0);
        EXPECT_FALSE(p->vCompiledLines.isEmpty()) << "the compile ran";
    }
    // An unknown model is told on each compile.
    user.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
    for (int round = 0; round < 2; ++round) {
        auto p = program(text(7));
        memo.compile(*p, QStringLiteral("XX-1"));
    }
    EXPECT_TRUE(user.allAnswersUsed());
    EXPECT_EQ(memo.size(), 0);
}

TEST_F(CompileMemo, OnlyTheMostRecentlyUsedCompilesAreKept)
{
    auto first = program(text(1));
    ASSERT_TRUE(memo.compile(*first, Model));
    // Compiles one program more than fits. Program 1 is used again right after program 2, which
    // makes 2 the oldest. With room for 4, say, the order would be 2, 1, 3, 4, and program 5 would
    // push out 2.
    for (int n = 2; n <= online::ProgramCompileMemo::Capacity + 1; ++n) {
        auto p = program(text(n), n);
        ASSERT_TRUE(memo.compile(*p, Model));
        if (n == 2) {
            auto again = program(text(1));
            ASSERT_TRUE(memo.compile(*again, Model)); // the first is used again
        }
    }
    EXPECT_EQ(memo.size(), online::ProgramCompileMemo::Capacity);
    EXPECT_EQ(memo.hits(), 1);
    // The number is left at its default as in the first compile, because another number would not
    // match what was kept.
    auto again = program(text(1));
    ASSERT_TRUE(memo.compile(*again, Model));
    EXPECT_EQ(memo.hits(), 2) << "still kept";
    auto second = program(text(2), 2);
    ASSERT_TRUE(memo.compile(*second, Model));
    EXPECT_EQ(memo.hits(), 2) << "dropped, so compiled again";
}

} // namespace
