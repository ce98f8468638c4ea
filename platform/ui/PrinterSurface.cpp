/*
 * Runs print jobs on a borrowed QPrinter and hands them out through the installed print service. A
 * surface names the document before begin(), then is closed by end() or abort(); one destroyed
 * without either is aborted.
 */
#include "platform/ui/PrinterSurface.h"

#include "platform/TextFile.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace velumo {

PrinterSurface::PrinterSurface(QPrinter &printer, const QString &documentName)
    : m_printer(printer)
{
    m_printer.setDocName(documentName);
    begin(&m_printer);
}

PrinterSurface::~PrinterSurface()
{
    if (!m_finished)
        abort();
}

Result<void> PrinterSurface::end()
{
    // Set before the outcome is known, so a failed end is not followed by an abort from the
    // destructor.
    m_finished = true;
    if (!stop() || m_printer.printerState() == QPrinter::Error)
        return Error{FileErrorNumber::DeviceIo, QStringLiteral("Device I/O error")};
    return {};
}

void PrinterSurface::abort()
{
    m_finished = true;
    if (!painting())
        return;
    // The abort comes before stop(), because ending the painting first would let the printer
    // finish the job.
    m_printer.abort();
    stop();
}

QtPrintService::QtPrintService(QPrinter &printer)
    : m_printer(printer)
{
    setPrintService(this);
}

QtPrintService::~QtPrintService()
{
    // A service installed since then stays in place.
    if (&printService() == this)
        setPrintService(nullptr);
}

std::unique_ptr<PrintSurface> QtPrintService::startJob(const QString &documentName)
{
    return std::make_unique<PrinterSurface>(m_printer, documentName);
}

std::optional<QString> QtPrintService::printerName() const
{
    return m_printer.printerName();
}

bool QtPrintService::applyChosenSettings()
{
    // A printer that has gone away since the dialog listed it cannot take the settings.
    return m_printer.isValid();
}

bool QtPrintService::pageSetup(QWidget *owner)
{
    QPageSetupDialog dialog(&m_printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace velumo
