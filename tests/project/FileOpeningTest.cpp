/*
 * Checks how a file opened on its own is sent on by its kind, and how parameter files are
 * converted between unit models. Projects fill the shared project flags, while parameter sets and
 * programs are handed to viewer callbacks, which the fixture replaces with ones that collect what
 * they get. Conversion is tested from the bare rule for two models up to the two ways of using it:
 * upgradequery, which may ask the user, and UpGradeQueryToTMPFile, which writes a working file
 * without asking.
 */
#include "ProjectFixture.h"

#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/FileOpening.h"
#include "project/ParameterUpgrade.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// Files opened on their own, with the windows and the model chooser stood in for.
class FileOpening : public ProjectFixture
{
protected:
    FileOpening()
    {
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        // The flags are program-wide, so a project opened by an earlier test would otherwise still
        // be named here.
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        auto &viewers = FileHandling::openedFileViewers();
        // The chooser returns whatever chosenModel holds at the time of the call, so a test can
        // set it after construction. The count shows whether it was needed at all.
        viewers.chooseUnitModel = [this] {
            ++chooserShown;
            return chosenModel;
        };
        // The viewer takes ownership of the set. Keeping it here lets a test look at the set after
        // the open call has returned.
        viewers.parameters = [this](std::unique_ptr<clsParameters> set) {
            shownSets.push_back(std::move(set));
        };
        viewers.program = [this](std::shared_ptr<clsGCodeProgram> program) {
            shownPrograms.push_back(std::move(program));
        };
    }
    // The callbacks capture this fixture and the viewers outlive it, so they must be emptied
    // before the fixture is gone.
    ~FileOpening() override { FileHandling::openedFileViewers() = {}; }

    // A parameter file of the model written as the program writes it: version 2 begins
    // "Idntmcq" and names the model, version 1 is the older tools' header-less file.
    QString parameterFile(const QString &name, const QString &model, int version = 2)
    {
        clsParameters set;
        set.setMCType(model);
        EXPECT_TRUE(set.NewParameters());
        set.setTitle(QStringLiteral("Set"));
        EXPECT_TRUE(set.bOutputParamsToFile(qint16(version), path(name)));
        return path(name);
    }
    // The answer tells whether a project load should go on, not whether the file could be opened.
    // Parameter files and programs give false even when they are shown.
    bool open(QString file) { return FileHandling::OpenAnyFile(file); }

    QString chosenModel;
    int chooserShown = 0;
    std::vector<std::unique_ptr<clsParameters>> shownSets;
    std::vector<std::shared_ptr<clsGCodeProgram>> shownPrograms;
};

TEST_F(FileOpening, FilesThatCannotBeOpenedAreToldApart)
{
    const QString trace = writeLines(QStringLiteral("t.mcv"), {"IdntMCV"});
    const QString unknown = writeLines(QStringLiteral("notes.txt"), {"hello"});
    // A missing file in an existing folder and a missing folder give different messages and icons.
    // The .mcv file exists and is still turned down with a message of its own, while an unknown
    // extension is named together with its path.
    const struct
    {
        QString file;
        QString message;
        MsgIcon icon;
    } cases[] = {
            {path("missing.mci"), LoadResString(1675), MsgIcon::Exclamation},
            {path("nofolder/missing.mci"), FileHandling::errorText(76), MsgIcon::Information},
            {trace, LoadResString(1713) + "\r\n" + LoadResString(1714), MsgIcon::Exclamation},
            {unknown, "'" + unknown + "' " + LoadResString(612), MsgIcon::Information},
    };
    for (const auto &c : cases) {
        prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(open(c.file)) << c.file.toStdString();
        ASSERT_FALSE(prompts.asked().empty());
        EXPECT_EQ(prompts.asked().back().message.text, c.message);
        EXPECT_EQ(prompts.asked().back().message.icon, c.icon);
        EXPECT_EQ(prompts.asked().back().message.title, QStringLiteral("Velumo"));
    }
    // Two of the refused paths end in .mci, and neither may leave its name behind as the current
    // project.
    EXPECT_TRUE(Trnx::projectFlags().g_sProjFile.isEmpty());
}

TEST_F(FileOpening, AProjectHeaderFillsNameTitleAndDescription)
{
    // Text after "Idntmci" on the first line does not matter. The lines between "Desc" and "EDsc"
    // are joined with a line break, and commas stay in both the description and the title.
    const QString file = writeLines(QStringLiteral("Rig.mci"),
                                    {"Idntmci (Created 16,12,2026  10:00:00)", "Desc", "First line",
                                     "two, parts", "EDsc", "TitlRig one, north", "PLCnX"});
    EXPECT_TRUE(open(file));
    // A reference, so the checks after the second open see the flags as they are then.
    const Trnx::ProjectFlags &flags = Trnx::projectFlags();
    EXPECT_EQ(flags.g_sProjFile, file);
    EXPECT_EQ(flags.g_sProjTitle, QStringLiteral("Rig one, north"));
    EXPECT_EQ(flags.g_sProjDesc, QStringLiteral("First line\r\ntwo, parts"));
    EXPECT_TRUE(prompts.asked().empty());

    // A header cut short is told, keeps nothing of the previous project and still answers
    // true so that the project load goes on.
    const QString cut = writeLines(QStringLiteral("Cut.mcx"), {"Idntmcx", "TitlNo description"});
    prompts.answer(MsgAnswer::Ok);
    EXPECT_TRUE(open(cut));
    EXPECT_EQ(flags.g_sProjFile, cut);
    // Empty means two things here: the title "Rig one, north" is gone, and the cut file's own
    // "Titl" line was not taken either.
    EXPECT_TRUE(flags.g_sProjTitle.isEmpty());
    EXPECT_EQ(prompts.messages(), QStringList{FileHandling::errorText(62)});
}

TEST_F(FileOpening, ParameterFilesOpenAsSetsOfTheirModel)
{
    // The version 2 header names the model, so the set arrives without the chooser. The result is
    // false because no project load follows.
    EXPECT_FALSE(open(parameterFile("a.mcq", "LQ5W-MV281")));
    EXPECT_EQ(chooserShown, 0);
    ASSERT_EQ(shownSets.size(), 1u);
    EXPECT_EQ(shownSets[0]->MCType(), QStringLiteral("LQ5W-MV281"));

    // A header-less file asks for its model: Cancel on the question reads nothing.
    const QString older = parameterFile("b.MCQ", "RN700-MV481", 1);
    prompts.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(open(older));
    EXPECT_EQ(shownSets.size(), 1u);
    EXPECT_EQ(prompts.asked().back().message.text,
              LoadResString(1695) + "\r\n" + LoadResString(1696));
    EXPECT_EQ(prompts.asked().back().message.title, LoadResString(103));

    chosenModel = QStringLiteral("RN700-MV481");
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(open(older));
    // One call after two opens of the same file: Cancel on the question ended the first before the
    // chooser was reached.
    EXPECT_EQ(chooserShown, 1);
    ASSERT_EQ(shownSets.size(), 2u);
    EXPECT_EQ(shownSets[1]->MCType(), QStringLiteral("RN700-MV481"));
}

TEST_F(FileOpening, ProgramsAreShownAndAKindWithoutWindowSaysSo)
{
    // The lower-case extension goes with the current layout and the upper-case one with the older
    // layout, whose first line holds number and title together. Both end up as a program for the
    // same viewer.
    const QString current
            = writeLines(QStringLiteral("p.mcp"), {"IdntMCP", "Desc", "EDsc", "TitlClamp",
                                                   "MCTyT310K-MV281", "Prog5", "N000 G79"});
    EXPECT_FALSE(open(current));
    ASSERT_EQ(shownPrograms.size(), 1u);
    EXPECT_EQ(shownPrograms[0]->sTitle, QStringLiteral("Clamp"));

    const QString older
            = writeLines(QStringLiteral("o.MCP"), {"#005Older", "", "N000 P005 XY", "N001 G79"});
    EXPECT_FALSE(open(older));
    EXPECT_EQ(shownPrograms.size(), 2u);

    // Without a callback the user gets a message in place of a window. It is the only message of
    // the test, so the two opens before it asked nothing.
    FileHandling::openedFileViewers().program = nullptr;
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(open(current));
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1895)});
}

TEST_F(FileOpening, ConversionRulesBetweenModels)
{
    const QString t310 = QStringLiteral("T310K-MV281");
    const QString rn2 = QStringLiteral("RN700-MV281");
    const QString rn4 = QStringLiteral("rn700-mv481");
    const QString lq2 = QStringLiteral("LQ5W-MV281");
    const QString lq4 = QStringLiteral("LQ5W-MV481");
    const QString invalid = "\r\n" + LoadResString(1648);
    // The rule depends on direction: T310K to LQ5W gives a text, while LQ5W to T310K is refused
    // with a message box. "C" stands for MV281 to MV481 within one family. An empty rule is
    // ambiguous, since it is given for equal models, an empty target, an unknown source and a
    // refusal, and only the message tells the refusal apart. The lower-case rn4 shows that case in
    // the model name is ignored.
    const struct
    {
        QString source, target, rule;
        bool refusalShown;
    } cases[] = {
            {t310, rn4, LoadResString(1649) + invalid, false},
            {t310, lq2, LoadResString(1646), false},
            {t310, t310, QString(), false},
            {rn2, t310, LoadResString(1650) + invalid, false},
            {rn4, lq4, LoadResString(1647), false},
            {rn2, rn4, QStringLiteral("C"), false},
            {lq4, t310, QString(), true},
            {lq2, rn2, QString(), true},
            {lq2, lq4, QStringLiteral("C"), false},
            {lq2, QString(), QString(), false},
            {QStringLiteral("X"), lq2, QString(), false},
    };
    for (const auto &c : cases) {
        if (c.refusalShown)
            prompts.answer(MsgAnswer::Ok);
        // The prompts add up over the whole table, so each row is judged by the difference and not
        // by the total.
        const size_t asked = prompts.asked().size();
        EXPECT_EQ(FileHandling::CheckMCTypeConversion(c.source, c.target), c.rule)
                << c.source.toStdString() << " " << c.target.toStdString();
        EXPECT_EQ(prompts.asked().size(), asked + (c.refusalShown ? 1 : 0));
        if (c.refusalShown) {
            EXPECT_EQ(prompts.messages().back(), LoadResString(1651));
        }
    }
}

TEST_F(FileOpening, UpgradeKeepsAFileOfTheUnitsModelAndRefusesLQ5ForOthers)
{
    const QString same = parameterFile("same.mcq", "RN700-MV481");
    // Equal models give back the path that was passed in, so a caller cannot assume that the
    // result is a new file.
    EXPECT_EQ(FileHandling::upgradequery(same, QStringLiteral("RN700-MV481")), same);
    EXPECT_TRUE(prompts.asked().empty());

    const QString lq5 = parameterFile("lq5.mcq", "LQ5W-MV481");
    prompts.answer(MsgAnswer::Ok);
    // An empty path is the sign that there is nothing to use. It is the same for a refused model
    // and for a file that has a header but names no model.
    EXPECT_TRUE(FileHandling::upgradequery(lq5, QStringLiteral("T310K-MV281")).isEmpty());
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1651)});

    const QString noModel = writeLines(QStringLiteral("nomodel.mcq"), {"Idntmcq", "TitlX"});
    EXPECT_TRUE(FileHandling::upgradequery(noModel, QStringLiteral("T310K-MV281")).isEmpty());
    EXPECT_TRUE(FileHandling::UpGradeQueryToTMPFile(noModel, QString()).isEmpty());
}

TEST_F(FileOpening, AHeaderlessFileOfTheOtherAxisClassIsConvertedAfterTheAxesQuestion)
{
    const QString older = parameterFile("older.mcq", "RN700-MV281", 1);
    chosenModel = QStringLiteral("RN700-MV281");
    const QString target = path("converted.mcq");
    // The answers follow the order of the prompts: the question about the missing model, the axes
    // question, then the name to save under. The chooser comes in between as a callback and takes
    // no answer from the queue.
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok).answerFile(target);
    EXPECT_EQ(FileHandling::upgradequery(older, QStringLiteral("RN700-MV481")), target);
    const QStringList asked = prompts.messages();
    ASSERT_EQ(asked.size(), 2) << asked.join(u'|').toStdString();
    EXPECT_EQ(asked[1], LoadResString(1706));
    EXPECT_EQ(FileHandling::GetMCFileType(target), 4);
    // The converted file names the unit's model, MV481, and no longer the MV281 chosen for its
    // source.
    EXPECT_EQ(FileHandling::g_sFileMCType(), QStringLiteral("RN700-MV481"));

    // Declining the axes question gives nothing and writes nothing.
    prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Cancel);
    EXPECT_TRUE(FileHandling::upgradequery(older, QStringLiteral("RN700-MV481")).isEmpty());
}

TEST_F(FileOpening, TheWorkingFileVariantConvertsWithoutAsking)
{
    const QString t310 = parameterFile("t310.mcq", "T310K-MV281");
    // This pair of models has a rule text in the conversion table, yet the working file variant
    // goes ahead without showing it.
    const QString working = FileHandling::UpGradeQueryToTMPFile(t310, QStringLiteral("LQ5W-MV281"));
    EXPECT_TRUE(prompts.asked().empty());
    ASSERT_FALSE(working.isEmpty());
    EXPECT_TRUE(working.startsWith(Trnx::values().sTempFolder));
    EXPECT_TRUE(working.endsWith(QLatin1String(".tmp")));
    EXPECT_EQ(FileHandling::GetMCFileType(working), 4);
    EXPECT_EQ(FileHandling::g_sFileMCType(), QStringLiteral("LQ5W-MV281"));

    // Working files made one after the other, within the same second, are each a file of
    // their own.
    const QString next = FileHandling::UpGradeQueryToTMPFile(t310, QStringLiteral("LQ5W-MV281"));
    ASSERT_FALSE(next.isEmpty());
    EXPECT_NE(next, working);
    // The first file is read again after the second was made, which would show if the second had
    // damaged or replaced it.
    EXPECT_EQ(FileHandling::GetMCFileType(working), 4);
    EXPECT_EQ(FileHandling::GetMCFileType(next), 4);
}

} // namespace
