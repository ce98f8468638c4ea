// The editor's text services without a window: the caret line, the ended line, numbering, Find,
// the context help, the listing and the source filling.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"
#include "gcode/CueCardLink.h"
#include "gcode/EditorText.h"
#include "gcode/ProgramHost.h"
#include "platform/Locale.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "tests/support/Languages.h"
#include "tests/support/PrintLayoutFaults.h"

#include <QFile>

using namespace velumo;
using velumo::testing::CrLf;
using velumo::testing::GCodeTest;
using velumo::testing::ScriptedPrompts;
using velumo::testing::shippedDatabase;

namespace {

// Carets are character offsets in the whole text, and each line break counts as two characters.
TEST(EditorTextTest, TheCaretLineAndWhereItStands)
{
    // The lines start at offsets 0, 14 and 27, and the text is 35 characters long. Caret 20 is
    // therefore in the second line, and a caret at the end of the text belongs to the third.
    const QString program = QStringLiteral("N000 P001 XY\r\nN001 G01 X1\r\nN002 G79");
    // The line is 95 characters long before its break, so caret 95 stands at its end, 95
    // characters from its start.
    const QString longLine = QStringLiteral("N001 ") + QString(90, u'x') + CrLf;
    struct Case
    {
        QString text;
        int caret;
        QString line;
        // 1 stands for the first line, -1 for the last and 0 for one between them; an empty text
        // gives no value. A line counts as the last only if no break follows it: with CrLf added,
        // the third line gives 0 instead of -1.
        std::optional<qint16> nth;
    } cases[] = {
            {program, 0, QStringLiteral("N000 P001 XY"), 1},
            {program, 5, QStringLiteral("N000 P001 XY"), 1},
            {program, 20, QStringLiteral("N001 G01 X1"), 0},
            {program, int(program.size()), QStringLiteral("N002 G79"), -1},
            {program + CrLf, 30, QStringLiteral("N002 G79"), 0},
            // The start lies more than 80 characters back.
            {longLine, 95, QString(), 0},
            // A line of one character is no line.
            {QStringLiteral("N\r\nx"), 3, QString(), -1},
            {QString(), 0, QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        const EditorText::CaretLine got = EditorText::currentLine(c.text, c.caret);
        EXPECT_EQ(got.text, c.line) << c.text.toStdString() << " @" << c.caret;
        EXPECT_EQ(got.nthLine, c.nth) << c.text.toStdString() << " @" << c.caret;
    }
}

// The line just ended is the one before the caret's line, since Enter has already moved the caret
// past the break.
TEST(EditorTextTest, TheEndedLineAndTheNextNumber)
{
    // The second line starts at 11 and has 8 characters, so with its break the caret stands at 21.
    // The first line must not be part of the result.
    EXPECT_EQ(EditorText::endedLine(QStringLiteral("N000 P001\r\nN009 G90\r\n"), 21),
              QStringLiteral("N009 G90"));
    // There is no earlier break to mark the start of this line; the start of the text does it.
    EXPECT_EQ(EditorText::endedLine(QStringLiteral("N009 G90\r\n"), 10),
              QStringLiteral("N009 G90"));
    // Text after the caret plays no part: caret 4 stands before "cd", and the line that ended is
    // "ab".
    EXPECT_EQ(EditorText::endedLine(QStringLiteral("ab\r\ncd"), 4), QStringLiteral("ab"));
    // At least three digits, and a blank at the end so that typing can go on directly behind the
    // number.
    EXPECT_EQ(EditorText::nextLineNumber(9), QStringLiteral("n010 "));
    // The number grows to four digits after 999 rather than starting again.
    EXPECT_EQ(EditorText::nextLineNumber(999), QStringLiteral("n1000 "));
}

class FindTest : public GCodeTest
{
};

TEST_F(FindTest, FindNextSelectsWrapsOrSaysWhy)
{
    // The offsets used below: G01 stands at 5 and X1 at 9, the second line starts at 13 with its
    // g01 at 18, and the text ends at 24.
    const QString text = QStringLiteral("N001 G01 X1\r\nN002 g01 X2");
    struct Case
    {
        // The search goes forward from here first. From 6, ignoring case, the g01 at 18 is found;
        // from 9, matching case, nothing is ahead, so the question about starting again comes, and
        // Yes leads to 5. From 0 there is nothing before the caret, so Z9 is refused without a
        // question.
        int caret;
        QString target;
        bool matchCase;
        std::optional<MsgAnswer> wrapAnswer; // the question is asked when set
        // The start of the selection, or no value when nothing is to be selected.
        std::optional<int> found;
        int messageId; // 0: no message besides the question
    } cases[] = {
            {0, QStringLiteral("G01"), true, std::nullopt, 5, 0},
            {6, QStringLiteral("G01"), false, std::nullopt, 18, 0},
            {9, QStringLiteral("G01"), true, MsgAnswer::Yes, 5, 0},
            {int(text.size()), QStringLiteral("X1"), true, MsgAnswer::No, std::nullopt, 588},
            {int(text.size()), QStringLiteral("X1"), true, MsgAnswer::Yes, 9, 0},
            {0, QStringLiteral("Z9"), true, std::nullopt, std::nullopt, 588},
            // An occurrence across the caret is found on neither side.
            {7, QStringLiteral("G01 X1"), true, MsgAnswer::Yes, std::nullopt, 588},
            {0, QString(), true, std::nullopt, std::nullopt, 995},
    };
    for (const Case &c : cases) {
        // New for each row, so the messages read below are those of this row alone.
        ScriptedPrompts scripted;
        setPrompts(&scripted);
        // The answer has to be in place before the search, which asks while it runs.
        if (c.wrapAnswer)
            scripted.answer(*c.wrapAnswer);
        const auto got = EditorText::findNext(text, c.caret, c.target, c.matchCase);
        EXPECT_EQ(got ? std::optional<int>(got->start) : std::nullopt, c.found)
                << c.target.toStdString() << " @" << c.caret;
        // The selection covers the whole target. The length can be read only when there is a
        // result.
        if (got) {
            EXPECT_EQ(got->length, c.target.size());
        }
        const QStringList shown = scripted.messages();
        // Built in the order in which the user sees the messages: first the question, then the
        // outcome.
        QStringList expected;
        if (c.wrapAnswer)
            expected << LoadResString(1690);
        // Message 588 is shown behind the target in single quotes, as in 'Z9' and then the text.
        // Other messages, such as 995 for an empty target, stand alone.
        if (c.messageId == 588)
            expected << u'\'' + c.target + QStringLiteral("' ") + LoadResString(588);
        else if (c.messageId)
            expected << LoadResString(c.messageId);
        EXPECT_EQ(shown, expected) << c.target.toStdString() << " @" << c.caret;
    }
}

// Stands in for the help card: it keeps the model it was given and lists the codes passed to Sync
// in the order of the calls, repeats included.
class RecordingCard : public CueCardLink
{
public:
    QString shownModel() const override { return model; }
    void showModel(const QString &m) override { model = m; }
    void Sync(const QString &code) override { synced << code; }
    QString model;
    QStringList synced;
};

// The shipped rules and a recording card. The help text and the card are two results of the same
// call, so the tests can look at both.
class ContextHelpTest : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        program.DBName = shippedDatabase();
        setCueCard(&card);
    }
    void TearDown() override
    {
        // The card is a member of the fixture and goes away with it, so the link must be taken
        // back before that.
        setCueCard(nullptr);
        GCodeTest::TearDown();
    }
    // The default of 0 means a line that is neither first nor last, so the special texts for those
    // two positions stay out of the way.
    QString help(const QString &line, qint16 nth = 0)
    {
        // ContextHelp receives only the text; where the line stands it learns from nthLine, which
        // must be set before the call.
        program.nthLine = nth;
        return program.ContextHelp(line);
    }
    RecordingCard card;
};

TEST_F(ContextHelpTest, EachFormOfLineGetsItsText)
{
    // Most of the help texts have two lines: a message, a line break, then an example or a second
    // message.
    const auto two = [](int a, const QString &b) { return LoadResString(a) + CrLf + b; };
    struct Case
    {
        QString line;
        qint16 nth;
        // Empty where the model makes no difference to the row; T310K-MV281 is then used.
        QString model;
        QString help;
    } cases[] = {
            {QStringLiteral("*005 clamp"), 1, QString(), two(1009, LoadResString(1010))},
            {QStringLiteral("G01 X1"), 1, QString(), two(999, QStringLiteral("'Nxxx'"))},
            {QStringLiteral("N000 G01 X1"), 1, QString(), two(1000, LoadResString(1001))},
            {QStringLiteral("N009 G01 X1"), -1, QString(), two(1002, LoadResString(1003))},
            {QStringLiteral("N003 G99"), 0, QString(), LoadResString(1005)},
            {QStringLiteral("N003 G1 X1"), 0, QString(), LoadResString(1004)},
            {QStringLiteral("N003 G001 X1"), 0, QString(), LoadResString(1004)},
            {QStringLiteral("N003 M05"), 0, QString(), two(1008, QStringLiteral("Nxxx Myyy"))},
            {QStringLiteral("N003 D05"), 0, QStringLiteral("LQ5W-MV281"),
             two(1570, QStringLiteral("Nxxx Dyyy"))},
            {QStringLiteral("N003 D05"), 0, QStringLiteral("T310K-MV281"), LoadResString(1011)},
            {QStringLiteral("N003 G79"), 0, QString(),
             QStringLiteral("G79 or ENDMAIN: ") + CrLf + LoadResString(1007)},
    };
    for (const Case &c : cases) {
        program.sMCType = c.model.isEmpty() ? QStringLiteral("T310K-MV281") : c.model;
        // The model may differ from the previous row's, and the answer for D05 depends on its
        // rules.
        program.DBLoaded = 0;
        EXPECT_EQ(help(c.line, c.nth), c.help) << c.line.toStdString();
    }
}

TEST_F(ContextHelpTest, AGCodeLineListsItsParametersAndPointsTheCard)
{
    // The model is not set here, so the checks keep to what the help of a G01 line begins with.
    const QString g01 = help(QStringLiteral("N004 G01 X100"));
    EXPECT_TRUE(g01.startsWith(QStringLiteral("G01 or "))) << g01.toStdString();
    // A mnemonic or more must follow the "or"; the words themselves are left to the language test
    // below.
    EXPECT_GT(g01.size(), QStringLiteral("G01 or ").size());
    // A mnemonic stands for its code: the help and the card follow the code.
    const QString mnemonic = help(QStringLiteral("N005 ENDMAIN"));
    EXPECT_TRUE(mnemonic.startsWith(QStringLiteral("G79 or ENDMAIN: "))) << mnemonic.toStdString();
    // Both calls reached the card, in order, and the second one passed G79 although the line said
    // ENDMAIN.
    EXPECT_EQ(card.synced, (QStringList{QStringLiteral("G01"), QStringLiteral("G79")}));
}

// The fly-by help of a line comes from the rules of the user's language's database.
TEST_F(ContextHelpTest, TheHelpOfALineSpeaksTheDatabasesLanguage)
{
    const struct
    {
        const char *language;
        // The words are part of the rule data, not of the string table, which is why changing the
        // database alone changes the language.
        const char *words; // of a G01 line's help
    } cases[] = {{"GB", "<axis><position>"},
                 {"FR", "<axe><position>"},
                 {"DE", "<Achse><Position>"},
                 {"ES", "<eje><posición>"},
                 {"IT", "<asse><posizione>"}};
    for (const auto &c : cases) {
        // Replaces the database named in SetUp; for GB the file is VLMOGB.mdb in the program
        // directory, a path fixed when the tests are built.
        program.DBName = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMO%1.mdb").arg(c.language);
        // A new file name alone is not relied on: the rules of the previous language are marked as
        // not loaded.
        program.DBLoaded = 0;
        const QString g01 = help(QStringLiteral("N004 G01 X100"));
        EXPECT_TRUE(g01.startsWith(QStringLiteral("G01 or "))) << g01.toStdString();
        // The Spanish word has an accented letter, which takes two bytes in UTF-8; read as Latin-1
        // it would become two characters and not be found.
        EXPECT_TRUE(g01.contains(QString::fromUtf8(c.words)))
                << c.language << ": " << g01.toStdString();
    }
}

TEST_F(ContextHelpTest, APassInProgressGetsNothingAndLeavesTheCard)
{
    // Set by hand to stand for a compile that is still running, during which the rules and tokens
    // are in use. A help request then has to return without touching either the text or the card.
    program.fCompiling = true;
    EXPECT_EQ(help(QStringLiteral("N004 G01 X100")), QString());
    EXPECT_TRUE(card.synced.isEmpty());
    program.fCompiling = false;
}

// The little that the listing asks of its surroundings. The number of PLCs can be changed by a
// test, because it decides which project line is printed.
class ProjectHost : public ProgramHost
{
public:
    QString selectedUnitModel() const override { return QStringLiteral("T310K-MV281"); }
    int PLCCount() const override { return plcs; }
    QString ProjTitle() const override { return QStringLiteral("Line 4"); }
    int plcs = 0;
};

// A program with a title, a model and a host, but without a database: printing takes the source
// text as it is and compiles nothing.
class ListingTest : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        program.setHost(&host);
        program.sTitle = QStringLiteral("Press feed");
        program.sMCType = QStringLiteral("RN700-MV281");
    }
    // The header lines before the description lines, without the print time.
    QStringList heading(const QStringList &texts) const { return texts.mid(0, 6); }
    ProjectHost host;
};

TEST_F(ListingTest, HeaderDescriptionAndLines)
{
    // Three lines, the middle one longer than the room for a description line, so that both
    // breaking and the given line breaks are tested.
    program.sComment = QStringLiteral("first\r\n") + QString(80, u'd') + QStringLiteral("\r\nlast");
    RecordingPrintSurface printer;
    // The blanks around the two source lines are there to be trimmed; the expected lines have
    // none.
    ASSERT_TRUE(
            program.FilePrint2(printer, QStringLiteral("  N000 P001 XY\r\nN001 G79  \r\n")).ok());
    const QStringList texts = printer.texts(1);
    // Description lines are set in by 12 characters, which leaves 76 of the 88: the line of 80 d
    // becomes pieces of 76 and 4.
    const QString indent(12, u' ');
    // n = 11520 / 120 - 8 = 88: description pieces of 76 characters.
    const QStringList expected{
            QStringLiteral("Velumo:        ") + LoadResString(997),
            QString(),
            QString(), // the print time, checked below
            QString(),
            LoadResString(972),
            LoadResString(181).leftJustified(15) + QStringLiteral("Press feed"),
            LoadResString(110),
            indent + QStringLiteral("first"),
            indent + QString(76, u'd'),
            indent + QString(4, u'd'),
            indent + QStringLiteral("last"),
            LoadResString(998).leftJustified(15) + QStringLiteral("RN700-MV281"),
            QString(),
            QStringLiteral("N000 P001 XY"),
            QStringLiteral("N001 G79"),
    };
    // The loop takes its bound from texts and indexes expected with it, so the lengths must agree
    // first.
    ASSERT_EQ(texts.size(), expected.size()) << texts.join(u'|').toStdString();
    for (int i = 0; i < texts.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(texts[i], expected[i]) << i;
        }
    }
    // Captions are padded to 15 characters, so the values behind them start in one column. Here
    // only the caption is compared.
    EXPECT_TRUE(texts[2].startsWith(LoadResString(971).leftJustified(15)));
    EXPECT_TRUE(printer.ended());
}

// "Printed at" takes the general date of the user's conventions, as every other printout does,
// whatever short date they use.
TEST_F(ListingTest, ThePrintTimeIsTheGeneralDateOfTheUsersConventions)
{
    for (const char *pattern : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        // Holds for one turn of the loop; the date pattern is the part that differs between turns.
        const ScopedLocale conventions(LocaleInfo::withSeparators(
                QStringLiteral("."), QStringLiteral(","), QLatin1String(pattern)));
        RecordingPrintSurface printer;
        // The time is taken before and after printing because the clock may move on in between.
        // The printed time must equal one of the two.
        const QString before = generalDate(QDateTime::currentDateTime());
        ASSERT_TRUE(program.FilePrint2(printer, QStringLiteral("N000 G90")).ok());
        const QString after = generalDate(QDateTime::currentDateTime());
        // If too few lines were printed, value() gives an empty string, and the comparison fails
        // instead of reading past the end.
        const QString printed = printer.texts(1).value(2);
        const QString head = LoadResString(971).leftJustified(15);
        EXPECT_TRUE(printed == head + before || printed == head + after)
                << pattern << ": " << printed.toStdString();
    }
}

// The listing stays on the page in every language, a comment line of the longest kind included.
TEST_F(ListingTest, EveryLanguageStaysOnThePage)
{
    program.sComment = QStringLiteral("Feeds the press of line 4");
    // 65 is the CommentLength of the shipped rules. The other lines use all four axes and long
    // numbers, so they are wide as well.
    const QString source = QStringLiteral("*") + QString(65, u'c')
                           + QStringLiteral("\r\nN000 P001 XYZU\r\nN001 G01 X100.0000 Y-20.5000 "
                                            "Z0.0000 U1.0000 F1000\r\nN002 G79");
    for (const test::Language &language : test::kAllLanguages) {
        SCOPED_TRACE(language.code);
        // Captions come from the string table and differ in length by language, so each one is
        // laid out anew and checked.
        setLanguageOffset(language.offset);
        RecordingPrintSurface printer;
        ASSERT_TRUE(program.FilePrint2(printer, source).ok());
        const QStringList faults = test::printLayoutFaults(printer);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // The offset is shared by all tests in the process, so it goes back to the base language.
    setLanguageOffset(0);
}

TEST_F(ListingTest, ALongListingRepeatsTheHeaderAndTheProjectLineFollowsThePlcs)
{
    // With a PLC in the project the header names the project title behind caption 1250; without
    // one, message 972 stands in that place.
    host.plcs = 1;
    QString source;
    // Numbered N000 to N119, enough for more than one page.
    for (int i = 0; i < 120; ++i)
        source += QStringLiteral("N%1 G90\r\n").arg(i, 3, 10, QChar(u'0'));
    RecordingPrintSurface printer;
    ASSERT_TRUE(program.FilePrint2(printer, source).ok());
    // On a single page neither the repeated header nor the break would be tested.
    ASSERT_GE(printer.pageCount(), 2);
    // The recorded pages are counted from 1.
    for (int page = 1; page <= printer.pageCount(); ++page) {
        const QStringList texts = printer.texts(page);
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Velumo:"))) << page;
        EXPECT_TRUE(
                texts.contains(LoadResString(1250).leftJustified(15) + QStringLiteral("Line 4")))
                << page;
    }
    // No line is lost or printed twice across the page break.
    QStringList lines;
    // Program lines are told from the header by their leading N, so the headers repeated on each
    // page do not count.
    for (int page = 1; page <= printer.pageCount(); ++page)
        for (const QString &t : printer.texts(page))
            if (t.startsWith(u'N'))
                lines << t;
    EXPECT_EQ(lines.size(), 120);
}

TEST_F(ListingTest, AnEmptyProgramPrintsTheHeaderOnly)
{
    RecordingPrintSurface printer;
    ASSERT_TRUE(program.FilePrint2(printer, QString()).ok());
    // Kind, blank, time, blank, project, title, description caption, model, blank.
    EXPECT_EQ(printer.texts(1).size(), 9);
}

// Switches colouring on, which is a value shared by the whole process, and puts it back before the
// base fixture is torn down.
class FillTest : public GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        program.DBName = shippedDatabase();
        Trnx::values().ColourFlag = true;
    }
    void TearDown() override
    {
        Trnx::values().ColourFlag = false;
        GCodeTest::TearDown();
    }
};

TEST_F(FillTest, TheSourceLinesFillThePaneAndTheProgramEndsUnchanged)
{
    // Fills the program's line array from one text. The blank line in the middle is kept as a line
    // of its own, as the pane shows below.
    program.StripRichTextCRLFintoArray(QStringLiteral("N000 P001 XY\r\n\r\nN001 G79"), CrLf);
    // Set first, so that the check further down shows LoadProg clearing it. Filling the pane is
    // not a change by the user.
    program.fDirty = true;
    program.LoadProg(0);
    // The last line gets a line break too, although the text handed in had none.
    EXPECT_EQ(panes.source, QStringLiteral("N000 P001 XY\r\n\r\nN001 G79\r\n"));
    EXPECT_EQ(panes.colouredFills, 1);
    // The caret is at the start of the program, not behind the text filled in last.
    EXPECT_EQ(panes.sourceCaret, 0);
    EXPECT_FALSE(program.fDirty);
    Trnx::values().ColourFlag = false;
    program.LoadProg(0);
    // The count from the first fill must not have grown.
    EXPECT_EQ(panes.colouredFills, 1); // plain this time
    EXPECT_EQ(panes.source, QStringLiteral("N000 P001 XY\r\n\r\nN001 G79\r\n"));
}

TEST_F(FillTest, AnOlderFileOpensWithItsTitleNumberNoteAndLines)
{
    // The directory and the file in it are removed when this goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OLD.MCP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The older form has a heading line with number and title, here 012 and Feeder, then a blank
    // line, then the program. Heading and blank line are not part of the source in the pane.
    file.write("#012 Feeder\r\n\r\nN000 P012 XY\r\nN001 G79\r\n");
    // Closing writes out what is buffered, so LoadFileV1 finds the whole file.
    file.close();
    program.LoadFileV1(path);
    EXPECT_EQ(program.sTitle, QStringLiteral("Feeder"));
    EXPECT_EQ(program.nProgNo, 12);
    // The note is made by loading: message 969, and the path on a line of its own.
    EXPECT_EQ(program.sComment, LoadResString(969) + CrLf + path);
    EXPECT_EQ(panes.source, QStringLiteral("N000 P012 XY\r\nN001 G79\r\n"));
    // The file itself says nothing about the model.
    EXPECT_EQ(program.sMCType, QStringLiteral("T310K-MV281"));
}

TEST_F(FillTest, ASilentCheckAsAnotherModelLeavesTheProgramItsOwnModel)
{
    program.sMCType = QStringLiteral("RN700-MV481");
    program.StripRichTextCRLFintoArray(QStringLiteral("N000 P001 XY\r\nN001 G79\r\n"), CrLf);
    // The model to check against is only an argument of this call. The result of the check is not
    // looked at, just that the program's own model comes through it.
    program.CompileWork(true, false, QStringLiteral("T310K-MV281"));
    EXPECT_EQ(program.sMCType, QStringLiteral("RN700-MV481"));
}

} // namespace
