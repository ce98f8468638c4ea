/*
 * Finds the explanatory texts for an error code in a database table. open must succeed before find
 * can return anything, since both work on the database and table held by the object. Failures come
 * back as error values in the result.
 */
#include "online/ErrorCodeLookup.h"

namespace online {

velumo::Result<void> ErrorCodeLookup::open(const QString &databasePath)
{
    auto database = velumo::Database::open(databasePath, velumo::Database::Access::ReadOnly);
    if (!database)
        return database.error();
    auto table = database->openRecordset(ErrorTable);
    if (!table)
        return table.error();
    // The members are replaced only after both opens succeeded, so a failed open leaves an earlier
    // lookup as it was.
    m_database = std::move(*database);
    m_table = std::move(*table);
    return {};
}

velumo::Result<std::optional<ErrorCodeText>> ErrorCodeLookup::find(const QString &code)
{
    if (!m_table.isOpen() || m_table.recordCount() == 0)
        return velumo::Error{velumo::DbErrorNumber::NoCurrentRecord,
                             QStringLiteral("No current record.")};
    m_table.moveFirst();
    if (auto found = m_table.findFirst(QStringLiteral("Error_Code"), code); !found)
        return found.error();
    // An unknown code is a success with an empty optional, so callers must check for it separately
    // from an error.
    if (m_table.noMatch())
        return std::optional<ErrorCodeText>{};
    ErrorCodeText text;
    for (const auto &[field, target] : {std::pair{QStringLiteral("Description"), &text.description},
                                        std::pair{QStringLiteral("cause1"), &text.cause},
                                        std::pair{QStringLiteral("remedy1"), &text.remedy}}) {
        auto value = m_table.text(field);
        if (!value)
            return value.error();
        *target = *value;
    }
    return std::optional<ErrorCodeText>{text};
}

void ErrorCodeLookup::close()
{
    m_table.close();
    m_database.close();
}

} // namespace online
