/*
 * Two parallel lists: the same index means the same language in both, so adding or moving an entry
 * has to be done twice.
 */
#include "core/InterfaceLanguages.h"

namespace Trnx {

QStringList interfaceLanguageCodes()
{
    return {QStringLiteral("GB"), QStringLiteral("FR"), QStringLiteral("DE"), QStringLiteral("ES"),
            QStringLiteral("IT")};
}

QStringList interfaceLanguageNames()
{
    return {QStringLiteral("English"), QStringLiteral("Fran\u00E7ais"), QStringLiteral("Deutsch"),
            QStringLiteral("Espa\u00F1ol"), QStringLiteral("Italiano")};
}

} // namespace Trnx
