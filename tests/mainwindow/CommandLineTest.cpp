/*
 * Checks what the program works out around start-up from plain text, files and numbers. A command
 * line is split by GetArguments, and read() turns the pieces into orders to open projects or a
 * configuration; joined() and fromStartFolder() prepare arguments for that same path.
 * ProjectFileProbe tells a file's kind and reads a project's header, tried on files written to a
 * temporary folder. The main window's caption and the limits of its project panel are checked as
 * pure functions.
 */
#include "mainwindow/CommandLine.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/ProjectFileProbe.h"
#include "mainwindow/ProjectPanel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

// Blanks and tabs separate, runs of them count once, and a quoted part keeps its blanks and its
// quotes. At most ten arguments are returned: the line with twelve numbers ends at 10 and the rest
// is dropped.
TEST(CommandLineTest, ArgumentsSplitOutsideQuotesAndKeepTheirQuotes)
{
    struct Case
    {
        QString line;
        QStringList arguments;
    } cases[] = {
            {QString(), {}},
            {QStringLiteral("/n a.mci"), {QStringLiteral("/n"), QStringLiteral("a.mci")}},
            {QStringLiteral("  \t/o\t\tb.cfg  "), {QStringLiteral("/o"), QStringLiteral("b.cfg")}},
            {QStringLiteral("\"C:\\My Files\\Line 3.mci\""),
             {QStringLiteral("\"C:\\My Files\\Line 3.mci\"")}},
            // A character right after a closing quote starts the next argument.
            {QStringLiteral("\"a b\"c"), {QStringLiteral("\"a b\""), QStringLiteral("c")}},
            {QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"),
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
              QStringLiteral("9"), QStringLiteral("10")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommandLine::GetArguments(c.line), c.arguments) << c.line.toStdString();
}

// A project after /n still counts as a project on the line, but is not put on the list to open. /o
// marks the suite even when it stands after the file name. Longer words such as /on are not taken
// for switches.
TEST(CommandLineTest, SwitchesAndFilesGiveTheStartUpOrders)
{
    struct Case
    {
        QString line;
        bool suite, config, project;
        QString configName;
        QStringList opens;
    } cases[] = {
            {QStringLiteral("/home/u/Line3.mci"),
             false,
             false,
             true,
             {},
             {QStringLiteral("/home/u/Line3.mci")}},
            {QStringLiteral("\"/home/u/my files/a.mci\""),
             false,
             false,
             true,
             {},
             {QStringLiteral("/home/u/my files/a.mci")}},
            // The switch counts for what follows it only, in any case.
            {QStringLiteral("/N a.mci"), false, false, true, {}, {}},
            {QStringLiteral("a.mci /n"), false, false, true, {}, {QStringLiteral("a.mci")}},
            {QStringLiteral("C:\\\\Suite\\\\Start.cfg /o"),
             true,
             true,
             false,
             QStringLiteral("C:\\Suite\\Start.cfg"),
             {}},
            {QStringLiteral("\"S.CFG\""), false, true, false, QStringLiteral("\"S.CFG\""), {}},
            {QStringLiteral("/on /off"), false, false, false, {}, {}},
            {QStringLiteral("a.mci b.MCI"),
             false,
             false,
             true,
             {},
             {QStringLiteral("a.mci"), QStringLiteral("b.MCI")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The file names come out differently: a project name loses its quotes, a configuration
        // name keeps them. Doubled backslashes in a configuration name become single ones.
        const CommandLine::Orders orders = CommandLine::read(CommandLine::GetArguments(c.line));
        EXPECT_EQ(orders.openedBySuite, c.suite);
        EXPECT_EQ(orders.configFile, c.config);
        EXPECT_EQ(orders.openProject, c.project);
        EXPECT_EQ(orders.configFileName, c.configName);
        EXPECT_EQ(orders.projectsToOpen, c.opens);
    }
}

// A round trip: joined() puts quotes around an argument that holds a blank, so that splitting the
// line again does not cut the path in two. The switch has no blank and stays bare.
TEST(CommandLineTest, ArgumentsWithBlanksArriveAsOneQuotedArgument)
{
    const QStringList handedOver = {QStringLiteral("/home/u/my files/a.mci"), QStringLiteral("/n")};
    EXPECT_EQ(CommandLine::GetArguments(CommandLine::joined(handedOver)),
              (QStringList{QStringLiteral("\"/home/u/my files/a.mci\""), QStringLiteral("/n")}));
}

// A relative file name means the folder the program was started from; switches, full names
// and other arguments pass untouched, and quotes around a name stay around it.
TEST(CommandLineTest, RelativeFileNamesMeanTheStartFolder)
{
    const QString start = QStringLiteral("/home/u/cell");
    struct Case
    {
        const char *argument;
        const char *resolved;
    } cases[] = {
            {"upgraded.mci", "/home/u/cell/upgraded.mci"},
            {"work/newdir/Line2.MCI", "/home/u/cell/work/newdir/Line2.MCI"},
            {"../Line 3.mci", "/home/u/Line 3.mci"},
            {"\"my files/a.mci\"", "\"/home/u/cell/my files/a.mci\""},
            {"start.cfg", "/home/u/cell/start.cfg"},
            {"\"./suite/Start.CFG\"", "\"/home/u/cell/suite/Start.CFG\""},
            {"/data/Line3.mci", "/data/Line3.mci"},
            {"/o", "/o"},
            {"/N", "/N"},
            {"p300.mcp", "p300.mcp"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommandLine::fromStartFolder({QLatin1String(c.argument)}, start),
                  QStringList{QLatin1String(c.resolved)})
                << c.argument;
    }
}

// The tag in the first line decides, not the file name: "prog.txt" is type 2 and "q.mcp" with an
// mcq tag is 4. A first line starting with # has no tag, so there the ending chooses between 13
// and 14, in any case. A project without a title line, or an mcq file without its model line,
// gives -62, while the mcv file needs no title. An unknown or empty first line gives 0, even with
// a title below it.
TEST(FileTypeTest, TheFirstFieldAndTheTitleTellTheKind)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray content;
        int type;
    } cases[] = {
            {"p.mci", "Idntmci (Created 16/12/2026  10:00:00)\r\nDesc\r\nEDsc\r\nTitlLine 3\r\n",
             7},
            {"old.mcx", "Idntmcx (Created 1/1/1999)\r\nTitlOld\r\n", 1},
            {"prog.txt", "IdntMCP\r\nTitlProgram1\r\n", 2},
            {"q.mcp", "Idntmcq\r\nTitlSet\r\nMcNaLQ5W-MV481\r\n", 4},
            {"trace.mcv", "IdntMCV\r\n", 6},
            {"notitle.mci", "Idntmci\r\nDesc\r\n", -62},
            {"qnomodel.mcq", "Idntmcq\r\nTitlSet\r\n", -62},
            {"OLD.MCA", "#1,2,3\r\n", 13},
            {"old.mcq", "# header\r\n", 14},
            {"unknown.mci", "Hello\r\n", 0},
            {"empty.mci", "\r\nTitlX\r\n", 0},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closed before the probe reads it, as QFile may still hold the written bytes in its
        // buffer.
        file.close();
        EXPECT_EQ(ProjectFileProbe::GetMCFileType(path), c.type) << c.name;
    }
    EXPECT_EQ(ProjectFileProbe::GetMCFileType(dir.filePath(QStringLiteral("none.mci"))), -53);
    // A missing folder is told apart from a missing file in an existing folder: -76 against -53.
    EXPECT_EQ(ProjectFileProbe::GetMCFileType(dir.filePath(QStringLiteral("no/none.mci"))), -76);
    // A folder is no file.
    EXPECT_EQ(ProjectFileProbe::GetMCFileType(dir.path()), -53);
}

// The description is what stands between the Desc and EDsc lines, joined by line ends with none
// after the last. The title is its line without the Titl tag.
TEST(FileTypeTest, AProjectHeaderGivesTitleAndDescription)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mci"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line is taken whole, commas and quotes included.
    file.write("Idntmci (Created)\r\nDesc\r\nFirst, line\r\n\"Second\" one\r\nEDsc\r\n"
               "TitlLine 3, north\r\nPLCnX\r\n");
    file.close();
    const auto header = ProjectFileProbe::readProjectHeader(path);
    // Must be an ASSERT_, since the lines below dereference the optional.
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title, QStringLiteral("Line 3, north"));
    EXPECT_EQ(header->description, QStringLiteral("First, line\r\n\"Second\" one"));
    EXPECT_FALSE(ProjectFileProbe::readProjectHeader(dir.filePath(QStringLiteral("none.mci"))));
}

// Unlinked, the caption is the title alone and the file is ignored. Linked, the file name follows
// without its folder, whether the path uses slashes or backslashes. The middle part needs both
// names: with PLC1 but no second name it is left out whole, and with no file either only the title
// stays in the brackets.
TEST(MainCaptionTest, UnlinkedAndLinkedProjects)
{
    struct Case
    {
        CaptionInputs in;
        const char *caption;
    } cases[] = {
            {{false, QStringLiteral("Line 3"), {}, {}, {}, QStringLiteral("/d/Line3.mci")},
             "Velumo: Line 3"},
            {{true, QStringLiteral("Line 3"), QStringLiteral("PLC1"), QStringLiteral("MC01"),
              QStringLiteral("PLC1"), QStringLiteral("C:\\Data\\Line3.mci")},
             "Velumo - Halvon[Line 3 : PLC1/MC01 : Line3.mci]"},
            {{true,
              QStringLiteral("Line 3"),
              QStringLiteral("PLC1"),
              {},
              QStringLiteral("PLC1"),
              QStringLiteral("/d/Line3.mci")},
             "Velumo - Halvon[Line 3 : Line3.mci]"},
            {{true, QStringLiteral("T"), {}, {}, {}, {}}, "Velumo - Halvon[T]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mainCaption(c.in), QLatin1String(c.caption));
}

// The new width is the panel's width plus the mouse position, taken only from 2000 up to the
// window's width less 400. 3500 - 1500 = 2000 just passes; in a window of 6000, 3500 + 2100 = 5600
// passes and 5601 does not. A refused width gives no value instead of the nearest limit.
TEST(SplitterTest, ThePanelStaysBetweenItsLimits)
{
    struct Case
    {
        int panel, x, window;
        std::optional<int> width;
    } cases[] = {
            {3500, -1501, 12000, std::nullopt}, // 1999 is too narrow
            {3500, -1500, 12000, 2000},
            {3500, 2100, 6000, 5600},
            {3500, 2101, 6000, std::nullopt},
            {2000, 0, 2399, std::nullopt}, // a window narrower than 2400 allows no width
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitterWidth(c.panel, c.x, c.window), c.width);
}

} // namespace
} // namespace velumo::testing
