/*
 * Chooses the web address by the current unit language and opens it. Without a browser setting the
 * address goes to the caller's opener or the desktop's. With one, setting and address become a
 * command line that is split again and started as a detached program, and only this way reports a
 * failure to the user.
 */
#include "mainwindow/HelpWeb.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace HelpWeb {

QString webAddress(const QString &languageCode)
{
    const Trnx::ProgramValues &v = Trnx::values();
    return languageCode.compare(u"JP", Qt::CaseInsensitive) == 0 ? v.WebAddressJP : v.WebAddress;
}

QString commandLine(const QString &browserPath, const QString &address)
{
    return browserPath + QLatin1Char(' ') + address;
}

namespace {

bool programExists(const QString &program)
{
    // A name with a slash is taken as a path and must be a file; a bare name is searched for in
    // the PATH directories.
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isFile();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

StartResult startProgram(const QString &commandLine)
{
    // Splits at blanks but keeps double-quoted parts whole, so a browser path containing blanks
    // needs quotes in the setting. The address ends up as the last word.
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return StartResult::NotFound;
    const QString program = words.takeFirst();
    // Checked beforehand because startDetached() returns a plain false and cannot tell a missing
    // program from one that failed to start.
    if (!programExists(program))
        return StartResult::NotFound;
    return QProcess::startDetached(program, words) ? StartResult::Started : StartResult::Failed;
}

void MenuHelpWeb(const UrlOpener &openUrl)
{
    const Trnx::ProgramValues &v = Trnx::values();
    const QString address = webAddress(v.currentUnitLanguage);
    if (v.BrowserPath.isEmpty()) {
        // The desktop's opener reports nothing worth showing; as the system shell's open did.
        if (openUrl)
            openUrl(QUrl(address));
        else
            QDesktopServices::openUrl(QUrl(address));
        return;
    }
    const StartResult result = startProgram(commandLine(v.BrowserPath, address));
    if (result == StartResult::Started)
        return;
    const int text = result == StartResult::NotFound ? 1500 : 1269;
    velumo::msgBox(velumo::LoadResString(text), velumo::MsgButtons::Ok,
                   velumo::MsgIcon::Exclamation, velumo::LoadResString(380));
}

} // namespace HelpWeb
