#pragma once

#include <QStringList>

// The program's five interface languages, in the order it offers them.
namespace Trnx {

// The codes the settings keep: GB, FR, DE, ES, IT.
QStringList interfaceLanguageCodes();
// Each language's name in its own words, in the same order: it reads the same whatever language
// the program shows, so a user finds his own in any of them.
QStringList interfaceLanguageNames();

} // namespace Trnx
