#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens the maker's web site from the Help menu: in the browser the user set in the Options
// dialog, else through the desktop's own opener.
namespace HelpWeb {

enum class StartResult { Started, NotFound, Failed };

// The address for a language code ("JP" in any case has its own).
QString webAddress(const QString &languageCode);
// The browser setting and the address joined by one blank, nothing trimmed.
QString commandLine(const QString &browserPath, const QString &address);
// Starts a command line as a program of its own, never through a shell, so the setting can
// name a program and its options but no shell syntax.
StartResult startProgram(const QString &commandLine);

using UrlOpener = std::function<bool(const QUrl &)>;
// The whole command; failures to start the set browser are shown as the error strings say.
void MenuHelpWeb(const UrlOpener &openUrl = {});

} // namespace HelpWeb
