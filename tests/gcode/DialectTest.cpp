// The shipped rule sets of the five unit models: real programs of each model compile, compile
// to themselves, survive renumbering, and the codes and words each family has are the ones it
// accepts.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"

#include <QRegularExpression>

using namespace velumo;
using velumo::testing::CrLf;
using velumo::testing::GCodeTest;
using velumo::testing::shippedDatabase;

namespace {

// The values are single bits, so a set of families is an or of them and membership is a bit test:
// RN700 | LQ5 is 6, and 6 & T310 is 0. A new family needs the next free bit and a place in
// AllFamilies.
enum Family { T310 = 1, RN700 = 2, LQ5 = 4 };
constexpr int AllFamilies = T310 | RN700 | LQ5;

// One unit model as a test parameter. The text in axes serves twice: it is written into the first
// line of test programs, and its length tells a two-axis model from a four-axis one.
struct Model
{
    const char *name;
    Family family;
    const char *axes;
};

const Model models[] = {
        {"T310K-MV281", T310, "XY"}, {"RN700-MV281", RN700, "XY"}, {"RN700-MV481", RN700, "XYZU"},
        {"LQ5W-MV281", LQ5, "XY"},   {"LQ5W-MV481", LQ5, "XYZU"},
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which then
// show the model's name instead of the raw bytes of the struct. It has to stay in the namespace of
// Model.
void PrintTo(const Model &model, std::ostream *out)
{
    *out << model.name;
}

// A program, the families that run it, and whether it needs four axes.
struct Program
{
    // A set of Family bits, tested with & in runs().
    int families;
    bool fourAxes;
    QStringList lines;
};

// The order matters: the renumbering test picks programs[2] by its index and expects line numbers
// that follow from its contents, so new programs belong at the end. The lines mix lower case,
// mnemonics, unsorted axes and stop-overs on purpose, to cover the forms that a source may take.
const Program programs[] = {
        // The two examples of the dialect reference, as printed there.
        {AllFamilies,
         false,
         {"N000 P001 XY", "*001 Cut a slot and go back", "N002 G90", "N003 G28 X0 Y0",
          "N004 G00 X10 Y10", "N005 G01 X50.5 F1200 F300", "N006 G02 X60.5 Y20 R10 F800",
          "N007 M010", "N008 G21 I2 N004", "N009 G22 P050", "N010 G79"}},
        {LQ5,
         true,
         {"N000 P050 XYZU", "N001 G30 X12 Y13 Z14", "N002 D020 M100", "N003 G31 U15 F500 /",
          "N004 G50 T6 A010 80", "N005 G23 A010 N001", "N006 G73"}},
        {AllFamilies,
         false,
         {"N000 P001 XY", "*010 Cut a slot and go back", "N020 G90", "N030 G28 X0 Y0",
          "N040 G00 X10 Y10 /", "n050 g01 x50.5 y-3 f1200 f300", "N060 G02 X60.5 Y20 R10 F800",
          "N070 G03 X10 Y10 I-25 J5", "N080 G04 T1.5", "N090 M010", "N100 G21 I2 N040",
          "N110 G50 T8 A100 65000", "N120 G51 A101 A100 -5", "N130 G22 P050", "N140 G91",
          "N150 MOVE X1 Y1", "N160 JUMP N180", "N170 G79", "N180 ENDMAIN"}},
        {AllFamilies,
         false,
         {"N000 P050 Y X", "N010 RAPID X0", "N020 G01 Y5 F100 /", "N030 JUMPIN I1 N010",
          "N040 DWELL T0.25", "N050 ENDSUB"}},
        {RN700 | LQ5,
         false,
         {"N000 P002 XY", "N010 G92 X0 Y0", "N020 G05 I3", "N030 G50 T5 A7 10",
          "N040 G01 X100 F500", "N050 LOOP A7 N040", "N060 WAITIN I4", "N070 SETPOS Y2",
          "N080 G79"}},
        {RN700 | LQ5,
         true,
         {"N000 P003 XYZU", "N010 G00 X1 Y2 Z3 U4", "N020 G01 Z10 U-10 F200 F100 /",
          "N030 G02 Z5 U5 K1 H2", "N040 G03 X1 U1 I1 H1 F50", "N050 G28 U0", "N060 G79"}},
        {LQ5,
         false,
         {"N000 P051 XY", "N010 G30 X12 Y13 /", "N020 D020 M100", "N030 M005 D001",
          "N040 G31 X15 F500 F100", "N050 MOVEPOS Y1999", "N060 D255 /", "N070 G73"}},
        {LQ5, true, {"N000 P052 XYZU", "N010 GOPOS Z1 U2", "N020 G31 X1 Y2 Z3 U4 /", "N030 G73"}},
};

// Runs each test once for each model. The helpers hide how a program is handed to the compiler, so
// a test gives only lines and looks at the result in panes and program.
class Dialect : public GCodeTest, public ::testing::WithParamInterface<Model>
{
protected:
    // The base fixture is set up first, and the shared values and the program are then adjusted on
    // top of it. The database must be named before the first compile or ReadRules, which take the
    // rules from it.
    void SetUp() override
    {
        GCodeTest::SetUp();
        Trnx::values().ColourFlag = false;
        program.DBName = shippedDatabase();
        program.sMCType = model();
    }
    QString model() const { return QString::fromLatin1(GetParam().name); }
    // A program is run only if its family set holds this model's family and the model has the axes
    // it needs. For LQ5W-MV281 the program with GOPOS Z1 is skipped: the family matches, but the
    // model has two axes.
    bool runs(const Program &p) const
    {
        return (p.families & GetParam().family) && (!p.fourAxes || fourAxes());
    }
    bool fourAxes() const { return qstrlen(GetParam().axes) == 4; }
    // Puts the same lines in the source pane and in the program's line array, so that the two
    // agree whichever is read. DBLoaded is cleared so that a pass does not rest on the rule state
    // left by an earlier one. Returns what CompileWork says; the messages are then in
    // panes.errors.
    bool compile(const QStringList &lines)
    {
        panes.source = lines.join(CrLf);
        program.sGCodeTextLine = lines;
        program.DBLoaded = 0;
        return program.CompileWork(false, false, model());
    }
    // The messages are separated by CrLf, so this is the text before the first break, or the whole
    // text if there is just one message.
    QString firstError() const { return panes.errors.section(CrLf, 0, 0); }
    // The first line, the line under test and a terminator, compiled; the first error or "".
    QString errorOf(const QString &line)
    {
        // The header declares all axes of the model, so an axis refused in the tested line is one
        // the model lacks, not one the header left out. On a two-axis model the header is "N000
        // P001 XY", and a Z in the tested line gives an error.
        const QString first = QStringLiteral("N000 P001 ") + QString::fromLatin1(GetParam().axes);
        if (compile({first, line, QStringLiteral("N999 G79")}))
            return {};
        return firstError();
    }
};

TEST_P(Dialect, ItsProgramsCompileWithoutErrors)
{
    for (const Program &p : programs) {
        if (!runs(p))
            continue;
        // An expectation, not an assertion, so that one failing program does not keep the later
        // ones from being tried. The failure shows the program on one line, with bars between its
        // lines.
        EXPECT_TRUE(compile(p.lines))
                << p.lines.join(u'|').toStdString() << ": " << panes.errors.toStdString();
        // A clean compile does not leave the error pane empty: it holds message 1035 and nothing
        // else.
        EXPECT_EQ(panes.errors, LoadResString(1035));
        // Comments and the first line count too: each source line gives one compiled line.
        EXPECT_EQ(program.vCompiledLines.size(), p.lines.size());
    }
}

TEST_P(Dialect, CompilingTheCompiledProgramGivesItBack)
{
    for (const Program &p : programs) {
        if (!runs(p))
            continue;
        // The second compile takes its input from the first, so the test stops here if the first
        // one fails.
        ASSERT_TRUE(compile(p.lines)) << p.lines.join(u'|').toStdString();
        // The copy is needed because the next compile writes its own result into vCompiledLines;
        // without it the list would be compared with itself.
        const QStringList once = program.vCompiledLines;
        ASSERT_TRUE(compile(once)) << once.join(u'|').toStdString();
        // Compiled text is a fixed point: codes have replaced the mnemonics and numbers have their
        // full digits, so a second pass finds nothing to change.
        EXPECT_EQ(program.vCompiledLines, once);
        // Every compiled line starts with its letter and three digits.
        for (const QString &line : once)
            EXPECT_TRUE(
                    QRegularExpression(QStringLiteral("^[N*]\\d{3}( |$)")).match(line).hasMatch())
                    << line.toStdString();
    }
}

TEST_P(Dialect, ARenumberedProgramCompilesWithItsJumpsFollowingTheirLines)
{
    for (const Program &p : programs) {
        if (!runs(p))
            continue;
        // ReNumber works on the text of the pane and leaves its result there, so only the pane is
        // filled here, not the line array.
        panes.source = p.lines.join(CrLf);
        program.DBLoaded = 0;
        program.ReNumber();
        // Empty parts are skipped because a line break at the end of the text would otherwise
        // count as one more line. None of the programs has a blank line that this could hide.
        const QStringList renumbered = panes.source.split(CrLf, Qt::SkipEmptyParts);
        // Must hold before the loop and the compile below, which take line i of the result for
        // line i of the program.
        ASSERT_EQ(renumbered.size(), p.lines.size());
        // Lines are numbered from zero in steps of one, comment lines included. Characters 1 to 3
        // follow the N or the star, so the line at index 10 must read "010" there.
        for (int i = 0; i < renumbered.size(); ++i)
            EXPECT_EQ(renumbered[i].mid(1, 3), QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
        // The renumbered text must still compile, jumps included, since a jump to a line number
        // that no longer exists would not point at a line of the program.
        EXPECT_TRUE(compile(renumbered)) << panes.errors.toStdString();
    }
    // The jump of the first own program pointed at line N040, the fifth line, now N004.
    panes.source = programs[2].lines.join(CrLf);
    program.ReNumber();
    EXPECT_TRUE(panes.source.contains(QStringLiteral("N010 G21 I2 N004\r\n")));
    // The mnemonic is kept: renumbering changes numbers, not words. JUMP N180 stands at index 16
    // and its target at index 18, which gives N016 and N018.
    EXPECT_TRUE(panes.source.contains(QStringLiteral("N016 JUMP N018\r\n")));
}

TEST_P(Dialect, TheFirstLineGivesTheProgramNumberAndTheAxes)
{
    const QString axes = QString::fromLatin1(GetParam().axes);
    // Short numbers and lower case on purpose: the first line is read as a person may type it, and
    // compiles to N000, P042 and capital axis letters.
    program.sGCodeTextLine
            = {QStringLiteral("n0 p42 ") + axes.toLower(), QStringLiteral("N001 G79")};
    program.DBLoaded = 0;
    // GetProgNo is called before any compile, so the number and sAxisLetters come from reading the
    // first line alone.
    EXPECT_EQ(program.GetProgNo(true), 42);
    EXPECT_EQ(program.sAxisLetters, axes);
    ASSERT_TRUE(compile(program.sGCodeTextLine));
    EXPECT_EQ(program.CompiledProgramLine(0), QStringLiteral("N000 P042 ") + axes);
    // In "N000 P042 XY" the digits of the program number start at character 6, behind the line
    // number, the blank and the P.
    EXPECT_EQ(program.CompiledProgramLine(0).mid(6, 3), QStringLiteral("042"));
    // Filled by the StashAxes action of the first_line rule while the program compiles, separately
    // from the sAxisLetters that GetProgNo sets.
    EXPECT_EQ(program.sStashedAxes, axes);
    // A program may use fewer axes; the others are then refused.
    ASSERT_FALSE(compile({QStringLiteral("N000 P001 Y"), QStringLiteral("N001 G01 X1"),
                          QStringLiteral("N002 G79")}));
    // X exists on each of the models, so it is the header that rules it out here. Message 1024 is
    // followed by the refused letter.
    EXPECT_EQ(firstError(), LoadResString(1024) + QStringLiteral("X"));
}

TEST_P(Dialect, TheFirstLineRefusesAnAxisNamedTwice)
{
    // A first line that names an axis twice, and the letter that the error must name.
    struct Case
    {
        const char *header;
        const char *repeated;
    };
    // The repeat may be next to the first use or further on, and neither a blank nor a different
    // case hides it: "Y y" is reported as a second Y.
    const Case cases[] = {{"N000 P001 XX", "X"},
                          {"N000 P001 XYX", "X"},
                          {"N000 P001 Y y", "Y"},
                          {"N000 P001 XYY", "Y"}};
    for (const Case &c : cases) {
        EXPECT_FALSE(compile({QString::fromLatin1(c.header), QStringLiteral("N001 G79")}))
                << c.header;
        EXPECT_EQ(firstError(), LoadResString(1016) + QString::fromLatin1(c.repeated)) << c.header;
    }
    // Z is an axis only on the four-axis models. On the others the first Z would already be
    // refused, so the repeat would not be what is tested.
    if (fourAxes()) {
        EXPECT_FALSE(compile({QStringLiteral("N000 P001 XYZUZ"), QStringLiteral("N001 G79")}));
        EXPECT_EQ(firstError(), LoadResString(1016) + QStringLiteral("Z"));
    }
    // Each axis once still compiles, in any order.
    EXPECT_TRUE(compile({QStringLiteral("N000 P001 YX"), QStringLiteral("N001 G79")}))
            << panes.errors.toStdString();
}

TEST_P(Dialect, TheListingShowsEveryTableOfTheModel)
{
    // The listing is made from the loaded rules, and no compile has loaded them here.
    program.ReadRules();
    const QString listing = program.PhraseListing();
    EXPECT_TRUE(listing.startsWith(QStringLiteral("Rules\r\n=====\r\n\r\nNoLines=1000\r\n")));
    for (const char *general :
         {"CommentTokens=1", "CommentLength=65", "LineNoTokens=2", "OrgNextLine=-1", "MinMain=0",
          "MaxMain=49", "MinSub=50", "MaxSub=99"})
        EXPECT_TRUE(listing.contains(QString::fromLatin1(general) + CrLf)) << general;
    EXPECT_TRUE(listing.contains(QStringLiteral("pos:=\r\n  Range: -39999999 to 39999999\r\n")));
    EXPECT_EQ(listing.contains(QStringLiteral("dcode:=")), GetParam().family == LQ5);
    // A rule's heading has a blank before the colon and a data type's has none, as in "pos:=", so
    // this count covers the rules alone.
    EXPECT_EQ(listing.count(QStringLiteral(" :=\r\n")), program.NoRules);
    // The axis term is built from the model: for XY it reads "XY"{1-2}, for XYZU "XYZU"{1-4}. It
    // is one literal that may be repeated up to as many times as it has letters.
    EXPECT_TRUE(listing.contains(
            QStringLiteral("first_line :=\r\n  nline{1} and pword{1} and \"%1\"{1-%2}, executing "
                           "rule StashAxes")
                    .arg(QString::fromLatin1(GetParam().axes))
                    .arg(qstrlen(GetParam().axes))));
    EXPECT_TRUE(listing.contains(QStringLiteral("MOVEPOS -> G31\r\n")));
    // Longest mnemonic first, so that it wins over one that begins it.
    EXPECT_LT(listing.indexOf(QStringLiteral("JUMPIN  -> G21")),
              listing.indexOf(QStringLiteral("JUMP    -> G20")));
    EXPECT_TRUE(listing.endsWith(QStringLiteral("INC     -> G91\r\n")));
    // Every named rule the checker calls exists.
    for (qint16 rule : {program.FirstLineRule, program.AxisRule, program.LineNoRule,
                        program.LineStartRule, program.CommentStartRule, program.LastLineRule,
                        program.JumpersRule, program.NativeRule, program.Native1Rule})
        EXPECT_GT(rule, 0);
}

// The codes and words of each family; a line refused gives its first error.
TEST_P(Dialect, EachFamilyAcceptsItsOwnCodesAndWords)
{
    const bool four = fourAxes();
    const QString unknown = LoadResString(1015);
    // Zero families means that every model refuses the line, and an empty refused text goes with
    // lines that all of them accept. Some rows sit on a limit: G04 takes T999.99, but T1000 is too
    // large (1027) and T1.255 has too many decimals (1029). G22 takes P099 but not P049, as
    // subprogram numbers start at 50.
    struct Case
    {
        const char *line;
        int families;
        // The first error expected from a family that is not in the set. A code unknown to the
        // family gives 1015; a known line with a surplus word gives 1016 and that word, as M005
        // D005 does where no D words exist.
        QString refused;
    } cases[] = {
            {"N010 G05 I3", RN700 | LQ5, unknown},
            {"N010 G23 A1 N000", RN700 | LQ5, unknown},
            {"N010 G92 X1", RN700 | LQ5, unknown},
            {"N010 SETPOS X1", RN700 | LQ5, unknown},
            {"N010 G30 X1", LQ5, unknown},
            {"N010 G31 X1 F5", LQ5, unknown},
            {"N010 D005", LQ5, unknown},
            {"N010 M005 D005", LQ5, LoadResString(1016) + QStringLiteral("D")},
            {"N010 G04 T999.99", AllFamilies, {}},
            {"N010 G22 P099", AllFamilies, {}},
            {"N010 G90", AllFamilies, {}},
            {"N010 G1 X1", 0, unknown},
            {"N010 G01 X1 / /", 0, LoadResString(1560)},
            {"N010 G22 P049", 0, LoadResString(1028) + QStringLiteral("049")},
            {"N010 G04 T1000", 0, LoadResString(1027) + QStringLiteral("1000")},
            {"N010 G04 T1.255", 0, LoadResString(1029) + QStringLiteral("1.255")},
            {"N010 G21 I17 N000", 0, LoadResString(1027) + QStringLiteral("17")},
            {"N010 G50 T7 A1 10001", 0, LoadResString(1027) + QStringLiteral("10001")},
            {"N010 G50 T6 A2000 1", 0, LoadResString(1027) + QStringLiteral("2000")},
            {"N010 G51 A1 A2 -100000", 0, LoadResString(1028) + QStringLiteral("-100000")},
            {"N010 G03 X1 Y1 I1 I2", 0, LoadResString(1016) + QStringLiteral("I")},
            {"N010 G79 X1", 0, LoadResString(1016) + QStringLiteral("X")},
    };
    for (const Case &c : cases) {
        // The bit test becomes true for any non-zero result, so the family's own value, 1, 2 or 4,
        // does not matter.
        const bool accepted = c.families & GetParam().family;
        EXPECT_EQ(errorOf(QString::fromLatin1(c.line)), accepted ? QString() : c.refused) << c.line;
    }
    // Axes and arc centres of the four-axis models.
    for (const char *line : {"N010 G01 Z1 U-1", "N010 G02 Z1 U1 K2 H3", "N010 G28 X0 Y0 Z0 U0"})
        EXPECT_EQ(errorOf(QString::fromLatin1(line)).isEmpty(), four) << line;
    // M, D and a stop-over together on one line.
    if (GetParam().family == LQ5) {
        // M with D, or either with a stop-over, compiles on this family; the line takes two of the
        // three, so the slash is the first word left over.
        EXPECT_EQ(errorOf(QStringLiteral("N010 M001 D002 /")),
                  LoadResString(1016) + QStringLiteral("/"));
    }
}

using DialectReference = GCodeTest;

// The compiled forms that the dialect reference shows, on the models that have the code.
TEST_F(DialectReference, ItsExamplesCompileToTheFormsShown)
{
    program.DBName = shippedDatabase();
    struct Case
    {
        // The model is handed to CompileWork row by row, as this fixture is not bound to one
        // model.
        const char *model;
        // The decimal sign of the user's conventions. With a comma, x10,5 is read as one number
        // and still compiles to X10.5, because the compiled form uses a point.
        const char *decimal;
        const char *source;
        // The rows show what compiling changes: numbers are padded (N3 M5 to N003 M005), mnemonics
        // become codes in any case (MoVe to G01), and words run together are parted (G01X10Y5). A
        // comment line keeps its blanks.
        const char *compiled;
    } cases[] = {
            {"T310K-MV281", ".", "*001   Start", "*001   Start"},
            {"T310K-MV281", ",", "N2 g01 x10,5 y-3 f100 f50 /", "N002 G01 X10.5 Y-3 F100 F50 /"},
            {"T310K-MV281", ".", "N3 M5 /", "N003 M005 /"},
            {"T310K-MV281", ".", "N4 MOVE X1", "N004 G01 X1"},
            {"T310K-MV281", ".", "N17 move X1", "N017 G01 X1"},
            {"T310K-MV281", ".", "N18 MoVe X1 Y2", "N018 G01 X1 Y2"},
            {"T310K-MV281", ".", "N5 G20 N0", "N005 G20 N000"},
            {"T310K-MV281", ".", "N6 G02 X1 Y2 I3 J4 F20", "N006 G02 X1 Y2 I3 J4 F20"},
            {"T310K-MV281", ".", "N7 G50 T5 A1 250", "N007 G50 T5 A001 250"},
            {"T310K-MV281", ".", "N8 G51 A1 A2 -5", "N008 G51 A001 A002 -5"},
            {"T310K-MV281", ".", "N9 G22 P51", "N009 G22 P051"},
            {"T310K-MV281", ".", "N10 G21 I3 N0", "N010 G21 I3 N000"},
            {"T310K-MV281", ".", "N11 G04 T1.5", "N011 G04 T1.5"},
            {"T310K-MV281", ".", "N12 G79", "N012 G79"},
            {"T310K-MV281", ".", "N14 G01X10Y5", "N014 G01 X10 Y5"},
            {"LQ5W-MV281", ".", "N13 D10 M5", "N013 D010 M005"},
            {"LQ5W-MV481", ".", "N15 MOVEPOS U7 Z8 F9", "N015 G31 U7 Z8 F9"},
            {"RN700-MV481", ".", "N16 G03 Z1 U2 K3 H4", "N016 G03 Z1 U2 K3 H4"},
    };
    for (const Case &c : cases) {
        const QString model = QString::fromLatin1(c.model);
        program.sDecimal = QString::fromLatin1(c.decimal);
        // The header must name the axes that the tested line uses, so the models ending in 481 get
        // all four.
        const QStringList lines{model.endsWith(QLatin1String("481")) ? QStringLiteral("n0 p1 xyzu")
                                                                     : QStringLiteral("n0 p1 xy"),
                                QString::fromLatin1(c.source), QStringLiteral("N999 G79")};
        panes.source = lines.join(CrLf);
        program.sGCodeTextLine = lines;
        // The model changes between rows, so the rules loaded for the previous row must not be
        // taken for this one.
        program.DBLoaded = 0;
        EXPECT_TRUE(program.CompileWork(false, false, model)) << c.source;
        // Only the start is compared, since the line goes on with ZU on the four-axis models.
        EXPECT_TRUE(program.CompiledProgramLine(0).startsWith(QStringLiteral("N000 P001 XY")));
        // Index 1 is the tested line, between the first line and the terminator.
        EXPECT_EQ(program.CompiledProgramLine(1), QString::fromLatin1(c.compiled)) << c.source;
    }
}

// Gives each model's tests a readable suffix in place of an index.
std::string modelName(const ::testing::TestParamInfo<Model> &info)
{
    std::string name = info.param.name;
    // GoogleTest allows only letters, digits and underscores in parameter names, so T310K-MV281
    // becomes T310KMV281. The names must also stay distinct once the dash is gone.
    std::erase(name, '-');
    return name;
}

// Without this the TEST_P bodies above would have no parameters to run with. A model added to the
// array is picked up here by itself.
INSTANTIATE_TEST_SUITE_P(AllModels, Dialect, ::testing::ValuesIn(models), modelName);

} // namespace
