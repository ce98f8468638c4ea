/*
 * Writes the PDF through a QSaveFile, so the target name is replaced only by the commit in end().
 * The constructor builds file, writer and painter in that order, and a file that fails to open
 * leaves the writer null and painting unstarted.
 */
#include "platform/PdfPrintSurface.h"

#include "platform/TextFile.h"

namespace velumo {

PdfPrintSurface::PdfPrintSurface(const QString &path, const QPageSize &size, int marginTwips)
    : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        return;
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    // A twip is a twentieth of a point, so the default 360 gives 18 points.
    const qreal margin = marginTwips / 20.0; // points
    m_writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                        QMarginsF(margin, margin, margin, margin),
                                        QPageLayout::Point));
    begin(m_writer.get());
}

PdfPrintSurface::~PdfPrintSurface()
{
    // This has to happen here: by the time the base destructor runs, the writer and the file are
    // gone.
    if (!m_finished)
        abort();
}

Result<void> PdfPrintSurface::end()
{
    m_finished = true;
    // Painting stops before the commit because finishing the document still writes to the file.
    const bool painted = stop();
    if (!painted || !m_file.commit()) {
        m_file.cancelWriting();
        return Error{FileErrorNumber::PathFileAccess, QStringLiteral("Path/File access error")};
    }
    return {};
}

void PdfPrintSurface::abort()
{
    m_finished = true;
    stop();
    m_file.cancelWriting();
}

} // namespace velumo
