#pragma once

#include <QString>

// The program's entry: sets the program-wide values every other part relies on (error-trap
// switch, program folder, language offset and code, help file, database, temporary folder).
// The splash window is shown by the program after this returns.
namespace Trnx {

// The entry for the program folder given (the executable's folder in the program, a scratch
// folder in tests).
void Main(const QString &programFolder);
// The entry for the folder of the running executable.
void Main();

// Says once (and logs) that the user's settings folder cannot be written, naming it, so that
// choices are not lost without a word; the program goes on with its defaults. Part of Main.
void ReportUnwritableSettings();

// True unless the program runs inside a development environment; every build is a
// delivered one, so always true.
bool bNotInIDE();

// The system's temporary folder, ending in "/".
QString GetTempFolder();

// The help file of a language in the program folder ("VLMO" & code & ".html"); an empty code
// names the language-neutral one.
QString HelpFileFor(const QString &programFolder, const QString &languageCode);
// The database of a language in the program folder ("VLMO" & code & ".mdb").
QString DatabaseFor(const QString &programFolder, const QString &languageCode);

// A language code read from the settings, or "GB" when it is empty or not a code: it becomes
// part of file paths, so only two letters pass.
QString CheckedLanguageCode(const QString &stored);

// Where the files that the program keeps in its folder are written (the event log, the menu-bar
// layout, a new project's default file): the program folder when it is writable, else the user's
// data folder, so an installed copy works. Ends in "/".
QString WritableProgramFolder();
// Where a file that the program keeps in its folder is written: WritableProgramFolder() & name.
QString WritableProgramFile(const QString &name);
// Where such a file is read from: the written copy when there is one, else the program folder.
QString ReadableProgramFile(const QString &name);

} // namespace Trnx
