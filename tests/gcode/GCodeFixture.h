#pragma once

#include "gcode/clsGCodeProgram.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <initializer_list>

namespace velumo::testing {

// The line end and the character that end texts in program files.
inline const QString CrLf = QStringLiteral("\r\n");
inline const QChar Nul(0);

// One term of a rule built in a test: its text and repeat range.
struct TermSpec
{
    QVariant text;
    int min = 1;
    int max = 1;
};

// Fills a program's rule tables in memory, as a read of the database would, so that a test
// states the few rules it needs.
class RuleBuilder
{
public:
    explicit RuleBuilder(clsGCodeProgram &program)
        : p(program)
    {
        p.NoDataTypes = p.NoRules = p.NoGenRules = p.NoMnems = 0;
    }
    RuleBuilder &dataType(const QString &name, QVariant min, QVariant max, QVariant dp = 0,
                          QVariant format = {})
    {
        DataTypeRecord &t = p.DataTypes[++p.NoDataTypes];
        t = DataTypeRecord{name, min, max, dp, format, {}};
        return *this;
    }
    RuleBuilder &rule(const QString &name, int logic, std::initializer_list<TermSpec> terms,
                      QVariant spaceFollows = {}, QVariant storeTerm = {}, QString action = {})
    {
        const int n = ++p.NoRules;
        RuleRecord &r = p.Rules[n];
        r = RuleRecord{};
        r.Name = name;
        r.Logic = logic;
        r.NoTerms = qint16(terms.size());
        r.SpaceFollows = spaceFollows;
        r.StoreTerm = storeTerm;
        r.TermRule = action.isEmpty() ? QVariant() : QVariant(action);
        int k = 0;
        for (const TermSpec &term : terms)
            p.SetTerm(++k, term.text, term.min, term.max, n);
        r.classify();
        return *this;
    }
    RuleBuilder &general(const QString &name, QVariant value)
    {
        p.AddGeneralRule(name, value);
        return *this;
    }
    RuleBuilder &mnemonic(const QString &mnemonic, const QString &gcode)
    {
        p.Mnems[++p.NoMnems] = MnemRecord{mnemonic, gcode, {}};
        return *this;
    }
    void done(const QString &axisLetters = {})
    {
        p.sAxisLetters = axisLetters;
        p.CompileRules();
        p.SetCommonRules();
        p.DBLoaded = 1;
    }

private:
    clsGCodeProgram &p;
};

// A program with open panes and a scripted user, in the "." locale.
class GCodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        setPrompts(&prompts);
        program.sDecimal = QStringLiteral(".");
        program.setPanes(&panes);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        setPrompts(nullptr);
    }
    // Tokenizes the line as the line compiler does before a rule is evaluated.
    void tokenize(const QString &line)
    {
        program.sCurLine = line;
        program.GetTokens();
    }
    QStringList tokens() const
    {
        QStringList out;
        for (int i = 1; i < program.nNextToken; ++i)
            out << program.sToken[i];
        return out;
    }

    ScriptedPrompts prompts;
    MemoryPanes panes;
    clsGCodeProgram program;
};

// A rule database file made in a scratch folder from SQL statements.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QStringList &statements)
    {
        m_path = m_dir.filePath(QStringLiteral("rules.mdb"));
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(m_path);
            EXPECT_TRUE(db.open());
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                                   << query.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

inline QString shippedDatabase()
{
    return QStringLiteral(VELUMO_PROGRAM_DIR) + QStringLiteral("/VLMOGB.mdb");
}

} // namespace velumo::testing
