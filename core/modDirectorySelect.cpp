#include "core/modDirectorySelect.h"

#include "platform/Prompts.h"

#include <QDir>

namespace modDirectorySelect {

QString SelectFolder()
{
    const QString chosen = velumo::prompts().folder(QString(), QString());
    if (chosen.isEmpty())
        return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(chosen));
}

} // namespace modDirectorySelect
