/*
 * Prints projects onto a recording surface and compares the texts, their column and their boldness
 * with what a reader should see. The printed() helper runs the print and turns the recorded calls
 * into a list of lines, with those at the sub-item column marked. With no description the header
 * takes eight lines, and the PLCs, the script and the closing line follow. Expected labels come
 * from the same string table as the printout, so they must be looked up under the same language
 * setting; tests that change that global setting put it back to 0.
 */
#include "ProjectFixture.h"
#include "TreeFixture.h"

#include "platform/Locale.h"
#include "platform/RecordingPrintSurface.h"
#include "platform/StringTable.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"
#include "tests/support/Languages.h"
#include "tests/support/PrintLayoutFaults.h"

#include <QDateTime>

using namespace velumo;
using namespace velumo::testing;
using namespace velumo::test;

namespace {

class ProjectPrintout : public ProjectFixture
{
protected:
    ProjectPrintout()
    {
        // The file need not exist: the project is printed from memory and the path is just one of
        // the header texts.
        project.ProjFile = QStringLiteral("/data/Rig.mci");
        project.ProjTitle = QStringLiteral("Rig");
    }
    // The texts printed, with the lines at column 6 marked by a leading ">".
    QStringList printed(RecordingPrintSurface &surface)
    {
        EXPECT_TRUE(project.ProjectPrint(surface).ok());
        EXPECT_TRUE(surface.ended());
        // Column 1 starts at 0, so column 6 lies five widths of "w" to the right. The comparison
        // is exact, so a text at another position gets no mark.
        const int column6 = 5 * surface.textWidth(QStringLiteral("w"));
        QStringList lines;
        for (const auto &call : surface.calls()) {
            if (call.kind == RecordingPrintSurface::Call::Text)
                lines << (call.x == column6 ? ">" + call.text : call.text);
        }
        return lines;
    }
    // Header labels are padded by the project's own helper, so the expected texts line up with the
    // printed ones without repeating its width.
    static QString L(const QString &text) { return TreeClass::LeftJustify(text); }
    // A PLC with a unit holding a set and a program, a bare PLC, and a script with one job.
    void addPressLine()
    {
        auto plc = std::make_shared<clsPLC>();
        // The project file path follows the name after an opening bracket. The tag and everything
        // from the bracket on are left out in print, which leaves "Press".
        plc->PLCname = QStringLiteral("PLCnPress(/data/Rig.mci");
        plc->PLCunit = QStringLiteral("PLCuCS1");
        plc->PLCtitle = QStringLiteral("PLCtLine");
        plc->PLCcol = QStringLiteral("PcolH");
        plc->PLCport = QStringLiteral("Port1");
        plc->PLCbaud = QStringLiteral("Baud9600");
        plc->PLCdbit = QStringLiteral("DBit7");
        plc->PLCprty = QStringLiteral("PrtyEven");
        plc->PLCsbit = QStringLiteral("SBit2");
        auto unit = std::make_shared<MCClass>();
        unit->MCName = QStringLiteral("McNaLQ5W-MV481");
        unit->MCNe = QStringLiteral("McNe1");
        unit->MCno = QStringLiteral("McNo2");
        unit->MCUnitNumber = QStringLiteral("McUn03");
        unit->MCTitle = QStringLiteral("McTiAxis");
        unit->MCResp = QStringLiteral("Resp10");
        auto set = std::make_shared<FakeParameters>(QStringLiteral("Set"));
        // The printout shows the node name and not the title "Set"; giving the two different texts
        // proves which one is used. The programs below are set up the same way.
        set->ParametersNodename = QStringLiteral("Set node");
        unit->setObMCParameter(set);
        auto program = std::make_shared<FakeProgram>(1, QStringLiteral("P"));
        program->GCodeNodeName = QStringLiteral("Prog node");
        unit->colMCPrograms.Add(program, "1");
        plc->colMCunit.Add(unit, "1");
        auto bare = std::make_shared<clsPLC>();
        // Before the bracket there are three characters, fewer than a tag, so this PLC prints with
        // an empty name.
        bare->PLCname = QStringLiteral("PLC(x");
        project.colPLCs().Add(plc, "1");
        project.colPLCs().Add(bare, "2");
        auto script = std::make_shared<clsScript>();
        script->Interval = 7;
        auto job = std::make_shared<clsJobs>();
        job->JobNumber = 12;
        auto jobProgram = std::make_shared<FakeProgram>(1, QStringLiteral("J"));
        jobProgram->GCodeNodeName = QStringLiteral("Job prog");
        job->colMCPrograms.Add(jobProgram, "1");
        script->colJobs.Add(job, "1");
        project.setObScript(script);
    }

    TreeClass project;
};

TEST_F(ProjectPrintout, AnEmptyProjectPrintsItsHeaderAndTheEndLine)
{
    RecordingPrintSurface surface;
    QStringList lines = printed(surface);
    // ASSERT, because the lines are read by index right after. The nine are the title, an empty
    // line, the date, an empty line, file, project title, description label, an empty line and the
    // end line.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], L("VELUMO: ") + LoadResString(1712));
    EXPECT_TRUE(lines[2].startsWith(L(LoadResString(971))));
    // The print time changes from run to run, so just its label is checked and the line is taken
    // out before the whole list is compared.
    lines.removeAt(2);
    EXPECT_EQ(lines,
              (QStringList{L("VELUMO: ") + LoadResString(1712), "", "",
                           L(LoadResString(973)) + "/data/Rig.mci", L(LoadResString(181)) + "Rig",
                           L(LoadResString(110)), "", LoadResString(976)}));
    // Only the first line is bold.
    for (const auto &call : surface.calls()) {
        if (call.kind == RecordingPrintSurface::Call::Text) {
            // Removing the date line did not move the first one, so lines[0] is still the title
            // here.
            EXPECT_EQ(call.bold, call.text == lines[0]) << call.text.toStdString();
        }
    }
}

TEST_F(ProjectPrintout, TheDescriptionIsCutByCharacterCount)
{
    RecordingPrintSurface probe;
    // The width is counted in letters "w", less 8, and the text has what remains after an indent
    // of 15. A page 88 letters wide would give w = 80 and n = 65, so the long case of 131
    // characters splits into 65, 65 and 1.
    const int w = qRound(double(probe.pageWidth()) / probe.textWidth("w") - 8);
    const int n = w - 15;
    const QString indent(15, u' ');
    // No description prints no lines at all, a line end at the close of the text adds an empty
    // indented line, and an empty line in the middle is kept.
    const struct
    {
        QString description;
        QStringList lines;
    } cases[] = {
            {QString(), {}},
            {"abc\r\n", {indent + "abc", indent}},
            {QString(2 * n + 1, u'x'),
             {indent + QString(n, u'x'), indent + QString(n, u'x'), indent + "x"}},
            {"a\r\n\r\nb", {indent + "a", indent, indent + "b"}},
    };
    for (const auto &c : cases) {
        project.ProjDesc = c.description;
        // A new surface for each case, since a surface keeps the calls of every print made on it.
        RecordingPrintSurface surface;
        const QStringList lines = printed(surface);
        // The description starts at index 7, after its label, and is followed by an empty line and
        // the end line. Taking 9 from the total leaves its own lines: 12 printed lines mean 3 of
        // description, and 9 mean none.
        EXPECT_EQ(lines.mid(7, lines.size() - 9), c.lines) << c.description.toStdString();
    }

    // With no room at all every character goes on a line of its own, after an empty one.
    RecordingPrintSurface narrow;
    // A width of 10 is less than the indent of 15, so the room for text is below zero and the loop
    // has to advance one character at a time to finish.
    project.PrintWrappedText(narrow, 10, QStringLiteral("D"), QStringLiteral("ab"));
    EXPECT_EQ(narrow.texts(), (QStringList{"D", indent, indent + "a", indent + "b"}));
    // A label longer than the 15-character column is neither padded nor cut.
    EXPECT_EQ(TreeClass::LeftJustify(QString(16, u'z')), QString(16, u'z'));
}

TEST_F(ProjectPrintout, PLCsUnitsDocumentsAndTheScriptAreListed)
{
    addPressLine();

    RecordingPrintSurface surface;
    const QStringList lines = printed(surface);
    // Builds a sub-item line: the column mark from printed(), the label, a colon and the value.
    const auto label
            = [](int id, const QString &value) { return ">" + LoadResString(id) + ": " + value; };
    // The order is that of the printout, not of the string numbers: the PLC's unit (432) comes
    // before its title (431). The bare PLC still prints all eight of its labels with empty values,
    // and the script's interval and job number follow their labels without a colon.
    const QStringList expected{LoadResString(442) + ": Press",
                               label(432, "CS1"),
                               label(431, "Line"),
                               label(438, "H"),
                               label(433, "1"),
                               label(434, "9600"),
                               label(435, "7"),
                               label(436, "Even"),
                               label(437, "2"),
                               LoadResString(452) + ": LQ5W-MV481",
                               label(454, "1"),
                               label(455, "2"),
                               label(456, "03"),
                               label(451, "Axis"),
                               label(457, "10"),
                               label(180, "Set node"),
                               label(525, "Prog node"),
                               LoadResString(442) + ": ",
                               label(432, ""),
                               label(431, ""),
                               label(438, ""),
                               label(433, ""),
                               label(434, ""),
                               label(435, ""),
                               label(436, ""),
                               label(437, ""),
                               LoadResString(1316),
                               ">" + LoadResString(1291) + " 7",
                               ">" + LoadResString(1312) + " 12",
                               label(525, "Job prog"),
                               LoadResString(976)};
    // Skips the eight header lines, indexes 0 to 7, which are the same as for an empty project
    // without its end line.
    EXPECT_EQ(lines.mid(8), expected);
}

// Every line stays on the page in every language, and the print time is the general date every
// printout gives.
// A PLC's parity prints in the reader's language, however the project file keeps it: as the
// letter of a serial port entry or as the word of the language the PLC was made in.
TEST_F(ProjectPrintout, TheParityPrintsInTheReadersLanguage)
{
    addPressLine();
    // The stored text may be a word of another language or a single letter in either case:
    // "Gerade" prints as "Paire" under offset 2000, and "o" as "Ungerade" under 4000. The word is
    // recognized first and then given in the language that is set.
    const struct
    {
        int offset;
        const char *stored;
        const char *printed;
    } cases[] = {
            {2000, "Even", "Paire"},        {2000, "E", "Paire"},    {2000, "Gerade", "Paire"},
            {4000, "Paire", "Gerade"},      {4000, "o", "Ungerade"}, {6000, "None", "Ninguna"},
            {8000, "Space", "Spazio"},      {0, "Pari", "Even"},     {0, "M", "Mark"},
            {2000, "Parity 7", "Parity 7"}, // no parity it knows: as the file holds it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Set before printing and before the label is looked up in the check, so that both come
        // from the same language.
        setLanguageOffset(c.offset);
        // at() counts from 0, so this is the PLC named Press, which was added under key "1". The
        // tag stays in front, as in a project file.
        project.colPLCs().at(0)->PLCprty = QStringLiteral("Prty") + QString::fromUtf8(c.stored);
        RecordingPrintSurface surface;
        const QStringList lines = printed(surface);
        // Looks for the parity line anywhere in the output; the full order of lines is covered by
        // the listing test.
        EXPECT_TRUE(lines.contains(">" + LoadResString(436) + ": " + QString::fromUtf8(c.printed)))
                << lines.join(u'\n').toStdString();
    }
    // The offset is global, and later tests expect the default language.
    setLanguageOffset(0);
}

TEST_F(ProjectPrintout, EveryLanguageStaysOnThePage)
{
    addPressLine();
    project.ProjDesc = QStringLiteral("Line 4, press and feeder");
    // The user's own conventions, whatever the process's locale.
    const ScopedLocale conventions(LocaleInfo::withSeparators(
            QStringLiteral(","), QStringLiteral("."), QStringLiteral("dd/MM/yyyy")));
    for (const Language &language : kAllLanguages) {
        SCOPED_TRACE(language.code);
        setLanguageOffset(language.offset);
        RecordingPrintSurface surface;
        // The clock may move on while the page is printed, so the time is taken before and after,
        // and the printed one has to equal either of them.
        const QString before = generalDate(QDateTime::currentDateTime());
        const QStringList lines = printed(surface);
        const QString after = generalDate(QDateTime::currentDateTime());
        const QStringList faults = printLayoutFaults(surface);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // Looked up inside the loop, because the label changes with the language.
        const QString head = L(LoadResString(971));
        EXPECT_TRUE(lines.value(2) == head + before || lines.value(2) == head + after)
                << lines.value(2).toStdString();
    }
    setLanguageOffset(0);
}

} // namespace
