/*
 * Runs the file helpers on real files in a temporary folder: typing a file by its head, splitting
 * paths, searching, copying, deleting, repairing line ends and naming exports. Tests write their
 * input with write(), call the helper and look at the result on disk, often row by row over a
 * table. Boxes and file dialogs go to ScriptedPrompts, where answers are queued before the call
 * and the questions checked after it. FileHandling keeps the model of the last parameter file and
 * the current search between calls, so the order of calls matters in the tests on those.
 */
#include "core/FileHandling.h"

#include "CoreFixture.h"
#include "platform/Prompts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace velumo::testing {
namespace {

class FileHandlingTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        setPrompts(&m_prompts);
    }
    void TearDown() override
    {
        // The prompts object is a member of this fixture, so the pointer must be withdrawn before
        // the fixture is destroyed.
        setPrompts(nullptr);
        CoreFixture::TearDown();
    }
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        // Creates missing parent folders, so a name may contain a subfolder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An ASSERT is not possible here, because it returns without a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // The marker keeps an unreadable file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
};

TEST_F(FileHandlingTest, FileTypeComesFromTheHeadOfTheFile)
{
    const struct
    {
        const char *name;
        const char *content;
        // The letters after the first four decide, in any case: "xxxxmcs" is 5 just as "iDNTmcp"
        // is 2. Most kinds also need a title line, and a parameter file its McNa line after that,
        // or the result is -62; IdntMCV passes without a title. A file starting with # goes by its
        // extension instead, so "#001" is 12 in a .mcp file and 0 in a .txt file. An empty file
        // gives -62, an unknown start 0.
        int type;
    } cases[] = {
            {"a.mcx", "Idntmcx (Created 1/2/2026  10:00:00)\r\nDesc\r\nEDsc\r\nTitl\r\n", 1},
            {"b.txt", "iDNTmcp\r\nTitlMain\r\n", 2},
            {"c.mca", "IdntMCA\r\nTitlTable\r\n", 3},
            {"d.mcs", "xxxxmcs,whatever\r\nTitlScript\r\n", 5},
            {"e.mcv", "IdntMCV\r\n", 6},
            {"f.mci", "Idntmci (Created 16,12,2026)\r\nDesc\r\nEDsc\r\nTitlP\r\n", 7},
            // The extension plays no part for a tagged file.
            {"g.mcp", "Idntmcq\r\nTitlSet\r\nMcNaRN700-MV281\r\n", 4},
            {"h.mcp", "#001 Main\r\nG00 X0\r\n", 12},
            {"i.MCA", "#\r\n", 13},
            {"j.mcq", "# anything\r\n", 14},
            {"k.txt", "#001\r\n", 0},
            {"l.mcx", "\r\nIdntmcx\r\n", 0},
            {"m.bin",
             "\x7f"
             "ELF\x02\x01\x01\0\0\0",
             0},
            // A lone LF ends a line as CR LF does; a UTF-8 byte-order mark is no part of it.
            {"n.mca", "IdntMCA\nTitlT\n", 3},
            {"n2.mci", "\xEF\xBB\xBFIdntmci (Created 16,12,2026)\nDesc\nEDsc\nTitlP\n", 7},
            {"n3.mcq", "\xEF\xBB\xBFIdntmcq\r\nTitlSet\r\nMcNaLQ5W-MV481\r\n", 4},
            {"n4.mca", "\xEF\xBB\xBF#\n", 13},
            {"n5.mcp", "IdntMCP\nDesc\n", -62},
            {"o.mca", "IdntMCA\r\n", -62},
            {"p.mcq", "Idntmcq\r\nTitlSet\r\n", -62},
            // A model named before the title is not found.
            {"q.mcq", "Idntmcq\r\nMcNaLQ5W-MV481\r\nTitlSet\r\n", -62},
            {"r.mci", "", -62},
            {"s.mcp", "Idnt\r\nTitl\r\n", 0},
            {"t.mcp", "  \"IdntMCP, quoted\"\r\nTitlT\r\n", 2},
    };
    for (const auto &c : cases) {
        // The conversion stops at the first zero byte, so m.bin is written with seven bytes.
        const QString path = write(QString::fromLatin1(c.name), QByteArray(c.content));
        EXPECT_EQ(FileHandling::GetMCFileType(path), c.type) << c.name;
        // The same content handed over in memory must get the same type as the file.
        EXPECT_EQ(FileHandling::GetMCFileType(path, QByteArray(c.content)), c.type) << c.name;
        // Typed with its bytes kept, a small file is read whole, and typed as alone.
        const FileHandling::TypedFile typed = FileHandling::GetMCFileTypeAndBytes(path);
        EXPECT_EQ(typed.type, c.type) << c.name;
        // For the empty r.mci this expects bytes that are present but empty, which is not the same
        // as no bytes.
        EXPECT_EQ(typed.bytes, std::optional<QByteArray>(QByteArray(c.content))) << c.name;
    }
    // A file that cannot be read gives the type check's own error, and no bytes.
    const struct
    {
        QString path;
        // A missing file, a folder and an empty path give -53; a file in a missing folder gives
        // -76.
        int type;
    } unreadable[] = {{m_dir.filePath(QStringLiteral("none.mci")), -53},
                      {m_dir.filePath(QStringLiteral("no/none.mci")), -76},
                      {m_dir.path(), -53},
                      {QString(), -53}};
    for (const auto &c : unreadable) {
        EXPECT_EQ(FileHandling::GetMCFileType(c.path), c.type) << c.path.toStdString();
        const FileHandling::TypedFile typed = FileHandling::GetMCFileTypeAndBytes(c.path);
        EXPECT_EQ(typed.type, c.type) << c.path.toStdString();
        EXPECT_FALSE(typed.bytes) << c.path.toStdString();
    }
}

TEST_F(FileHandlingTest, ParameterFileTypeKeepsItsModelOnlyWhenTyped)
{
    // The model is kept outside the call, so a known value is put in first to show that a failed
    // typing does not touch it.
    FileHandling::g_sFileMCType() = QStringLiteral("before");
    const QString noModel = write(QStringLiteral("a.mcq"), "Idntmcq\r\nTitlSet\r\n");
    EXPECT_EQ(FileHandling::GetMCFileType(noModel), -62);
    EXPECT_EQ(FileHandling::g_sFileMCType(), QStringLiteral("before"));

    // The description between Desc and EDsc has to be passed over before the title and the model
    // are found.
    const QString typed = write(QStringLiteral("b.mcq"), "Idntmcq\r\nDesc\r\nTwo words\r\nEDsc\r\n"
                                                         "TitlSet\r\nMcNaLQ5W-MV481\r\n");
    EXPECT_EQ(FileHandling::GetMCFileType(typed), 4);
    EXPECT_EQ(FileHandling::g_sFileMCType(), QStringLiteral("LQ5W-MV481"));
}

TEST_F(FileHandlingTest, HugeFileWithoutTitleIsRefusedFromItsHeadAlone)
{
    QByteArray content("IdntMCP\r\n");
    // One line of 3 MiB pushes the title far beyond the head of the file.
    content += QByteArray(3 << 20, 'x');
    content += "\r\nTitlLate\r\n";
    const QString big = write(QStringLiteral("big.mcp"), content);
    EXPECT_EQ(FileHandling::GetMCFileType(big), -62);
    // The same limit applies to bytes already in memory: the title is there, but too far in to
    // count.
    EXPECT_EQ(FileHandling::GetMCFileType(QStringLiteral("big.mcp"), content), -62);
    // Only the head was read: the caller that needs the rest reads the file itself.
    const FileHandling::TypedFile typed = FileHandling::GetMCFileTypeAndBytes(big);
    EXPECT_EQ(typed.type, -62);
    EXPECT_FALSE(typed.bytes);
}

TEST_F(FileHandlingTest, PathPartsAcceptBothSeparators)
{
    // The last separator of either kind splits the path and belongs to neither part. So "\a.mci"
    // has an empty folder, "C:\a" has the folder "C:" without a backslash, and a path ending in a
    // separator has an empty name.
    const struct
    {
        const char *path;
        const char *name;
        const char *folder;
    } cases[] = {
            {"C:\\Data\\a.mci", "a.mci", "C:\\Data"},
            {"/home/u/a.mci", "a.mci", "/home/u"},
            {"C:\\Data\\", "", "C:\\Data"},
            {"a.mci", "a.mci", ""},
            {"\\a.mci", "a.mci", ""},
            {"C:\\a", "a", "C:"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileHandling::FileNameOfPath(QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.name))
                << c.path;
        EXPECT_EQ(FileHandling::FolderOfPath(QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.folder))
                << c.path;
    }
    // These nine characters are removed, not replaced, so a name made of nothing else comes out
    // empty. Blanks, hyphens and dots stay.
    EXPECT_EQ(FileHandling::CleanFileName(QStringLiteral("<>*?\\/:\"|")), QString());
    EXPECT_EQ(FileHandling::CleanFileName(QStringLiteral("a b-c.d?")), QStringLiteral("a b-c.d"));
}

TEST_F(FileHandlingTest, FileExistsAndExtensionChecks)
{
    const QString empty = write(QStringLiteral("empty.mcp"), "");
    const QString bare = write(QStringLiteral("noext"), "x");
    const QString hidden = write(QStringLiteral(".hidden.mcp"), "x");
    EXPECT_TRUE(FileHandling::bFileExists(empty));
    EXPECT_FALSE(FileHandling::bFileExists(m_dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(FileHandling::bFileExists(m_dir.path()));
    // An empty file counts as existing.
    EXPECT_TRUE(FileHandling::bHasExtensionAndExists(empty));
    EXPECT_FALSE(FileHandling::bHasExtensionAndExists(bare));
    // A name starting with a dot is refused although the file exists and ends in .mcp.
    EXPECT_FALSE(FileHandling::bHasExtensionAndExists(hidden));
    EXPECT_FALSE(FileHandling::bHasExtensionAndExists(QString()));
}

TEST_F(FileHandlingTest, FindFileNameWalksOneSearchAndSkipsFolders)
{
    // The folder's name fits the pattern, so an empty result shows that folders are passed over.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.mcp"));
    EXPECT_EQ(FileHandling::FindFileName(m_dir.filePath(QStringLiteral("*.mcp"))), QString());
    write(QStringLiteral("a.mcp"), "x");
    write(QStringLiteral("b.mcp"), "x");
    write(QStringLiteral("c.mca"), "x");
    EXPECT_EQ(FileHandling::FindFileName(m_dir.filePath(QStringLiteral("*.mcp"))),
              QStringLiteral("a.mcp"));
    // An empty argument continues the search begun by the last pattern; an empty result means it
    // has run out.
    EXPECT_EQ(FileHandling::FindFileName(QString()), QStringLiteral("b.mcp"));
    EXPECT_EQ(FileHandling::FindFileName(QString()), QString());
    // A new search replaces the one kept.
    EXPECT_EQ(FileHandling::FindFileName(m_dir.filePath(QStringLiteral("*.mcp"))),
              QStringLiteral("a.mcp"));
    // The search for *.mcp still had b.mcp to give. This pattern drops it, so the next call finds
    // nothing more.
    EXPECT_EQ(FileHandling::FindFileName(m_dir.filePath(QStringLiteral("?.mca"))),
              QStringLiteral("c.mca"));
    EXPECT_EQ(FileHandling::FindFileName(QString()), QString());
}

// A plain name is searched without a pattern matcher; it finds what QDir's name filter finds,
// in the same order: every spelling of the name in any case, files only, hidden ones too, and
// links but those to a folder.
TEST_F(FileHandlingTest, FindFileNameOfAPlainNameFindsWhatTheNameFilterFinds)
{
    // These two names differ in case alone, so the test needs a file system that tells them apart.
    write(QStringLiteral("Job.mcp"), "x");
    write(QStringLiteral("job.MCP"), "x");
    write(QStringLiteral(".hidden.mca"), "x");
    write(QStringLiteral("jobx.mcp"), "x");
    write(QStringLiteral("\u00DCnit.mcp"), "x");
    write(QStringLiteral("\u00FCNIT.mcp"), "x");
    write(QStringLiteral("\u017Fet.mcp"), "x");
    write(QStringLiteral("Ket.mcp"), "x");
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.mcq"));
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("Job.mcp")),
                            m_dir.filePath(QStringLiteral("linked.mcp"))));
    // This link leads to a folder and must not be found, although its name fits folder.mcq in
    // another case.
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("folder.mcq")),
                            m_dir.filePath(QStringLiteral("Folder.MCQ"))));
    // A link whose target does not exist. QDir lists such links because of QDir::System in the
    // filter below.
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("missing")),
                            m_dir.filePath(QStringLiteral("gone.mcp"))));
    const QDir dir(m_dir.path());
    // Names of other letters than ASCII too, the long s and the Kelvin sign among them: each
    // folds to an ASCII letter.
    for (const char *name :
         {"job.mcp", "JOB.MCP", ".hidden.mca", "folder.mcq", "none.mcp", "jobx.mcp", "LINKED.mcp",
          "gone.mcp", ".", "\u00FCnit.MCP", "\u00DCNIT.mcp", "set.mcp", "SET.MCP", "\u212Aet.mcp",
          "ket.mcp", "\u017Fe.mcp"}) {
        const QString plain = QString::fromUtf8(name);
        // The expected names come from QDir at run time, so the comparison covers order as well as
        // matching. Its name filters ignore case by default.
        const QStringList expected = dir.entryList(
                QStringList{plain}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        QStringList found;
        // The first call starts the search and the later ones continue it until the empty result.
        for (QString next = FileHandling::FindFileName(m_dir.filePath(plain)); !next.isEmpty();
             next = FileHandling::FindFileName(QString()))
            found << next;
        EXPECT_EQ(found, expected) << name;
    }
}

TEST_F(FileHandlingTest, DeleteRemovesExactlyTheNamedFile)
{
    // The star is part of a real file name here. Taken as a pattern, it would remove abc.mcp as
    // well.
    const QString starred = write(QStringLiteral("a*.mcp"), "x");
    const QString other = write(QStringLiteral("abc.mcp"), "x");
    // The result is false although the file is gone afterwards, and false again for the missing
    // file below. It does not tell whether something was deleted, so the checks look at the disk.
    EXPECT_FALSE(FileHandling::bDeleteFile(starred));
    EXPECT_FALSE(QFileInfo::exists(starred));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_FALSE(FileHandling::bDeleteFile(m_dir.filePath(QStringLiteral("missing.mcp"))));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(FileHandlingTest, CopyReportsAFullDiskAndLeavesNoPartialFile)
{
    const QString source = write(QStringLiteral("big.mci"), QByteArray(200000, 'p'));
    const QString target = m_dir.filePath(QStringLiteral("copy.mci"));
    // A first copy without a limit shows that source and folder are fine, so the later failure
    // comes from the limit.
    EXPECT_TRUE(FileHandling::bCopyFile(source, target));
    EXPECT_EQ(read(target), read(source));
    const QString second = m_dir.filePath(QStringLiteral("second.mci"));
    {
        // The limit of 4096 bytes is far below the 200000 to be copied. The block ends its life
        // before the folder is looked at.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.isSet());
        // Queued beforehand, because the error box appears during the copy.
        m_prompts.answer(MsgAnswer::Ok);
        EXPECT_FALSE(FileHandling::bCopyFile(source, second));
    }
    EXPECT_FALSE(QFileInfo::exists(second));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_EQ(m_prompts.messages().first(), QStringLiteral("Error saving file\r\nDisk full"));
}

TEST_F(FileHandlingTest, TimeStampedNamesNeverTakeAnExistingFile)
{
    // The closing separator is needed, as the folder is used as a plain prefix of the name.
    const QString folder = m_dir.path() + u'/';
    const QString first = FileHandling::timeStampedName(folder, QStringLiteral("proj"));
    EXPECT_TRUE(FileHandling::FileNameOfPath(first).startsWith(QStringLiteral("proj")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".tmp")));
    // The call gives a free name without creating the file, so the test takes the name itself to
    // force a different one.
    write(FileHandling::FileNameOfPath(first), "taken");
    const QString second = FileHandling::timeStampedName(folder, QStringLiteral("proj"));
    // The clock may have moved on; either way the name is free.
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(second));
}

// Backups made at the same moment, as two saves of one second in two programs make them: each
// keeps its own file, none writes over another's, and none is refused.
TEST_F(FileHandlingTest, CopiesToTimeStampedFilesMadeAtOnceNeverMeet)
{
    const QString folder = m_dir.path() + QStringLiteral("/backups/");
    ASSERT_TRUE(QDir().mkpath(folder));
    constexpr int Copiers = 12;
    constexpr int CopiesEach = 8;
    QStringList sources;
    for (int i = 0; i < Copiers; ++i)
        sources << write(QStringLiteral("source%1.mci").arg(i),
                         QByteArray("project ") + QByteArray::number(i));
    // One list for each thread, all made before the threads start, so the results need no lock.
    std::vector<QStringList> made(Copiers);
    std::latch start(Copiers);
    std::vector<std::thread> copiers;
    for (int i = 0; i < Copiers; ++i) {
        copiers.emplace_back([&, i] {
            // Holds the threads until all twelve are here, so that their copies fall into the same
            // moment.
            start.arrive_and_wait();
            for (int n = 0; n < CopiesEach; ++n)
                made[size_t(i)] << FileHandling::copyToTimeStampedFile(sources[i], folder);
        });
    }
    // The lists may be read only after the threads have ended.
    for (std::thread &copier : copiers)
        copier.join();
    QStringList all;
    for (int i = 0; i < Copiers; ++i) {
        for (const QString &copy : made[size_t(i)]) {
            ASSERT_FALSE(copy.isEmpty()) << "a copy was refused";
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(copy);
            // The content names its source, so a copy overwritten by another thread shows up as
            // the wrong number.
            EXPECT_EQ(file.readAll(), QByteArray("project ") + QByteArray::number(i))
                    << "another copy wrote over " << qPrintable(copy);
            all << copy;
        }
    }
    all.removeDuplicates();
    // 12 * 8 = 96 different names; a name given out twice would lower the count.
    EXPECT_EQ(all.size(), Copiers * CopiesEach);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), Copiers * CopiesEach);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(FileHandlingTest, LineEndsBecomeCrLfOnlyWhereALoneLfSplitsALine)
{
    // A lone LF with text after it causes a rewrite in which the remaining lone LFs become CR LF
    // and a missing final line end is added: "a\r\nb\nc" becomes "a\r\nb\r\nc\r\n". A lone LF at
    // the very end splits nothing, so "one line\n" stays as it is.
    const struct
    {
        const char *before;
        const char *after;
    } cases[] = {
            {"IdntMCP\nTitlA\nG00\n", "IdntMCP\r\nTitlA\r\nG00\r\n"},
            {"a\r\nb\nc", "a\r\nb\r\nc\r\n"},
            {"a\r\nb\r\n", "a\r\nb\r\n"},
            {"one line\n", "one line\n"},
            {"\n\nx", "\r\n\r\nx\r\n"},
            {"", ""},
    };
    for (const auto &c : cases) {
        const QString path = write(QStringLiteral("f.txt"), QByteArray(c.before));
        const QDateTime before = QFileInfo(path).lastModified();
        // The result is 0 whether or not the file had to be changed.
        EXPECT_EQ(FileHandling::NormaliseLineEnds(path), 0) << c.before;
        EXPECT_EQ(read(path), QByteArray(c.after)) << c.before;
        // Equal content is not enough here: an unchanged file time shows that the file was not
        // written again.
        if (qstrcmp(c.before, c.after) == 0) {
            EXPECT_EQ(QFileInfo(path).lastModified(), before) << c.before;
        }
    }
    EXPECT_EQ(FileHandling::NormaliseLineEnds(m_dir.filePath(QStringLiteral("missing"))), -53);
}

TEST_F(FileHandlingTest, LineEndRepairOnAFullDiskKeepsTheFile)
{
    // 4000 lines of 5 bytes make 20000 bytes, and 24000 with CR LF, well over the 8192 allowed
    // below.
    const QByteArray content = QByteArray("line\n").repeated(4000);
    const QString path = write(QStringLiteral("lf.mcp"), content);
    {
        FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.isSet());
        EXPECT_EQ(FileHandling::NormaliseLineEnds(path), -61);
    }
    // The original must survive whole, so the repaired text may not be written straight over it.
    EXPECT_EQ(read(path), content);
    // No partly written second file is left in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(FileHandlingTest, AnOrdinaryFolderIsNoRemovableDrive)
{
    Trnx::values().sTempFolder = m_dir.path() + u'/';
    const QString project = write(QStringLiteral("p.mci"), "Idntmci\r\n");
    // Starts as true, so the false below must come from the call. The return value tells that the
    // check worked, the reference parameter what it found.
    bool removable = true;
    EXPECT_TRUE(FileHandling::bIsDriveFloppy(project, removable));
    EXPECT_FALSE(removable);
    QString path = project;
    EXPECT_TRUE(FileHandling::bHandleIfProjectOnFloppy(path));
    // The path is passed by reference and could be replaced; for an ordinary folder it must come
    // back the same.
    EXPECT_EQ(path, project);
    path = QStringLiteral("\\\\server\\share\\p.mci");
    EXPECT_TRUE(FileHandling::bIsDriveFloppy(path, removable));
    EXPECT_FALSE(removable);
}

TEST_F(FileHandlingTest, ExportNameInAFolderAsksBeforeReplacing)
{
    const QString folder = m_dir.path();
    write(QStringLiteral("Main.mcp"), "x");
    // Goes in as a bare name and comes back as a full path.
    QString name = QStringLiteral("Main");
    QString chosenFolder = folder;
    int index = 1;
    // Answering No to the replace question leads on to the file dialog. Its answer supplies both
    // the new path and the filter index, which changes from 1 to 2.
    m_prompts.answer(MsgAnswer::No).answerFile(m_dir.filePath(QStringLiteral("Other.mcp")), 2);
    EXPECT_TRUE(FileHandling::bGetExportFileName(name, QStringLiteral("MCP"),
                                                 QStringLiteral("p|*.mcp|"), index, chosenFolder));
    ASSERT_EQ(m_prompts.asked().size(), 2u);
    const MessageRequest &question = m_prompts.asked()[0].message;
    EXPECT_EQ(question.text, QStringLiteral("Do you want to replace the existing Main.mcp"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(question.icon, MsgIcon::Information);
    EXPECT_EQ(question.defaultButton, 1);
    // The dialog opens in the folder that was passed in.
    EXPECT_EQ(m_prompts.asked()[1].file.folder, folder);
    EXPECT_EQ(name, m_dir.filePath(QStringLiteral("Other.mcp")));
    EXPECT_EQ(index, 2);

    // No New.mca exists, so the name is put together without a question: the folder, a slash, the
    // name and the extension in lower case.
    name = QStringLiteral("New");
    chosenFolder = folder;
    EXPECT_TRUE(FileHandling::bGetExportFileName(name, QStringLiteral("MCA"), QString(), index,
                                                 chosenFolder));
    EXPECT_EQ(name, folder + QStringLiteral("/New.mca"));
}

} // namespace
} // namespace velumo::testing
