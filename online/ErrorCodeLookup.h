#pragma once

#include "platform/Database.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

// The error codes of the units, explained by the table "MCErrors" of the program's database,
// and the ordered list the error-code browser pages through.
namespace online {

inline const QString ErrorTable = QStringLiteral("MCErrors");
inline const QString OrderedErrorsQuery = QStringLiteral("Query - Ordered errors");

struct ErrorCodeText
{
    QString description;
    QString cause;
    QString remedy;
};

// An open lookup: the database and the table stay open as long as the object lives.
class ErrorCodeLookup
{
public:
    // Opens the database shared and read-only and the table; fails when either cannot be opened.
    velumo::Result<void> open(const QString &databasePath);
    // The texts of the first record whose Error_Code is the code (compared as text); nothing
    // when no record has it. Fails when the table is empty or a field cannot be read.
    velumo::Result<std::optional<ErrorCodeText>> find(const QString &code);
    void close();

private:
    velumo::Database m_database;
    velumo::RecordSet m_table;
};

} // namespace online
