#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace velumo {

// What a document knows of the file a plain save (Ctrl+S, the save at File > Exit, the save
// before a download) writes, so that such a save writes without a question only where the user
// meant it to, and never over what another program wrote:
// - the file is the one the document was read from, or one the user named for it in a save or
//   export dialog, or one its project names inside the project's own folder (a copied project
//   names the original's files, which the copy must not write);
// - and the file is absent or already in the format the save writes (an older-format file the
//   document was read from or exported to stays as it is until the user names it again).
// A file that changed on disk since the document read or wrote it is replaced only when the
// user says so.
class DocumentFile
{
public:
    // The document was read from `path`.
    void read(const QString &path);
    // The document was written to `path`; `named` when the user named that file for it.
    void written(const QString &path, bool named);

    // True when a plain save may write `path` in the older format (`older`) or the current one
    // without asking for a name.
    bool mayWriteUnasked(const QString &path, bool older) const;
    // Before a plain save writes over `path`: true when the file is as the document last read or
    // wrote it (or the document never did), or the user answers that it may be replaced.
    bool mayReplace(const QString &path) const;

    // Whether `path` lies in the folder of the open project's file or below it.
    static bool inProjectFolder(const QString &path);
    // Whether `path` is a file in the older tools' header-less format.
    static bool olderFormatOnDisk(const QString &path);

private:
    void note(const QString &path);

    QString m_named;
    QString m_seen;
    qint64 m_seenSize = -1;
    QDateTime m_seenModified;
};

} // namespace velumo
