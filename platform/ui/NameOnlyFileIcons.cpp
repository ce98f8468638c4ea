#include "platform/ui/NameOnlyFileIcons.h"

#include "platform/StringTable.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace velumo {

namespace {

// Folders, links to nowhere and special files are told without reading them; only a file with
// contents would be read to learn its kind.
bool wouldBeRead(const QFileInfo &info)
{
    return info.isFile();
}

QMimeType kindByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyFileIcons::icon(IconType type) const
{
    return QFileIconProvider::icon(type);
}

QIcon NameOnlyFileIcons::icon(const QFileInfo &info) const
{
    if (!wouldBeRead(info))
        return QFileIconProvider::icon(info);
    const QMimeType kind = kindByName(info);
    const QIcon plain = QFileIconProvider::icon(File);
    return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), plain));
}

QString NameOnlyFileIcons::type(const QFileInfo &info) const
{
    if (!wouldBeRead(info))
        return QFileIconProvider::type(info);
    const QMimeType kind = kindByName(info);
    // A name that tells no known kind (the program's own files among them) is told by its
    // extension, as "MCP file", never as "unknown".
    if (kind.isDefault()) {
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? LoadResString(1819) : LoadResString(1818).arg(suffix.toUpper());
    }
    return kind.comment().isEmpty() ? kind.name() : kind.comment();
}

} // namespace velumo
