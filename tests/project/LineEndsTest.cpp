// Files whose CR LF became LF (a Linux editor, a diff tool, version control) or that an editor
// began with a UTF-8 byte-order mark read as the files they were; the program still writes CR LF,
// and a file that truly ends early still says so.
#include "ProjectFixture.h"

#include "core/FileHandling.h"
#include "core/ProjectFlags.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/FileOpening.h"
#include "project/ProjectHeader.h"
#include "scripts/clsScript.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// The parameter is taken by value, so replace() edits a private copy and the caller's bytes stay
// as they were: "a\r\nb" becomes "a\nb", and an LF already alone passes through.
QByteArray withLf(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

// As an editor that saves UTF-8 with a mark writes the Windows-1252 file.
QByteArray marked(const QByteArray &bytes)
{
    // Decoding has to come before encoding, because characters above 127 change length: the é of
    // "Café" is the single byte E9 in Windows-1252 and the two bytes C3 A9 in UTF-8. Putting the
    // mark before the raw bytes would make a file that is not valid UTF-8.
    return "\xEF\xBB\xBF" + TextFile::decode(bytes, CodePage::Windows1252).toUtf8();
}

struct Variant
{
    const char *what;
    QByteArray (*change)(QByteArray);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Variant. They also adapt marked(), which takes a reference, to its by-value signature.
const Variant variants[] = {
        {"LF alone", withLf},
        {"byte-order mark", [](QByteArray b) { return marked(b); }},
        {"byte-order mark and LF", [](QByteArray b) { return withLf(marked(b)); }},
};

class LineEnds : public ProjectFixture
{
protected:
    LineEnds()
    {
        // The flags are shared by the whole process, so values set by an earlier test would
        // otherwise reach the reader here.
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        // The hook stands in for a parameter window and takes ownership; moving the set into
        // shownSets keeps it alive for the checks after OpenAnyFile has returned.
        FileHandling::openedFileViewers().parameters = [this](std::unique_ptr<clsParameters> set) {
            shownSets.push_back(std::move(set));
        };
    }
    // The hook captures this fixture, so it must be gone before the fixture is, or a later open
    // would call into a destroyed object.
    ~LineEnds() override { FileHandling::openedFileViewers() = {}; }

    QString writeBytes(const QString &name, const QByteArray &content)
    {
        // WriteOnly truncates, so the tests can reuse one name for successive variants. The file
        // is closed when it goes out of scope, so the returned path can be read at once.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // What a loaded project holds, as the user sees it in the tree and its windows.
    static QStringList summary(const TreeClass &project)
    {
        // A flat list in tree order lets two projects be compared in one step. The counts in it
        // mark the levels, so a program that moved to another unit changes the list even if the
        // titles stay the same.
        QStringList seen;
        for (int p = 0; p < project.colPLCs().Count(); ++p) {
            const auto plc = project.colPLCs().at(p);
            seen << plc->PLCtitle + plc->PLCCorvaneInfo;
            for (int u = 0; u < plc->colMCunit.Count(); ++u) {
                const auto unit = plc->colMCunit.at(u);
                seen << unit->name() + unit->MCTitle + unit->MCResp;
                seen << QString::number(unit->colMCPrograms.Count());
                for (int g = 0; g < unit->colMCPrograms.Count(); ++g)
                    seen << unit->colMCPrograms.at(g)->sTitle();
                // A unit without a position document adds nothing here, so one lost in reading
                // makes the list shorter.
                if (const auto held = unit->obMCPositionData(); held && held->document())
                    seen << held->document()->Posvalue(7) << held->document()->sComment;
                seen << QString::number(bool(unit->obMCParameter()));
            }
        }
        if (const auto script = project.obScript())
            seen << script->sTitle << QString::number(script->colJobs.Count());
        return seen;
    }

    std::vector<std::unique_ptr<clsParameters>> shownSets;
};

TEST_F(LineEnds, AProjectReadsAsItsCrLfSelfAndIsSavedWithCrLf)
{
    const QString original = path(QStringLiteral("crlf.mci"));
    writeLines(QStringLiteral("crlf.mci"), fullProjectLines(original));
    bool ok = false;
    // The CR LF file gives the reference. The asserts after it make sure it really holds a PLC,
    // since two empty summaries would compare equal.
    const auto expected = load(original, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(expected->colPLCs().Count(), 1);
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        // Built from the original in each round, because the save further down rewrites
        // changed.mci.
        const QString file = writeBytes(QStringLiteral("changed.mci"), v.change(bytes(original)));
        EXPECT_EQ(FileHandling::GetMCFileType(file), 7);
        const ProjectHeader header = readProjectHeader(file);
        EXPECT_EQ(header.title, QStringLiteral("Line 3"));
        // The CR LF inside the description is expected even where the file holds bare LF.
        EXPECT_EQ(header.description, QStringLiteral("Test rig\r\nsecond line, with a comma"));
        auto project = load(file, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(summary(*project), summary(*expected));
        // The main window hands the head it read to the project it saves.
        project->ProjTitle = header.title.value_or(QString());
        project->ProjDesc = header.description.value_or(QString());
        ASSERT_TRUE(project->SaveProject());
        const QByteArray saved = bytes(file);
        EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF"));
        // A bare LF raises only the second count: "a\r\nb\n" gives 1 and 2.
        EXPECT_EQ(saved.count("\r\n"), saved.count('\n')) << "every line ends in CR LF";
        // The script block names the project file it is in.
        EXPECT_EQ(lines(file).mid(1), lines(original).mid(1).replaceInStrings(original, file));
    }
    EXPECT_TRUE(prompts.messages().isEmpty()) << qPrintable(prompts.messages().join(u'|'));
}

// A file cut short says so whatever its line ends; nothing reads as an empty project.
TEST_F(LineEnds, AProjectCutShortIsRefusedWhateverItsLineEnds)
{
    const QString original = path(QStringLiteral("crlf.mci"));
    writeLines(QStringLiteral("crlf.mci"), fullProjectLines(original));
    const QByteArray whole = bytes(original);
    // The cut falls just before this text, so what is left is a correct beginning and the refusal
    // can come only from the early end.
    const QByteArray cut = whole.left(whole.indexOf("N10 G01 X10"));
    for (const QByteArray &content : {cut, withLf(cut), withLf(marked(cut))}) {
        const QString file = writeBytes(QStringLiteral("cut.mci"), content);
        prompts.answer(MsgAnswer::Ok);
        // Starts as true, so a load that never sets the flag fails the test too.
        bool ok = true;
        load(file, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(prompts.messages().back(), LoadResString(986));
    }
}

TEST_F(LineEnds, AnOlderProjectReadsAsItsCrLfSelf)
{
    const QStringList older = {"Idntmcx (Created x)", "Desc",  "d",    "EDsc",       "TitlT",
                               "PLCnRN700-P",         "PLCuU", "Eopl", "PLCnSecond", "Eopl"};
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        const QString crlf = writeLines(QStringLiteral("older.mcx"), older);
        const QString file = writeBytes(QStringLiteral("changed.mcx"), v.change(bytes(crlf)));
        EXPECT_EQ(FileHandling::GetMCFileType(file), 1);
        auto project = std::make_shared<TreeClass>();
        project->ProjFile = file;
        ASSERT_TRUE(project->SetProjectArraysV1());
        ASSERT_EQ(project->colPLCs().Count(), 2);
        // The reader appends "(" and the project path to the name. A carriage return left on the
        // line would show up between "Second" and that parenthesis.
        EXPECT_EQ(project->colPLCs().at(1)->PLCname,
                  QStringLiteral("PLCnSecond(") + project->ProjFile);
    }
}

TEST_F(LineEnds, AParameterFileOpensAsItsCrLfSelf)
{
    clsParameters set;
    set.setMCType(QStringLiteral("LQ5W-MV281"));
    ASSERT_TRUE(set.NewParameters());
    // The é makes the code page matter, and the two-line description brings a line break inside a
    // value.
    set.setTitle(QStringLiteral("Caf\u00e9"));
    set.setDescription(QStringLiteral("one\r\ntwo"));
    const QString crlf = path(QStringLiteral("crlf.mcq"));
    ASSERT_TRUE(set.bOutputParamsToFile(2, crlf));
    const QStringList expected = set.FileLines(2).valueOr({});
    // valueOr({}) turns a failure into an empty list, so without this check two failures would
    // count as a match.
    ASSERT_FALSE(expected.isEmpty());
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        QString file = writeBytes(QStringLiteral("changed.mcq"), v.change(bytes(crlf)));
        // Emptied per variant, so a size of 1 means that this very file reached the viewer.
        shownSets.clear();
        FileHandling::OpenAnyFile(file);
        ASSERT_EQ(shownSets.size(), 1u);
        EXPECT_EQ(shownSets[0]->MCType(), QStringLiteral("LQ5W-MV281"));
        EXPECT_EQ(shownSets[0]->FileLines(2).valueOr({}), expected);
    }
    EXPECT_TRUE(prompts.messages().isEmpty()) << qPrintable(prompts.messages().join(u'|'));
}

} // namespace
