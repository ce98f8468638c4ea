#pragma once

#include <QString>

namespace velumo::journeys {

// The text of a PDF file as a reader extracts it (pages in order, the layout kept, pages
// separated by form feeds); an empty text when the file cannot be read. Uses pdftotext
// (poppler-utils, installed by tools/setup.sh).
QString pdfText(const QString &path);

} // namespace velumo::journeys
