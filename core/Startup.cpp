/*
 * Settles where the program runs and in which language before other parts need it. Main normalises
 * the program folder, reads the language offset and code from the registry, picks help file and
 * database by whether the language's own help file exists, and ends by reporting an unwritable
 * settings folder. Its results go into the shared program values. The writable and readable path
 * helpers look up sProgramFolder there at each call, so Main has to set it first.
 */
#include "core/Startup.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/SettingText.h"
#include "core/Settings.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Trnx {

namespace {

// Only a forward slash counts as an ending, so Main converts native separators first; "C:/P"
// becomes "C:/P/" and "C:/P/" stays.
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool bNotInIDE()
{
    return true;
}

QString GetTempFolder()
{
    return withSlash(QDir::tempPath());
}

// Joins the parts without adding a separator, so the folder must already end in "/": "C:/P/" with
// "DE" gives "C:/P/VLMODE.html".
QString HelpFileFor(const QString &programFolder, const QString &languageCode)
{
    return programFolder + QStringLiteral("VLMO") + languageCode + QStringLiteral(".html");
}

QString DatabaseFor(const QString &programFolder, const QString &languageCode)
{
    return programFolder + QStringLiteral("VLMO") + languageCode + QStringLiteral(".mdb");
}

QString CheckedLanguageCode(const QString &stored)
{
    // Letter case is kept: "de" stays "de", while "D1" and "DEU" become "GB".
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2}$"));
    if (!code.match(stored).hasMatch())
        return QStringLiteral("GB");
    return stored;
}

QString WritableProgramFolder()
{
    const QString folder = values().sProgramFolder;
    const QFileInfo info(folder);
    if (!folder.isEmpty() && info.isDir() && info.isWritable())
        return withSlash(folder);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The data folder may not exist yet, and a file cannot be created in a missing folder.
    QDir().mkpath(data);
    return withSlash(data);
}

QString WritableProgramFile(const QString &name)
{
    return WritableProgramFolder() + name;
}

QString ReadableProgramFile(const QString &name)
{
    // Looked for first, so that a saved copy in the user's data folder wins over the program
    // folder's.
    const QString written = WritableProgramFile(name);
    if (QFileInfo::exists(written))
        return written;
    return withSlash(values().sProgramFolder) + name;
}

void Main(const QString &programFolder)
{
    ProgramValues &v = values();
    v.fTrapErrors = bNotInIDE();
    v.sProgramFolder = withSlash(QDir::fromNativeSeparators(programFolder));

    Registry reg;
    reg.setRoot(Registry::HKCurrentUser);
    reg.setPath(SettingsKeyPath());

    qint32 type = Registry::TypeString;
    const auto offset
            = velumo::SettingText::leadingNumber(reg.GetValue(QStringLiteral("OffSet"), type));
    const auto whole = offset ? velumo::SettingText::toInt32(*offset) : std::nullopt;
    // A missing value, text without a leading number or a number outside 32 bits gives offset 0.
    setLanguageOffset(whole.value_or(0));

    type = Registry::TypeString;
    const QString stored = reg.GetValue(QStringLiteral("Language"), type);
    v.sLanguageCode = stored.isEmpty() ? QStringLiteral("GB") : CheckedLanguageCode(stored);
    v.currentUnitLanguage = v.sLanguageCode;

    // Only the language's own help file counts here; the settings load settles the final
    // choice of help file and database.
    const QString candidate = HelpFileFor(v.sProgramFolder, v.sLanguageCode);
    if (QFileInfo::exists(candidate)) {
        v.HelpFile = candidate;
        v.currentUnitDatabase = DatabaseFor(v.sProgramFolder, v.sLanguageCode);
    } else {
        v.HelpFile = HelpFileFor(v.sProgramFolder, QString());
        v.currentUnitDatabase = DatabaseFor(v.sProgramFolder, QString());
        // Without its help file the language also loses its stored offset, though sLanguageCode
        // keeps the code.
        setLanguageOffset(0);
    }

    v.sTempFolder = GetTempFolder();
    ReportUnwritableSettings();
}

void ReportUnwritableSettings()
{
    const auto folder
            = velumo::SettingsStore::unwritableFolder(Registry::HKCurrentUser, SettingsKeyPath());
    if (!folder)
        return;
    const QString text = velumo::LoadResString(1873) + *folder + QStringLiteral("\n")
                         + velumo::LoadResString(1874);
    LogEvent(QStringLiteral("Trnx.Main ") + text);
    velumo::msgBox(text, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

void Main()
{
    Main(QCoreApplication::applicationDirPath());
}

} // namespace Trnx
