#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace velumo {

// The error numbers of database steps, as the old database engine numbered them.
namespace DbErrorNumber {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int FileNotFound = 3024;
constexpr int NotUpdatable = 3027;
constexpr int CannotOpen = 3051;
constexpr int UnknownField = 3070;
constexpr int SyntaxError = 3075;
constexpr int NoSuchTable = 3078;
constexpr int RecordDeleted = 3167;
constexpr int ItemNotFound = 3265;
constexpr int NotADatabase = 3343;
constexpr int BadName = 3125;
constexpr int ObjectClosed = 3420;
} // namespace DbErrorNumber

namespace detail {
struct DbConnection;
struct Condition;
} // namespace detail

// A search condition for RecordSet::findFirst/findNext, evaluated on the records in memory, so
// no value ever becomes SQL text. Built in code (equals, like, and, or) or parsed from the
// criteria text the old engine took, e.g. "[G Code] = 'G01'" or
// "[310-281] = true and ([GCode] like 'G*' or [GCode] ='M')".
// Comparisons follow that engine: text compares without regard to case; a number compares as a
// number; true and false compare with a Yes/No field (any non-zero number is true); a null
// field matches nothing (not even <>). Like takes * (any text), ? (one character), # (one
// digit) and [abc] / [!abc] / [a-z]. An empty Criteria matches every record.
class Criteria
{
public:
    Criteria();
    static Criteria equals(const QString &field, const QVariant &value);
    // op is one of = <> < > <= >=.
    static Criteria compare(const QString &field, const QString &op, const QVariant &value);
    static Criteria like(const QString &field, const QString &pattern);
    // Parses criteria text: [Field] or Field, the operators = <> < > <= >= Like, And, Or, Not,
    // brackets, 'text' or "text" (a doubled quote stands for one), numbers, True, False.
    static Result<Criteria> parse(const QString &text);

    Criteria operator&&(const Criteria &other) const;
    Criteria operator||(const Criteria &other) const;
    Criteria operator!() const;

    // The fields the condition reads.
    QStringList fields() const;

private:
    friend class RecordSet;
    explicit Criteria(std::shared_ptr<const detail::Condition> condition);
    std::shared_ptr<const detail::Condition> m_condition;
};

// The records of one table or query, read when it is opened (as the old engine's dynaset kept
// its keys), with a current record. Fields are named without regard to case. Opened on a
// database that allows writing, edit / setValue / update write the current record back: a
// table by its row id, a query (an SQLite view) through the view's INSTEAD OF UPDATE trigger,
// matching the record by all its values as read.
class RecordSet
{
public:
    RecordSet();
    ~RecordSet();
    RecordSet(RecordSet &&) noexcept;
    RecordSet &operator=(RecordSet &&) noexcept;

    bool isOpen() const;
    QString name() const { return m_name; }
    QStringList fieldNames() const { return m_fields; }
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    int recordCount() const { return isOpen() ? int(m_rows.size()) : 0; }
    // Before the first record / after the last; both on an empty or closed set.
    bool bof() const;
    bool eof() const;
    // Zero-based index of the current record, -1 when there is none.
    int position() const;

    // Moving never fails: it stops at bof/eof. Moving drops an edit that was not updated.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // The current record's value: null as a null QVariant. Fails without a current record
    // (NoCurrentRecord) or for an unknown field (UnknownField).
    Result<QVariant> value(const QString &field) const;
    Result<bool> isNull(const QString &field) const;
    // Typed reads as the old runtime converted on assignment: a null fails (InvalidUseOfNull),
    // text that is not a number fails as integer or double (TypeMismatch). A double read as
    // integer rounds half to even. A Yes/No field reads as text "True" / "False".
    Result<QString> text(const QString &field) const;
    Result<qint64> integer(const QString &field) const;
    Result<double> number(const QString &field) const;
    Result<bool> boolean(const QString &field) const;

    // Searches from the first record / from the one after the current record. A match becomes
    // current and noMatch() is false; without one, noMatch() is true and the set is at eof, so
    // no record can be edited by mistake.
    Result<void> findFirst(const Criteria &criteria);
    Result<void> findNext(const Criteria &criteria);
    Result<void> findFirst(const QString &field, const QVariant &value);
    bool noMatch() const { return m_noMatch; }

    // Starts changing the current record. Fails on a read-only database (NotUpdatable) and
    // without a current record.
    Result<void> edit();
    Result<void> setValue(const QString &field, const QVariant &value);
    // Writes the changed fields of the edited record. On failure the edit stays open.
    Result<void> update();
    void cancelUpdate();
    bool isEditing() const { return m_editing; }

    void close();

private:
    friend class Database;
    int fieldIndex(const QString &field) const;
    Result<int> checkedField(const QString &field) const;
    Result<QVariant> currentValue(const QString &field, int *column = nullptr) const;
    Result<void> find(const Criteria &criteria, int from);
    Result<void> writeBack();

    std::shared_ptr<detail::DbConnection> m_connection;
    QString m_name;
    bool m_isView = false;
    QStringList m_fields;
    QList<bool> m_yesNo;
    std::vector<qint64> m_rowIds;
    std::vector<QVariantList> m_rows;
    int m_position = 0;
    bool m_open = false;
    bool m_noMatch = false;
    bool m_editing = false;
    QVariantList m_editBuffer;
};

// A database file (SQLite; the old engine's files keep their names) opened shared, read-only
// or writable, on its own connection. Table and query names come from the program's own lists
// and are quoted as identifiers; a name with a double quote is refused. UI thread only.
class Database
{
public:
    enum class Access { ReadOnly, ReadWrite };

    // Fails for a missing file (never creates one), a file that is not a database, or a
    // database that cannot be opened.
    static Result<Database> open(const QString &path, Access access);

    Database();
    ~Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;

    bool isOpen() const;
    bool isReadOnly() const;
    QString path() const;

    // A table, or a query (a view), by name without regard to case. Fails with NoSuchTable when
    // there is none of that name.
    Result<RecordSet> openRecordset(const QString &name);

    // Closes the connection; the record sets opened on it close with it. Without close(), the
    // connection lasts as long as the database or any record set opened on it.
    void close();

private:
    std::shared_ptr<detail::DbConnection> m_connection;
};

} // namespace velumo
