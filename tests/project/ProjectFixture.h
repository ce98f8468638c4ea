/*
 * Sets up the ground that the project tests stand on and builds the text of the project files they
 * read. Constructing ProjectFixture points the program-wide temp folder and unit database at known
 * places and puts a recording host where the project code reports to. A test then writes lines to
 * a file, loads them into a TreeClass, and looks at the host's records, the scripted prompts or
 * the bytes on disk. The full sample project is a fixed head and tail with a generated parameter
 * block between them, and that block relies on the database path set by the fixture.
 */
#pragma once

#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/TextFile.h"
#include "project/TreeClass.h"
#include "scripts/ProjectHost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TextPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable failure output for lists of texts.
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    // The separator follows the last text too: a and b print as {"a", "b", } and an empty list as
    // {}.
    for (const QString &text : list)
        *out << '"' << text.toStdString() << "\", ";
    *out << '}';
}

namespace velumo::testing {

// Stands in for the main window: records the progress bar, the flags and the recent-file list,
// and answers the memory check from a script.
class RecordingProjectHost : public ProjectHost
{
public:
    // The host registers itself, so creating one is enough to receive the project's calls. The
    // destructor clears the slot instead of putting back an earlier host, so a test that makes a
    // second host has none registered after that one goes out of scope.
    RecordingProjectHost() { setProjectHost(this); }
    ~RecordingProjectHost() override { setProjectHost(nullptr); }

    void setProgressVisible(bool visible) override { progressShown = visible; }
    void setProgressValue(double value) override
    {
        // The base class still gets the value, so its own handling runs as usual; the list keeps
        // each value in order of arrival.
        ProjectHost::setProgressValue(value);
        progress.push_back(value);
    }
    void setSavingProject(bool saving) override { savingFlags.push_back(saving); }
    void setNewProjStatus(bool isNew) override
    {
        // Passing the flag on keeps newProjStatus() of the base in step with what was set here.
        ProjectHost::setNewProjStatus(isNew);
        newProjStatusSet = isNew;
    }
    void addToMRUList(const QString &path) override { mru << path; }
    // Answers true until `failMemoryAt` checks were made (counted from 1).
    bool enoughMemoryForNewItem() override { return ++memoryChecks != failMemoryAt; }

    bool progressShown = false;
    std::vector<double> progress;
    std::vector<bool> savingFlags;
    // Empty until the project sets the flag, which tells "not touched" apart from "set to false".
    std::optional<bool> newProjStatusSet;
    QStringList mru;
    int memoryChecks = 0;
    // The counter goes up before it is compared: 1 fails the first check, 3 lets two pass, fails
    // the third and passes again from the fourth. With -1 no check fails.
    int failMemoryAt = -1;
};

// A temporary folder with the prompts and the main window stood in for; the backups of the
// saves go to a folder of its own inside it.
class ProjectFixture : public ::testing::Test
{
protected:
    ProjectFixture()
    {
        QDir(dir.path()).mkdir(QStringLiteral("temp"));
        // The value is global and outlives the test, so it is saved before being overwritten.
        m_savedTemp = Trnx::values().sTempFolder;
        // filePath gives no closing slash, so one is added to make the value a folder prefix.
        Trnx::values().sTempFolder = dir.filePath(QStringLiteral("temp")) + QLatin1Char('/');
        // Parameter sets are laid out from the program's own database.
        Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    }
    // This body runs before the members are destroyed, so the global value no longer names the
    // temporary folder when that is removed.
    ~ProjectFixture() override { Trnx::values().sTempFolder = m_savedTemp; }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Writes lines ended by CR LF.
    QString writeLines(const QString &name, const QStringList &lines) const
    {
        const QString file = path(name);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // A failed write is reported and the path is returned all the same.
        EXPECT_TRUE(TextFile::saveLines(file, lines, CodePage::Windows1252).ok());
        return file;
    }
    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        // A file that can't be opened gives the same empty result as an empty file; check for
        // existence separately where that matters.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList lines(const QString &file)
    {
        return TextFile::splitLines(TextFile::decode(bytes(file), CodePage::Windows1252),
                                    LineEnds::CrOrCrLf);
    }
    // A new project loaded from the file.
    std::shared_ptr<TreeClass> load(const QString &file, bool *ok = nullptr)
    {
        auto project = std::make_shared<TreeClass>();
        // SetProjectArrays takes no path, so the file name has to be in place before the call.
        project->ProjFile = file;
        const bool loaded = project->SetProjectArrays();
        if (ok)
            *ok = loaded;
        // The project is returned after a failed load too, so a test can look at what was left in
        // it; pass ok to learn the outcome.
        return project;
    }

    // Members go in reverse order: the host unregisters first, then the prompts, and the folder is
    // deleted last.
    QTemporaryDir dir;
    QString m_savedTemp;
    ScriptedPrompts prompts;
    RecordingProjectHost host;
};

// The block that a new parameter set of the model, with a description, writes into a project
// file.
inline QStringList parameterBlock(const QString &model, const QString &fileName)
{
    clsParameters set;
    // NewParameters gets no model as an argument, so the type must be set on the object first.
    set.setMCType(model);
    EXPECT_TRUE(set.NewParameters());
    set.setFileName(fileName);
    set.setTitle(QStringLiteral("Axis set"));
    set.setDescription(QStringLiteral("set text"));
    // The function has a folder of its own, removed on return; the lines are in memory by then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("block"));
    TextFileWriter out(file, CodePage::Windows1252);
    EXPECT_TRUE(set.SaveToProject(out));
    // The file has to be committed before it is read back below.
    EXPECT_TRUE(out.commit().ok());
    auto lines = TextFile::readLines(file, CodePage::Windows1252);
    // An unreadable file gives an empty list, which would leave the unit without its parameter
    // set.
    return lines ? *lines : QStringList();
}

// A project of one PLC with two units: a parameter set, a position set and two programs on the
// first, nothing on the second; a script with two jobs, in the form the documents write
// themselves.
inline QStringList fullProjectLines(const QString &projectPath)
{
    // Most lines are a four-character tag with the value directly behind it: McNo3 is tag McNo
    // with value 3. Description text stands on untagged lines between Desc and its end tag. The
    // head stops after Resp10, inside the first unit, so that the parameter block lands in that
    // unit.
    const QStringList head = {
            QStringLiteral("Idntmci (Created 15/12/2024  09:32:11)"),
            QStringLiteral("Desc"),
            QStringLiteral("Test rig"),
            QStringLiteral("second line, with a comma"),
            QStringLiteral("EDsc"),
            QStringLiteral("TitlLine 3"),
            QStringLiteral("PLCnPress"),
            QStringLiteral("PLCuLQ5G-H"),
            QStringLiteral("CrviNET=1;NODE=2;"),
            QStringLiteral("PLCtPress line"),
            QStringLiteral("Pcol1"),
            QStringLiteral("Port2"),
            QStringLiteral("Baud9600"),
            QStringLiteral("DBit7"),
            QStringLiteral("PrtyE"),
            QStringLiteral("SBit2"),
            QStringLiteral("HLVPTrue"),
            QStringLiteral("McNaRN700-MV481"),
            QStringLiteral("McNe0"),
            QStringLiteral("McNo3"),
            QStringLiteral("McTiAxis unit"),
            QStringLiteral("HLVMTrue"),
            QStringLiteral("McUn00COM1"),
            QStringLiteral("Resp10"),
    };
    // Closing lines nest: Feoa and Feop end a document, Eomc a unit, Eopl the PLC, Eojb a job and
    // Eosc the script. The edge cases are deliberate material for the reader: a position row with
    // an empty text, descriptions of one empty line, a program with number -1 and blank text, and
    // a second job with nothing in it.
    const QStringList tail = {
            QStringLiteral("FilA/data/pos.mca"),
            QStringLiteral("IdntMCA"),
            QStringLiteral("Desc"),
            QStringLiteral("Home and work"),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlPositions"),
            QStringLiteral("\"0\",\"1.5\",\"home\""),
            QStringLiteral("\"7\",\"-20\",\"\""),
            QStringLiteral("Feoa"),
            QStringLiteral("FilP/data/a.mcp"),
            QStringLiteral("IdntMCP"),
            QStringLiteral("Desc"),
            QStringLiteral(""),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlFirst"),
            QStringLiteral("MCTyRN700-MV481"),
            QStringLiteral("Prog12"),
            QStringLiteral("PROG  012"),
            QStringLiteral("N10 G01 X10"),
            QStringLiteral("Feop"),
            QStringLiteral("FilP/data/b.mcp"),
            QStringLiteral("IdntMCP"),
            QStringLiteral("Desc"),
            QStringLiteral("two lines"),
            QStringLiteral("of description"),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlSecond"),
            QStringLiteral("MCTyRN700-MV481"),
            QStringLiteral("Prog-1"),
            QStringLiteral(""),
            QStringLiteral(""),
            QStringLiteral("Feop"),
            QStringLiteral("Eomc"),
            QStringLiteral("McNaLQ5W-MV281"),
            QStringLiteral("McNe1"),
            QStringLiteral("McNo1"),
            QStringLiteral("McTiSpare"),
            QStringLiteral("McUn01COM1"),
            QStringLiteral("Resp3"),
            QStringLiteral("Eomc"),
            QStringLiteral("Eopl"),
            QStringLiteral("Scrp") + projectPath,
            QStringLiteral("IdntMCS"),
            QStringLiteral("Desc"),
            QStringLiteral("Pump jobs"),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlPump"),
            QStringLiteral("Interval: 5"),
            QStringLiteral("Jobs"),
            QStringLiteral("Job: 00012"),
            QStringLiteral("Prog: "),
            QStringLiteral("FilPScriptGCode"),
            QStringLiteral("IdntMCP"),
            QStringLiteral("Desc"),
            QStringLiteral(""),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlJob program"),
            QStringLiteral("MCTyLQ5W-MV281"),
            QStringLiteral("Prog40"),
            QStringLiteral("PROG  040"),
            QStringLiteral("Feop"),
            QStringLiteral("Pos: /data/job.mca"),
            QStringLiteral("FilA/data/job.mca"),
            QStringLiteral("IdntMCA"),
            QStringLiteral("Desc"),
            QStringLiteral(""),
            QStringLiteral("Edsc"),
            QStringLiteral("TitlJob table"),
            QStringLiteral("Feoa"),
            QStringLiteral("Eojb"),
            QStringLiteral("Job: 00040"),
            QStringLiteral("Eojb"),
            QStringLiteral("Eosc"),
    };
    // The model must match the McNa line in the head, since the block belongs to that unit.
    return head + parameterBlock(QStringLiteral("RN700-MV481"), QStringLiteral("Parameters"))
           + tail;
}

} // namespace velumo::testing
