#pragma once

#include <QString>

// Bringing a parameter file to the model of the unit that takes it: the file's model comes from
// its "McNa" line, or from the user for a header-less file of the older tools; a set of another
// model is converted where the series allow it and saved in the current format.
namespace FileHandling {

// Whether a set of one model may become one of another: the question to put to the user, "C"
// for a change within one series that needs no question of its own, or empty when refused or
// without a rule (an LQ5 set for a T310K or RN700 unit is refused with string 1651 shown here).
QString CheckMCTypeConversion(const QString &sourceModel, const QString &targetModel);
// The file to use for a unit of the target model: the file itself when it already is a
// current-format file of that model, else a converted set saved under a name the user chooses;
// empty when declined, refused or failed.
QString upgradequery(const QString &fileName, const QString &targetModel);
// The same without asking about the conversion, the converted set written to a new working file
// in the temporary folder, whose name is the result.
QString UpGradeQueryToTMPFile(const QString &fileName, const QString &targetModel);

} // namespace FileHandling
