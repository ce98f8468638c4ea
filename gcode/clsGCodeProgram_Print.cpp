// The program listing: a header with the document kind, print time, project, title,
// description and model, then the source text line by line, the header again on each page.
#include "gcode/clsGCodeProgram.h"

#include "core/PrinterFont.h"
#include "gcode/ProgramHost.h"
#include "gcode/VbValue.h"
#include "platform/Locale.h"
#include "platform/PrintSurface.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QDateTime>

namespace velumo {

namespace {

// Lines print until the position passes this far above the page's foot.
constexpr int kFootMargin = 1100;
// The description's lines are indented by this many blanks.
constexpr int kDescriptionIndent = 12;

} // namespace

Result<void> clsGCodeProgram::FilePrint2()
{
    std::unique_ptr<PrintSurface> job = printService().startJob(sTitle);
    if (!job)
        return Error{0, QStringLiteral("no printer")};
    const QString text = IsMyFormShown() ? m_panes->sourceText() : sGCodeTextLine.join(u"\r\n");
    return FilePrint2(*job, text);
}

Result<void> clsGCodeProgram::FilePrint2(PrintSurface &printer, const QString &sourceText)
{
    const BusyCursor busy;
    const int w = qMax(1, printer.textWidth(QStringLiteral("w")));
    const int n = vb::toInt16(double(printer.pageWidth()) / w - 8).value_or(0);
    PrintHeader(printer, n);
    const QString text = sourceText.trimmed();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int bottom = printer.pageHeight() - kFootMargin;
    for (QString line : std::as_const(lines)) {
        if (printer.currentY > bottom) {
            printer.newPage();
            PrintHeader(printer, n);
        }
        if (line.endsWith(u'\r'))
            line.chop(1);
        printer.print(line);
    }
    // A job that cannot be completed is withdrawn, never left open.
    Result<void> done = printer.end();
    if (!done.ok())
        printer.abort();
    return done;
}

void clsGCodeProgram::PrintHeader(PrintSurface &printer, int n) const
{
    Trnx::SetPrinterFont(printer);
    printer.setFontSize(10);
    printer.setFontBold(true);
    printer.print(LeftJustify(QStringLiteral("Velumo:  ")) + LoadResString(997));
    printer.setFontBold(false);
    printer.print(QString());
    printer.print(LeftJustify(LoadResString(971)) + generalDate(QDateTime::currentDateTime()));
    printer.print(QString());
    if (!m_host || m_host->PLCCount() == 0)
        printer.print(LeftJustify(LoadResString(972)));
    else
        printer.print(LeftJustify(LoadResString(1250)) + m_host->ProjTitle());
    printer.print(LeftJustify(LoadResString(181)) + sTitle);
    PrintComment(printer, n);
    printer.print(LeftJustify(LoadResString(998)) + sMCType);
    printer.print(QString());
}

void clsGCodeProgram::PrintComment(PrintSurface &printer, int n) const
{
    printer.print(LoadResString(110));
    const QString indent(kDescriptionIndent, u' ');
    QString pending;
    bool unprinted = false;
    for (const QChar c : sComment) {
        if (c == u'\n')
            continue;
        if (c == u'\r') {
            printer.print(indent + pending);
            pending.clear();
            unprinted = false;
            continue;
        }
        if (pending.size() < n - kDescriptionIndent) {
            pending += c;
        } else {
            printer.print(indent + pending);
            pending = c;
        }
        unprinted = true;
    }
    if (unprinted)
        printer.print(indent + pending);
}

} // namespace velumo
