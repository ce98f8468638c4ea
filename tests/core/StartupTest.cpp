/*
 * Checks the program's entry, Trnx::Main, which receives the program folder and sets folders,
 * language, help and database names from the stored values. Tests prepare the program folder and
 * the store, call start() and then look at Trnx::values() and the language offset, both of them
 * global. Where several starts run in one test, newRun() clears what the one before left. Further
 * tests cover the choice between program folder and user folder for files, and the message for a
 * settings folder that cannot be written.
 */
#include "core/Startup.h"

#include "CoreFixture.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QStandardPaths>

using velumo::testing::CoreFixture;

namespace {

// Needs neither host nor load: start() passes the temporary program folder to the entry just as it
// is, without a slash at its end.
class StartupTest : public CoreFixture
{
protected:
    void start() { Trnx::Main(m_program.path()); }
};

} // namespace

// Unlike Trnx::LoadSettings(), the entry does not switch to English when the language file is
// missing: it keeps the code, sets the offset to 0 and builds the names without a code.
TEST_F(StartupTest, TheEntrySetsTheLanguageFromTheStoredValues)
{
    struct Case
    {
        const char *what;
        QStringList files;
        const char *language; // null: not stored
        const char *offset;
        int expectedOffset;
        QString code;
        QString help;     // in the program folder
        QString database; // in the program folder
    };
    const QString fr = QStringLiteral("VLMOFR.html");
    const QString gb = QStringLiteral("VLMOGB.html");
    // With French missing, 2000 becomes 0 and the names become VLMO.html and VLMO.mdb. Where the
    // French page exists, a bad, empty or absent offset only makes the offset 0 and the code stays
    // FR. "2000.4" is rounded to 2000, and "&h7D0" is 7 * 256 + 13 * 16 = 2000. A code that is
    // really a path is replaced by GB.
    const Case cases[] = {
            {"first run",
             {gb},
             nullptr,
             nullptr,
             0,
             QStringLiteral("GB"),
             gb,
             QStringLiteral("VLMOGB.mdb")},
            {"French installed",
             {gb, fr},
             "FR",
             "2000",
             2000,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"French missing",
             {gb},
             "FR",
             "2000",
             0,
             QStringLiteral("FR"),
             QStringLiteral("VLMO.html"),
             QStringLiteral("VLMO.mdb")},
            {"offset with decimals",
             {fr},
             "FR",
             "2000.4",
             2000,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"offset not a number",
             {fr},
             "FR",
             "x2000",
             0,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"offset empty",
             {fr},
             "FR",
             "",
             0,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"offset missing",
             {fr},
             "FR",
             nullptr,
             0,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"offset in hexadecimal",
             {fr},
             "FR",
             "&h7D0",
             2000,
             QStringLiteral("FR"),
             fr,
             QStringLiteral("VLMOFR.mdb")},
            {"a path for a code",
             {gb},
             "../../x",
             "0",
             0,
             QStringLiteral("GB"),
             gb,
             QStringLiteral("VLMOGB.mdb")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &file : QDir(m_program.path()).entryList(QDir::Files))
            QFile::remove(programFolder() + file);
        for (const QString &file : c.files)
            addProgramFile(file);
        // store() can only add texts, so the whole settings file is removed to make "not stored"
        // true for rows with a null pointer.
        QFile::remove(velumo::SettingsStore::fileFor(Registry::HKCurrentUser,
                                                     QStringLiteral("SOFTWARE\\Quelm\\Velumo v2")));
        if (c.language)
            store(QStringLiteral("Language"), QString::fromLatin1(c.language));
        // An empty text is not a null pointer, so "" is stored as an empty value and tested apart
        // from a missing one.
        if (c.offset)
            store(QStringLiteral("OffSet"), QString::fromLatin1(c.offset));
        newRun();
        // 1234 is expected in no row, so an offset that the entry failed to set would be noticed.
        Trnx::setLanguageOffset(1234);
        start();

        const Trnx::ProgramValues &v = Trnx::values();
        EXPECT_TRUE(v.fTrapErrors);
        EXPECT_EQ(Trnx::nLanguageOffset(), c.expectedOffset);
        EXPECT_EQ(v.sLanguageCode, c.code);
        EXPECT_EQ(v.currentUnitLanguage, c.code);
        EXPECT_EQ(v.HelpFile, programFolder() + c.help);
        EXPECT_EQ(v.currentUnitDatabase, programFolder() + c.database);
    }
}

TEST_F(StartupTest, AStoredNumberReadsAsItsHexadecimalText)
{
    addProgramFile(QStringLiteral("VLMODE.html"));
    // Written as a number, not as text. 4000 is FA0 in hexadecimal, and the offset must come back
    // as 4000 whatever form the number takes on the way.
    key().SetValue(QStringLiteral("OffSet"), Registry::TypeDWord, 4000);
    store(QStringLiteral("Language"), QStringLiteral("DE"));
    start();
    EXPECT_EQ(Trnx::nLanguageOffset(), 4000);
}

TEST_F(StartupTest, FoldersEndInASlash)
{
    start();
    // Other code joins folder and file name directly, so a missing slash would give a wrong path.
    // The root folder "/" must stay a single slash.
    EXPECT_EQ(Trnx::values().sProgramFolder, programFolder());
    EXPECT_TRUE(Trnx::values().sTempFolder.endsWith(u'/'));
    EXPECT_EQ(Trnx::values().sTempFolder, QDir::tempPath() + u'/');
    Trnx::Main(programFolder()); // already closed: no second slash
    EXPECT_EQ(Trnx::values().sProgramFolder, programFolder());
    Trnx::Main(QStringLiteral("/"));
    EXPECT_EQ(Trnx::values().sProgramFolder, QStringLiteral("/"));
}

TEST_F(StartupTest, FilesOfTheProgramFolderMoveToTheUsersFolderWhenItIsClosed)
{
    EXPECT_EQ(Trnx::WritableProgramFile(QStringLiteral("VLMO.LOG")),
              programFolder() + QStringLiteral("VLMO.LOG"));
    // A folder that does not exist stands for one that cannot be written. The slash at its end is
    // kept because file names are appended directly.
    Trnx::values().sProgramFolder = m_program.filePath(QStringLiteral("missing/"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(Trnx::WritableProgramFile(QStringLiteral("VLMO.LOG")),
              data + QStringLiteral("/VLMO.LOG"));
    // Qt only names this folder, so it has to exist by the time a writable path inside it is
    // handed out.
    EXPECT_TRUE(QFileInfo(data).isDir());
    // Nothing written there yet: reading falls back to the program folder.
    QFile::remove(data + QStringLiteral("/VLMO.MNU"));
    EXPECT_EQ(Trnx::ReadableProgramFile(QStringLiteral("VLMO.MNU")),
              m_program.filePath(QStringLiteral("missing/VLMO.MNU")));
}

// A settings folder that cannot be written loses every choice: start-up says so once, naming the
// folder, and goes on with the defaults.
TEST_F(StartupTest, ASettingsFolderThatCannotBeWrittenIsToldOnce)
{
    velumo::testing::ScriptedPrompts prompts;
    addProgramFile(QStringLiteral("VLMOGB.html"));
    start();
    EXPECT_TRUE(prompts.asked().empty()) << "a writable folder is not mentioned";

    // A folder below a plain file can never be made, whoever runs the program.
    QFile plain(m_config.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString blocked = m_config.filePath(QStringLiteral("plain/config"));
    velumo::SettingsStore::setFolder(blocked);
    // The values of the first start are dropped, so the defaults checked at the end come from the
    // start with the blocked folder.
    newRun();
    prompts.answer(velumo::MsgAnswer::Ok);
    start();
    // The script has been listening since the first start, so a count of one covers both starts.
    ASSERT_EQ(prompts.asked().size(), 1u) << "said once";
    const QString text = prompts.asked()[0].message.text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(blocked))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(velumo::LoadResString(1873)));
    EXPECT_EQ(Trnx::values().sLanguageCode, QStringLiteral("GB")) << "the defaults hold";
}
