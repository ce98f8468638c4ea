/*
 * Tests how a parameter set is written to and read from text files: in a file of its own, inside a
 * project file, as an export and as a dump. A set gets its lines from FileLines or one of the save
 * calls, the lines go to a temporary folder, and Loadf reads them into another set whose snapshot
 * is compared with the first. Dialogs and message boxes are scripted, so an answer has to be
 * queued before the call that asks for it. Global settings in Trnx are shared by the tests and are
 * set again before each one.
 */
#include "ParamSetFixture.h"

#include "core/EventLog.h"
#include "core/ProjectFlags.h"
#include "params/ParamSectionHeader.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using velumo::MsgAnswer;

// Fixture that keeps what a test writes inside one temporary folder and gives the tests raw line
// access to it, so that they can check or damage a file without going through the class under
// test.
class ParamFile : public ParamSetFixture
{
protected:
    // The base runs first, so the values set here have the last word. Program folder and last used
    // path both point into the temporary folder and end in a slash; logTexts relies on the former
    // to find the log there.
    void SetUp() override
    {
        ParamSetFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be created.
        ASSERT_TRUE(dir.isValid());
        Trnx::values().sLanguageCode = QStringLiteral("GB");
        Trnx::values().sProgramFolder = dir.path() + u'/';
        Trnx::values().LogEntries = 200;
        Trnx::values().LastUsedPath = dir.path() + u'/';
        Trnx::ResetEventLog();
    }
    // The log is reached through Trnx and not through the fixture object, so its entries are
    // dropped here instead of being left for the next test.
    void TearDown() override { Trnx::ResetEventLog(); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
    // failed read marks the test as failed and gives an empty list, so the caller goes on with no
    // lines.
    static QStringList linesOf(const QString &file)
    {
        auto lines = velumo::TextFile::readLines(file, velumo::CodePage::Windows1252);
        EXPECT_TRUE(lines.ok());
        return lines.valueOr({});
    }
    // The assertion leaves this helper alone: after a failed write the calling test carries on,
    // already marked as failed.
    static void writeLines(const QString &file, const QStringList &lines)
    {
        ASSERT_TRUE(velumo::TextFile::saveLines(file, lines, velumo::CodePage::Windows1252).ok());
    }
    // A changed set of the model written to a file of its own.
    QString savedFile(const QString &model, const QString &name = QStringLiteral("set.mcq"))
    {
        // Goes through FileLines and writeLines instead of a save call, so no dialog has to be
        // scripted. The comma and quotes in the description check that such characters need no
        // escaping. Being a single line, it puts the description at index 2 and EDsc at index 3,
        // which the tests that edit these lines count on.
        auto set = newSet(model);
        changeEveryGroup(*set);
        set->setTitle(QStringLiteral("Press line"));
        set->setDescription(QStringLiteral("First, \"quoted\""));
        const auto lines = set->FileLines(3);
        EXPECT_TRUE(lines.ok());
        writeLines(path(name), lines.valueOr({}));
        return path(name);
    }
    // Makes Trnx write its log to the program folder and reads it back. The first 18 characters of
    // a line are cut off so that tests compare the text alone; a shorter line gives an empty
    // string. A log that cannot be written gives an empty list.
    QStringList logTexts() const
    {
        QStringList texts;
        if (!Trnx::WriteEventLog())
            return texts;
        for (const QString &line : linesOf(dir.filePath(QStringLiteral("VLMO.LOG"))))
            texts << line.mid(18);
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder, and QTemporaryDir removes it with its contents on destruction.
    QTemporaryDir dir;
};

TEST_F(ParamFile, EveryModelSurvivesSaveAndLoad)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        auto saved = newSet(QLatin1String(model));
        changeEveryGroup(*saved);
        saved->setTitle(QStringLiteral("Cell 4, \"left\""));
        saved->setDescription(QStringLiteral("Line one, with \"quotes\""));
        saved->setFileName(path(QStringLiteral("roundtrip.mcq")));
        // Queued before SaveFileAs, which asks for the file even though the set already has a
        // name.
        prompts.answerFile(path(QStringLiteral("roundtrip.mcq")));
        ASSERT_TRUE(saved->SaveFileAs());
        EXPECT_FALSE(saved->Dirty());

        auto loaded = newSet(QLatin1String(model));
        // Cleared right before the load, so that a flag found set afterwards can only come from
        // Loadf.
        Trnx::values().bProjectChanged = false;
        ASSERT_TRUE(loaded->Loadf(path(QStringLiteral("roundtrip.mcq"))));
        EXPECT_EQ(snapshot(*loaded), snapshot(*saved));
        EXPECT_EQ(loaded->Title(), saved->Title());
        EXPECT_EQ(loaded->Caption(), saved->Title());
        EXPECT_EQ(loaded->Description(), saved->Description());
        EXPECT_FALSE(loaded->Dirty());
        EXPECT_FALSE(Trnx::values().bProjectChanged) << "loading changes no project";
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    }
}

TEST_F(ParamFile, TheFileHasItsHeaderAnd22SectionsInOrder)
{
    auto set = newSet(QStringLiteral("T310K-MV281"));
    set->setTitle(QStringLiteral("T"));
    // The CRLF splits the description into two file lines. Tags are joined to their values without
    // a separator: title "T" becomes "TitlT", and the model name follows "McNa" in the same way.
    set->setDescription(QStringLiteral("one\r\ntwo"));
    const QStringList lines = set->FileLines(3).valueOr({});
    EXPECT_EQ(lines.mid(0, 9), QStringList({"Idntmcq", "Desc", "one", "two", "EDsc", "TitlT",
                                            "McNaT310K-MV281", "", "$Unit parameters"}));
    QStringList headers;
    // Runs parallel to headers: at[n] is the line index of headers[n], which blanksBefore uses to
    // walk upwards from a header.
    QList<int> at;
    for (int k = 0; k < lines.size(); ++k) {
        if (lines[k].startsWith(u'$')) {
            headers << lines[k];
            at << k;
        }
    }
    // 22 is the unit section, the memory section and five sections for each of four axes. Later
    // code indexes up to headers[21], so a wrong count has to end the test here.
    ASSERT_EQ(headers.size(), 22) << "two-axis sets keep Z and U sections too";
    EXPECT_EQ(headers[1], "$Memory parameters");
    EXPECT_EQ(headers[2], "$X-axis machine parameters");
    EXPECT_EQ(headers[6], "$X-axis servo parameters");
    // The index of an axis section is 2 + 5 * axis + its place in the axis: U is axis 3 and servo
    // has place 4, so 2 + 15 + 4 = 21.
    EXPECT_EQ(headers[21], "$U-axis servo parameters");
    // Each header reads back as the section and axis written under it.
    const ParamSection axisOrder[]
            = {ParamSection::Machine, ParamSection::Coordinate, ParamSection::FeedRate,
               ParamSection::Zone, ParamSection::Servo};
    for (int h = 0; h < headers.size(); ++h) {
        SCOPED_TRACE(headers[h].toStdString());
        const ParamSectionHeader header = ReadSectionHeader(headers[h].toLatin1());
        if (h < 2) {
            EXPECT_EQ(header.section, h == 0 ? ParamSection::Unit : ParamSection::Memory);
            EXPECT_FALSE(header.axis.has_value());
        } else {
            // Reverses that index. For h = 13, 11 % 5 = 1 gives the coordinate section and 11 / 5
            // = 2 gives the Z axis.
            EXPECT_EQ(header.section, axisOrder[(h - 2) % 5]);
            // Comparing an optional with a number fails when the optional is empty, so a header
            // read without its axis is caught here too.
            EXPECT_EQ(header.axis, (h - 2) / 5);
        }
    }
    // One empty line ends a section, two end the memory section and each axis but the last.
    const auto blanksBefore = [&](int header) {
        int n = 0;
        for (int k = at[header] - 1; k >= 0 && lines[k].isEmpty(); --k)
            ++n;
        return n;
    };
    EXPECT_EQ(blanksBefore(1), 1);
    EXPECT_EQ(blanksBefore(2), 2);
    EXPECT_EQ(blanksBefore(3), 1);
    // Header 7 is the first one of the Y axis, so the two empty lines close the X axis.
    EXPECT_EQ(blanksBefore(7), 2);
    EXPECT_FALSE(lines.last().isEmpty()) << "the U servo lines end the file";

    // Without a description the two tags still enclose one empty line, which keeps the title at
    // index 4.
    const QStringList empty = newSet(QStringLiteral("T310K-MV281"))->FileLines(3).valueOr({});
    EXPECT_EQ(empty.mid(1, 3), QStringList({"Desc", "", "EDsc"})) << "no description";
}

TEST_F(ParamFile, VersionOneFiles)
{
    // Version 1 has one header line: "#" and the title cut to 32 characters. There is no place for
    // a description or model name, so the load has to make up a description from resource text 969
    // and the file's path.
    auto set = newSet(QStringLiteral("RN700-MV481"));
    changeEveryGroup(*set);
    set->setTitle(QStringLiteral("A title that is longer than thirty-two characters"));
    const QStringList lines = set->FileLines(1).valueOr({});
    EXPECT_EQ(lines.mid(0, 3),
              QStringList({"#A title that is longer than thir", "", "$Unit parameters"}));
    writeLines(path(QStringLiteral("v1.mcq")), lines);
    auto loaded = newSet(QStringLiteral("RN700-MV481"));
    loaded->setFileName(path(QStringLiteral("v1.mcq")));
    ASSERT_TRUE(loaded->Loadf(path(QStringLiteral("v1.mcq"))));
    EXPECT_EQ(loaded->Title(), "A title that is longer than thir");
    EXPECT_EQ(loaded->Description(),
              velumo::LoadResString(969) + "\r\n" + path(QStringLiteral("v1.mcq")));
    // The snapshots agree although the titles now differ in length, so a snapshot covers parameter
    // values and not the title.
    EXPECT_EQ(snapshot(*loaded), snapshot(*set));

    // A version-1 file without a title gets the next free default name.
    QStringList untitled = lines;
    // Blanks after the mark count as no title. The message list compared below holds a single
    // entry, which also shows that the titled version 1 file loaded without a message.
    untitled[0] = QStringLiteral("#   ");
    writeLines(path(QStringLiteral("untitled.mcq")), untitled);
    ASSERT_TRUE(loaded->Loadf(path(QStringLiteral("untitled.mcq"))));
    EXPECT_EQ(loaded->Title(), "Parameter Set 1");
    EXPECT_EQ(prompts.messages(), QStringList{velumo::LoadResString(1708)});
}

TEST_F(ParamFile, BadFilesShowTheirMessageAndLeaveTheSetAsItWas)
{
    // Every case edits a copy of these good lines, so exactly one thing is wrong in each file.
    // Their header is Idntmcq, Desc, one description line, EDsc, title, model name and an empty
    // line.
    const QStringList good = linesOf(savedFile(QStringLiteral("LQ5W-MV481")));
    const QString fileOf1004 = path(QStringLiteral("bad.mcq"));
    const QString section1004
            = velumo::LoadResString(1461) + "\r\n" + velumo::LoadResString(1662) + fileOf1004;
    struct Case
    {
        const char *what;
        std::function<QStringList(QStringList)> edit;
        QString message;
    };
    const std::vector<Case> cases = {
            {"another kind of file",
             [](QStringList l) {
                 // The same letters in upper case are refused: the identification line is compared
                 // with regard to case.
                 l[0] = "IDNTMCQ";
                 return l;
             },
             velumo::LoadResString(1665)},
            {"no description",
             [](QStringList l) {
                 l[1] = "Dsc";
                 return l;
             },
             velumo::LoadResString(1462)},
            {"description ended early",
             [](QStringList l) {
                 // A line starting with the end tag in any case closes the description, even with
                 // more text behind it. The real description line then stands where the title is
                 // expected.
                 l.insert(2, "edsc too soon");
                 return l;
             },
             velumo::LoadResString(1463)},
            {"unknown section",
             [](QStringList l) {
                 l[l.indexOf("$Y-axis zone parameters")] = "$Y-axis speed parameters";
                 return l;
             },
             section1004},
            {"a bare mark",
             [](QStringList l) {
                 l[l.indexOf("$Z-axis zone parameters")] = "$";
                 return l;
             },
             section1004},
            {"header where a unit value belongs",
             [](QStringList l) {
                 // Replaces the third line below the unit header. A section mark met while values
                 // are being read gives message 1662 alone, without the text and path used for an
                 // unknown section.
                 l[l.indexOf("$Unit parameters") + 3] = "$Memory parameters";
                 return l;
             },
             velumo::LoadResString(1662)},
            {"cut inside the header", [](QStringList l) { return l.mid(0, 3); },
             "Input past end of file"},
            {"empty file", [](QStringList) { return QStringList(); }, "Input past end of file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeLines(fileOf1004, c.edit(good));
        auto set = newSet(QStringLiteral("LQ5W-MV481"));
        set->setTitle(QStringLiteral("Open set"));
        set->setFileName(fileOf1004);
        // Setting the title and file name comes first, so that the Dirty check after the failed
        // load starts from a known clean state.
        set->setDirty(false);
        const auto before = snapshot(*set);
        // Starts as true, the opposite of the round-trip test, so a failed load that cleared the
        // flag would show.
        Trnx::values().bProjectChanged = true;
        // A prompt recorder made anew for each case, so the exact comparison of messages sees just
        // this load and not those of earlier cases.
        velumo::testing::ScriptedPrompts asked;
        EXPECT_FALSE(set->Loadf(fileOf1004));
        EXPECT_EQ(asked.messages(), QStringList{c.message});
        EXPECT_EQ(asked.asked().front().message.icon, velumo::MsgIcon::Exclamation);
        EXPECT_EQ(snapshot(*set), before) << "nothing half-loaded";
        EXPECT_EQ(set->Title(), "Open set");
        EXPECT_FALSE(set->Dirty());
        EXPECT_TRUE(Trnx::values().bProjectChanged) << "the project flag stays as it was";
        // (a message of two lines makes two lines in the log)
        EXPECT_TRUE(logTexts().contains("Parameters Class Loadf "
                                        + c.message.section(QStringLiteral("\r\n"), 0, 0)));
    }
}

TEST_F(ParamFile, HeaderFormsTheReaderAccepts)
{
    QStringList lines = linesOf(savedFile(QStringLiteral("RN700-MV481")));
    auto source = newSet(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(source->Loadf(path(QStringLiteral("set.mcq"))));
    const auto expected = snapshot(*source);
    // "Idntmcq" may be followed by more; Shift_JIS and the single-byte mark name sections too;
    // a header without an axis takes the axis of the header before; sections in another order
    // and stray lines between them read the same.
    lines[0] = QStringLiteral("Idntmcq and more");
    // Decodes the raw bytes with the code page that writeLines encodes with, so the file gets
    // these bytes and not a translation of them.
    const auto sjis = [](const char *hex) {
        return velumo::TextFile::decode(QByteArray::fromHex(hex), velumo::CodePage::Windows1252);
    };
    lines[lines.indexOf("$X-axis coordinate parameters")]
            = sjis("81A682778EB297708169") + sjis("8DC095578C6E837083898381815B835E816A");
    lines[lines.indexOf("$Memory parameters")]
            = sjis("81A683818382838A8AC7979D837083898381815B835E");
    lines[lines.indexOf("$Y-axis zone parameters")] = sjis("A6") + "Y-axis zone parameters";
    // The header before it is the Y zone header, so this servo section has to be read as belonging
    // to Y.
    lines[lines.indexOf("$Y-axis servo parameters")] = "$servo parameters";
    lines.insert(lines.indexOf("$Z-axis machine parameters"), "a stray note");
    // Taken after the insertion above, which moved the U axis down one line.
    const int uStart = int(lines.indexOf("$U-axis machine parameters"));
    QStringList uAxis = lines.mid(uStart);
    lines = lines.mid(0, uStart);
    // The U servo section ended the file and so has no empty line after it. It needs one now that
    // the unit section follows.
    uAxis.append(QString());
    const int unitStart = int(lines.indexOf("$Unit parameters"));
    lines = lines.mid(0, unitStart) + uAxis + lines.mid(unitStart);
    writeLines(path(QStringLiteral("forms.mcq")), lines);

    auto set = newSet(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(set->Loadf(path(QStringLiteral("forms.mcq"))))
            << prompts.messages().join('|').toStdString();
    EXPECT_EQ(snapshot(*set), expected);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
}

TEST_F(ParamFile, AnIncompleteFileLoadsWithAWarning)
{
    QStringList lines = linesOf(savedFile(QStringLiteral("RN700-MV281")));
    const int zone = int(lines.indexOf("$X-axis zone parameters"));
    // Joins what stands before the X zone header to what starts at the X servo header, leaving out
    // the zone section whole.
    lines = lines.mid(0, zone) + lines.mid(lines.indexOf("$X-axis servo parameters"));
    writeLines(path(QStringLiteral("short.mcq")), lines);
    auto set = newSet(QStringLiteral("RN700-MV281"));
    const double zoneBefore = get(*set->ZoneGroup(0), "Z1PDSV");
    EXPECT_TRUE(set->Loadf(path(QStringLiteral("short.mcq"))));
    EXPECT_EQ(prompts.messages(), QStringList{velumo::LoadResString(1662)});
    EXPECT_EQ(get(*set->ZoneGroup(0), "Z1PDSV"), zoneBefore) << "a missing section keeps values";
    // A new set holds 20000 here, so 65535 shows that reading went on correctly behind the gap.
    EXPECT_EQ(get(*set->ServoGroup(0), "APWV"), 65535);
}

TEST_F(ParamFile, TheBlockInAProjectFile)
{
    auto saved = newSet(QStringLiteral("LQ5W-MV281"));
    changeEveryGroup(*saved);
    saved->setTitle(QStringLiteral("Block"));
    saved->setFileName(QStringLiteral("C:\\old\\unit.mcq"));
    const QString project = path(QStringLiteral("project.mci"));
    {
        // The inner scope ends the writer before the project file is read. The 120 lines in front
        // of the block put its FilQ line at index 120, and the line behind it checks that loading
        // stops at Feoq.
        velumo::TextFileWriter writer(project, velumo::CodePage::Windows1252);
        for (int k = 0; k < 120; ++k)
            writer.writeLine(QStringLiteral("project line %1").arg(k));
        ASSERT_TRUE(saved->SaveToProject(writer));
        writer.writeLine(QStringLiteral("after the block"));
        ASSERT_TRUE(writer.commit().ok());
    }
    EXPECT_FALSE(saved->Dirty());
    const QStringList lines = linesOf(project);
    EXPECT_EQ(lines[120], "FilQC:\\old\\unit.mcq");
    EXPECT_EQ(lines[lines.size() - 2], "Feoq");

    auto loaded = newSet(QStringLiteral("LQ5W-MV281"));
    // The number is the index of the FilQ line, so the header is read from index 121. With 119
    // below, reading would begin at FilQ itself and the load is refused.
    ASSERT_TRUE(loaded->Loadf(project, 120));
    EXPECT_EQ(snapshot(*loaded), snapshot(*saved));
    EXPECT_EQ(loaded->Title(), "Block");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    // One line too few dropped leaves "FilQ" where the header must start.
    EXPECT_FALSE(loaded->Loadf(project, 119));
}

TEST_F(ParamFile, SaveGoesThroughTheDialogUnlessTheUserChoseTheFile)
{
    auto set = newSet(QStringLiteral("RN700-MV481"));
    set->setTitle(QStringLiteral("Press: line?"));
    set->setDirty(true);
    // The default name and a path read from a project file name no parameter file here.
    for (const QString &name : {QStringLiteral("Parameters"), QStringLiteral(""),
                                path(QStringLiteral("elsewhere.txt"))}) {
        SCOPED_TRACE(name.toStdString());
        set->setFileName(name);
        // An empty file name stands for a cancelled dialog.
        prompts.answerFile(QString());
        EXPECT_FALSE(set->Save());
        EXPECT_EQ(prompts.asked().back().kind, velumo::testing::ScriptedPrompts::Asked::SaveFile);
        EXPECT_EQ(set->FileName(), name) << "a cancelled dialog keeps the name";
        EXPECT_TRUE(set->Dirty());
    }
    EXPECT_EQ(prompts.asked().front().file.fileName, "Parameters");
    set->setFileName(QString());
    prompts.answerFile(QString());
    EXPECT_FALSE(set->Save());
    // An empty file name makes the dialog propose the title, without characters such as the colon
    // and question mark of "Press: line?". The name "Parameters" was proposed as it stood.
    EXPECT_EQ(prompts.asked().back().file.fileName, "Press line") << "cleaned title";
    EXPECT_EQ(prompts.asked().back().file.title, velumo::LoadResString(365));

    // Chosen without an extension, which the save adds: the set ends up named chosen.mcq.
    prompts.answerFile(path(QStringLiteral("chosen")));
    ASSERT_TRUE(set->Save());
    EXPECT_EQ(set->FileName(), path(QStringLiteral("chosen.mcq")));
    EXPECT_FALSE(set->Dirty());
    EXPECT_EQ(Trnx::values().LastUsedPath, dir.path() + u'/');
    set->setTitle(QStringLiteral("again"));
    const auto asked = prompts.asked().size();
    ASSERT_TRUE(set->Save()) << "a chosen file is written without asking";
    EXPECT_EQ(prompts.asked().size(), asked);
    EXPECT_EQ(linesOf(set->FileName())[4], "Titlagain");

    // An existing parameter file named by a project is written in place when it lies in the
    // project's folder; a copy of the project elsewhere asks for a name, proposing that file.
    auto other = newSet(QStringLiteral("RN700-MV481"));
    other->setFileName(set->FileName());
    other->setDirty(true);
    // Only the folder of this path matters to the test, and neither it nor the project file is
    // created. The parameter file lies one level above "copy", so Save has to ask.
    Trnx::projectFlags().g_sProjFile = path(QStringLiteral("copy/Line.mci"));
    prompts.answerFile(QString());
    EXPECT_FALSE(other->Save());
    ASSERT_EQ(prompts.asked().size(), asked + 1);
    EXPECT_EQ(prompts.asked().back().file.fileName, QStringLiteral("chosen.mcq"));
    Trnx::projectFlags().g_sProjFile = path(QStringLiteral("Line.mci"));
    EXPECT_TRUE(other->Save());
    EXPECT_EQ(prompts.asked().size(), asked + 1);
    // The flags are global, so the project path set above is put back to its default.
    Trnx::projectFlags() = Trnx::ProjectFlags{};
}

TEST_F(ParamFile, SaveAsChoosesTheVersionByTheFilter)
{
    auto set = newSet(QStringLiteral("T310K-MV281"));
    set->setTitle(QStringLiteral("Old unit"));
    set->setFileName(path(QStringLiteral("kept.mcq")));
    // Filter 2 selects version 1 and brings up a confirmation after the file dialog, so two
    // answers are queued in that order. Cancelling the second must leave both the disk and the
    // file name untouched.
    prompts.answerFile(path(QStringLiteral("v1.mcq")), 2).answer(MsgAnswer::Cancel);
    EXPECT_FALSE(set->SaveFileAs());
    EXPECT_EQ(set->FileName(), path(QStringLiteral("kept.mcq")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("v1.mcq"))));

    prompts.answerFile(path(QStringLiteral("v1.mcq")), 2).answer(MsgAnswer::Ok);
    ASSERT_TRUE(set->SaveFileAs());
    EXPECT_EQ(prompts.messages().last(), velumo::LoadResString(966));
    EXPECT_EQ(linesOf(path(QStringLiteral("v1.mcq"))).first(), "#Old unit");
    EXPECT_EQ(set->FileVersion(), 1) << "later saves stay version 1";

    // Filter 3 stands for no version that can be saved. It is refused with a message, and the set
    // keeps the file name of the last good save.
    prompts.answerFile(path(QStringLiteral("odd.mcq")), 3);
    EXPECT_FALSE(set->SaveFileAs());
    EXPECT_EQ(prompts.messages().last(), velumo::LoadResString(367));
    EXPECT_EQ(set->FileName(), path(QStringLiteral("v1.mcq")));
}

TEST_F(ParamFile, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    prompts.answerFile(path(QStringLiteral("full.mcq")));
    ASSERT_TRUE(set->SaveFileAs());
    const QStringList before = linesOf(path(QStringLiteral("full.mcq")));
    changeEveryGroup(*set);
    ASSERT_TRUE(set->Dirty());
    {
        // The limit holds for this block alone. It has to be gone before logTexts, which writes a
        // file itself.
        velumo::testing::FileSizeLimit limit(2000);
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(set->Save());
    }
    EXPECT_EQ(set->SaveErrorNumber(), 61);
    EXPECT_TRUE(set->Dirty());
    EXPECT_EQ(linesOf(path(QStringLiteral("full.mcq"))), before);
    // Has to come before logTexts, because that call puts VLMO.LOG into the same folder and the
    // list would no longer hold one name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"full.mcq"})
            << "no partial file left";
    EXPECT_TRUE(logTexts().filter("Parameters Class in routine SaveParameters :").size() == 1);

    // A title the file's code page cannot hold is refused, never written changed.
    set->setTitle(QStringLiteral("Zelle \u4E00"));
    EXPECT_FALSE(set->Save());
    EXPECT_EQ(linesOf(path(QStringLiteral("full.mcq"))), before);
}

// A description keeps its lines through a save and a load, in a file of its own and in the
// lines an older version wrote, a line that looks like the end tag included.
TEST_F(ParamFile, ADescriptionKeepsItsLinesThroughSaveAndLoad)
{
    const struct
    {
        const char *description;
        const char *read; // null: as written
    } cases[] = {
            {"Default Parameter Data\r\nNew Project on 17 Dec 2026\r\nPLC: PLC1\r\nMC: MC0",
             nullptr},
            {"first\r\nEDSC is our tag", nullptr},
            {"first\r\n  edsc indented\r\nlast", nullptr},
            {"one\r\n\r\nthree", nullptr},
            {"  blanks around  \r\nkept inside  ", "blanks around  \r\nkept inside"},
    };
    auto set = newSet(QStringLiteral("RN700-MV281"));
    auto loaded = newSet(QStringLiteral("RN700-MV281"));
    set->setTitle(QStringLiteral("Tagged"));
    // Both sets are reused from case to case, so each load also has to replace the description
    // left by the one before. In the last case blanks go at the outer ends of the whole text,
    // while those before the inner line break stay.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        set->setDescription(QString::fromUtf8(c.description));
        writeLines(path(QStringLiteral("tag.mcq")), set->FileLines(3).valueOr({}));
        ASSERT_TRUE(loaded->Loadf(path(QStringLiteral("tag.mcq"))));
        EXPECT_EQ(loaded->Title(), "Tagged");
        EXPECT_EQ(loaded->Description(), QString::fromUtf8(c.read ? c.read : c.description));
    }

    // An older version wrote the same lines, with LF alone read alike.
    set->setDescription(QStringLiteral("First"));
    QStringList older = set->FileLines(3).valueOr({});
    ASSERT_EQ(older.mid(1, 3), QStringList({"Desc", "First", "EDsc"}));
    // Placed between "First" and EDsc. The leading blank keeps the line from being taken for the
    // end tag, and reading removes that blank again.
    older.insert(3, QStringLiteral(" EDsc written one blank in"));
    QFile file(path(QStringLiteral("older.mcq")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is opened without text mode, so the line feeds reach the disk as they are on every
    // platform.
    file.write(older.join(u'\n').toLatin1());
    file.close();
    ASSERT_TRUE(loaded->Loadf(path(QStringLiteral("older.mcq"))));
    EXPECT_EQ(loaded->Description(), "First\r\nEDsc written one blank in");
}

TEST_F(ParamFile, TheVerifyDumpLeavesTheSetChanged)
{
    auto set = newSet(QStringLiteral("RN700-MV281"));
    set->setDirty(true);
    // Unlike a save, the dump must not clear the changed state, since the set's own file has not
    // been written.
    ASSERT_TRUE(set->bOutputParamsToFile(2, path(QStringLiteral("dump.mcq"))));
    EXPECT_TRUE(set->Dirty());
    EXPECT_EQ(linesOf(path(QStringLiteral("dump.mcq"))), set->FileLines(2).valueOr({}));
    EXPECT_FALSE(set->bOutputParamsToFile(2, path(QStringLiteral("no/such/folder/dump.mcq"))));
    EXPECT_TRUE(prompts.messages().last().startsWith(velumo::LoadResString(968) + "\r\n"));
}

TEST_F(ParamFile, ExportProposesTheUnitAndTitle)
{
    auto set = newSet(QStringLiteral("LQ5W-MV481"));
    set->setTitle(QStringLiteral("Press line"));
    set->setFileName(QStringLiteral("Parameters"));
    set->setDirty(true);
    // No answer is queued: the target does not exist yet, so the export writes it without asking.
    ASSERT_TRUE(set->ExportToFile(dir.path(), QStringLiteral("MC Unit 1")));
    const QString exported = path(QStringLiteral("MC Unit 1 - Press line.mcq"));
    EXPECT_EQ(set->FileName(), exported);
    EXPECT_FALSE(set->Dirty());
    EXPECT_TRUE(QFile::exists(exported));

    // An existing file: Cancel ends the export and keeps the name; No shows the dialog.
    set->setFileName(QStringLiteral("Parameters"));
    prompts.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(set->ExportToFile(dir.path(), QStringLiteral("MC Unit 1")));
    EXPECT_EQ(set->FileName(), "Parameters");
    EXPECT_TRUE(prompts.messages().last().startsWith(velumo::LoadResString(910)));
    prompts.answer(MsgAnswer::No).answerFile(path(QStringLiteral("other.mcq")), 1);
    EXPECT_TRUE(set->ExportToFile(dir.path(), QStringLiteral("MC Unit 1")));
    EXPECT_EQ(prompts.asked().back().file.title, velumo::LoadResString(1930));
    EXPECT_EQ(set->FileName(), path(QStringLiteral("other.mcq")));
}

} // namespace
