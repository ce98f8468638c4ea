/*
 * Moves the user settings between the registry key and the shared object behind values(), and
 * keeps the list of recent files in memory between the two. LoadSettings fills the values first
 * and then touches the menu bar, so later steps can rely on earlier ones; SaveSettings writes the
 * values back and then saves the menu bar layout. What belongs to the main window, such as its
 * placement and panels, is asked of the current SettingsHost, whose base class answers from the
 * loaded values until another host is set. The program folder must be known before the load,
 * because the help and database paths are built from it.
 */
#include "core/Settings.h"

#include "core/ProgramValues.h"
#include "core/SettingText.h"
#include "core/Startup.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/Seams.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

namespace Trnx {

using namespace velumo::SettingText;

namespace {

// The folder the desktop keeps the user's documents in, or his home where it has none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The order matches windowMemoryLimits in ProgramValues, since readMemoryLimits pairs names and
// limits by index; the project names below follow the same order.
const char *const kWindowLimitNames[]
        = {"WindowGDIMemoryLimit",    "WindowPageFileMemoryLimit", "WindowPhysicalMemoryLimit",
           "WindowSystemMemoryLimit", "WindowUserMemoryLimit",     "WindowVirtualMemoryLimit"};
const char *const kProjectLimitNames[]
        = {"ProjectGDIMemoryLimit",    "ProjectPageFileMemoryLimit", "ProjectPhysicalMemoryLimit",
           "ProjectSystemMemoryLimit", "ProjectUserMemoryLimit",     "ProjectVirtualMemoryLimit"};

// The language codes of the offsets the program knows.
struct LanguageOffset
{
    int offset;
    const char *code;
};
const LanguageOffset kLanguages[]
        = {{0, "GB"}, {2000, "FR"}, {4000, "DE"}, {6000, "ES"}, {8000, "IT"}, {10000, "JP"}};

// Stands in whenever no other host is set, so currentHost is never null and callers need no check.
SettingsHost defaultHost;
SettingsHost *currentHost = &defaultHost;
// The main window answers for its placement and panels when it loads.
const velumo::SeamDeclaration settingsHostSeam(QStringLiteral("SettingsHost"),
                                               [] { return currentHost != &defaultHost; });

// Each call builds its own Registry object, so a reader of a subkey does not move the path of
// another reader. An empty subKey gives the main settings key.
Registry settingsKey(const QString &subKey = {})
{
    Registry reg;
    reg.setRoot(Registry::HKCurrentUser);
    reg.setPath(subKey.isEmpty() ? SettingsKeyPath() : SettingsKeyPath() + u'\\' + subKey);
    return reg;
}

QString readText(Registry &reg, const QString &name)
{
    qint32 type = Registry::TypeString;
    return reg.GetValue(name, type);
}

QString readText(Registry &reg, const char *name)
{
    return readText(reg, QString::fromLatin1(name));
}

// A value that cannot be written is skipped without a message; the others are still written.
void writeText(Registry &reg, const char *name, const QString &text)
{
    reg.SetValue(QString::fromLatin1(name), Registry::TypeString, text);
}

void writeFlag(Registry &reg, const char *name, bool value)
{
    writeText(reg, name, flagText(value));
}

void writeNumber(Registry &reg, const char *name, qint32 value)
{
    writeText(reg, name, QString::number(value));
}

// The steps whose failures are skipped without any report.
template<typename Step>
void ignoringFailure(Step step)
{
    // Nothing thrown by the step gets past this point, whatever its type. What the step had
    // already changed before it failed stays changed.
    try {
        step();
    } catch (const std::exception &) {
    } catch (...) {
    }
}

// Keeps the part before the first null character and returns a text without one unchanged.
QString cutAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Sets the help file and the database path for currentUnitLanguage, which the caller must have
// set. The language offset must be in place too, because the message texts are loaded here. When
// the help file is missing the user is told and currentUnitLanguage may change, while
// sLanguageCode and the offset keep the user's choice.
void readLanguageFiles()
{
    ProgramValues &v = values();
    const QString p = v.sProgramFolder;
    const QString language = v.currentUnitLanguage;
    // Help comes in one page format, so the HTML-help test and the older-format test look at the
    // same file.
    const QString candidate = HelpFileFor(p, language);
    v.bHtmlHelp = QFileInfo::exists(candidate);
    if (v.bHtmlHelp) {
        v.HelpFile = candidate;
        v.currentUnitDatabase = DatabaseFor(p, language);
        return;
    }
    velumo::MessageRequest request;
    request.text
            = velumo::LoadResString(1725) + QStringLiteral("\r\n") + velumo::LoadResString(1726);
    request.title = velumo::LoadResString(1675);
    request.icon = velumo::MsgIcon::Exclamation;
    request.buttons = velumo::MsgButtons::Ok;
    velumo::prompts().message(request);

    // English is the fallback for every language, with one exception: "JP" stays "JP" when the
    // English help file is missing as well. For "FR" the result is "GB" whether or not the English
    // file exists.
    QString fallback = QStringLiteral("GB");
    if (language.compare(u"JP", Qt::CaseInsensitive) == 0
        && !QFileInfo::exists(HelpFileFor(p, fallback)))
        fallback = language;
    v.currentUnitLanguage = fallback;
    v.HelpFile = HelpFileFor(p, fallback);
    v.currentUnitDatabase = DatabaseFor(p, fallback);
}

// The array reference makes the compiler insist on exactly six names. A limit with no stored text
// becomes -1, which switches that check off.
void readMemoryLimits(const char *subKey, const char *const (&names)[6], std::array<int, 6> &to)
{
    Registry reg = settingsKey(QString::fromLatin1(subKey));
    for (int i = 0; i < 6; ++i)
        readLimit(readText(reg, names[i]), to[i]);
}

void readRecentFiles(Registry &reg)
{
    ProgramValues &v = values();
    readNumber(readText(reg, "MRUNumber"), v.MRUNumber, qint16(4));
    // A negative stored count gives an empty list, and the loop below then does not run.
    const int places = std::max<int>(v.MRUNumber, 0);
    v.MRUList = QStringList(places, QString());
    // Names close up over empty places: with four places holding "a", nothing, "b" and nothing,
    // the list becomes "a", "b" and two empty texts. next moves at most once per place, so it
    // stays inside the list.
    int next = 0;
    for (int i = 1; i <= places; ++i) {
        const QString name = readText(reg, QStringLiteral("MRU%1").arg(i));
        if (!name.isEmpty())
            v.MRUList[next++] = name;
    }
}

// Runs after the stored paths are read, because it replaces LastUsedPath with the suite's folder
// and looks up a browser only when BrowserPath is still empty. DefaultDataPath is left alone.
void readSuiteAndBrowser()
{
    ProgramValues &v = values();
    Registry suite;
    suite.setRoot(Registry::HKCurrentUser);
    suite.setPath(QStringLiteral("SOFTWARE\\Quelm\\Halvon"));
    const QString suiteFolder = readText(suite, "FileSavePath");
    v.bSuiteFolder = !suiteFolder.isEmpty();
    if (v.bSuiteFolder)
        v.LastUsedPath = suiteFolder;

    if (!v.BrowserPath.isEmpty())
        return;
    Registry browser;
    browser.setRoot(Registry::HKClassesRoot);
    // This key holds the command registered for opening http addresses.
    browser.setPath(QStringLiteral("http\\shell\\open\\command"));
    v.BrowserPath = readText(browser, QString());
}

// Values the main window may have changed come from the host, the others from values(). Some
// fields of values() are updated on the way, namely DefaultDataPath and those of the reference
// card.
void writeValues()
{
    ProgramValues &v = values();
    SettingsHost &host = settingsHost();
    Registry reg = settingsKey();

    writeFlag(reg, "ToolBarVisible", v.ToolBarVisible);
    writeFlag(reg, "StatusBarVisible", host.statusBarVisible());
    writeFlag(reg, "PicPanelVisible", host.picPanelVisible());
    writeFlag(reg, "AutoLineFlag", v.AutoLineFlag);
    writeFlag(reg, "ColourFlag", v.ColourFlag);
    writeText(reg, "GreenText", colourText(v.GreenText));
    writeText(reg, "RedText", colourText(v.RedText));
    writeText(reg, "GreyText", colourText(v.GreyText));
    writeText(reg, "BlueText", colourText(v.BlueText));
    writeFlag(reg, "SaveBeforeDownload", v.SaveBeforeDownload);
    writeFlag(reg, "SaveBeforePrint", v.SaveBeforePrint);
    writeFlag(reg, "OverwriteConfirm", v.OverwriteConfirm);
    writeNumber(reg, "HelpDelay", v.HelpDelay);
    writeFlag(reg, "FlyByFlag", v.FlyByFlag);
    writeFlag(reg, "TutorialFlag", v.TutorialFlag);
    writeFlag(reg, "DisplayToolTipHelp", host.displayToolTips());
    writeNumber(reg, "LogEntries", v.LogEntries);
    writeText(reg, "BrowserPath", v.BrowserPath);
    writeText(reg, "MonitorOn", colourText(v.StateColours[1]));
    writeText(reg, "MonitorOff", colourText(v.StateColours[0]));
    writeFlag(reg, "ConfirmOnlineOperations", v.ConfirmOnlineOperations);

    // The code follows the offset, so a fall-back to English keeps the chosen language stored.
    const int offset = nLanguageOffset();
    // An offset that is not in the table writes no code, so the Language value from an earlier
    // save stays. The offset itself is written below in either case.
    for (const LanguageOffset &language : kLanguages) {
        if (language.offset == offset)
            writeText(reg, "Language", QString::fromLatin1(language.code));
    }
    writeNumber(reg, "OffSet", offset);

    // Without a suite folder, the folder used last becomes the next run's starting folder, since
    // LoadSettings starts from DefaultDataPath. With one, LastUsedPath began as the suite's folder
    // and must not replace the user's own default.
    if (!v.bSuiteFolder)
        v.DefaultDataPath = v.LastUsedPath;
    writeText(reg, "DefaultDataPath", v.DefaultDataPath);
    writeText(reg, "LastUsedPath", v.LastUsedPath);

    const int state = host.windowState();
    writeNumber(reg, "MDIState", state);
    // Only a window in its normal state has its placement written. After a minimised or maximised
    // exit the key still holds the last normal placement.
    if (state == 0) {
        const WindowPlacement placement = host.windowPlacement();
        writeNumber(reg, "TheTop", placement.top);
        writeNumber(reg, "TheLeft", placement.left);
        writeNumber(reg, "TheHeight", placement.height);
        writeNumber(reg, "TheWidth", placement.width);
    }

    writeNumber(reg, "CueCardLoaded", v.CueCardLoaded);
    if (v.CueCardLoaded == 1) {
        // Without an answer from the host, the position and type already in values() are written
        // again.
        if (const auto card = host.cueCardPlacement()) {
            v.CueCardTop = card->top;
            v.CueCardLeft = card->left;
            v.CueCardType = card->type;
        }
    }
    writeNumber(reg, "CueCardTop", v.CueCardTop);
    writeNumber(reg, "CueCardLeft", v.CueCardLeft);
    writeText(reg, "CueCardType", v.CueCardType);

    writeText(reg, "FindText", v.FindText);
    writeNumber(reg, "MRUNumber", v.MRUNumber);
    writeText(reg, "ServoTraceMode", v.ServoTraceMode);
    writeNumber(reg, "ServoAxisGen", v.ServoAxisGen);
    writeNumber(reg, "ServoSRate", v.ServoSRate);

    // Every place is written, the empty ones too, so that a name dropped from the list does
    // not come back from an earlier save.
    for (int i = 1; i <= v.MRUNumber; ++i) {
        // The list can be shorter than MRUNumber: with two names and four places, MRU3 and MRU4
        // are written empty.
        const QString name = i <= v.MRUList.size() ? v.MRUList[i - 1] : QString();
        reg.SetValue(QStringLiteral("MRU%1").arg(i), Registry::TypeString, name);
    }
}

} // namespace

// Loading and saving both build their path from this one, subkeys included, so they cannot drift
// apart.
QString SettingsKeyPath()
{
    return QStringLiteral("SOFTWARE\\Quelm\\Velumo v2");
}

// The base answers here and in the next methods return what was loaded, so a save without a main
// window writes the same values back.
bool SettingsHost::statusBarVisible() const
{
    return values().StatusBarVisible;
}

bool SettingsHost::picPanelVisible() const
{
    return values().PicPanelVisible;
}

int SettingsHost::windowState() const
{
    return values().MDIState;
}

WindowPlacement SettingsHost::windowPlacement() const
{
    const ProgramValues &v = values();
    return {v.TheTop, v.TheLeft, v.TheHeight, v.TheWidth};
}

bool SettingsHost::loadMenuBarLayout(const QString &path)
{
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    // Without a menu bar the answer is false, the same as for a layout that fails to load.
    return bar && bar->loadLayout(path).ok();
}

bool SettingsHost::saveMenuBarLayout(const QString &path)
{
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    return bar && bar->saveLayout(path).ok();
}

void SettingsHost::setToolEnabled(const QString &band, const QString &tool, bool enabled)
{
    velumo::MenuBarModel *bar = velumo::shell().menuBar();
    // A missing menu bar or an unknown tool is passed over silently.
    if (velumo::MenuTool *found = bar ? bar->tool(band, tool) : nullptr)
        found->setEnabled(enabled);
}

bool SettingsHost::displayToolTips() const
{
    const velumo::MenuBarModel *bar = velumo::shell().menuBar();
    // The live menu bar wins over the loaded value, so a change made there during the run is what
    // gets saved.
    return bar ? bar->displayToolTips() : values().DisplayToolTipHelp;
}

void SettingsHost::setDisplayToolTips(bool on)
{
    if (velumo::MenuBarModel *bar = velumo::shell().menuBar())
        bar->setDisplayToolTips(on);
}

SettingsHost &settingsHost()
{
    return *currentHost;
}

// Only the pointer is kept and nothing here deletes it. The host must therefore outlive its use,
// or be taken out first by passing null, which brings the default host back.
void setSettingsHost(SettingsHost *host)
{
    currentHost = host ? host : &defaultHost;
}

// The order of the steps matters: the language comes before its files, the paths before the
// suite's folder, and the tool tip flag before the menu bar step that applies it.
void LoadSettings()
{
    ProgramValues &v = values();
    Registry reg = settingsKey();

    readFlag(readText(reg, "ToolBarVisible"), v.ToolBarVisible, true);
    readFlag(readText(reg, "StatusBarVisible"), v.StatusBarVisible, true);
    readFlag(readText(reg, "PicPanelVisible"), v.PicPanelVisible, true);
    readFlag(readText(reg, "AutoLineFlag"), v.AutoLineFlag, true);
    readFlag(readText(reg, "ColourFlag"), v.ColourFlag, true);
    // The defaults are in BGR order, so 0x000000FF is red and 0x00FF0000 is blue.
    readColour(readText(reg, "GreenText"), v.GreenText, 0x00008000);
    readColour(readText(reg, "RedText"), v.RedText, 0x000000FF);
    readColour(readText(reg, "GreyText"), v.GreyText, 0x00808080);
    readColour(readText(reg, "BlueText"), v.BlueText, 0x00FF0000);
    // Stored, but every run starts without them.
    v.SaveBeforeDownload = false;
    v.SaveBeforePrint = false;
    readFlag(readText(reg, "OverwriteConfirm"), v.OverwriteConfirm, true);
    readFlag(readText(reg, "FlyByFlag"), v.FlyByFlag, true);
    readFlag(readText(reg, "TutorialFlag"), v.TutorialFlag, true);
    readNumber(readText(reg, "LogEntries"), v.LogEntries, qint16(40));
    readFlag(readText(reg, "ConfirmOnlineOperations"), v.ConfirmOnlineOperations, true);

    setLanguageOffset(0);
    // Starts at 0 because readNumber leaves its target alone when the stored number does not fit.
    qint32 offset = 0;
    readNumber(readText(reg, "OffSet"), offset, 0);
    setLanguageOffset(offset);
    const QString language = readText(reg, "Language");
    v.sLanguageCode = language.isEmpty() ? QStringLiteral("GB") : CheckedLanguageCode(language);
    // readLanguageFiles works from this field and may replace it with the fallback, so it has to
    // be set before the call.
    v.currentUnitLanguage = v.sLanguageCode;
    readLanguageFiles();

    v.BrowserPath = readText(reg, "BrowserPath");
    readNumber(readText(reg, "HelpDelay"), v.HelpDelay, qint16(2000));
    readColour(readText(reg, "MonitorOn"), v.StateColours[1], 0x00008000);
    readColour(readText(reg, "MonitorOff"), v.StateColours[0], 0x000000FF);
    v.FindText = readText(reg, "FindText");

    v.DefaultDataPath = readText(reg, "DefaultDataPath");
    // Until the user has a folder of his own, files go to his documents folder (his home where
    // the desktop has none): the program's folder is no place for his documents (and may not
    // even be writable).
    if (v.DefaultDataPath.isEmpty())
        v.DefaultDataPath = documentsFolder();
    v.DefaultDataPath = cutAtNull(v.DefaultDataPath);
    // The stored last folder is not read back: each run starts in the default folder.
    v.LastUsedPath = cutAtNull(v.DefaultDataPath);

    readNumber(readText(reg, "TheTop"), v.TheTop, 0);
    readNumber(readText(reg, "TheLeft"), v.TheLeft, 0);
    readNumber(readText(reg, "TheHeight"), v.TheHeight, 0);
    readNumber(readText(reg, "TheWidth"), v.TheWidth, 0);
    readNumber(readText(reg, "MDIState"), v.MDIState, 0);

    readNumber(readText(reg, "CueCardTop"), v.CueCardTop, 0);
    readNumber(readText(reg, "CueCardLeft"), v.CueCardLeft, 0);
    v.CueCardType = readText(reg, "CueCardType");
    if (v.CueCardType.isEmpty())
        v.CueCardType = QStringLiteral("T310K-MV281");
    readNumber(readText(reg, "CueCardLoaded"), v.CueCardLoaded, qint16(0));
    // The card's position and type are in values() by now. A card that fails to open does not stop
    // the rest of the load.
    if (v.CueCardLoaded == 1)
        ignoringFailure([&] { settingsHost().openCueCard(v.CueCardType); });

    const QString mode = readText(reg, "ServoTraceMode");
    if (mode.isEmpty()) {
        v.ServoTraceMode = QStringLiteral("I");
    } else {
        // The mode is kept as one character: " P1" gives "P", and a text of blanks alone gives a
        // single blank. Only a truly empty text gets the default "I".
        const QString trimmed = mode.trimmed();
        v.ServoTraceMode = trimmed.isEmpty() ? QStringLiteral(" ") : trimmed.left(1);
    }
    readNumber(readText(reg, "ServoAxisGen"), v.ServoAxisGen, qint16(0));
    readNumber(readText(reg, "ServoSRate"), v.ServoSRate, qint16(2));
    readFlag(readText(reg, "DisplayToolTipHelp"), v.DisplayToolTipHelp, true);

    readRecentFiles(reg);

    readMemoryLimits("NewWindowMemoryLimits", kWindowLimitNames, v.windowMemoryLimits);
    readMemoryLimits("NewProjectMemoryLimits", kProjectLimitNames, v.projectMemoryLimits);

    // From here on a failing step is skipped without a report.
    ignoringFailure([] { settingsHost().loadMenuBarLayout(ReadableProgramFile("VLMO.MNU")); });
    // Follows the layout, so that the tool and tool tip settings are applied to the menu bar as
    // just loaded.
    ignoringFailure([] { ApplyMenuBarSettings(); });
    // Taken after readLanguageFiles, so it carries the fallback's database when the language had
    // to change.
    v.sDatabasePath = v.currentUnitDatabase;
    ignoringFailure([] { readSuiteAndBrowser(); });
}

void SaveSettings()
{
    {
        // The values go to the file together once the last one is written.
        velumo::SettingsStore::Batch batch;
        // Not wrapped like the layout step below: an exception from here reaches the caller, and
        // the layout is then not saved.
        writeValues();
    }
    ignoringFailure([] { settingsHost().saveMenuBarLayout(WritableProgramFile("VLMO.MNU")); });
}

// Puts a name at the front of the recent files, in memory only; SaveSettings stores the list. With
// fewer than one place nothing happens. The list is first brought to exactly MRUNumber entries,
// which keeps the indexes below in range.
void AddToMRUList(const QString &name)
{
    ProgramValues &v = values();
    const int places = v.MRUNumber;
    if (places < 1)
        return;
    while (v.MRUList.size() < places)
        v.MRUList.append(QString());
    while (v.MRUList.size() > places)
        v.MRUList.removeLast();
    // A new name counts as found in the last place, so the oldest entry drops out: a, b, c, d with
    // e added becomes e, a, b, c. A known name, compared without regard to case, leaves its old
    // place: adding c gives c, a, b, d.
    qsizetype at = places - 1;
    for (qsizetype i = 0; i < places; ++i) {
        if (v.MRUList[i].compare(name, Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    }
    // Shifts from the back towards the front, because the other direction would copy the first
    // name over all the others up to that place.
    for (qsizetype i = at; i > 0; --i)
        v.MRUList[i] = v.MRUList[i - 1];
    v.MRUList[0] = name;
}

// The two steps are guarded separately, so a failure with the tool does not keep the tool tip
// setting from being applied.
void ApplyMenuBarSettings()
{
    SettingsHost &host = settingsHost();
    ignoringFailure([&] {
        host.setToolEnabled(QStringLiteral("ToolBar"), QStringLiteral("MenuOnLineDododArida"),
                            false);
    });
    ignoringFailure([&] { host.setDisplayToolTips(values().DisplayToolTipHelp); });
}

} // namespace Trnx
