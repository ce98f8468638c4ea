#include "platform/Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace velumo {

namespace detail {

// One open connection of the SQL layer, shared by the database and its record sets so that
// closing the database closes them all.
struct DbConnection
{
    QString name;
    QString path;
    bool readOnly = true;
    bool open = false;

    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }

    void close()
    {
        if (!open)
            return;
        open = false;
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    ~DbConnection() { close(); }
};

// One node of a search condition.
struct Condition
{
    enum class Kind { Compare, Like, And, Or, Not };
    Kind kind = Kind::Compare;
    QString field;
    QString op;
    QVariant value;
    QRegularExpression pattern;
    std::shared_ptr<const Condition> left;
    std::shared_ptr<const Condition> right;
};

} // namespace detail

namespace {

using detail::Condition;

void checkThread()
{
    Q_ASSERT_X(!QCoreApplication::instance()
                       || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "Database", "the database layer runs on the UI thread only");
}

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

bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberOf(const QVariant &v)
{
    if (isNumeric(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

std::optional<bool> truthOf(const QVariant &v)
{
    if (isNumeric(v))
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto d = numberOf(v))
        return *d != 0;
    return std::nullopt;
}

QString textOf(const QVariant &v, bool yesNo)
{
    if (yesNo) {
        const auto truth = truthOf(v);
        if (truth)
            return *truth ? QStringLiteral("True") : QStringLiteral("False");
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

// Three-valued truth of a condition: a null field is neither true nor false.
enum class Truth { False, True, Unknown };

Truth truthFromOrder(int order, const QString &op)
{
    bool result = false;
    if (op == QLatin1String("="))
        result = order == 0;
    else if (op == QLatin1String("<>"))
        result = order != 0;
    else if (op == QLatin1String("<"))
        result = order < 0;
    else if (op == QLatin1String(">"))
        result = order > 0;
    else if (op == QLatin1String("<="))
        result = order <= 0;
    else if (op == QLatin1String(">="))
        result = order >= 0;
    return result ? Truth::True : Truth::False;
}

template<typename T>
int orderOf(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

Truth compareValues(const QVariant &field, bool yesNo, const QString &op, const QVariant &literal)
{
    if (field.isNull() || literal.isNull())
        return Truth::Unknown;
    if (literal.metaType().id() == QMetaType::Bool) {
        const auto truth = truthOf(field);
        if (!truth)
            return Truth::Unknown;
        return truthFromOrder(orderOf(int(*truth), int(literal.toBool())), op);
    }
    if (isNumeric(literal)) {
        const auto number = numberOf(field);
        if (!number)
            return Truth::Unknown;
        return truthFromOrder(orderOf(*number, literal.toDouble()), op);
    }
    const QString text = literal.toString();
    if (isNumeric(field)) {
        bool ok = false;
        const double wanted = text.trimmed().toDouble(&ok);
        if (ok)
            return truthFromOrder(orderOf(field.toDouble(), wanted), op);
    }
    return truthFromOrder(textOf(field, yesNo).compare(text, Qt::CaseInsensitive), op);
}

// The old engine's Like pattern as an anchored, case-blind expression.
QRegularExpression likeExpression(const QString &pattern)
{
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            rx += QStringLiteral(".*");
        } else if (c == u'?') {
            rx += u'.';
        } else if (c == u'#') {
            rx += QStringLiteral("[0-9]");
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i + 1) {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            QString set = pattern.mid(i + 1, close - i - 1);
            rx += u'[';
            if (set.startsWith(u'!')) {
                rx += u'^';
                set.remove(0, 1);
            }
            for (const QChar s : std::as_const(set)) {
                if (s == u'-' || s.isLetterOrNumber())
                    rx += s;
                else
                    rx += u'\\' + QString(s);
            }
            rx += u']';
            i = close;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
}

// Reads the criteria text of the old engine into a condition tree.
class CriteriaParser
{
public:
    explicit CriteriaParser(const QString &text)
        : m_text(text)
    {}

    std::shared_ptr<const Condition> parse()
    {
        auto condition = parseOr();
        skipBlanks();
        if (!condition || m_pos != m_text.size())
            return nullptr;
        return condition;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Consumes a keyword (whole word, any case).
    bool keyword(QLatin1String word)
    {
        skipBlanks();
        const qsizetype end = m_pos + word.size();
        if (end > m_text.size()
            || QStringView(m_text).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    bool symbol(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    static std::shared_ptr<const Condition> join(Condition::Kind kind,
                                                 std::shared_ptr<const Condition> left,
                                                 std::shared_ptr<const Condition> right)
    {
        auto node = std::make_shared<Condition>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    std::shared_ptr<const Condition> parseOr()
    {
        auto left = parseAnd();
        while (left && keyword(QLatin1String("or"))) {
            auto right = parseAnd();
            if (!right)
                return nullptr;
            left = join(Condition::Kind::Or, left, right);
        }
        return left;
    }

    std::shared_ptr<const Condition> parseAnd()
    {
        auto left = parseNot();
        while (left && keyword(QLatin1String("and"))) {
            auto right = parseNot();
            if (!right)
                return nullptr;
            left = join(Condition::Kind::And, left, right);
        }
        return left;
    }

    std::shared_ptr<const Condition> parseNot()
    {
        if (keyword(QLatin1String("not"))) {
            auto inner = parseNot();
            return inner ? join(Condition::Kind::Not, inner, nullptr) : nullptr;
        }
        if (symbol(u'(')) {
            auto inner = parseOr();
            return inner && symbol(u')') ? inner : nullptr;
        }
        return parseComparison();
    }

    std::optional<QString> parseField()
    {
        skipBlanks();
        if (symbol(u'[')) {
            const qsizetype close = m_text.indexOf(u']', m_pos);
            if (close < 0)
                return std::nullopt;
            QString name = m_text.mid(m_pos, close - m_pos);
            m_pos = close + 1;
            return name;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        if (m_pos == start || m_text[start].isDigit())
            return std::nullopt;
        return m_text.mid(start, m_pos - start);
    }

    std::optional<QString> parseOperator()
    {
        skipBlanks();
        for (const char *op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String word(op);
            if (QStringView(m_text).mid(m_pos).startsWith(word)) {
                m_pos += word.size();
                return QString(word);
            }
        }
        return std::nullopt;
    }

    std::optional<QString> parseString()
    {
        skipBlanks();
        if (m_pos >= m_text.size() || (m_text[m_pos] != u'\'' && m_text[m_pos] != u'"'))
            return std::nullopt;
        const QChar quote = m_text[m_pos++];
        QString value;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c != quote) {
                value += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                value += quote;
                ++m_pos;
                continue;
            }
            return value;
        }
        return std::nullopt;
    }

    std::optional<QVariant> parseLiteral()
    {
        if (const auto text = parseString())
            return QVariant(*text);
        if (keyword(QLatin1String("true")) || keyword(QLatin1String("yes")))
            return QVariant(true);
        if (keyword(QLatin1String("false")) || keyword(QLatin1String("no")))
            return QVariant(false);
        skipBlanks();
        static const QRegularExpression number(
                QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
        const auto match = number.match(m_text, m_pos, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        m_pos = match.capturedEnd();
        const QString digits = match.captured();
        bool ok = false;
        const qlonglong whole = digits.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        return QVariant(digits.toDouble());
    }

    std::shared_ptr<const Condition> parseComparison()
    {
        const auto field = parseField();
        if (!field)
            return nullptr;
        auto node = std::make_shared<Condition>();
        node->field = *field;
        if (keyword(QLatin1String("like"))) {
            const auto pattern = parseString();
            if (!pattern)
                return nullptr;
            node->kind = Condition::Kind::Like;
            node->pattern = likeExpression(*pattern);
            return node;
        }
        const auto op = parseOperator();
        const auto literal = op ? parseLiteral() : std::nullopt;
        if (!literal)
            return nullptr;
        node->kind = Condition::Kind::Compare;
        node->op = *op;
        node->value = *literal;
        return node;
    }

    QString m_text;
    qsizetype m_pos = 0;
};

void collectFields(const Condition *c, QStringList &out)
{
    if (!c)
        return;
    if (c->kind == Condition::Kind::Compare || c->kind == Condition::Kind::Like) {
        out.append(c->field);
        return;
    }
    collectFields(c->left.get(), out);
    collectFields(c->right.get(), out);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.metaType() == b.metaType() && a == b;
}

} // namespace

// ---- Criteria ----

Criteria::Criteria() = default;

Criteria::Criteria(std::shared_ptr<const detail::Condition> condition)
    : m_condition(std::move(condition))
{}

Criteria Criteria::compare(const QString &field, const QString &op, const QVariant &value)
{
    auto node = std::make_shared<Condition>();
    node->kind = Condition::Kind::Compare;
    node->field = field;
    node->op = op;
    node->value = value;
    return Criteria(node);
}

Criteria Criteria::equals(const QString &field, const QVariant &value)
{
    return compare(field, QStringLiteral("="), value);
}

Criteria Criteria::like(const QString &field, const QString &pattern)
{
    auto node = std::make_shared<Condition>();
    node->kind = Condition::Kind::Like;
    node->field = field;
    node->pattern = likeExpression(pattern);
    return Criteria(node);
}

Result<Criteria> Criteria::parse(const QString &text)
{
    auto condition = CriteriaParser(text).parse();
    if (!condition)
        return dbError(DbErrorNumber::SyntaxError,
                       QStringLiteral("Syntax error in query expression '%1'").arg(text));
    return Criteria(condition);
}

Criteria Criteria::operator&&(const Criteria &other) const
{
    auto node = std::make_shared<Condition>();
    node->kind = Condition::Kind::And;
    node->left = m_condition;
    node->right = other.m_condition;
    return Criteria(node);
}

Criteria Criteria::operator||(const Criteria &other) const
{
    auto node = std::make_shared<Condition>();
    node->kind = Condition::Kind::Or;
    node->left = m_condition;
    node->right = other.m_condition;
    return Criteria(node);
}

Criteria Criteria::operator!() const
{
    auto node = std::make_shared<Condition>();
    node->kind = Condition::Kind::Not;
    node->left = m_condition;
    return Criteria(node);
}

QStringList Criteria::fields() const
{
    QStringList out;
    collectFields(m_condition.get(), out);
    return out;
}

// ---- RecordSet ----

RecordSet::RecordSet() = default;
RecordSet::~RecordSet() = default;
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;

bool RecordSet::isOpen() const
{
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
    return bof() || eof() ? -1 : m_position;
}

void RecordSet::moveFirst()
{
    m_editing = false;
    m_position = 0;
}

void RecordSet::moveLast()
{
    m_editing = false;
    m_position = m_rows.empty() ? 0 : recordCount() - 1;
}

void RecordSet::moveNext()
{
    m_editing = false;
    m_position = qMin(m_position + 1, recordCount());
}

void RecordSet::movePrevious()
{
    m_editing = false;
    m_position = qMax(m_position - 1, -1);
}

int RecordSet::fieldIndex(const QString &field) const
{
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
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool)
        return v->toLongLong();
    const auto number = numberOf(*v);
    if (!number)
        return mismatchError();
    // Assignment to a whole number rounds half to even, as the runtime did.
    const double rounded = std::nearbyint(*number);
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

namespace {
Truth evaluate(const Condition *c, const QVariantList &row, const QList<bool> &yesNo,
               const std::function<int(const QString &)> &indexOf)
{
    if (!c)
        return Truth::True;
    switch (c->kind) {
    case Condition::Kind::Compare: {
        const int i = indexOf(c->field);
        return compareValues(row[i], yesNo[i], c->op, c->value);
    }
    case Condition::Kind::Like: {
        const int i = indexOf(c->field);
        if (row[i].isNull())
            return Truth::Unknown;
        return c->pattern.match(textOf(row[i], yesNo[i])).hasMatch() ? Truth::True : Truth::False;
    }
    case Condition::Kind::And: {
        const Truth a = evaluate(c->left.get(), row, yesNo, indexOf);
        const Truth b = evaluate(c->right.get(), row, yesNo, indexOf);
        if (a == Truth::False || b == Truth::False)
            return Truth::False;
        return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Condition::Kind::Or: {
        const Truth a = evaluate(c->left.get(), row, yesNo, indexOf);
        const Truth b = evaluate(c->right.get(), row, yesNo, indexOf);
        if (a == Truth::True || b == Truth::True)
            return Truth::True;
        return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Condition::Kind::Not: {
        const Truth a = evaluate(c->left.get(), row, yesNo, indexOf);
        if (a == Truth::Unknown)
            return a;
        return a == Truth::True ? Truth::False : Truth::True;
    }
    }
    return Truth::Unknown;
}
} // namespace

Result<void> RecordSet::find(const Criteria &criteria, int from)
{
    if (!isOpen())
        return dbError(DbErrorNumber::ObjectClosed, QStringLiteral("The record set is closed"));
    for (const QString &field : criteria.fields()) {
        if (fieldIndex(field) < 0)
            return dbError(DbErrorNumber::UnknownField,
                           QStringLiteral("'%1' is not a field of '%2'").arg(field, m_name));
    }
    m_editing = false;
    const auto indexOf = [this](const QString &field) { return fieldIndex(field); };
    for (int i = qMax(from, 0); i < recordCount(); ++i) {
        if (evaluate(criteria.m_condition.get(), m_rows[size_t(i)], m_yesNo, indexOf)
            == Truth::True) {
            m_position = i;
            m_noMatch = false;
            return {};
        }
    }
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
    if (m_connection->readOnly)
        return dbError(DbErrorNumber::NotUpdatable,
                       QStringLiteral("Cannot update. Database or object is read-only."));
    if (position() < 0)
        return dbError(DbErrorNumber::NoCurrentRecord, QStringLiteral("No current record"));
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
    m_editBuffer[*column] = value;
    return {};
}

Result<void> RecordSet::update()
{
    if (!m_editing || !isOpen())
        return dbError(DbErrorNumber::UpdateWithoutEdit,
                       QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    const Result<void> written = writeBack();
    if (!written)
        return written;
    m_rows[size_t(m_position)] = m_editBuffer;
    m_editing = false;
    return {};
}

void RecordSet::cancelUpdate()
{
    m_editing = false;
}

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
    if (assignments.isEmpty())
        return {};
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ")
                          .arg(quoteIdentifier(m_name), assignments.join(QStringLiteral(", ")));
    if (m_isView) {
        // A view has no row id: its trigger receives the records whose values are all those
        // read; records equal in every field are one record to the user anyway.
        QStringList matches;
        for (int i = 0; i < m_fields.size(); ++i) {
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
    if (!m_isView && query.numRowsAffected() != 1)
        return dbError(DbErrorNumber::RecordDeleted, QStringLiteral("Record is deleted"));
    return {};
}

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
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return dbError(DbErrorNumber::FileNotFound,
                       QStringLiteral("Could not find file '%1'").arg(path));
    auto connection = std::make_shared<detail::DbConnection>();
    connection->name = QStringLiteral("velumo-db-%1").arg(quintptr(connection.get()), 0, 16);
    connection->path = path;
    connection->readOnly = access == Access::ReadOnly;
    Error failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
        connection->open = true; // from here on close() removes the connection
        db.setDatabaseName(path);
        if (connection->readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            failure = dbError(DbErrorNumber::CannotOpen,
                              QStringLiteral("Could not open '%1': %2")
                                      .arg(path, db.lastError().databaseText()));
        } else {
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
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const QString source = quoteIdentifier(set.m_name);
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
        set.m_yesNo.append(record.field(i).metaType().id() == QMetaType::Bool);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count() - first);
        for (int i = first; i < record.count(); ++i) {
            const QVariant v = query.value(i);
            row.append(v.isNull() ? QVariant() : v);
        }
        if (!set.m_isView)
            set.m_rowIds.push_back(query.value(0).toLongLong());
        set.m_rows.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        return dbError(DbErrorNumber::NoSuchTable,
                       QStringLiteral("Cannot read '%1': %2")
                               .arg(set.m_name, query.lastError().databaseText()));
    set.m_connection = m_connection;
    set.m_open = true;
    set.m_position = 0;
    return set;
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
}

} // namespace velumo
