// The databases of the five languages as built beside the program: each gives the error-code
// lookup and the G-code reference card their texts in its own language, and otherwise holds the
// very rows the English one holds (codes, keys, flags, rules, order).
#include "core/Startup.h"
#include "gcode/CueCardData.h"
#include "online/ErrorCodeLookup.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>

using namespace online;

namespace {

const QString ProgramFolder = QStringLiteral(VELUMO_PROGRAM_DIR "/");
const char *const Languages[] = {"GB", "FR", "DE", "ES", "IT"};

QString databaseOf(const char *language)
{
    return Trnx::DatabaseFor(ProgramFolder, QLatin1String(language));
}

bool isRuleTable(const QString &table);

// The columns that hold what a user reads; every other column is the same in every language.
bool isText(const QString &table, const QString &column)
{
    if (table == QLatin1String("MCErrors"))
        return column != QLatin1String("Error_Code");
    if (table == QLatin1String("Table - Mnemonics"))
        return column == QLatin1String("Title");
    if (table == QLatin1String("Table - help details"))
        return column == QLatin1String("help text");
    return isRuleTable(table) && column == QLatin1String("FlyBy Help");
}

// The rule checker's tables, whose fly-by help is text only where it is not notation alone.
bool isRuleTable(const QString &table)
{
    return table.startsWith(QLatin1String("Table - "))
           && (table.endsWith(QLatin1String(" Data Types"))
               || (table.endsWith(QLatin1String(" Rules"))
                   && !table.endsWith(QLatin1String(" General Rules"))));
}

// One database opened read-only under a connection of its own.
class Opened
{
public:
    explicit Opened(const char *language)
        : m_name(QStringLiteral("languages-") + QLatin1String(language))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(databaseOf(language));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    ~Opened() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    // Every row of the table in stored order, each a list of (column, value).
    QList<QList<std::pair<QString, QVariant>>> rows(const QString &table) const
    {
        QList<QList<std::pair<QString, QVariant>>> all;
        QSqlQuery query(db());
        query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (query.next()) {
            QList<std::pair<QString, QVariant>> row;
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                row.append({record.fieldName(i), record.value(i)});
            all.append(row);
        }
        return all;
    }
    // The tables, views and triggers with the SQL that made them.
    QStringList schema() const
    {
        QStringList made;
        QSqlQuery query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"),
                        db());
        while (query.next())
            made << query.value(0).toString() + u' ' + query.value(1).toString() + u' '
                            + query.value(2).toString();
        return made;
    }

private:
    QString m_name;
};

TEST(LanguageDatabases, TheErrorLookupAndTheReferenceCardSpeakTheDatabasesLanguage)
{
    const struct
    {
        const char *language;
        const char *description; // of the error code 00A5
        const char *remedy;      // its first words
        const char *moveTitle;   // G01 on the reference card
    } cases[] = {
            {"GB", "Block format error", "Check the program", "Linear move"},
            {"FR", "Erreur de format de bloc", "Vérifiez le programme", "Déplacement linéaire"},
            {"DE", "Satzformatfehler", "Prüfen Sie das Programm", "Linearbewegung"},
            {"ES", "Error de formato de bloque", "Compruebe el programa", "Movimiento lineal"},
            {"IT", "Errore di formato del blocco", "Controllare il programma", "Movimento lineare"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ErrorCodeLookup lookup;
        ASSERT_TRUE(lookup.open(databaseOf(c.language)));
        const auto found = lookup.find(QStringLiteral("00A5"));
        ASSERT_TRUE(found && found->has_value());
        EXPECT_EQ((*found)->description, QString::fromUtf8(c.description));
        EXPECT_TRUE((*found)->remedy.startsWith(QString::fromUtf8(c.remedy)))
                << (*found)->remedy.toStdString();

        const auto help = velumo::CueCardData::helpText(
                databaseOf(c.language), QStringLiteral("RN700-MV481"), QStringLiteral("G01"));
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->contains(QString::fromUtf8(c.moveTitle))) << help->toStdString();
        // The example is a program, the same in every language.
        EXPECT_TRUE(help->contains(QStringLiteral("N000 P001 XYZU"))) << help->toStdString();
        const auto mnemonics = velumo::CueCardData::mnemonics(databaseOf(c.language));
        ASSERT_TRUE(mnemonics);
        const auto *move = velumo::CueCardData::mnemonicOf(*mnemonics, QStringLiteral("G01"));
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->mnemonic, QStringLiteral("MOVE"));
        EXPECT_EQ(move->title, QString::fromUtf8(c.moveTitle));
    }
}

TEST(LanguageDatabases, HoldTheEnglishRowsWithOnlyTheirTextsInTheirLanguage)
{
    const Opened english("GB");
    ASSERT_TRUE(english.db().isOpen());
    const QStringList schema = english.schema();
    QStringList tables;
    QSqlQuery query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                    english.db());
    while (query.next())
        tables << query.value(0).toString();
    ASSERT_TRUE(tables.contains(QStringLiteral("MCErrors")));

    for (const char *language : Languages) {
        if (QLatin1String(language) == QLatin1String("GB"))
            continue;
        SCOPED_TRACE(language);
        const Opened translated(language);
        ASSERT_TRUE(translated.db().isOpen());
        EXPECT_EQ(translated.schema(), schema);
        for (const QString &table : tables) {
            SCOPED_TRACE(table.toStdString());
            const auto ours = english.rows(table);
            const auto theirs = translated.rows(table);
            ASSERT_EQ(theirs.size(), ours.size());
            for (qsizetype r = 0; r < ours.size(); ++r) {
                bool textTranslated = false;
                bool hasText = false;
                for (qsizetype c = 0; c < ours[r].size(); ++c) {
                    const auto &[column, value] = ours[r][c];
                    if (isText(table, column)) {
                        hasText = true;
                        textTranslated |= theirs[r][c].second != value;
                    } else {
                        EXPECT_EQ(theirs[r][c].second, value)
                                << "row " << r << ", " << column.toStdString();
                    }
                }
                EXPECT_TRUE(!hasText || textTranslated || isRuleTable(table))
                        << "row " << r << " is still English";
            }
        }
    }
}

} // namespace
