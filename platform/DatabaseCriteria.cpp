/*
 * Builds search conditions as trees of Condition nodes and evaluates such a tree against one
 * record with three-valued logic. A tree comes from criteria text, through the recursive descent
 * of CriteriaParser, or from calls on Criteria; both give the same node kinds, so evaluate and
 * collectFields treat them alike. Finished nodes are shared as const, which lets combined criteria
 * reuse their operands' subtrees without copying. Like patterns become regular expressions when a
 * node is built, not once per record.
 */
#include "platform/DatabaseCriteria.h"

#include "platform/Database.h"
#include "platform/DatabaseValues.h"

#include <optional>

namespace velumo {

namespace detail {

namespace {

// Maps the sign of a three-way comparison to the operator's answer: order -1 gives True for "<="
// and False for ">". An operator other than these six gives False, not Unknown.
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

// The literal's type picks how the field is read: as a truth value, a number or text. A field that
// has no such truth value or number gives Unknown rather than False, so negating the condition
// does not select the record either.
Truth compareValues(const QVariant &field, bool yesNo, const QString &op, const QVariant &literal)
{
    if (field.isNull() || literal.isNull())
        return Truth::Unknown;
    // Has to come before the numeric test, because isNumeric also accepts Bool. Here a field of 5
    // equals true, as both reduce to 1; as plain numbers 5 and 1 would differ.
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
    // A numeric field and text that reads as a number are compared by value: 9 < "10" holds, while
    // as text "9" would sort after "10". Other text falls through to the text comparison.
    if (isNumeric(field)) {
        bool ok = false;
        const double wanted = text.trimmed().toDouble(&ok);
        if (ok)
            return truthFromOrder(orderOf(field.toDouble(), wanted), op);
    }
    return truthFromOrder(textOf(field, yesNo).compare(text, Qt::CaseInsensitive), op);
}

} // namespace

// Translates the pattern from left to right: "A[!0-9]*" becomes "A[^0-9].*", which the whole value
// has to match.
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
            // Reached only when something stands between the brackets; an unclosed "[" or one
            // directly followed by "]" is escaped below as an ordinary character.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            QString set = pattern.mid(i + 1, close - i - 1);
            rx += u'[';
            if (set.startsWith(u'!')) {
                rx += u'^';
                set.remove(0, 1);
            }
            for (const QChar s : std::as_const(set)) {
                // A hyphen stays bare so that ranges such as a-f work. Letters and digits stay
                // bare because a backslash would give some of them a new meaning, as in \d.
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

namespace {

// Reads the criteria text of the old engine into a condition tree.
class CriteriaParser
{
public:
    explicit CriteriaParser(const QString &text)
        : m_text(text)
    {}

    // Each level handles one precedence: parseOr calls parseAnd, which calls parseNot, so "A=1 or
    // B=2 and not C=3" becomes Or(A=1, And(B=2, Not(C=3))). A null from a lower level means a
    // syntax error and passes up to here. The position is never reset, so a parser object serves
    // for one call.
    std::shared_ptr<const Condition> parse()
    {
        auto condition = parseOr();
        skipBlanks();
        // Text left over after a complete condition, such as the ")" in "A=1)", makes the whole
        // parse fail.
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
        // Keeps "not" from matching the start of a field name such as "notes".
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
            // Folding into left groups from the left: "a or b or c" becomes (a or b) or c.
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
        // Recursing into parseNot binds the word to the next operand only: "not A=1 and B=2" means
        // (not A=1) and B=2. A field that is itself called "not" has to be written in brackets.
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
        // The two-character operators come first; otherwise "<=" would be read as "<" and the "="
        // left over would fail as a literal.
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
            // A doubled quote stands for one quote inside the text: 'it''s' gives it's. The other
            // quote character needs no doubling.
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
        // The match must begin exactly at the current position; without the anchor option a number
        // further on in the text would be taken.
        const auto match = number.match(m_text, m_pos, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        m_pos = match.capturedEnd();
        const QString digits = match.captured();
        bool ok = false;
        // Whole numbers stay exact as 64-bit integers. "2.5", "1e3" or a whole number too large
        // for 64 bits fails this conversion and becomes a double.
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

} // namespace

std::shared_ptr<const Condition> parseCondition(const QString &text)
{
    return CriteriaParser(text).parse();
}

// Visits left before right and keeps duplicates, so a field used twice is listed twice. The null
// test also ends the walk at the unused right side of a Not node.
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

// For each field in the tree, indexOf has to return a position that exists in both row and yesNo,
// since the result is used directly as a subscript.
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
        // One False decides even when the other side is Unknown: with A null and B = 3, "A=1 and
        // B=2" is False. With B = 2 it is Unknown.
        if (a == Truth::False || b == Truth::False)
            return Truth::False;
        return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Condition::Kind::Or: {
        const Truth a = evaluate(c->left.get(), row, yesNo, indexOf);
        const Truth b = evaluate(c->right.get(), row, yesNo, indexOf);
        // One True decides here: with A null and B = 2, "A=1 or B=2" is True.
        if (a == Truth::True || b == Truth::True)
            return Truth::True;
        return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Condition::Kind::Not: {
        const Truth a = evaluate(c->left.get(), row, yesNo, indexOf);
        // Unknown stays Unknown, so a record with a null A satisfies neither "A=1" nor "not A=1".
        if (a == Truth::Unknown)
            return a;
        return a == Truth::True ? Truth::False : Truth::True;
    }
    }
    return Truth::Unknown;
}

} // namespace detail

using detail::Condition;

// ---- Criteria ----

Criteria::Criteria() = default;

Criteria::Criteria(std::shared_ptr<const detail::Condition> condition)
    : m_condition(std::move(condition))
{}

// The type of value decides how evaluation reads the field: a field of 5 equals true but not 1. A
// null value makes the comparison Unknown for every record.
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
    node->pattern = detail::likeExpression(pattern);
    return Criteria(node);
}

// Empty text is a syntax error too, since a comparison needs a field; it does not give criteria
// that match everything.
Result<Criteria> Criteria::parse(const QString &text)
{
    auto condition = detail::parseCondition(text);
    if (!condition)
        return Error{DbErrorNumber::SyntaxError,
                     QStringLiteral("Syntax error in query expression '%1'").arg(text)};
    return Criteria(condition);
}

// An operand without a condition counts as true, so default criteria && x judges like x. With ||
// the same start would match every record, and ! turns it into one that matches none.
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
    detail::collectFields(m_condition.get(), out);
    return out;
}

} // namespace velumo
