/*
 * Reads the reference card's lists from a database opened read-only for each call, then sorts and
 * labels them in memory. codes() and helpText() share walk(), which filters the help table by the
 * model's column and hands matching rows to a callback; mnemonics() reads its own query. codes()
 * leaves the mnemonics empty, so they must be filled in before sortByMnemonic() has anything to
 * order by.
 */
#include "gcode/CueCardData.h"

#include "platform/Database.h"

namespace velumo::CueCardData {

namespace {

const QString kHelpTable = QStringLiteral("Table - help details");
const QString kMnemonicQuery = QStringLiteral("Query - Mnemonics in Length Order");

// Every row of the model's column that answers the test, in table order. The rows are
// compared here, never through a query text built from their values.
template<typename Test, typename Take>
Result<void> walk(const QString &databasePath, const QString &model, Test test, Take take)
{
    const QString column = modelColumn(model);
    Result<Database> db = Database::open(databasePath, Database::Access::ReadOnly);
    if (!db)
        return db.error();
    Result<RecordSet> rows = db->openRecordset(kHelpTable);
    if (!rows)
        return rows.error();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        // A flag that cannot be read counts as false, so the row is skipped rather than ending the
        // walk with an error.
        if (!rows->boolean(column).valueOr(false))
            continue;
        const QString code = rows->text(QStringLiteral("GCode")).valueOr(QString());
        // The take callback runs only for rows that pass the test, and its false ends the walk
        // early, still as a success.
        if (test(code) && !take(code, rows->text(QStringLiteral("help text")).valueOr(QString())))
            break;
    }
    // Finding no row is a success too: codes() then gives an empty list and helpText() an empty
    // text.
    return {};
}

template<typename Key>
void bubbleSort(QList<Entry> &entries, Key key)
{
    // Only a strictly greater key is swapped, so entries with equal keys keep their order. Keys
    // compare as text, not as numbers: "G10" comes before "G2", and an empty mnemonic before all
    // others.
    for (qsizetype pass = 0; pass < entries.size(); ++pass)
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            if (QString::compare(key(entries[i]), key(entries[i + 1]), Qt::CaseSensitive) > 0)
                std::swap(entries[i], entries[i + 1]);
}

} // namespace

QString modelColumn(const QString &model)
{
    static const QList<std::pair<QString, QString>> columns{
            {QStringLiteral("T310K-MV281"), QStringLiteral("310-281")},
            {QStringLiteral("RN700-MV281"), QStringLiteral("700-281")},
            {QStringLiteral("RN700-MV481"), QStringLiteral("700-481")},
            {QStringLiteral("LQ5W-MV281"), QStringLiteral("Q5-281")},
            {QStringLiteral("LQ5W-MV481"), QStringLiteral("Q5-481")},
    };
    for (const auto &[name, column] : columns)
        if (name == model)
            return column;
    return {};
}

Result<QList<Entry>> codes(const QString &databasePath, const QString &model)
{
    QList<Entry> entries;
    const Result<void> read = walk(
            databasePath, model,
            [](const QString &code) { return code.startsWith(u'G') || code == QLatin1String("M"); },
            [&entries](const QString &code, const QString &) {
                entries.append({code, {}});
                // The size is tested after the append: the 40th entry makes this false and stops
                // the walk, so the list never exceeds kMaxEntries.
                return entries.size() < kMaxEntries;
            });
    if (!read)
        return read.error();
    return entries;
}

Result<QString> helpText(const QString &databasePath, const QString &model, const QString &code)
{
    QString text;
    const Result<void> read = walk(
            databasePath, model, [&code](const QString &c) { return c == code; },
            [&text](const QString &, const QString &help) {
                // Stopping here makes the first matching row win; later rows with the same code
                // are not looked at.
                text = help;
                return false;
            });
    if (!read)
        return read.error();
    return text;
}

Result<QList<MnemonicRow>> mnemonics(const QString &databasePath)
{
    Result<Database> db = Database::open(databasePath, Database::Access::ReadOnly);
    if (!db)
        return db.error();
    Result<RecordSet> rows = db->openRecordset(kMnemonicQuery);
    if (!rows)
        return rows.error();
    QList<MnemonicRow> out;
    for (rows->moveFirst(); !rows->eof() && out.size() < kMaxMnemonics; rows->moveNext())
        out.append({rows->text(QStringLiteral("Mnemonic")).valueOr(QString()),
                    rows->text(QStringLiteral("G Code")).valueOr(QString()),
                    rows->text(QStringLiteral("Title")).valueOr(QString())});
    return out;
}

// The pointer leads into the caller's list, so it holds only while that list lives and is not
// changed.
const MnemonicRow *mnemonicOf(const QList<MnemonicRow> &rows, const QString &code)
{
    for (const MnemonicRow &row : rows)
        if (row.gcode == code)
            return &row;
    return nullptr;
}

void sortByCode(QList<Entry> &entries)
{
    bubbleSort(entries, [](const Entry &e) { return e.code; });
}

void sortByMnemonic(QList<Entry> &entries)
{
    bubbleSort(entries, [](const Entry &e) { return e.mnemonic; });
}

QString label(const Entry &entry, bool byMnemonic)
{
    if (!byMnemonic)
        return entry.code + QStringLiteral("  ") + entry.mnemonic;
    return entry.mnemonic.isEmpty() ? entry.code
                                    : entry.mnemonic + QStringLiteral("  ") + entry.code;
}

} // namespace velumo::CueCardData
