/*
 * Turns formula text into tokens, a tree of nodes and a list of the cells, areas and names it
 * refers to, and writes it back as text. parse() runs the lexer in the given locale, then build()
 * runs the parser and gathers the references. The nodes lie in one vector and name their children
 * by index. text() works from the kept tokens, not from the tree, so brackets and blanks survive a
 * change of locale. shifted() edits a copy of the tokens and builds anew. Text that cannot be used
 * leaves as a WorkbookError.
 */
#include "platform/workbook/Formula.h"

#include "platform/workbook/WorkbookError.h"

#include <algorithm>
#include <array>

namespace velumo {

namespace {

// Carries both the value the parser needs and what render() needs to write the token back; kind
// decides which fields count. A default token is End, which the lexer does not produce: the parser
// uses it as the mark past the last token.
struct Token
{
    enum class Kind { Number, Text, Ref, Identifier, Error, Operator, Open, Close, Separator, End };

    Token() = default;
    Token(Kind k, QString s = {})
        : kind(k)
        , spelling(std::move(s))
    {}

    Kind kind = Kind::End;
    QString spelling; // Number: digits with "."; Text: the unquoted text; Identifier, Operator
    double number = 0;
    CellRef ref;
    FormulaError error = FormulaError::Value;
    QString space; // blanks typed before the token
};

// The name must be in capitals, since findFunction() compares it exactly with a name already put
// in capitals.
struct FunctionInfo
{
    const char16_t *name;
    FormulaFunction function;
    int minArgs;
    int maxArgs;
};

// Also the limit for functions that are not in the table.
constexpr int kManyArgs = 30;
// Counts brackets, call arguments and signs together, which bounds the parser's own recursion.
constexpr int kMaxNesting = 64;
// Bounds the depth of a chain such as 1+1+...+1, which the evaluator walks recursively.
constexpr size_t kMaxTokens = 512;

constexpr std::array<FunctionInfo, 13> kFunctions{{
        {u"AND", FormulaFunction::And, 1, kManyArgs},
        {u"OR", FormulaFunction::Or, 1, kManyArgs},
        {u"NOT", FormulaFunction::Not, 1, 1},
        {u"IF", FormulaFunction::If, 2, 3},
        {u"ABS", FormulaFunction::Abs, 1, 1},
        {u"MIN", FormulaFunction::Min, 1, kManyArgs},
        {u"MAX", FormulaFunction::Max, 1, kManyArgs},
        {u"INT", FormulaFunction::Int, 1, 1},
        {u"ROUND", FormulaFunction::Round, 2, 2},
        {u"SUM", FormulaFunction::Sum, 1, kManyArgs},
        {u"MOD", FormulaFunction::Mod, 2, 2},
        {u"TRUE", FormulaFunction::True, 0, 0},
        {u"FALSE", FormulaFunction::False, 0, 0},
}};

const FunctionInfo *findFunction(const QString &upperName)
{
    for (const FunctionInfo &info : kFunctions) {
        if (upperName == QStringView(info.name))
            return &info;
    }
    return nullptr;
}

// Being noreturn, it can end a function that returns a value, as in Lexer::next() and
// Parser::primary().
[[noreturn]] void refuse(const QString &why)
{
    throw WorkbookError(WorkbookError::Kind::BadFormula, why);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Cuts the text into tokens in one forward pass. It holds only a view, so the text must outlive
// the run.
class Lexer
{
public:
    Lexer(QStringView text, const WorkbookLocale &locale)
        : m_text(text)
        , m_locale(locale)
    {}

    // Blanks are stored with the token that follows them, and those after the last token go to
    // trailing. "A1 + 2 " gives three tokens, the last two with one blank each, and a trailing
    // blank. Text of blanks alone gives no tokens.
    std::vector<Token> run(QString &trailing)
    {
        std::vector<Token> tokens;
        for (;;) {
            QString space;
            while (m_pos < m_text.size() && m_text[m_pos].isSpace())
                space += m_text[m_pos++];
            if (m_pos == m_text.size()) {
                trailing = space;
                return tokens;
            }
            Token token = next();
            token.space = space;
            tokens.push_back(std::move(token));
        }
    }

private:
    // Past the end this gives a null character, which is no digit, quote or operator, so the
    // look-ahead needs no bounds checks of its own.
    QChar at(qsizetype pos) const { return pos < m_text.size() ? m_text[pos] : QChar(); }

    Token next()
    {
        const QChar c = m_text[m_pos];
        // A decimal sign starts a number only with a digit after it, as in ".5".
        if (isDigit(c) || (c == m_locale.decimal && isDigit(at(m_pos + 1))))
            return number();
        if (c == u'"')
            return text();
        if (c == u'#')
            return errorLiteral();
        if (c.isLetter() || c == u'_' || c == u'$')
            return word();
        ++m_pos;
        if (c == u'(')
            return {Token::Kind::Open, QStringLiteral("(")};
        if (c == u')')
            return {Token::Kind::Close, QStringLiteral(")")};
        if (c == m_locale.list)
            return {Token::Kind::Separator, QString(c)};
        // The two-character operators are tried before the single ones; otherwise "<>" would
        // become "<" and ">", which the parser refuses.
        if (c == u'<' && (at(m_pos) == u'>' || at(m_pos) == u'='))
            return {Token::Kind::Operator, QString(c) + m_text[m_pos++]};
        if (c == u'>' && at(m_pos) == u'=')
            return {Token::Kind::Operator, QString(c) + m_text[m_pos++]};
        if (QStringView(u"+-*/^&=<>%:").contains(c))
            return {Token::Kind::Operator, QString(c)};
        refuse(QStringLiteral("unexpected character '%1'").arg(c));
    }

    // The spelling takes "." whatever the locale, so that render() can put any locale's sign in
    // its place. With a decimal comma, "1,5e3" is kept as "1.5E3" and has the value 1500.
    Token number()
    {
        Token token{Token::Kind::Number};
        while (isDigit(at(m_pos)))
            token.spelling += m_text[m_pos++];
        if (at(m_pos) == m_locale.decimal) {
            ++m_pos;
            token.spelling += u'.';
            while (isDigit(at(m_pos)))
                token.spelling += m_text[m_pos++];
        }
        // An "E" belongs to the number only when digits follow, with or without a sign. In "2e"
        // the number ends at 2 and "e" becomes an identifier, which the parser then refuses.
        if ((at(m_pos) == u'e' || at(m_pos) == u'E')
            && (isDigit(at(m_pos + 1))
                || ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && isDigit(at(m_pos + 2))))) {
            token.spelling += QChar(u'E');
            ++m_pos;
            // The check above leaves only a sign as the other possibility here.
            if (!isDigit(at(m_pos)))
                token.spelling += m_text[m_pos++];
            while (isDigit(at(m_pos)))
                token.spelling += m_text[m_pos++];
        }
        // Only this copy is filled out for the conversion: ".5" becomes "0.5", "1." becomes "1.0"
        // and "1.E5" becomes "1.0E5". The spelling stays as typed for text().
        QString plain = token.spelling;
        if (plain.startsWith(u'.'))
            plain.prepend(u'0');
        plain.replace(QStringLiteral(".E"), QStringLiteral(".0E"));
        if (plain.endsWith(u'.'))
            plain += u'0';
        bool ok = false;
        token.number = plain.toDouble(&ok);
        // A value too large for a double, such as 1E400, fails the conversion and is refused
        // instead of becoming infinity.
        if (!ok)
            refuse(QStringLiteral("number out of range: %1").arg(token.spelling));
        return token;
    }

    Token text()
    {
        Token token{Token::Kind::Text};
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                refuse(QStringLiteral("text without its closing quote"));
            const QChar c = m_text[m_pos++];
            if (c != u'"') {
                token.spelling += c;
                continue;
            }
            // A doubled quote stands for one quote inside the text: "a""b" between its outer
            // quotes yields a"b. A quote with anything else after it closes the text.
            if (at(m_pos) != u'"')
                return token;
            token.spelling += c;
            ++m_pos;
        }
    }

    Token errorLiteral()
    {
        static constexpr std::array kErrors{FormulaError::DivByZero, FormulaError::Value,
                                            FormulaError::Ref,       FormulaError::Name,
                                            FormulaError::Num,       FormulaError::Cycle};
        for (FormulaError error : kErrors) {
            const QString spelling = formulaErrorText(error);
            // Only the start of the remaining text is compared, in either case; the token takes
            // the standard spelling, not the typed one.
            if (m_text.sliced(m_pos).startsWith(spelling, Qt::CaseInsensitive)) {
                m_pos += spelling.size();
                Token token{Token::Kind::Error, spelling};
                token.error = error;
                return token;
            }
        }
        refuse(QStringLiteral("unknown error value"));
    }

    Token word()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
            ++m_pos;
        const QStringView spelling = m_text.sliced(start, m_pos - start);
        // The cell reading comes first, so a word like "B12" cannot be a name. "ABC12" and
        // "A70000" lie off the sheet and become identifiers, but with a "$" in them they are
        // refused below.
        if (const auto ref = parseCellRef(spelling)) {
            Token token{Token::Kind::Ref, spelling.toString()};
            token.ref = *ref;
            return token;
        }
        if (spelling.contains(u'$'))
            refuse(QStringLiteral("not a cell reference: %1").arg(spelling));
        return {Token::Kind::Identifier, spelling.toString()};
    }

    QStringView m_text;
    WorkbookLocale m_locale;
    qsizetype m_pos = 0;
};

// Recursive descent with one method for each binding strength, loosest first: comparison, "&", "+
// -", "* /", "^", "%", signs, operands. Signs bind tighter than "^", so -2^2 is (-2)^2, and "^"
// groups from the left, so 2^3^2 is (2^3)^2. The tokens are held by reference and must not change
// while it runs.
class Parser
{
public:
    Parser(const std::vector<Token> &tokens, std::vector<FormulaNode> &nodes)
        : m_tokens(tokens)
        , m_nodes(nodes)
    {}

    int run()
    {
        const int root = comparison();
        // Tokens left over mean two operands without an operator between them, as in "1 2", or a
        // stray sign.
        if (peek().kind != Token::Kind::End)
            refuse(QStringLiteral("unexpected '%1'").arg(peek().spelling));
        return root;
    }

private:
    const Token &peek() const
    {
        static const Token end;
        return m_pos < m_tokens.size() ? m_tokens[m_pos] : end;
    }
    bool peekOperator(QStringView op) const
    {
        return peek().kind == Token::Kind::Operator && peek().spelling == op;
    }
    // Has no bounds check: call it only after peek() has shown a real token.
    const Token &take() { return m_tokens[m_pos++]; }

    // Returns an index because pointers would break as the vector grows. Callers add a node after
    // its children, so a child's index is lower than its parent's and the root is the last node.
    int add(FormulaNode node)
    {
        m_nodes.push_back(std::move(node));
        return int(m_nodes.size()) - 1;
    }
    int binary(QString op, int left, int right)
    {
        FormulaNode node{FormulaNode::Kind::Binary};
        node.op = std::move(op);
        node.children = {left, right};
        return add(std::move(node));
    }

    // One level of left-to-right binary operators.
    template<typename Next>
    int leftToRight(std::initializer_list<QStringView> ops, Next next)
    {
        int left = (this->*next)();
        for (;;) {
            const auto it = std::find_if(ops.begin(), ops.end(),
                                         [this](QStringView op) { return peekOperator(op); });
            if (it == ops.end())
                return left;
            take();
            // The result so far becomes the left operand of the next operator: 1-2-3 builds
            // (1-2)-3.
            left = binary(it->toString(), left, (this->*next)());
        }
    }

    int comparison()
    {
        // The whole formula, each bracket and each call argument enter here, so this is where
        // depth is counted. The formula itself takes one level, which leaves room for 63 brackets
        // inside one another. A refusal leaves the count raised, but the parser is discarded then.
        if (++m_depth > kMaxNesting)
            refuse(QStringLiteral("formula nested too deeply"));
        const int node = leftToRight({u"=", u"<>", u"<", u">", u"<=", u">="}, &Parser::concat);
        --m_depth;
        return node;
    }
    int concat() { return leftToRight({u"&"}, &Parser::additive); }
    int additive() { return leftToRight({u"+", u"-"}, &Parser::multiplicative); }
    int multiplicative() { return leftToRight({u"*", u"/"}, &Parser::power); }
    int power() { return leftToRight({u"^"}, &Parser::percent); }

    int percent()
    {
        int node = unary();
        while (peekOperator(u"%")) {
            take();
            FormulaNode pct{FormulaNode::Kind::Percent};
            pct.children = {node};
            node = add(std::move(pct));
        }
        return node;
    }

    int unary()
    {
        if (!peekOperator(u"-") && !peekOperator(u"+"))
            return primary();
        // A run of signs such as "---1" recurses here without passing through comparison(), so it
        // needs its own count.
        if (++m_depth > kMaxNesting)
            refuse(QStringLiteral("formula nested too deeply"));
        const bool negate = take().spelling == u"-";
        FormulaNode node{negate ? FormulaNode::Kind::Negate : FormulaNode::Kind::UnaryPlus};
        node.children = {unary()};
        --m_depth;
        return add(std::move(node));
    }

    int primary()
    {
        // The reference stays good after take(), which only moves the position.
        const Token &token = peek();
        switch (token.kind) {
        case Token::Kind::Number:
            take();
            return literal(WorkbookValue::fromNumber(token.number));
        case Token::Kind::Text:
            take();
            return literal(WorkbookValue::fromText(token.spelling));
        case Token::Kind::Error:
            take();
            return literal(WorkbookValue::fromError(token.error));
        case Token::Kind::Ref:
            return reference();
        case Token::Kind::Identifier:
            return identifier();
        case Token::Kind::Open: {
            take();
            const int inner = comparison();
            expect(Token::Kind::Close, u")");
            return inner;
        }
        default:
            refuse(token.kind == Token::Kind::End
                           ? QStringLiteral("formula ends too early")
                           : QStringLiteral("unexpected '%1'").arg(token.spelling));
        }
    }

    int literal(WorkbookValue value)
    {
        FormulaNode node{FormulaNode::Kind::Literal};
        node.literal = std::move(value);
        return add(std::move(node));
    }

    void expect(Token::Kind kind, QStringView what)
    {
        if (peek().kind != kind)
            refuse(QStringLiteral("'%1' expected").arg(what));
        take();
    }

    // A range is read here and not as an operator level, so only plain cells can be its corners,
    // and "A1:B2:C3" is refused at the second colon. The corners stay in the order typed; build()
    // puts them in order for the reference list.
    int reference()
    {
        const CellRef first = take().ref;
        if (!peekOperator(u":")) {
            FormulaNode node{FormulaNode::Kind::Ref};
            node.ref = first;
            return add(std::move(node));
        }
        take();
        if (peek().kind != Token::Kind::Ref)
            refuse(QStringLiteral("a range needs a cell after ':'"));
        FormulaNode node{FormulaNode::Kind::Area};
        node.ref = first;
        node.ref2 = take().ref;
        return add(std::move(node));
    }

    int identifier()
    {
        const QString spelling = take().spelling;
        const QString upper = spelling.toUpper();
        // The bracket decides: "TRUE()" is a call, "TRUE" alone a literal, and another word alone
        // a name that keeps its typed spelling.
        if (peek().kind == Token::Kind::Open)
            return call(upper);
        if (upper == u"TRUE" || upper == u"FALSE")
            return literal(WorkbookValue::fromBoolean(upper == u"TRUE"));
        FormulaNode node{FormulaNode::Kind::Name};
        node.name = spelling;
        return add(std::move(node));
    }

    int call(const QString &upperName)
    {
        take(); // "("
        FormulaNode node{FormulaNode::Kind::Call};
        node.name = upperName;
        // "()" gives no arguments, but an argument left blank between separators is refused,
        // because primary() finds no operand there.
        if (peek().kind != Token::Kind::Close) {
            node.children.push_back(comparison());
            while (peek().kind == Token::Kind::Separator) {
                take();
                node.children.push_back(comparison());
            }
        }
        expect(Token::Kind::Close, u")");
        const FunctionInfo *info = findFunction(upperName);
        const int count = int(node.children.size());
        // A known function's argument count is settled at parse time: IF with one argument is
        // refused here.
        if (info && (count < info->minArgs || count > info->maxArgs))
            refuse(QStringLiteral("%1 takes %2 to %3 arguments")
                           .arg(upperName)
                           .arg(info->minArgs)
                           .arg(info->maxArgs));
        if (!info && count > kManyArgs)
            refuse(QStringLiteral("too many arguments"));
        // A function missing from the table does not stop the parse; its node keeps the name and
        // is marked Unknown.
        node.function = info ? info->function : FormulaFunction::Unknown;
        return add(std::move(node));
    }

    const std::vector<Token> &m_tokens;
    std::vector<FormulaNode> &m_nodes;
    size_t m_pos = 0;
    int m_depth = 0;
};

// Reverses the lexer for one token: the locale's decimal and list signs go back in, and quotes
// inside text are doubled again.
QString render(const Token &token, const WorkbookLocale &locale)
{
    switch (token.kind) {
    case Token::Kind::Number: {
        QString spelling = token.spelling;
        return spelling.replace(u'.', locale.decimal);
    }
    case Token::Kind::Text: {
        QString spelling = token.spelling;
        return u'"' + spelling.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    }
    case Token::Kind::Ref:
        // Written from ref, not from the spelling, which shifted() leaves untouched. A typed "b12"
        // therefore comes back as "B12".
        return formatCellRef(token.ref);
    case Token::Kind::Error:
        return formulaErrorText(token.error);
    case Token::Kind::Separator:
        return QString(locale.list);
    default:
        return token.spelling;
    }
}

} // namespace

// What one formula holds. build() fills it and the methods below only read it, so formulas can
// share it.
struct Formula::Data
{
    std::vector<Token> tokens;
    QString trailing;
    std::vector<FormulaNode> nodes;
    int root = 0;
    std::vector<FormulaReference> references;
};

namespace {

std::shared_ptr<Formula::Data> build(std::vector<Token> tokens, QString trailing)
{
    auto data = std::make_shared<Formula::Data>();
    // The tokens go to their final place first, since the parser reads them there by reference.
    data->tokens = std::move(tokens);
    data->trailing = std::move(trailing);
    data->root = Parser(data->tokens, data->nodes).run();
    // Repeats are kept: "B12+B12" lists the cell twice. A single cell is listed as an area of one
    // cell, and names are put in capitals so that their case does not matter.
    for (const FormulaNode &node : data->nodes) {
        if (node.kind == FormulaNode::Kind::Ref || node.kind == FormulaNode::Kind::Area) {
            FormulaReference ref;
            const CellRef &other = node.kind == FormulaNode::Kind::Area ? node.ref2 : node.ref;
            ref.area = CellArea::spanning(node.ref, other);
            data->references.push_back(ref);
        } else if (node.kind == FormulaNode::Kind::Name) {
            FormulaReference ref{FormulaReference::Kind::Name};
            ref.name = node.name.toUpper();
            data->references.push_back(ref);
        }
    }
    return data;
}

// A range with a corner moved off the sheet is #REF! as a whole.
void collapseBrokenRanges(std::vector<Token> &tokens)
{
    auto isCorner = [](const Token &t) {
        return t.kind == Token::Kind::Ref || t.kind == Token::Kind::Error;
    };
    // Needs a token on each side of the colon; writing i + 1 < size() also avoids an unsigned wrap
    // when the list is short.
    for (size_t i = 1; i + 1 < tokens.size(); ++i) {
        const Token &colon = tokens[i];
        if (colon.kind != Token::Kind::Operator || colon.spelling != u":")
            continue;
        Token &first = tokens[i - 1];
        const Token &last = tokens[i + 1];
        if (!isCorner(first) || !isCorner(last))
            continue;
        if (first.kind == Token::Kind::Ref && last.kind == Token::Kind::Ref)
            continue;
        // The first corner becomes the error, and the colon and second corner go. Without this the
        // parser would refuse the formula, because it accepts only cells around ":". Moving
        // "A1:B2" up one row puts A1 on row 0, so the whole range becomes one #REF!.
        first.kind = Token::Kind::Error;
        first.error = FormulaError::Ref;
        tokens.erase(tokens.begin() + qsizetype(i), tokens.begin() + qsizetype(i) + 2);
    }
}

} // namespace

// The text comes without its leading "=": the lexer would read that as an operator and the parser
// would refuse it for want of a left operand.
Formula Formula::parse(QStringView text, const WorkbookLocale &locale)
{
    QString trailing;
    std::vector<Token> tokens = Lexer(text, locale).run(trailing);
    if (tokens.empty())
        refuse(QStringLiteral("empty formula"));
    // Checked before the parser runs. 512 tokens allow a chain of at most 256 operands with 255
    // operators between them.
    if (tokens.size() > kMaxTokens)
        refuse(QStringLiteral("formula too long"));
    return Formula(build(std::move(tokens), std::move(trailing)));
}

QString Formula::text(const WorkbookLocale &locale) const
{
    QString out;
    for (const Token &token : m_data->tokens)
        out += token.space + render(token, locale);
    return out + m_data->trailing;
}

// Gives the formula as it reads after being copied by that many rows and columns: "A1+$B$2" moved
// by 2 rows and 1 column becomes "B3+$B$2". Names and literals stay, and a move of nothing shares
// the same data.
Formula Formula::shifted(int rowOffset, int colOffset) const
{
    if (rowOffset == 0 && colOffset == 0)
        return *this;
    std::vector<Token> tokens = m_data->tokens;
    for (Token &token : tokens) {
        if (token.kind != Token::Kind::Ref)
            continue;
        if (!token.ref.absRow)
            token.ref.row += rowOffset;
        if (!token.ref.absCol)
            token.ref.col += colOffset;
        // The loss is lasting: the token is no longer a cell, so moving the formula back does not
        // restore it.
        if (!isOnSheet(token.ref.row, token.ref.col)) {
            token.kind = Token::Kind::Error;
            token.error = FormulaError::Ref;
        }
    }
    // Must come before build(), which parses the tokens again.
    collapseBrokenRanges(tokens);
    return Formula(build(std::move(tokens), m_data->trailing));
}

const std::vector<FormulaNode> &Formula::nodes() const
{
    return m_data->nodes;
}

int Formula::root() const
{
    return m_data->root;
}

// Follows the order of the nodes; a cell or range that became #REF! is no longer in it.
const std::vector<FormulaReference> &Formula::references() const
{
    return m_data->references;
}

} // namespace velumo
