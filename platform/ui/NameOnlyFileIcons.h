#pragma once

#include <QFileIconProvider>

namespace velumo {

// The icons and kinds a file dialog shows for the files it lists, told from their names alone.
// The toolkit's own provider reads a file whose name does not tell its kind to find it out, on
// the window's thread: in a folder such as /proc a file that never ends (the kernel's message
// log) or a FIFO would stop the whole program there. A file list never opens a file.
class NameOnlyFileIcons final : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

} // namespace velumo
