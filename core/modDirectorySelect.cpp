#include "core/modDirectorySelect.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"

#include <QDir>

namespace modDirectorySelect {

QString SelectFolder()
{
    // The picker starts where the user's documents are, as the file dialogs do.
    const QString chosen = velumo::prompts().folder(QString(), Trnx::values().LastUsedPath);
    if (chosen.isEmpty())
        return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(chosen));
}

} // namespace modDirectorySelect
