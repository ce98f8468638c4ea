/*
 * Checks the values the workbook calculates for formulas, the formulas it refuses and the spelling
 * it gives back. The evaluation tests share a fixture that fills a small book; its check() writes
 * each formula of a table into one spare cell and compares the value read from it. GoogleTest
 * builds a new fixture for each test, so a cell that one test adds is not seen by the next. The
 * FormulaText tests work on the text of formulas and make books of their own.
 */
#include "WorkbookPrinters.h"
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

WorkbookValue num(double v)
{
    return WorkbookValue::fromNumber(v);
}
WorkbookValue text(const char *t)
{
    return WorkbookValue::fromText(QString::fromUtf8(t));
}
WorkbookValue logical(bool b)
{
    return WorkbookValue::fromBoolean(b);
}
WorkbookValue err(FormulaError e)
{
    return WorkbookValue::fromError(e);
}

// The formula is in the neutral form SetFormulaAt takes: no leading "=", a dot for decimals and a
// comma between arguments.
struct FormulaCase
{
    const char *formula;
    WorkbookValue expected;
};

// A1 2, A2 3, A3 "abc", A4 TRUE, A5 empty, B1 0, B2 "3" (a text), the name Price on A2.
class FormulaEvaluation : public ::testing::Test
{
protected:
    // The neutral locale keeps the results independent of the decimal separator set on the
    // machine.
    FormulaEvaluation()
        : book(WorkbookLocale::neutral())
    {
        // Row comes before column, so (2, 1) is A2 and (1, 2) is B1.
        book.SetEntryAt(1, 1, QStringLiteral("2"));
        book.SetEntryAt(2, 1, QStringLiteral("3"));
        book.SetEntryAt(3, 1, QStringLiteral("abc"));
        book.SetEntryAt(4, 1, QStringLiteral("TRUE"));
        book.SetEntryAt(1, 2, QStringLiteral("0"));
        // SetEntryAt would read "3" as a number; SetTextAt keeps it a text, which the B2 cases
        // depend on.
        book.SetTextAt(2, 2, QStringLiteral("3"));
        book.DefineName(QStringLiteral("Price"), QStringLiteral("$A$2"));
    }

    void check(const std::vector<FormulaCase> &cases)
    {
        for (const FormulaCase &c : cases) {
            // C10 lies outside every range the tables read, so no case reads its own cell. A
            // refused formula throws out of check() and ends the test, so the tables may hold only
            // formulas that can be read.
            book.SetFormulaAt(10, 3, QString::fromUtf8(c.formula));
            EXPECT_EQ(book.value(10, 3), c.expected) << c.formula;
        }
    }

    Workbook book;
};

TEST_F(FormulaEvaluation, OperatorsFollowSpreadsheetPrecedence)
{
    // 2^3^2 is (2^3)^2 = 64, where grouping from the right would give 512. In A4+1 the logical
    // TRUE counts as 1.
    check({
            {"1+2*3", num(7)},
            {"(1+2)*3", num(9)},
            {"10-2-3", num(5)},
            {"8/2/2", num(2)},
            {"-2^2", num(4)},   // the sign binds tighter than ^
            {"2^3^2", num(64)}, // ^ works left to right
            {"2*-3", num(-6)},
            {"2^-1", num(0.5)},
            {"50%", num(0.5)},
            {"A1*50%+1", num(2)},
            {"1+2=3", logical(true)},
            {"1+1&\"x\"", text("2x")},
            {"\"a\"&\"b\"&A1", text("ab2")},
            {"A4&\"\"", text("TRUE")},
            {"Price*2", num(6)},
            {"pRiCe+A1", num(5)},
            {"B2+1", num(4)}, // a text that reads as a number counts as one
            {"A5", num(0)},   // an empty cell alone gives 0
            {"A4+1", num(2)},
    });
}

TEST_F(FormulaEvaluation, ComparisonsOrderNumbersTextsAndLogicals)
{
    // "a"<"B" shows that case is ignored: by character code "B" (66) would come before "a" (97).
    check({
            {"1<>1", logical(false)},
            {"2>=2", logical(true)},
            {"2<=1", logical(false)},
            {"\"abc\"=\"ABC\"", logical(true)}, // texts without regard to case
            {"\"a\"<\"B\"", logical(true)},
            {"A3>\"ABB\"", logical(true)},
            {"1<\"a\"", logical(true)},     // numbers below texts
            {"\"z\"<FALSE", logical(true)}, // texts below logical values
            {"TRUE>FALSE", logical(true)},
            {"A5=0", logical(true)},    // an empty cell is 0 next to a number
            {"A5=\"\"", logical(true)}, // and "" next to a text
            {"A5=FALSE", logical(true)},
            {"B2=3", logical(false)},  // the text "3" is not the number 3
            {"1<2<3", logical(false)}, // TRUE<3: a logical is above any number
    });
}

TEST_F(FormulaEvaluation, FunctionsOfTheDefinitionTables)
{
    // INT rounds down, not towards zero, and MOD takes the sign of the divisor: -1 - 3*INT(-1/3) =
    // 2. The double nearest 2.675 lies slightly below it, yet ROUND must give 2.68. MIN(A1:A4)
    // would be 1 if the TRUE in A4 counted.
    check({
            {"AND(TRUE,1)", logical(true)},
            {"AND(TRUE,0)", logical(false)},
            {"AND(A1:A5)", logical(true)}, // texts and empty cells in a range are skipped
            {"OR(FALSE,0)", logical(false)},
            {"OR(A4,FALSE)", logical(true)},
            {"NOT(0)", logical(true)},
            {"NOT(A5)", logical(true)},
            {"IF(A1>1,\"big\",\"small\")", text("big")},
            {"IF(A1>5,\"big\")", logical(false)},
            {"IF(TRUE,1,1/0)", num(1)}, // only the branch taken is evaluated
            {"ABS(-3)", num(3)},
            {"INT(-2.5)", num(-3)},
            {"INT(2.9)", num(2)},
            {"ROUND(2.675,2)", num(2.68)},
            {"ROUND(-2.5,0)", num(-3)}, // halves away from zero
            {"ROUND(1234,-2)", num(1200)},
            {"ROUND(0.125,2)", num(0.13)},
            {"MIN(A1:A4)", num(2)}, // only numbers count in a range
            {"MAX(A1:A3,10)", num(10)},
            {"MIN(A5)", num(0)},
            {"MAX(-1,-5)", num(-1)},
            {"SUM(A1:A2,1)", num(6)},
            {"MOD(-1,3)", num(2)},
            {"true()", logical(true)},
            {"round(Price/2,0)", num(2)},
    });
}

TEST_F(FormulaEvaluation, ErrorValuesPropagate)
{
    // AND looks at every argument, so the error after FALSE still comes through, unlike the branch
    // IF leaves out. A text given directly to MAX is an error, though one inside a range is
    // skipped. 10^400 is beyond the range of a double.
    check({
            {"1/0", err(FormulaError::DivByZero)},
            {"A1/B1", err(FormulaError::DivByZero)},
            {"A3+1", err(FormulaError::Value)},
            {"-A3", err(FormulaError::Value)},
            {"NoSuchName+1", err(FormulaError::Name)},
            {"NOSUCHFUNCTION(1)", err(FormulaError::Name)},
            {"#REF!+1", err(FormulaError::Ref)},
            {"IF(1/0,1,2)", err(FormulaError::DivByZero)},
            {"AND(A5)", err(FormulaError::Value)}, // no logical value at all
            {"AND(FALSE,1/0)", err(FormulaError::DivByZero)},
            {"ABS(A1:A2)", err(FormulaError::Value)},
            {"A1:A2+1", err(FormulaError::Value)},
            {"ROUND(1/0,2)", err(FormulaError::DivByZero)},
            {"(1/0)&\"x\"", err(FormulaError::DivByZero)},
            {"(1/0)=1", err(FormulaError::DivByZero)},
            {"0^0", err(FormulaError::Num)},
            {"10^400", err(FormulaError::Num)},
            {"MOD(1,0)", err(FormulaError::DivByZero)},
            {"NOT(\"maybe\")", err(FormulaError::Value)},
            {"MAX(A1,\"x\")", err(FormulaError::Value)},
    });
    // D1 now holds an error beside the empty D2: ranges skip texts and empty cells, but not
    // errors.
    book.SetFormulaAt(1, 4, QStringLiteral("1/0"));
    check({{"D1*2", err(FormulaError::DivByZero)},
           {"SUM(D1:D2)", err(FormulaError::DivByZero)},
           {"AND(D1:D2)", err(FormulaError::DivByZero)}});
}

TEST_F(FormulaEvaluation, UnreadableFormulasAreRefusedAndLeaveTheCell)
{
    // A known formula goes in first, so that a refused write which emptied or changed the cell
    // would show.
    book.SetEntryAt(10, 3, QStringLiteral("=1+1"));
    // A wrong number of arguments is refused on writing, whereas an unknown function name is
    // accepted and calculates to a Name error.
    for (const char *bad : {"", "1+", "(1", "1)", "AND()", "ROUND(1)", "NOT(1,2)", "\"abc", "1 2",
                            "A1:", "A1:B", "$Q", "1..2", "@", "#WHAT?", "IF(1,,2)"}) {
        try {
            book.SetFormulaAt(10, 3, QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const WorkbookError &e) {
            EXPECT_EQ(e.kind(), WorkbookError::Kind::BadFormula) << bad;
        }
        EXPECT_EQ(book.EntryAt(10, 3), QStringLiteral("=1+1")) << bad;
    }
}

TEST(FormulaText, KeepsTheTypedSpellingAndBlanks)
{
    Workbook book(WorkbookLocale::neutral());
    // Only the reference x1 is respelled, as X1; blanks, dollar signs and the doubled quote stay
    // as typed.
    book.SetEntryAt(1, 1, QStringLiteral("=AND( $F$2:F41 , \"a\"\"b\"<>x1 )"));
    EXPECT_EQ(book.EntryAt(1, 1), QStringLiteral("=AND( $F$2:F41 , \"a\"\"b\"<>X1 )"));
    EXPECT_EQ(book.FormulaAt(1, 1), QStringLiteral("AND( $F$2:F41 , \"a\"\"b\"<>X1 )"));
}

TEST(FormulaText, VeryLongChainsAreRefusedNotOverflowed)
{
    Workbook book(WorkbookLocale::neutral());
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i)
        chain += QStringLiteral("+1");
    // The chain is 10001 characters long and has no brackets; it must end in a WorkbookError, not
    // in an exhausted stack.
    EXPECT_THROW(book.SetFormulaAt(1, 1, chain), WorkbookError);
    QString nested = QStringLiteral("1");
    // 200 pairs of brackets make only 401 characters, so a length limit that just stops the chain
    // above would let this through.
    for (int i = 0; i < 200; ++i)
        nested = u'(' + nested + u')';
    EXPECT_THROW(book.SetFormulaAt(1, 1, nested), WorkbookError);
}

} // namespace
