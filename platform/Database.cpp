/*
 * Reads a whole SQLite table or view into memory and serves it as a record set with a current
 * position, searches and edits. Database::open makes one Qt SQL connection, held by shared
 * pointer, and each record set opened from it takes a share. Reads and searches then work on the
 * copied rows; SQL runs again just when an edit is written back. An edit goes through edit,
 * setValue and update in that order, on a buffer beside the rows, and moving or searching drops
 * it. Failures come back as Result errors carrying a DbErrorNumber.
 */
#include "platform/Database.h"

#include "platform/DatabaseCriteria.h"
#include "platform/DatabaseValues.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <cmath>
#include <limits>
#include <optional>

namespace velumo {

namespace detail {

// One open connection of the SQL layer, shared by the database and its record sets so that
// closing the database closes them all.
struct DbConnection
{
    // The key of this connection in Qt's global list of connections; database() and removeDatabase
    // find it by this name.
    QString name;
    QString path;
    bool readOnly = true;
    // True from the moment the name is registered with Qt until close(), so it also covers a
    // connection whose file failed to open.
    bool open = false;

    // Fetches a fresh handle for each use, because a stored one would still be alive when close()
    // removes the connection. The false keeps Qt from opening the database as a side effect.
    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }

    // Can be called repeatedly: the flag makes later calls, including the one from the destructor,
    // do nothing.
    void close()
    {
        if (!open)
            return;
        open = false;
        {
            // The handle lives in its own block because Qt requires every QSqlDatabase copy to be
            // gone before removeDatabase; otherwise it warns that the connection is still in use.
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Runs when the last holder, database or record set, lets go of its share.
    ~DbConnection() { close(); }
};

} // namespace detail

namespace {

using detail::Condition;
using detail::numberOf;
using detail::textOf;
using detail::Truth;
using detail::truthOf;

// A Qt SQL connection may be used only from the thread that created it. The check is an assertion,
// so it vanishes from builds without them, and it passes when no application object exists.
void checkThread()
{
    Q_ASSERT_X(!QCoreApplication::instance()
                       || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "Database", "the database layer runs on the UI thread only");
}

// Quotes a name for SQL by doubling the quotes inside it: a"b becomes "a""b". Names with spaces or
// signs, such as G Code, then work as identifiers.
QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

Error dbError(int number, const QString &message)
{
    return Error{number, message};
}

// Two nulls are the same and a null differs from any value. The type must match too, so replacing
// the text "1" with the number 1 counts as a change and is written.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.metaType() == b.metaType() && a == b;
}

} // namespace

// ---- RecordSet ----

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;
// Declaring the moves leaves the class without copies, so a record set with its rows and its open
// edit has one owner.
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;

bool RecordSet::isOpen() const
{
    // Needs all three: the set's own flag, a connection (a moved-from set has lost it) and the
    // connection's flag, which Database::close clears for every set sharing it.
    return m_open && m_connection && m_connection->open;
}

bool RecordSet::bof() const
{
    return !isOpen() || m_rows.empty() || m_position < 0;
}

bool RecordSet::eof() const
{
    return !isOpen() || m_position >= recordCount();
}

int RecordSet::position() const
{
    // Folds before-first, after-last, empty and closed into -1, so callers can test for a current
    // record with one comparison before indexing m_rows.
    return bof() || eof() ? -1 : m_position;
}

void RecordSet::moveFirst()
{
    // The edit buffer belongs to the row at m_position, and update() stores it there. Every move
    // therefore ends the edit first, or the buffer would land on another record.
    m_editing = false;
    m_position = 0;
}

void RecordSet::moveLast()
{
    m_editing = false;
    // With no rows, 0 equals the record count, so the set stands at eof.
    m_position = m_rows.empty() ? 0 : recordCount() - 1;
}

void RecordSet::moveNext()
{
    m_editing = false;
    // Stops one past the last record: with 3 records the position goes 2, 3, 3.
    m_position = qMin(m_position + 1, recordCount());
}

void RecordSet::movePrevious()
{
    m_editing = false;
    // Stops at -1, the position before the first record; moveNext from there reaches record 0.
    m_position = qMax(m_position - 1, -1);
}

int RecordSet::fieldIndex(const QString &field) const
{
    // An exact match wins, so if two fields differ only in case, each can still be reached by its
    // own spelling.
    const int exact = int(m_fields.indexOf(field));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Result<int> RecordSet::checkedField(const QString &field) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        return dbError(DbErrorNumber::ItemNotFound,
                       QStringLiteral("Item not found in this collection: '%1'").arg(field));
    return column;
}

// The common path of all reads: checks for an open set, a current record and a known field, in
// that order. It can also hand back the column, which text() needs to look up the Yes/No flag.
Result<QVariant> RecordSet::currentValue(const QString &field, int *column) const
{
    if (!isOpen())
        return dbError(DbErrorNumber::ObjectClosed, QStringLiteral("The record set is closed"));
    if (position() < 0)
        return dbError(DbErrorNumber::NoCurrentRecord, QStringLiteral("No current record"));
    const Result<int> index = checkedField(field);
    if (!index)
        return index.error();
    if (column)
        *column = *index;
    // During an edit the reads see the values set so far, not the row as it was read.
    const QVariantList &row = m_editing ? m_editBuffer : m_rows[size_t(m_position)];
    return row[*index];
}

Result<QVariant> RecordSet::value(const QString &field) const
{
    return currentValue(field);
}

Result<bool> RecordSet::isNull(const QString &field) const
{
    const Result<QVariant> v = currentValue(field);
    if (!v)
        return v.error();
    return v->isNull();
}

namespace {
Error nullError()
{
    return dbError(DbErrorNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}
Error mismatchError()
{
    return dbError(DbErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}
} // namespace

Result<QString> RecordSet::text(const QString &field) const
{
    int column = 0;
    const Result<QVariant> v = currentValue(field, &column);
    if (!v)
        return v.error();
    if (v->isNull())
        return nullError();
    return textOf(*v, m_yesNo[column]);
}

Result<qint64> RecordSet::integer(const QString &field) const
{
    const Result<QVariant> v = currentValue(field);
    if (!v)
        return v.error();
    if (v->isNull())
        return nullError();
    const int type = v->metaType().id();
    // Whole numbers are returned directly, since a detour through double would lose digits above
    // 2^53.
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool)
        return v->toLongLong();
    const auto number = numberOf(*v);
    if (!number)
        return mismatchError();
    // Assignment to a whole number rounds half to even, as the runtime did.
    const double rounded = std::nearbyint(*number);
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limit lies just below 2^63
    // (about 9.223e18), so the cast to qint64 cannot overflow; infinity and NaN are turned away as
    // well.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        return dbError(DbErrorNumber::Overflow, QStringLiteral("Overflow"));
    return qint64(rounded);
}

Result<double> RecordSet::number(const QString &field) const
{
    const Result<QVariant> v = currentValue(field);
    if (!v)
        return v.error();
    if (v->isNull())
        return nullError();
    const auto number = numberOf(*v);
    if (!number)
        return mismatchError();
    return *number;
}

Result<bool> RecordSet::boolean(const QString &field) const
{
    const Result<QVariant> v = currentValue(field);
    if (!v)
        return v.error();
    if (v->isNull())
        return nullError();
    const auto truth = truthOf(*v);
    if (!truth)
        return mismatchError();
    return *truth;
}

// Scans the rows in memory from the given index and stops at the first match.
Result<void> RecordSet::find(const Criteria &criteria, int from)
{
    if (!isOpen())
        return dbError(DbErrorNumber::ObjectClosed, QStringLiteral("The record set is closed"));
    // Field names are checked before anything changes, so a search that fails on an unknown field
    // leaves the position and an open edit as they were.
    for (const QString &field : criteria.fields()) {
        if (fieldIndex(field) < 0)
            return dbError(DbErrorNumber::UnknownField,
                           QStringLiteral("'%1' is not a field of '%2'").arg(field, m_name));
    }
    m_editing = false;
    const auto indexOf = [this](const QString &field) { return fieldIndex(field); };
    // Clamped to 0 for safety of the index. Only a condition that comes out as True matches; any
    // other outcome passes the record by.
    for (int i = qMax(from, 0); i < recordCount(); ++i) {
        if (detail::evaluate(criteria.m_condition.get(), m_rows[size_t(i)], m_yesNo, indexOf)
            == Truth::True) {
            m_position = i;
            m_noMatch = false;
            return {};
        }
    }
    // Leaves the set at eof after a miss, so edit() then fails with NoCurrentRecord.
    m_position = recordCount();
    m_noMatch = true;
    return {};
}

Result<void> RecordSet::findFirst(const Criteria &criteria)
{
    return find(criteria, 0);
}

Result<void> RecordSet::findNext(const Criteria &criteria)
{
    // From before the first record (-1) the search starts at 0; from eof it starts past the end
    // and reports no match.
    return find(criteria, m_position + 1);
}

Result<void> RecordSet::findFirst(const QString &field, const QVariant &value)
{
    return find(Criteria::equals(field, value), 0);
}

Result<void> RecordSet::edit()
{
    if (!isOpen())
        return dbError(DbErrorNumber::ObjectClosed, QStringLiteral("The record set is closed"));
    // Comes after the isOpen check, which proves that m_connection is not null.
    if (m_connection->readOnly)
        return dbError(DbErrorNumber::NotUpdatable,
                       QStringLiteral("Cannot update. Database or object is read-only."));
    if (position() < 0)
        return dbError(DbErrorNumber::NoCurrentRecord, QStringLiteral("No current record"));
    // Works on a copy, so cancelUpdate has nothing to restore. Calling edit() again during an edit
    // starts over from the stored row and loses the values set so far.
    m_editBuffer = m_rows[size_t(m_position)];
    m_editing = true;
    return {};
}

Result<void> RecordSet::setValue(const QString &field, const QVariant &value)
{
    if (!m_editing || !isOpen())
        return dbError(DbErrorNumber::UpdateWithoutEdit,
                       QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    const Result<int> column = checkedField(field);
    if (!column)
        return column.error();
    // Changes the buffer alone; the database and m_rows stay untouched until update().
    m_editBuffer[*column] = value;
    return {};
}

Result<void> RecordSet::update()
{
    if (!m_editing || !isOpen())
        return dbError(DbErrorNumber::UpdateWithoutEdit,
                       QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    // Returning here on failure keeps the buffer and the editing state, so the caller can correct
    // a value and try again or cancel.
    const Result<void> written = writeBack();
    if (!written)
        return written;
    // Refreshes the row in memory only after the database took the change, so later reads and
    // searches see the new values.
    m_rows[size_t(m_position)] = m_editBuffer;
    m_editing = false;
    return {};
}

void RecordSet::cancelUpdate()
{
    m_editing = false;
}

// Builds one UPDATE from the fields that differ from the row as read. If only field B of table T
// changed, the text is UPDATE "T" SET "B" = ? WHERE _rowid_ = ?, with the new value and the row id
// bound. Values are bound in the order of their marks: assignments first, then the key.
Result<void> RecordSet::writeBack()
{
    const QVariantList &original = m_rows[size_t(m_position)];
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (sameValue(original[i], m_editBuffer[i]))
            continue;
        assignments.append(quoteIdentifier(m_fields[i]) + QStringLiteral(" = ?"));
        values.append(m_editBuffer[i]);
    }
    // An edit that changed nothing succeeds without running any SQL.
    if (assignments.isEmpty())
        return {};
    // The two-argument form of arg fills both places in one pass, so a percent sign in a table or
    // field name is not taken for a placeholder.
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ")
                          .arg(quoteIdentifier(m_name), assignments.join(QStringLiteral(", ")));
    if (m_isView) {
        // A view has no row id: its trigger receives the records whose values are all those
        // read; records equal in every field are one record to the user anyway.
        QStringList matches;
        for (int i = 0; i < m_fields.size(); ++i) {
            // IS rather than =, because in SQL a null never equals a null and a record with an
            // empty field would not be found.
            matches.append(quoteIdentifier(m_fields[i]) + QStringLiteral(" IS ?"));
            values.append(original[i]);
        }
        sql += matches.join(QStringLiteral(" AND "));
    } else {
        sql += QStringLiteral("_rowid_ = ?");
        values.append(m_rowIds[size_t(m_position)]);
    }
    QSqlQuery query(m_connection->database());
    if (!query.prepare(sql))
        return dbError(DbErrorNumber::NotUpdatable, query.lastError().text());
    for (const QVariant &v : std::as_const(values))
        query.addBindValue(v);
    if (!query.exec())
        return dbError(DbErrorNumber::NotUpdatable,
                       QStringLiteral("Cannot update '%1': %2")
                               .arg(m_name, query.lastError().databaseText()));
    // For a table, a count of 0 means the row id no longer exists. The count is not used for
    // views, since SQLite does not count rows whose change an INSTEAD OF trigger intercepts.
    if (!m_isView && query.numRowsAffected() != 1)
        return dbError(DbErrorNumber::RecordDeleted, QStringLiteral("Record is deleted"));
    return {};
}

// Gives up this set's share without closing the connection for others; if it was the last share,
// the connection closes. Name and fields stay readable.
void RecordSet::close()
{
    m_open = false;
    m_editing = false;
    m_rows.clear();
    m_rowIds.clear();
    m_connection.reset();
}

// ---- Database ----

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;

Result<Database> Database::open(const QString &path, Access access)
{
    checkThread();
    // Checked first because SQLite creates a missing file when opening it for writing.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return dbError(DbErrorNumber::FileNotFound,
                       QStringLiteral("Could not find file '%1'").arg(path));
    auto connection = std::make_shared<detail::DbConnection>();
    // The object's address, in hexadecimal, makes the name unique among live connections, so one
    // file can be open several times at once.
    connection->name = QStringLiteral("velumo-db-%1").arg(quintptr(connection.get()), 0, 16);
    connection->path = path;
    connection->readOnly = access == Access::ReadOnly;
    Error failure;
    {
        // This block ends the life of db and the probe query before close() below may remove the
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
        connection->open = true; // from here on close() removes the connection
        db.setDatabaseName(path);
        // Connect options take effect only when set before open().
        if (connection->readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            failure = dbError(DbErrorNumber::CannotOpen,
                              QStringLiteral("Could not open '%1': %2")
                                      .arg(path, db.lastError().databaseText()));
        } else {
            // SQLite opens a file without reading its content, so a file of another format fails
            // only at the first query. The probe brings that failure forward to here.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                failure = dbError(DbErrorNumber::NotADatabase,
                                  QStringLiteral("Unrecognized database format '%1'").arg(path));
        }
    }
    if (failure.number != 0) {
        connection->close();
        return failure;
    }
    Database database;
    database.m_connection = std::move(connection);
    return database;
}

bool Database::isOpen() const
{
    return m_connection && m_connection->open;
}

bool Database::isReadOnly() const
{
    // Without a connection the answer is read-only, so a closed database never looks writable.
    return !m_connection || m_connection->readOnly;
}

QString Database::path() const
{
    return m_connection ? m_connection->path : QString();
}

Result<RecordSet> Database::openRecordset(const QString &name)
{
    checkThread();
    if (!isOpen())
        return dbError(DbErrorNumber::ObjectClosed, QStringLiteral("The database is closed"));
    if (name.trimmed().isEmpty() || name.contains(u'"'))
        return dbError(DbErrorNumber::BadName,
                       QStringLiteral("'%1' is not a valid name").arg(name));
    const QSqlDatabase db = m_connection->database();
    // Looks the name up as a bound value, without regard to case, and goes on with the spelling
    // stored in the database.
    QSqlQuery lookup(db);
    lookup.prepare(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', "
                                  "'view') AND name = ? COLLATE NOCASE"));
    lookup.addBindValue(name);
    if (!lookup.exec() || !lookup.next())
        return dbError(DbErrorNumber::NoSuchTable,
                       QStringLiteral("Cannot find the input table or query '%1'").arg(name));
    RecordSet set;
    set.m_name = lookup.value(0).toString();
    set.m_isView = lookup.value(1).toString() == QLatin1String("view");

    QSqlQuery query(db);
    // Set before the query runs. The rows are copied out once from front to back, so Qt need not
    // keep its own cache of them.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const QString source = quoteIdentifier(set.m_name);
    // Tables are read with their row id in column 0, so their fields start at column 1; views have
    // none and start at 0. A table with fields A and B yields _rowid_, A, B, of which A and B go
    // into m_fields.
    const int first = set.m_isView ? 0 : 1;
    const QString sql = set.m_isView ? QStringLiteral("SELECT * FROM %1").arg(source)
                                     : QStringLiteral("SELECT _rowid_, * FROM %1").arg(source);
    if (!query.exec(sql))
        return dbError(DbErrorNumber::NoSuchTable,
                       QStringLiteral("Cannot read '%1': %2")
                               .arg(set.m_name, query.lastError().databaseText()));
    const QSqlRecord record = query.record();
    for (int i = first; i < record.count(); ++i) {
        set.m_fields.append(record.fieldName(i));
        // SQLite keeps Yes/No values as plain numbers, so the declared column type is the one sign
        // of them. The flag has the same index as the field in m_fields.
        set.m_yesNo.append(record.field(i).metaType().id() == QMetaType::Bool);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count() - first);
        for (int i = first; i < record.count(); ++i) {
            const QVariant v = query.value(i);
            // Turns a null that carries a type into a plain null QVariant, so nulls look alike in
            // every column.
            row.append(v.isNull() ? QVariant() : v);
        }
        if (!set.m_isView)
            set.m_rowIds.push_back(query.value(0).toLongLong());
        set.m_rows.push_back(std::move(row));
    }
    // next() returns false at the end and on an error alike; without this check a broken read
    // would pass for a shorter table.
    if (query.lastError().isValid())
        return dbError(DbErrorNumber::NoSuchTable,
                       QStringLiteral("Cannot read '%1': %2")
                               .arg(set.m_name, query.lastError().databaseText()));
    set.m_connection = m_connection;
    // Marked open only once all rows are in. Position 0 is the first record or, with no rows, eof.
    set.m_open = true;
    set.m_position = 0;
    return set;
}

// Closes the connection itself, not just this share: record sets still holding it report
// themselves closed from then on.
void Database::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
}

} // namespace velumo
