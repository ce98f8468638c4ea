/*
 * Fills a new set's workbooks from database tables chosen by the model name, and keeps the m_msu
 * and m_du copies in step with the machine groups. For an axis, each record supplies one workbook
 * row, two defined names and an entry in the group of its type, so the groups must exist before
 * the definitions are loaded. A closing row then combines the validity cells of all rows. Formula
 * text is adapted to the user's separators on its way into the book.
 */
#include "params/clsParameters.h"

#include "params/ParamNumbers.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Database.h"
#include "platform/workbook/Workbook.h"

// Filling the workbooks of a new set from the database: the unit workbook from the model's unit
// defaults, each axis workbook from the definitions of the model's series. A database or table
// that cannot be opened leaves the workbooks without rows; the set is built all the same.

namespace {

QString unitDefaultsTable(const QString &model)
{
    static const char *const kTables[][2] = {
            {"T310K-MV281", "T310KMV281_UnitParams"}, {"RN700-MV281", "RN700MV281_UnitParams"},
            {"RN700-MV481", "RN700MV481_UnitParams"}, {"LQ5W-MV281", "LQ5WMV281_UnitParams"},
            {"LQ5W-MV481", "LQ5WMV481_UnitParams"},
    };
    // The whole model name has to match. Another model gets an empty table name, which openTable
    // answers with no records, so no unit defaults are read.
    for (const auto &entry : kTables) {
        if (model == QLatin1String(entry[0]))
            return QLatin1String(entry[1]);
    }
    return {};
}

QString definitionTable(const QString &model)
{
    // Only the first two letters count here, so the models of a series share one definition table.
    if (model.startsWith(QLatin1String("T3")))
        return QStringLiteral("T310K_Parameters");
    if (model.startsWith(QLatin1String("RN")))
        return QStringLiteral("RN700_Parameters");
    if (model.startsWith(QLatin1String("LQ")))
        return QStringLiteral("LQ5W_Parameters");
    return {};
}

std::optional<velumo::RecordSet> openTable(velumo::Database *database, const QString &table)
{
    if (!database || table.isEmpty())
        return std::nullopt;
    auto records = database->openRecordset(table);
    if (!records)
        return std::nullopt;
    return std::move(records).value();
}

// Runs one step of the definition load; a step the workbook refuses is skipped.
template<typename Step>
void step(Step &&body)
{
    try {
        body();
    } catch (const velumo::WorkbookError &) {
    }
}

} // namespace

void clsParameters::LoadUnitDefaults(velumo::Database *database)
{
    auto records = openTable(database, unitDefaultsTable(m_mcType));
    if (records)
        m_unitGroup->GetDefaults(*records);
}

void clsParameters::LoadAxisDefinitions(velumo::Database *database, velumo::Workbook &book,
                                        int axis)
{
    auto records = openTable(database, definitionTable(m_mcType));
    if (!records)
        return;
    const std::pair<const char *, AxisParamGroup *> kTypes[] = {
            {"Zone", ZoneGroup(axis)},
            {"Machine", MachineGroup(axis)},
            {"Coordinate", CoordinateGroup(axis)},
            {"FeedRate", FeedRateGroup(axis)},
            {"Servo", ServoGroup(axis)},
    };

    // The cursor visits the last record before the count is read, then returns so that the loop
    // starts at the first one.
    records->moveFirst();
    records->moveLast();
    records->moveFirst();
    const int n = records->recordCount();
    const QString endRow = QString::number(n + 2);
    // The mark stands below the definitions while they are filled in and is cleared after the
    // loop. With 40 records it is in row 42.
    step([&] { book.SetEntryAt(n + 2, 7, QStringLiteral("End")); });

    for (int k = 0; k < n; ++k, records->moveNext()) {
        const auto rowField = records->integer(QStringLiteral("Row"));
        // A record without a usable row or name is passed over. The upper bound is the largest
        // qint16, the type in which the groups keep their row limits.
        const auto nameField = records->text(QStringLiteral("name"));
        if (!rowField || !nameField || *rowField < 1 || *rowField > 32767)
            continue;
        const int r = int(*rowField);
        const QString m = *nameField;
        step([&] { book.SetEntryAt(r, 1, m); });
        const char *const kColumns[] = {"Format", "Min", "Max", "CalcMax", "Valid"};
        // The five fields go to columns 2 to 6, so Format lands in B and Valid in F, the column
        // that the closing AND formula reads. A field without text leaves its cell alone.
        for (int c = 0; c < 5; ++c) {
            const auto field = records->text(QLatin1String(kColumns[c]));
            if (field)
                step([&] { book.SetEntryAt(r, c + 2, LocaliseFormula(*field)); });
        }
        if (const auto defaultEntry = records->text(QStringLiteral("default")))
            step([&] { book.SetEntryAt(r, 7, *defaultEntry); });
        // The entry starts out equal to the default. It is read back from the book, so it takes
        // what the cell holds, even when the default above was refused.
        step([&] { book.SetEntryAt(r, 9, book.EntryAt(r, 7)); });
        // A parameter X in row 12 gets the name X for $B$12, and inX for its entry cell $I$12.
        step([&] { book.DefineName(m, QStringLiteral("$B$%1").arg(r)); });
        step([&] { book.DefineName(QStringLiteral("in") + m, QStringLiteral("$I$%1").arg(r)); });

        const auto type = records->text(QStringLiteral("Type"));
        // The type must match exactly. A record of another type keeps its row and names but joins
        // no group. Each match widens the group's row range, so the records may come in any row
        // order.
        for (const auto &[typeName, group] : kTypes) {
            if (!type || *type != QLatin1String(typeName))
                continue;
            group->AddParameter(m);
            if (r < group->MinRow())
                group->setMinRow(qint16(r));
            if (r > group->MaxRow())
                group->setMaxRow(qint16(r));
        }
    }
    step([&] { book.SetEntryAt(n + 2, 7, QString()); });
    // Rows 2 to n + 1 are taken as the definition rows: with 40 records, F42 holds AND(F2:F41).
    // The name Valid then points to that one cell, which answers for the whole book.
    step([&] { book.SetFormulaAt(n + 2, 6, QStringLiteral("AND(F2:F%1)").arg(n + 1)); });
    step([&] { book.DefineName(QStringLiteral("Valid"), QStringLiteral("$F$") + endRow); });
}

QString clsParameters::LocaliseFormula(const QString &text) const
{
    return LocaliseFormula(text, velumo::WorkbookLocale::user());
}

QString clsParameters::LocaliseFormula(const QString &text, const velumo::WorkbookLocale &locale)
{
    QString result = text;
    // Both replacements happen in one pass, so a character is changed at most once. With a
    // semicolon as list separator and a comma as decimal sign, MAX(1.5,2) becomes MAX(1,5;2). Two
    // passes, periods first, would turn the new decimal comma into a semicolon as well.
    for (QChar &c : result) {
        if (c == u',')
            c = locale.list;
        else if (c == u'.')
            c = locale.decimal;
    }
    return result;
}

void clsParameters::SetUpMSU_DU()
{
    // Runs over all kAxes places, not just the axes in use, so a place without a machine group
    // holds 0 instead of an old value.
    for (int a = 0; a < kAxes; ++a) {
        const clsMachineParameters *machine = MachineGroup(a);
        if (!machine) {
            m_msu[a] = 0;
            m_du[a] = 0;
            continue;
        }
        bool unused = false;
        const auto msu = ParamNumbers::WholeIn(machine->ParamValue(unused, QStringLiteral("MSU")),
                                               -32768, 32767);
        const auto du = ParamNumbers::WholeIn(machine->ParamValue(unused, QStringLiteral("DU")),
                                              -32768, 32767);
        // The bounds passed above are those of qint16, so the cast loses nothing. When WholeIn
        // gives no number, 0 is stored.
        m_msu[a] = msu ? qint16(*msu) : 0;
        m_du[a] = du ? qint16(*du) : 0;
    }
}
