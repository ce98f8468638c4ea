#include "core/modDirectorySelect.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"

#include <QDir>

namespace modDirectorySelect {

QString SelectFolder()
{
    // The picker starts where the user's documents are, as the file dialogs do. The documents
    // exported into the folder take their files' names there, which the project file keeps: a
    // folder whose name it cannot store is refused before anything is written.
    for (;;) {
        const QString chosen = velumo::prompts().folder(QString(), Trnx::values().LastUsedPath);
        if (chosen.isEmpty())
            return {};
        const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
        if (velumo::keptInProject(folder, FileHandling::projectFileCodePage()))
            return folder;
    }
}

} // namespace modDirectorySelect
