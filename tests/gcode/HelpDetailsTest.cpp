// The reference card's help data in the shipped database, read with the card's own search
// conditions, held against the rule tables of each unit model.
#include "GCodeFixture.h"

#include "gcode/RuleTables.h"
#include "platform/Database.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

using namespace velumo;
using velumo::testing::GCodeTest;
using velumo::testing::shippedDatabase;

namespace {

// The card's model column: the model's rule tag with "-" for "/" ("310/281" -> [310-281]).
QString modelColumn(const QString &model)
{
    return QStringLiteral("[") + DBTagOf(model).replace(u'/', u'-') + u']';
}

// One row of "Table - help details" as the card finds it.
struct HelpRow
{
    QString code;
    QString text;
};

// Every row meeting the criteria text, in table order, as the card's FindFirst/FindNext walk.
QList<HelpRow> findAll(const QString &criteriaText)
{
    QList<HelpRow> rows;
    Result<Database> db = Database::open(shippedDatabase(), Database::Access::ReadOnly);
    EXPECT_TRUE(db);
    if (!db)
        return rows;
    Result<RecordSet> set = db->openRecordset(QStringLiteral("Table - help details"));
    const Result<Criteria> criteria = Criteria::parse(criteriaText);
    EXPECT_TRUE(set && criteria) << criteriaText.toStdString();
    if (!set || !criteria)
        return rows;
    Result<void> found = set->findFirst(*criteria);
    while (found && !set->noMatch()) {
        rows.append({set->text(QStringLiteral("GCode")).valueOr(QString()),
                     set->text(QStringLiteral("help text")).valueOr(QString())});
        found = set->findNext(*criteria);
    }
    EXPECT_TRUE(found) << criteriaText.toStdString();
    return rows;
}

QList<HelpRow> cardList(const QString &model)
{
    return findAll(modelColumn(model)
                   + QStringLiteral(" = true and ([GCode] like 'G*' or [GCode] ='M')"));
}

QList<HelpRow> page(const QString &model, const QString &code)
{
    return findAll(modelColumn(model) + QStringLiteral(" = true and [GCode] = '") + code + u'\'');
}

// The codes a model's rules know: a rule "G01." is the code G01, "M." the M codes, "D." the
// D codes.
QStringList ruleCodes(const QString &model)
{
    QStringList codes;
    Result<Database> db = Database::open(shippedDatabase(), Database::Access::ReadOnly);
    EXPECT_TRUE(db);
    if (!db)
        return codes;
    Result<RecordSet> rules = db->openRecordset(rulesTable(DBTagOf(model)));
    EXPECT_TRUE(rules) << model.toStdString();
    if (!rules)
        return codes;
    static const QRegularExpression codeRule(QStringLiteral("^(G\\d\\d|M|D)\\.$"));
    for (rules->moveFirst(); !rules->eof(); rules->moveNext()) {
        const QRegularExpressionMatch match
                = codeRule.match(rules->text(QStringLiteral("name")).valueOr(QString()));
        if (match.hasMatch())
            codes.append(match.captured(1));
    }
    return codes;
}

QStringList codesOf(const QList<HelpRow> &rows)
{
    QStringList codes;
    for (const HelpRow &row : rows)
        codes.append(row.code);
    return codes;
}

TEST(HelpDetails, TheCardListsEachCodeOfAModelsRulesOnceAndNothingElse)
{
    for (const QString &model : knownModels()) {
        SCOPED_TRACE(model.toStdString());
        const QStringList rules = ruleCodes(model);
        ASSERT_FALSE(rules.isEmpty());
        const QStringList listed = codesOf(cardList(model));
        EXPECT_LE(listed.size(), 40); // the card has 40 places
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size()) << "twice";
        for (const QString &code : rules) {
            // The card's list holds G codes and "M"; the M entry explains the D codes too.
            const QString entry = code == QLatin1String("D") ? QStringLiteral("M") : code;
            EXPECT_TRUE(listed.contains(entry)) << "no card entry for " << code.toStdString();
        }
        // A listed code without a rule would be refused by the checker on this model.
        for (const QString &code : listed)
            EXPECT_TRUE(rules.contains(code)) << "no rule for " << code.toStdString();
    }
}

TEST(HelpDetails, EachModelHasOnePlainAddressesPageAndOneRegistersPage)
{
    for (const QString &model : knownModels()) {
        SCOPED_TRACE(model.toStdString());
        for (const char *word : {"Addresses", "Registers"}) {
            const QList<HelpRow> rows = page(model, QString::fromLatin1(word));
            ASSERT_EQ(rows.size(), 1) << word;
            EXPECT_FALSE(rows[0].text.trimmed().isEmpty()) << word;
            EXPECT_FALSE(Qt::mightBeRichText(rows[0].text)) << word; // shown in plain text boxes
        }
    }
}

// The example of a code's page: the text of its <pre> block.
QStringList exampleOf(const QString &html)
{
    QTextDocument document;
    const qsizetype start = html.indexOf(QLatin1String("<pre>"));
    const qsizetype end = html.indexOf(QLatin1String("</pre>"));
    if (start < 0 || end < start)
        return {};
    document.setHtml(html.mid(start, end + 6 - start));
    return document.toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// The title in a page's heading "<p><b>code</b> title</p>".
QString headingTitle(const QString &html)
{
    static const QRegularExpression heading(QStringLiteral("^<p><b>[^<]*</b> ([^<]*)</p>"));
    return heading.match(html).captured(1);
}

class HelpPages : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        program.DBName = shippedDatabase();
    }
};

// Each listed code's page is rich text about that code, and its example is a whole program that
// the checker passes on every model the page is for; D codes are explained with the M codes.
TEST_F(HelpPages, EveryCodePageExplainsItsCodeWithAnExampleTheCheckerPasses)
{
    for (const QString &model : knownModels()) {
        const QList<HelpRow> listed = cardList(model);
        for (const HelpRow &entry : listed) {
            SCOPED_TRACE((model + u' ' + entry.code).toStdString());
            const QList<HelpRow> pages = page(model, entry.code);
            ASSERT_EQ(pages.size(), 1);
            const QString &html = pages[0].text;
            EXPECT_TRUE(Qt::mightBeRichText(html));
            EXPECT_TRUE(html.startsWith(QStringLiteral("<p><b>") + entry.code + u'<'));
            EXPECT_FALSE(html.contains(QLatin1String("{\\rtf")));
            const QStringList example = exampleOf(html);
            ASSERT_GE(example.size(), 2);
            const QString codeWord
                    = entry.code == QLatin1String("M") ? QStringLiteral(" M") : u' ' + entry.code;
            EXPECT_TRUE(example.join(u'\n').contains(codeWord));
            program.sGCodeTextLine = example;
            panes.source = example.join(QStringLiteral("\r\n"));
            program.DBLoaded = 0;
            EXPECT_TRUE(program.CompileWork(false, false, model)) << panes.errors.toStdString();
            // The heading names the code as the card's Name field does, by its mnemonic's title.
            const QString title = headingTitle(html);
            for (int i = 1; i <= program.NoMnems; ++i) {
                if (program.Mnems[i].GCode == entry.code) {
                    EXPECT_EQ(title.toStdString(), program.Mnems[i].Title.toStdString());
                    break;
                }
            }
        }
        if (ruleCodes(model).contains(QStringLiteral("D"))) {
            const QList<HelpRow> m = page(model, QStringLiteral("M"));
            ASSERT_EQ(m.size(), 1) << model.toStdString();
            EXPECT_TRUE(m[0].text.contains(QLatin1String("D code"))) << model.toStdString();
            EXPECT_TRUE(exampleOf(m[0].text).join(u'\n').contains(QLatin1String(" D")));
        }
    }
}

// A range as a page states it and as a data type holds it.
struct Range
{
    double min = 0;
    double max = 0;
    int decimals = 0;
    bool operator==(const Range &) const = default;
};

QList<Range> dataTypeRanges(const QString &model)
{
    QList<Range> ranges;
    Result<Database> db = Database::open(shippedDatabase(), Database::Access::ReadOnly);
    Result<RecordSet> types = db ? db->openRecordset(dataTypesTable(DBTagOf(model)))
                                 : Result<RecordSet>(db.error());
    EXPECT_TRUE(types) << model.toStdString();
    if (!types)
        return ranges;
    for (types->moveFirst(); !types->eof(); types->moveNext())
        ranges.append({types->number(QStringLiteral("Min")).valueOr(0),
                       types->number(QStringLiteral("Max")).valueOr(0),
                       int(types->integer(QStringLiteral("dp")).valueOr(0))});
    return ranges;
}

// Every range in a page's table of words is one that the model's checker applies: some data type
// of the model has that minimum, maximum and number of decimals.
TEST(HelpDetails, EveryRangeAPageStatesIsADataTypeOfItsModel)
{
    static const QRegularExpression rangeCell(
            QStringLiteral("<td>(-?[\\d.]+) to (-?[\\d.]+)(?:, up to (\\d) decimals?)?</td></tr>"));
    for (const QString &model : knownModels()) {
        const QList<Range> known = dataTypeRanges(model);
        for (const HelpRow &entry : cardList(model)) {
            SCOPED_TRACE((model + u' ' + entry.code).toStdString());
            int stated = 0;
            for (const QRegularExpressionMatch &m : rangeCell.globalMatch(entry.text)) {
                const Range range{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                  m.captured(3).toInt()};
                EXPECT_TRUE(known.contains(range)) << m.captured(0).toStdString();
                ++stated;
            }
            // Pages with words state ranges; the end codes and the mode codes have no words.
            EXPECT_EQ(stated == 0, entry.text.contains(QLatin1String("No words follow")));
        }
    }
}

} // namespace
