/*
 * Scans a project file line by line as raw bytes and decodes only the description and the title. A
 * flag tells whether the current line belongs to the description, and the title line ends the
 * scan.
 */
#include "project/ProjectHeader.h"

#include "core/DocumentLines.h"
#include "scripts/ProjectLineReader.h"

#include <QStringList>

namespace velumo {

namespace {

// A file without its title line within this many bytes is not read further.
constexpr qint64 MaxHeadBytes = 1 << 20;

} // namespace

ProjectHeader readProjectHeader(const QString &path)
{
    ProjectHeader header;
    ProjectLineReader file(path, projectCodePage());
    if (const Result<void> opened = file.open(); !opened) {
        header.error = opened.error().number;
        return header;
    }
    header.opened = true;
    QStringList description;
    bool inDescription = false;
    qint64 read = 0;
    while (read <= MaxHeadBytes) {
        const Result<QByteArrayView> line = file.nextBytes();
        if (!line) {
            header.error = line.error().number;
            return header;
        }
        // The two extra bytes stand for the line end, so even empty lines use up the limit and the
        // loop must finish.
        read += line->size() + 2;
        // Inside the description only the end tag counts, so a description line beginning "Titl"
        // stays text and does not end the head.
        if (inDescription) {
            if (startsWithTag(*line, "EDSC")) {
                inDescription = false;
                header.description = description.join(QStringLiteral("\r\n"));
            } else {
                description << TextFile::decode(*line, file.codePage());
            }
        } else if (startsWithTag(*line, "DESC") && !header.description) {
            inDescription = true;
        } else if (startsWithTag(*line, "TITL")) {
            header.title = TextFile::decode(line->sliced(4), file.codePage());
            return header;
        }
    }
    header.error = DocumentError::PastEnd;
    return header;
}

} // namespace velumo
