/*
 * Reads project files of the older line format with SetProjectArraysV1 and checks the PLCs, units
 * and tables that result. read() writes the given lines to a file, names it in ProjFile and
 * returns the project even if reading failed. The data files that units name go to a loader shared
 * by the whole class; recordLoads() swaps in one that notes the paths, so those files need not
 * exist. Three ways of ending early are told apart: a broken line fails with a message, a failed
 * parameter file fails silently, and a failed memory check warns but still succeeds.
 */
#include "ProjectFixture.h"

#include "platform/StringTable.h"

#include <QDir>

using namespace velumo;
using namespace velumo::testing;

namespace {

class OlderProject : public ProjectFixture
{
protected:
    // The loader is static and the recording one captures this fixture, so it must not stay
    // installed once the fixture is gone.
    ~OlderProject() override { TreeClass::setOlderDataFileLoader({}); }

    std::shared_ptr<TreeClass> read(const QStringList &lines, bool *ok = nullptr)
    {
        auto project = std::make_shared<TreeClass>();
        project->ProjFile = writeLines(QStringLiteral("line.mcx"), lines);
        const bool read = project->SetProjectArraysV1();
        if (ok)
            *ok = read;
        return project;
    }
    // Records the data files handed to the units' loader.
    void recordLoads(bool parameterResult = true)
    {
        TreeClass::setOlderDataFileLoader([this, parameterResult](MCClass &, const QString &file) {
            loaded << file;
            // The chosen result applies to .mcq files alone; other files report success, so
            // recordLoads(false) makes just the parameter set fail.
            return !file.endsWith(QLatin1String(".mcq")) || parameterResult;
        });
    }
    QStringList loaded;
};

TEST_F(OlderProject, PLCsAndUnitsAreKeyedInFileOrder)
{
    recordLoads();
    // Noted before reading, to show that finding files by relative names leaves the process in the
    // folder it was in.
    const QString workingFolder = QDir::currentPath();
    bool ok = false;
    auto project = read({"Idntmcx (Created x)",
                         "Desc",
                         "d",
                         "EDsc",
                         "TitlT",
                         "PLCnRN700-P",
                         "PLCuU",
                         "CrviA=1;",
                         "SBit1",
                         "McNaRN700-MV481",
                         "McUn01",
                         "FilQset.mcq",
                         "FilP" + path("sub/abs.mcp"),
                         "Eomc",
                         "McNaLQ5W-MV281",
                         "FilPsub\\rel.mcp",
                         "Eomc",
                         "Eopl",
                         "PLCnSecond",
                         "Eopl"},
                        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(project->ProjDir, dir.path());
    ASSERT_EQ(project->colPLCs().Count(), 2);
    // Keys are texts counted from 1 while positions count from 0, so position 1 has the key "2".
    EXPECT_EQ(project->colPLCs().keyAt(1), QStringLiteral("2"));
    const auto plc = project->colPLCs().at(0);
    // The reader adds "(" and the project path without a closing parenthesis.
    EXPECT_EQ(plc->PLCname, QStringLiteral("PLCnRN700-P(") + project->ProjFile);
    // A PLC of another series keeps its link string as read.
    EXPECT_EQ(plc->PLCCorvaneInfo, QStringLiteral("A=1;"));
    ASSERT_EQ(plc->colMCunit.Count(), 2);
    EXPECT_EQ(plc->colMCunit.keyAt(1), QStringLiteral("2"));
    EXPECT_EQ(plc->colMCunit.at(1)->name(), QStringLiteral("LQ5W-MV281"));
    EXPECT_EQ(project->colPLCs().at(1)->colMCunit.Count(), 0);
    // MCCount runs over the whole project, not per PLC: two units under the first and none under
    // the second give 2.
    EXPECT_EQ(project->MCCount, 2);
    EXPECT_EQ(project->MCArray.lastRow(), 2);
    // Names without a folder are found beside the project file, backslashes or not.
    EXPECT_EQ(loaded, QStringList({path("set.mcq"), path("sub/abs.mcp"), path("sub/rel.mcp")}));
    EXPECT_EQ(QDir::currentPath(), workingFolder);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(OlderProject, T310PLCsGetTheirDeviceEntries)
{
    // The device entries come from the name, split at the dash into T310HG and CPU43. The file's
    // own NAME=x has to survive beside them, and the same text must be in the table.
    auto project = read({"PLCnT310HG-CPU43", "CrviNAME=x", "SBit1", "Eopl"});
    const auto plc = project->colPLCs().at(0);
    EXPECT_TRUE(plc->PLCCorvaneInfo.endsWith(QLatin1Char(';')));
    EXPECT_TRUE(plc->PLCCorvaneInfo.contains(QLatin1String("T310HG")));
    EXPECT_TRUE(plc->PLCCorvaneInfo.contains(QLatin1String("CPU43")));
    EXPECT_TRUE(plc->PLCCorvaneInfo.contains(QLatin1String("NAME=x")));
    EXPECT_EQ(project->PLCCorvane.cell(1, 3), plc->PLCCorvaneInfo);
}

TEST_F(OlderProject, BrokenFilesAreRefused)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        bool withReport; // the error's description before string 986
    };
    // The third field separates a bare message 986 from one with a description in front. "plcuX"
    // is refused because tags are matched with their case, and "HLVPperhaps" because "perhaps" is
    // not a truth value.
    const Case cases[] = {
            {"header only", {"Idntmcx", "Desc", "x", "Edsc", "TitlT"}, false},
            {"unit line before a PLC", {"McNeX"}, false},
            {"unit before a PLC", {"McNaRN700-MV481"}, true},
            {"tag in other case", {"PLCnP", "plcuX"}, true},
            {"T310 without a dash", {"PLCnT310HG", "SBit1"}, true},
            {"truth value", {"PLCnP", "HLVPperhaps"}, true},
            {"description without end", {"Desc", "x"}, true},
    };
    for (const auto &c : cases) {
        // A new responder per case starts without messages, so the count of 1 below belongs to
        // this case alone.
        ScriptedPrompts responder;
        responder.answer(MsgAnswer::Ok);
        bool ok = true;
        read(c.lines, &ok);
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(responder.messages().size(), 1) << c.name;
        const QString text = responder.messages()[0];
        EXPECT_TRUE(text.endsWith(LoadResString(986))) << c.name;
        // The text ends in string 986 either way, so any difference from it must be a description
        // placed before it.
        EXPECT_EQ(text != LoadResString(986), c.withReport) << c.name;
        EXPECT_EQ(responder.asked()[0].message.icon, MsgIcon::Exclamation) << c.name;
    }
}

TEST_F(OlderProject, AParameterFileThatFailsEndsTheReadingWithoutAMessageOfItsOwn)
{
    recordLoads(false);
    bool ok = true;
    auto project
            = read({"PLCnP", "McNaRN700-MV481", "FilQset.mcq", "FilPa.mcp", "Eomc", "Eopl"}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompts.asked().empty());
    // The program a.mcp comes after the failing set in the file and is not handed over, which
    // shows that reading stopped there.
    EXPECT_EQ(loaded, QStringList{path("set.mcq")});
}

TEST_F(OlderProject, FailedMemoryCheckKeepsWhatWasRead)
{
    recordLoads();
    // The very first memory check fails. Neither program reaches the loader, yet the PLC and its
    // unit stay and the result is true.
    host.failMemoryAt = 1;
    prompts.answer(MsgAnswer::Ok);
    bool ok = false;
    auto project
            = read({"PLCnP", "McNaRN700-MV481", "FilPa.mcp", "FilPb.mcp", "Eomc", "Eopl"}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(prompts.messages(), QStringList{LoadResString(1911)});
    EXPECT_TRUE(loaded.isEmpty());
    ASSERT_EQ(project->colPLCs().Count(), 1);
    EXPECT_EQ(project->colPLCs().at(0)->colMCunit.Count(), 1);
}

} // namespace
