/*
 * Checks how program settings travel between the stored texts, the shared object behind
 * Trnx::values() and the main window. A typical test writes texts with store(), calls
 * Trnx::LoadSettings(), compares the fields, then calls Trnx::SaveSettings() and reads the store
 * back with stored(). A fake host stands in for the window, and a prompt script answers the
 * messages that a load may show. Values and host pointer are global, so the fixture connects the
 * host before each test and drops it afterwards, and newRun() separates two simulated program
 * starts. Answers have to be queued before the load that asks for them.
 */
#include "core/Settings.h"

#include "CoreFixture.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

using namespace velumo;
using velumo::testing::CoreFixture;
using velumo::testing::ScriptedPrompts;

namespace {

// The main window as the settings see it, recording what they ask of it.
class FakeHost final : public Trnx::SettingsHost
{
public:
    bool statusBarVisible() const override { return statusBar; }
    bool picPanelVisible() const override { return picPanel; }
    int windowState() const override { return state; }
    Trnx::WindowPlacement windowPlacement() const override { return placement; }
    void openCueCard(const QString &model) override { openedCueCard << model; }
    std::optional<Trnx::CueCardPlacement> cueCardPlacement() const override { return cueCard; }
    bool loadMenuBarLayout(const QString &path) override
    {
        // The path is recorded before the throw, so a test can see which file was asked for even
        // when the step fails.
        loadedLayout = path;
        if (failMenuBar)
            throw std::runtime_error("layout");
        return true;
    }
    bool saveMenuBarLayout(const QString &path) override
    {
        savedLayout = path;
        if (failMenuBar)
            throw std::runtime_error("layout");
        return true;
    }
    void setToolEnabled(const QString &band, const QString &tool, bool enabled) override
    {
        // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the flag, which
        // prints as a number: a switched-off tool ends in "=0".
        toolStates << QStringLiteral("%1/%2=%3").arg(band, tool).arg(enabled);
    }
    bool displayToolTips() const override { return toolTips; }
    void setDisplayToolTips(bool on) override { toolTips = on; }

    bool statusBar = true;
    bool picPanel = false;
    // 0 is the normal state. With another value, such as the 2 used below, a save leaves the
    // stored placement alone.
    int state = 0;
    // The order is top, left, height, width: a placement of {1, 2, 3, 4} comes back as TheTop 1,
    // TheLeft 2, TheHeight 3 and TheWidth 4.
    Trnx::WindowPlacement placement{100, 200, 3000, 4000};
    // Empty unless a test fills it with top, left and model, which a save then stores as the cue
    // card's place and type.
    std::optional<Trnx::CueCardPlacement> cueCard;
    // When set, both layout calls throw after noting their path, so one switch covers the load and
    // the save.
    bool failMenuBar = false;
    bool toolTips = false;
    QStringList openedCueCard;
    QStringList toolStates;
    QString loadedLayout;
    QString savedLayout;
};

// Gives each test its own host and prompt script on top of the store and program folder of
// CoreFixture. Nothing is loaded in SetUp, so a test can prepare files and stored texts first and
// choose when the load happens.
class SettingsTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Trnx::setSettingsHost(&host);
    }
    void TearDown() override
    {
        // The settings hold a plain pointer to a member of this fixture, so it must be cleared
        // before the fixture is destroyed.
        Trnx::setSettingsHost(nullptr);
        CoreFixture::TearDown();
    }

    // Saves, forgets everything and loads again, as the next start of the program does.
    void restart()
    {
        Trnx::SaveSettings();
        // Tests keep a reference taken from Trnx::values() across this call, so they rely on the
        // values being reset in place and not replaced by another object.
        newRun();
        Trnx::LoadSettings();
    }

    // The fall-back message in the language of the offset in force.
    static QString languageMessage()
    {
        return LoadResString(1725) + QStringLiteral("\r\n") + LoadResString(1726);
    }

    FakeHost host;
    // Answers are queued with answer() ahead of a load, and asked() lists what was shown. Tests
    // that expect silence check that asked() is empty.
    ScriptedPrompts user;
};

} // namespace

// A new project's Save offers the desktop's documents folder where the home has one, the home
// itself where it has none.
TEST_F(SettingsTest, NewDocumentsGoToTheDocumentsFolder)
{
    // With the help page of the language in force present, the load has no missing language file
    // to report.
    addProgramFile(QStringLiteral("VLMOGB.html"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // A failed ASSERT leaves the test at once, so HOME is put back by a guard and not by a last
    // statement that might be skipped.
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
    Trnx::LoadSettings();
    // Qt can name a documents folder that does not exist. The home has none yet, so the load has
    // to notice that and take the home itself.
    EXPECT_EQ(Trnx::values().DefaultDataPath, home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    // Nothing was saved in between, so the store still has no path and the second load works out
    // the default afresh, this time finding the folder.
    newRun();
    Trnx::LoadSettings();
    EXPECT_EQ(Trnx::values().DefaultDataPath, home.path() + QStringLiteral("/Documents"));
    EXPECT_EQ(Trnx::values().LastUsedPath, home.path() + QStringLiteral("/Documents"));
}

TEST_F(SettingsTest, AnEmptyStoreGivesEveryDefault)
{
    addProgramFile(QStringLiteral("VLMOGB.html"));
    Trnx::LoadSettings();
    const Trnx::ProgramValues &v = Trnx::values();
    EXPECT_TRUE(v.ToolBarVisible && v.StatusBarVisible && v.PicPanelVisible && v.AutoLineFlag
                && v.ColourFlag && v.OverwriteConfirm && v.FlyByFlag && v.TutorialFlag
                && v.ConfirmOnlineOperations && v.DisplayToolTipHelp);
    EXPECT_FALSE(v.SaveBeforeDownload || v.SaveBeforePrint);
    // Colours keep red in the lowest byte and blue in the third, so 0x000000FF is pure red and
    // 0x00FF0000 pure blue.
    EXPECT_EQ(v.GreenText, 0x00008000u);
    EXPECT_EQ(v.RedText, 0x000000FFu);
    EXPECT_EQ(v.GreyText, 0x00808080u);
    EXPECT_EQ(v.BlueText, 0x00FF0000u);
    EXPECT_EQ(v.StateColours[1], 0x00008000u);
    EXPECT_EQ(v.StateColours[0], 0x000000FFu);
    EXPECT_EQ(v.LogEntries, 40);
    EXPECT_EQ(v.HelpDelay, 2000);
    EXPECT_EQ(Trnx::nLanguageOffset(), 0);
    EXPECT_EQ(v.sLanguageCode, QStringLiteral("GB"));
    // File names are built from the language code: "VLMO" + "GB" + ".html" for the help and ".mdb"
    // for the database, both in the program folder.
    EXPECT_EQ(v.HelpFile, programFolder() + QStringLiteral("VLMOGB.html"));
    EXPECT_TRUE(v.bHtmlHelp);
    EXPECT_EQ(v.sDatabasePath, programFolder() + QStringLiteral("VLMOGB.mdb"));
    EXPECT_EQ(v.BrowserPath, QStringLiteral("xdg-open"));
    EXPECT_EQ(v.FindText, QString());
    // The user's documents go to his documents folder (his home where there is none), not the
    // program's folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The machine running the test may or may not have a documents folder, so the expected path is
    // worked out by the same rule instead of being fixed.
    const QString expected = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    EXPECT_EQ(v.DefaultDataPath, expected);
    EXPECT_EQ(v.LastUsedPath, expected);
    EXPECT_FALSE(v.bSuiteFolder);
    EXPECT_EQ(v.TheTop + v.TheLeft + v.TheHeight + v.TheWidth + v.MDIState, 0);
    EXPECT_EQ(v.CueCardType, QStringLiteral("T310K-MV281"));
    EXPECT_EQ(v.CueCardLoaded, 0);
    EXPECT_EQ(v.ServoTraceMode, QStringLiteral("I"));
    EXPECT_EQ(v.ServoAxisGen, 0);
    EXPECT_EQ(v.ServoSRate, 2);
    EXPECT_EQ(v.MRUNumber, 4);
    // QStringList(4) is a list of four empty strings: the list has a place for each of its
    // MRUNumber entries even when no file was opened yet.
    EXPECT_EQ(v.MRUList, QStringList(4));
    // -1 marks a limit for which the store gives no usable number.
    for (int limit : v.windowMemoryLimits)
        EXPECT_EQ(limit, -1);
    EXPECT_TRUE(user.asked().empty());
    EXPECT_TRUE(host.openedCueCard.isEmpty());

    // The first save stores everything, the browser found included.
    Trnx::SaveSettings();
    EXPECT_EQ(stored(QStringLiteral("BrowserPath")), QStringLiteral("xdg-open"));
    // True is stored as -1, not 1. A reader must therefore accept more than 1 as true.
    EXPECT_EQ(stored(QStringLiteral("AutoLineFlag")), QStringLiteral("-1"));
    // Colours are stored in decimal: 0x00808080 is 128 * 65536 + 128 * 256 + 128 = 8421504.
    EXPECT_EQ(stored(QStringLiteral("GreyText")), QStringLiteral("8421504"));
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("GB"));
    EXPECT_EQ(stored(QStringLiteral("OffSet")), QStringLiteral("0"));
}

TEST_F(SettingsTest, WhatOneRunSavesTheNextReads)
{
    addProgramFile(QStringLiteral("VLMOGB.html"));
    // The first load runs in English and the one after the restart in German, so both pages are
    // needed for neither to show a message.
    addProgramFile(QStringLiteral("VLMODE.html"));
    Trnx::LoadSettings();
    Trnx::ProgramValues &v = Trnx::values();
    // Values such as LogEntries 12 (default 40) and HelpDelay 1500 (default 2000) differ from the
    // defaults, so a setting lost between save and load shows up as its default.
    v.ToolBarVisible = false;
    // Status bar, picture panel, placement, cue card and tool tips are set on the host, not in the
    // values, because a save asks the window for their present state.
    host.statusBar = false;
    host.picPanel = true;
    v.AutoLineFlag = false;
    v.ColourFlag = false;
    v.GreenText = 1;
    v.RedText = 2;
    v.GreyText = 3;
    v.BlueText = 0x00ABCDEF;
    v.SaveBeforeDownload = true;
    v.SaveBeforePrint = true;
    v.OverwriteConfirm = false;
    v.FlyByFlag = false;
    v.TutorialFlag = false;
    v.LogEntries = 12;
    v.ConfirmOnlineOperations = false;
    // Only the offset is changed. The save derives the code DE from 4000, and the next load takes
    // code and help page from that.
    Trnx::setLanguageOffset(4000);
    v.BrowserPath = QStringLiteral("firefox");
    v.HelpDelay = 1500;
    v.StateColours = {0x00FFFF, 0x00FF00, 0x808080};
    // Comma and quotation marks are there to show that the text comes back unchanged and is not
    // split or unquoted on the way.
    v.FindText = QStringLiteral("G01, \"X\"");
    v.LastUsedPath = QStringLiteral("/data/projects");
    host.placement = {1, 2, 3, 4};
    // 1 makes the next load reopen the card, with the model that the host reported at the save.
    v.CueCardLoaded = 1;
    host.cueCard = Trnx::CueCardPlacement{50, 60, QStringLiteral("LQ5W-MV481")};
    v.ServoTraceMode = QStringLiteral("P");
    v.ServoAxisGen = 3;
    v.ServoSRate = 5;
    host.toolTips = false;
    v.MRUList = {QStringLiteral("/a.mci"), QStringLiteral("/b.mci"), QString(), QString()};

    restart();

    EXPECT_FALSE(v.ToolBarVisible);
    EXPECT_FALSE(v.StatusBarVisible);
    EXPECT_TRUE(v.PicPanelVisible);
    EXPECT_FALSE(v.AutoLineFlag || v.ColourFlag || v.OverwriteConfirm || v.FlyByFlag
                 || v.TutorialFlag || v.ConfirmOnlineOperations || v.DisplayToolTipHelp);
    EXPECT_FALSE(v.SaveBeforeDownload || v.SaveBeforePrint); // stored, never taken
    EXPECT_EQ(stored(QStringLiteral("SaveBeforePrint")), QStringLiteral("-1"));
    EXPECT_EQ(v.GreenText, 1u);
    EXPECT_EQ(v.RedText, 2u);
    EXPECT_EQ(v.GreyText, 3u);
    EXPECT_EQ(v.BlueText, 0x00ABCDEFu);
    EXPECT_EQ(v.LogEntries, 12);
    EXPECT_EQ(Trnx::nLanguageOffset(), 4000);
    EXPECT_EQ(v.sLanguageCode, QStringLiteral("DE"));
    EXPECT_EQ(v.HelpFile, programFolder() + QStringLiteral("VLMODE.html"));
    EXPECT_EQ(v.BrowserPath, QStringLiteral("firefox"));
    EXPECT_EQ(v.HelpDelay, 1500);
    EXPECT_EQ(v.StateColours[0], 0x00FFFFu);
    EXPECT_EQ(v.StateColours[1], 0x00FF00u);
    EXPECT_EQ(v.FindText, QStringLiteral("G01, \"X\""));
    // Without a suite folder, the last used path is saved as the default path too, so both start
    // at the same folder in the next run.
    EXPECT_EQ(v.DefaultDataPath, QStringLiteral("/data/projects"));
    EXPECT_EQ(v.LastUsedPath, QStringLiteral("/data/projects"));
    EXPECT_EQ(v.TheTop, 1);
    EXPECT_EQ(v.TheLeft, 2);
    EXPECT_EQ(v.TheHeight, 3);
    EXPECT_EQ(v.TheWidth, 4);
    EXPECT_EQ(v.MDIState, 0);
    EXPECT_EQ(v.CueCardTop, 50);
    EXPECT_EQ(v.CueCardLeft, 60);
    EXPECT_EQ(v.CueCardType, QStringLiteral("LQ5W-MV481"));
    // The list has exactly one entry: the first load opened no card, and the load after the
    // restart opened one.
    EXPECT_EQ(host.openedCueCard, QStringList{QStringLiteral("LQ5W-MV481")});
    EXPECT_EQ(v.ServoTraceMode, QStringLiteral("P"));
    EXPECT_EQ(v.ServoAxisGen, 3);
    EXPECT_EQ(v.ServoSRate, 5);
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/a.mci"), QStringLiteral("/b.mci"), QString(),
                                      QString()}));
    EXPECT_TRUE(user.asked().empty());
}

// Each row stores one text and names the field it ends up in, showing how texts that are odd or
// out of range are turned into flags, numbers, colours and single letters.
TEST_F(SettingsTest, StoredTextsReadByTheirKind)
{
    struct Case
    {
        const char *name;
        const char *text;
        // A function and not a value, since the table is built before the load and the field must
        // be read after it.
        std::function<QString()> read;
        QString expected;
    };
    Trnx::ProgramValues &v = Trnx::values();
    // The flag is taken by reference so that the inner lambda refers to the field itself. A
    // parameter taken by value would be gone by the time the reader runs.
    auto flag = [](const bool &f) {
        return [&f] { return f ? QStringLiteral("true") : QStringLiteral("false"); };
    };
    auto number = [](const auto &n) { return [&n] { return QString::number(n); }; };
    // A flag is true for any number but 0, blanks in front are skipped, and "yes" gives false, not
    // the default true. Halves go to the even neighbour: 2500.5 becomes 2500 but 3.5 becomes 4.
    // "&hFF" is hexadecimal, 255. LogEntries cannot hold 99999 and becomes 0, while TheWidth has
    // the wider range and keeps it. Only the first letter of the trimmed trace mode is kept, so "
    // pos " gives "p".
    const Case cases[] = {
            {"FlyByFlag", "0", flag(v.FlyByFlag), QStringLiteral("false")},
            {"TutorialFlag", "5", flag(v.TutorialFlag), QStringLiteral("true")},
            {"ColourFlag", "yes", flag(v.ColourFlag), QStringLiteral("false")},
            {"AutoLineFlag", " -1", flag(v.AutoLineFlag), QStringLiteral("true")},
            {"SaveBeforePrint", "-1", flag(v.SaveBeforePrint), QStringLiteral("false")},
            {"LogEntries", "99999", number(v.LogEntries), QStringLiteral("0")}, // does not fit
            {"HelpDelay", "2500.5", number(v.HelpDelay), QStringLiteral("2500")},
            {"TheWidth", "99999", number(v.TheWidth), QStringLiteral("99999")},
            {"ServoSRate", "3.5", number(v.ServoSRate), QStringLiteral("4")},
            {"GreenText", "&hFF", number(v.GreenText), QStringLiteral("255")},
            {"MonitorOn", "65535", number(v.StateColours[1]), QStringLiteral("65535")},
            {"ServoTraceMode", "  pos ", [&] { return v.ServoTraceMode; }, QStringLiteral("p")},
            {"CueCardType", "RN700-MV281", [&] { return v.CueCardType; },
             QStringLiteral("RN700-MV281")},
    };
    // One load serves all rows, so a setting may appear in the table only once: a second row of
    // the same name would overwrite the text of the first.
    for (const Case &c : cases)
        store(QString::fromLatin1(c.name), QString::fromLatin1(c.text));
    store(QStringLiteral("CueCardLoaded"), QStringLiteral("-1")); // only 1 reopens the card
    Trnx::LoadSettings();
    for (const Case &c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.name << " = " << c.text;
    EXPECT_TRUE(host.openedCueCard.isEmpty());

    // A text of blanks only is not empty: it reads as one blank.
    store(QStringLiteral("ServoTraceMode"), QStringLiteral("   "));
    // There is no newRun() before this load, so it must itself replace the "p" left by the one
    // above.
    Trnx::LoadSettings();
    EXPECT_EQ(v.ServoTraceMode, QStringLiteral(" "));
}

// When the file of the chosen language is missing, help and database switch to English and one
// message is shown, but the offset stays. Texts taken by offset therefore remain in the user's
// language.
TEST_F(SettingsTest, AMissingLanguageFileFallsBackToEnglishAndKeepsTheTexts)
{
    struct Case
    {
        const char *what;
        QStringList files;
        const char *language;
        int offset;
        bool message;
        // The language that help and database names are built from. It can differ from the stored
        // code, which is kept.
        QString unitLanguage;
        QString help;
        // False in each row that shows the message, even where the English page exists. A rejected
        // code, by contrast, becomes English without a message and keeps it true.
        bool html;
    };
    const QString gb = QStringLiteral("VLMOGB.html");
    // Japanese has a case of its own. With VLMOGB.html present it falls back to GB like French,
    // but with an empty folder it stays Japanese and keeps the stored letters, so "jp" gives
    // VLMOjp.html and VLMOjp.mdb. German with an empty folder goes to GB all the same.
    const Case cases[] = {
            {"French installed",
             {gb, QStringLiteral("VLMOFR.html")},
             "FR",
             2000,
             false,
             QStringLiteral("FR"),
             QStringLiteral("VLMOFR.html"),
             true},
            {"French missing", {gb}, "FR", 2000, true, QStringLiteral("GB"), gb, false},
            {"nothing installed", {}, "DE", 4000, true, QStringLiteral("GB"), gb, false},
            {"Japanese with English", {gb}, "JP", 10000, true, QStringLiteral("GB"), gb, false},
            {"Japanese alone, lower case",
             {},
             "jp",
             10000,
             true,
             QStringLiteral("jp"),
             QStringLiteral("VLMOjp.html"),
             false},
            {"not a code", {gb}, "../x", 0, false, QStringLiteral("GB"), gb, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the row before would hide a missing language, so the folder is emptied first.
        // entryList() gives bare names, hence the folder in front.
        for (const QString &file : QDir(m_program.path()).entryList(QDir::Files))
            QFile::remove(programFolder() + file);
        for (const QString &file : c.files)
            addProgramFile(file);
        store(QStringLiteral("Language"), QString::fromLatin1(c.language));
        store(QStringLiteral("OffSet"), QString::number(c.offset));
        newRun();
        // A new script for each row, so that asked() counts the messages of this load alone.
        ScriptedPrompts prompts;
        if (c.message)
            prompts.answer(MsgAnswer::Ok);
        Trnx::LoadSettings();

        const Trnx::ProgramValues &v = Trnx::values();
        EXPECT_EQ(Trnx::nLanguageOffset(), c.offset);
        EXPECT_EQ(v.currentUnitLanguage, c.unitLanguage);
        EXPECT_EQ(v.HelpFile, programFolder() + c.help);
        EXPECT_EQ(v.bHtmlHelp, c.html);
        const QString language = c.unitLanguage;
        EXPECT_EQ(v.sDatabasePath,
                  programFolder() + QStringLiteral("VLMO") + language + QStringLiteral(".mdb"));
        // ASSERT and not EXPECT, because front() below must not be called on an empty list.
        ASSERT_EQ(prompts.asked().size(), c.message ? 1u : 0u);
        if (!c.message)
            continue;
        const MessageRequest &shown = prompts.asked().front().message;
        // The expected text is built after the load, when the row's offset is in force, so it is
        // in the same language as the message.
        EXPECT_EQ(shown.text, languageMessage());
        EXPECT_EQ(shown.title, LoadResString(1675));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    }
}

// Pins the French wording, which the table test above takes from the string table itself. It also
// shows that a save after the fall-back keeps FR, so the user's choice outlives a start without
// the file.
TEST_F(SettingsTest, TheFrenchFallBackMessageAndTheCodeSavedAfterIt)
{
    store(QStringLiteral("Language"), QStringLiteral("FR"));
    store(QStringLiteral("OffSet"), QStringLiteral("2000"));
    user.answer(MsgAnswer::Ok);
    Trnx::LoadSettings();
    ASSERT_EQ(user.messages().size(), 1);
    EXPECT_EQ(user.messages().front(),
              QStringLiteral("Fichier langue requis manquant\r\nEn anglais par d\u00e9faut"));
    EXPECT_EQ(user.asked().front().message.title, QStringLiteral("Fichier introuvable"));
    EXPECT_EQ(Trnx::values().sLanguageCode, QStringLiteral("FR"));
    Trnx::SaveSettings();
    EXPECT_EQ(stored(QStringLiteral("Language")), QStringLiteral("FR"));
}

TEST_F(SettingsTest, TheSavedLanguageFollowsTheOffset)
{
    struct Case
    {
        int offset;
        QString language;
    };
    const Case cases[] = {{0, QStringLiteral("GB")},    {2000, QStringLiteral("FR")},
                          {4000, QStringLiteral("DE")}, {6000, QStringLiteral("ES")},
                          {8000, QStringLiteral("IT")}, {10000, QStringLiteral("JP")},
                          {1234, QStringLiteral("JP")}}; // unknown: the stored code stays
    for (const Case &c : cases) {
        Trnx::setLanguageOffset(c.offset);
        // "XX" is expected in no row, which proves that the code is derived from the offset and
        // not copied from the values. The row for 1234 finds the JP written by the row for 10000,
        // so it has to come after it.
        Trnx::values().sLanguageCode = QStringLiteral("XX");
        Trnx::SaveSettings();
        EXPECT_EQ(stored(QStringLiteral("Language")), c.language) << c.offset;
        EXPECT_EQ(stored(QStringLiteral("OffSet")), QString::number(c.offset));
    }
}

// The folder stored under the Halvon key takes over as the working folder but must not replace the
// user's own default. The first half shows the usual behaviour, where a save copies the last used
// path into the default.
TEST_F(SettingsTest, TheSuitesFolderKeepsTheDefaultFolder)
{
    Trnx::ProgramValues &v = Trnx::values();
    store(QStringLiteral("DefaultDataPath"), QStringLiteral("/home/me/velumo"));
    // No help page was added in this test, so the load reports the missing language file and needs
    // an answer.
    user.answer(MsgAnswer::Ok);
    Trnx::LoadSettings();
    EXPECT_EQ(v.LastUsedPath, QStringLiteral("/home/me/velumo"));
    v.LastUsedPath = QStringLiteral("/tmp/elsewhere");
    Trnx::SaveSettings();
    EXPECT_EQ(stored(QStringLiteral("DefaultDataPath")), QStringLiteral("/tmp/elsewhere"));

    key(QStringLiteral("SOFTWARE\\Quelm\\Halvon"))
            .SetValue(QStringLiteral("FileSavePath"), Registry::TypeString,
                      QStringLiteral("/suite/projects"));
    newRun();
    user.answer(MsgAnswer::Ok);
    Trnx::LoadSettings();
    EXPECT_TRUE(v.bSuiteFolder);
    EXPECT_EQ(v.LastUsedPath, QStringLiteral("/suite/projects"));
    // The default still comes from the store, although the last used path now starts at the
    // suite's folder.
    EXPECT_EQ(v.DefaultDataPath, QStringLiteral("/tmp/elsewhere"));
    v.LastUsedPath = QStringLiteral("/somewhere/else");
    Trnx::SaveSettings();
    // With a suite folder in force, the save writes only LastUsedPath. The default keeps the value
    // from the run before.
    EXPECT_EQ(stored(QStringLiteral("DefaultDataPath")), QStringLiteral("/tmp/elsewhere"));
    EXPECT_EQ(stored(QStringLiteral("LastUsedPath")), QStringLiteral("/somewhere/else"));
}

TEST_F(SettingsTest, PlacementIsSavedOnlyInTheNormalState)
{
    host.placement = {10, 20, 30, 40};
    Trnx::SaveSettings();
    // Outside the normal state the four 99s are ignored while the state itself is stored, so the
    // normal size of the window is still known later.
    host.state = 2;
    host.placement = {99, 99, 99, 99};
    Trnx::SaveSettings();
    EXPECT_EQ(stored(QStringLiteral("MDIState")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("TheTop")), QStringLiteral("10"));
    EXPECT_EQ(stored(QStringLiteral("TheWidth")), QStringLiteral("40"));
}

TEST_F(SettingsTest, RecentFilesRoundTripWithoutStaleNames)
{
    Trnx::ProgramValues &v = Trnx::values();
    // An earlier save left place 1 empty and a name at place 2.
    store(QStringLiteral("MRU1"), QString());
    store(QStringLiteral("MRU2"), QStringLiteral("/p/one.mci"));
    addProgramFile(QStringLiteral("VLMOGB.html"));
    Trnx::LoadSettings();
    // Loading closes gaps: the name from place 2 moves to place 1, and the list is filled up with
    // empty strings to four places.
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/p/one.mci"), {}, {}, {}}));
    restart();
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/p/one.mci"), {}, {}, {}}));
    // The save has to write empty places as well. Otherwise the old name would remain at place 2
    // and appear twice after the next load.
    EXPECT_EQ(stored(QStringLiteral("MRU2")), QString());

    // A name dropped from the list stays dropped.
    for (const char *name : {"/p/a.mci", "/p/b.mci", "/p/c.mci", "/p/d.mci"})
        Trnx::AddToMRUList(QString::fromLatin1(name));
    // The newest name comes first. Four additions to four places push out /p/one.mci.
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/p/d.mci"), QStringLiteral("/p/c.mci"),
                                      QStringLiteral("/p/b.mci"), QStringLiteral("/p/a.mci")}));
    restart();
    Trnx::AddToMRUList(QStringLiteral("/P/B.MCI")); // the same name in other letters moves up
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/P/B.MCI"), QStringLiteral("/p/d.mci"),
                                      QStringLiteral("/p/c.mci"), QStringLiteral("/p/a.mci")}));
    // The last place held /p/a.mci in the store, so this shows that clearing an entry overwrites
    // its stored text.
    v.MRUList[3].clear();
    restart();
    EXPECT_EQ(v.MRUList, (QStringList{QStringLiteral("/P/B.MCI"),
                                      QStringLiteral("/p/d.mci"),
                                      QStringLiteral("/p/c.mci"),
                                      {}}));
}

TEST_F(SettingsTest, RecentFileListWithoutPlacesTakesNothing)
{
    store(QStringLiteral("MRUNumber"), QStringLiteral("0"));
    store(QStringLiteral("MRU1"), QStringLiteral("/p/x.mci"));
    user.answer(MsgAnswer::Ok);
    Trnx::LoadSettings();
    EXPECT_TRUE(Trnx::values().MRUList.isEmpty());
    // With no places there is nothing to shift or overwrite, so adding a name must leave the list
    // empty.
    Trnx::AddToMRUList(QStringLiteral("/p/y.mci"));
    EXPECT_TRUE(Trnx::values().MRUList.isEmpty());
}

TEST_F(SettingsTest, MemoryLimitsComeFromTheirSubKeys)
{
    // The C locale makes reading the numbers independent of the machine's language. The system
    // locale is set again at the end of the test.
    QLocale::setDefault(QLocale::c());
    Registry window = key(QStringLiteral("SOFTWARE\\Quelm\\Velumo v2\\NewWindowMemoryLimits"));
    window.SetValue(QStringLiteral("WindowGDIMemoryLimit"), Registry::TypeString,
                    QStringLiteral("50"));
    window.SetValue(QStringLiteral("WindowPageFileMemoryLimit"), Registry::TypeString,
                    QStringLiteral("abc"));
    window.SetValue(QStringLiteral("WindowUserMemoryLimit"), Registry::TypeString,
                    QStringLiteral("150"));
    Registry project = key(QStringLiteral("SOFTWARE\\Quelm\\Velumo v2\\NewProjectMemoryLimits"));
    project.SetValue(QStringLiteral("ProjectVirtualMemoryLimit"), Registry::TypeString,
                     QStringLiteral("20"));
    user.answer(MsgAnswer::Ok);
    Trnx::LoadSettings();
    const Trnx::ProgramValues &v = Trnx::values();
    // Each limit has a fixed place in the array: GDI is at 0, user at 4 and virtual memory at 5.
    // "abc" is no number and gives -1, the same as a limit that is not stored.
    EXPECT_EQ(v.windowMemoryLimits, (std::array<int, 6>{50, -1, -1, -1, 150, -1}));
    EXPECT_EQ(v.projectMemoryLimits, (std::array<int, 6>{-1, -1, -1, -1, -1, 20}));
    Trnx::SaveSettings(); // never written back
    qint32 type = Registry::TypeString;
    EXPECT_EQ(window.GetValue(QStringLiteral("WindowPageFileMemoryLimit"), type),
              QStringLiteral("abc"));
    QLocale::setDefault(QLocale::system());
}

// The host throws on both layout calls. Tool state, tool tips, database path and suite folder must
// still be set, so the failure has to stay within the menu bar step.
TEST_F(SettingsTest, TheMenuBarStepsFailWithoutStoppingTheLoad)
{
    addProgramFile(QStringLiteral("VLMOGB.html"));
    store(QStringLiteral("DisplayToolTipHelp"), QStringLiteral("-1"));
    key(QStringLiteral("SOFTWARE\\Quelm\\Halvon"))
            .SetValue(QStringLiteral("FileSavePath"), Registry::TypeString,
                      QStringLiteral("/suite"));
    host.failMenuBar = true;
    Trnx::LoadSettings();
    EXPECT_EQ(host.loadedLayout, programFolder() + QStringLiteral("VLMO.MNU"));
    EXPECT_EQ(host.toolStates, QStringList{QStringLiteral("ToolBar/MenuOnLineDododArida=0")});
    EXPECT_TRUE(host.toolTips);
    EXPECT_EQ(Trnx::values().sDatabasePath, programFolder() + QStringLiteral("VLMOGB.mdb"));
    EXPECT_EQ(Trnx::values().LastUsedPath, QStringLiteral("/suite"));

    Trnx::SaveSettings();
    EXPECT_EQ(host.savedLayout, programFolder() + QStringLiteral("VLMO.MNU"));
    EXPECT_EQ(stored(QStringLiteral("DisplayToolTipHelp")), QStringLiteral("-1"));
}
