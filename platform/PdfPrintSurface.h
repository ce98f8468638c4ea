#pragma once

#include "platform/PainterPrintSurface.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace velumo {

// Prints into a PDF file without a display or a printer. The file appears only when the job
// ends well; an aborted or failed job leaves an older file of that name as it was.
class PdfPrintSurface final : public PainterPrintSurface
{
public:
    // Margins in twips around the printable area (a printer's unprintable edge).
    explicit PdfPrintSurface(const QString &path, const QPageSize &size = QPageSize(QPageSize::A4),
                             int marginTwips = 360);
    ~PdfPrintSurface() override;

    Result<void> end() override;
    void abort() override;

private:
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    bool m_finished = false;
};

} // namespace velumo
