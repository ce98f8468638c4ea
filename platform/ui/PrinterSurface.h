#pragma once

#include "platform/PainterPrintSurface.h"

class QPrinter;
class QWidget;

namespace velumo {

// A print job on a printer: what is painted goes to the printer (or the file it prints to) when
// the job ends; an aborted job is dropped from the queue.
class PrinterSurface final : public PainterPrintSurface
{
public:
    PrinterSurface(QPrinter &printer, const QString &documentName);
    ~PrinterSurface() override;

    Result<void> end() override;
    void abort() override;

private:
    QPrinter &m_printer;
    bool m_finished = false;
};

// The program's print jobs, on the one printer the printer dialog sets up. Installs itself
// while it lives.
class QtPrintService final : public PrintService
{
public:
    explicit QtPrintService(QPrinter &printer);
    ~QtPrintService() override;
    QtPrintService(const QtPrintService &) = delete;
    QtPrintService &operator=(const QtPrintService &) = delete;

    std::unique_ptr<PrintSurface> startJob(const QString &documentName) override;
    std::optional<QString> printerName() const override;
    bool applyChosenSettings() override;
    // The page set-up dialog on the printer: true when the user accepted it.
    bool pageSetup(QWidget *owner);

private:
    QPrinter &m_printer;
};

} // namespace velumo
