// The listing of what the position editor shows: a header block, the description, then one
// line per address of the chosen range, a blank line after every five, and the header again
// on every new page.
#include "positions/clsPosData.h"

#include "core/DocumentHost.h"
#include "core/PrinterFont.h"
#include "core/PrinterSetupModule.h"
#include "core/ProgramValues.h"
#include "platform/Locale.h"
#include "platform/PrintSurface.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/PositionEditors.h"
#include "positions/PositionGrid.h"

#include <cmath>

namespace velumo {

namespace {

// Room kept at the foot of a page, in twips.
constexpr int FootRoom = 1100;
// PrintComment takes this margin off the line width, so description lines hold m_n - 15
// characters.
constexpr int Indent = 15;
constexpr int LabelColumn = 27;

// Lays out one listing on a surface that the caller owns. It keeps references to its arguments, so
// it must not outlive the call that created it. PrintHeader comes first; PrintData calls it again
// after each page break.
class Listing
{
public:
    Listing(PrintSurface &printer, const clsPosData &set, const PositionPrintRange &range,
            const QString &projectTitle, int n)
        : m_printer(printer)
        , m_set(set)
        , m_range(range)
        , m_projectTitle(projectTitle)
        , m_n(n)
    {}

    void PrintHeader()
    {
        Trnx::SetPrinterFont(m_printer);
        m_printer.setFontSize(10);
        m_printer.setFontBold(true);
        line(clsPosData::LeftJustify(QStringLiteral("VELUMO: ")) + LoadResString(970));
        m_printer.setFontBold(false);
        line();
        line(clsPosData::LeftJustify(LoadResString(971))
             + generalDate(QDateTime::currentDateTime()));
        line();
        line(m_projectTitle.isEmpty()
                     ? clsPosData::LeftJustify(LoadResString(972))
                     : clsPosData::LeftJustify(LoadResString(1250)) + m_projectTitle);
        line(clsPosData::LeftJustify(LoadResString(181)) + m_set.sTitle);
        PrintComment();
        line();
        if (m_range.blPrintNonNull)
            line(LoadResString(974));
        line();
    }

    // Reads the grid cells, not the stored values, and relies on PrintListing having checked that
    // there is a grid.
    void PrintData()
    {
        line(LoadResString(975));
        line();
        const PositionGrid &grid = *m_set.grid();
        int count = 0;
        for (int address = m_range.iFirstAddress; address <= m_range.iLastAddress; ++address) {
            const QString value = grid.cellText(address + 1, 1);
            const QString label = grid.cellText(address + 1, 2);
            // A position counts as empty only when its label is blank too, so a labelled zero is
            // still printed. The value test is on the text: 0 is empty, 0.0 is not.
            const bool empty = label.trimmed().isEmpty()
                               && (value == QLatin1String("0") || value.trimmed().isEmpty());
            if (!m_range.blPrintNonNull || !empty) {
                m_printer.print(QStringLiteral("%1 ").arg(address, 4, 10, QLatin1Char('0'))
                                        + clsPosData::VFormat(value),
                                false);
                PrintLabel(label);
                // Counts printed lines, not addresses, so skipped positions do not break up the
                // groups of five.
                if (++count == 5) {
                    line();
                    count = 0;
                }
            }
            // Tested after a complete entry, so a label that takes several lines is never split by
            // this check; FootRoom has to leave space for it.
            if (m_printer.currentY > m_printer.pageHeight() - FootRoom) {
                m_printer.newPage();
                PrintHeader();
                line(LoadResString(975));
                line();
            }
        }
        line();
        line(LoadResString(976));
    }

private:
    void line(const QString &text = {}) { m_printer.print(text); }

    void PrintComment()
    {
        line(clsPosData::LeftJustify(LoadResString(110)));
        const QString margin(Indent, u' ');
        const QString &comment = m_set.sComment;
        QString gathered;
        QChar last;
        // Wraps at a fixed number of characters, not at words: with m_n at 80 a line takes 65, and
        // the 66th character starts the next one. A carriage return ends the line and line feeds
        // are skipped, so a CR LF pair gives one break.
        for (const QChar c : comment) {
            last = c;
            if (c == u'\r') {
                line(margin + gathered);
                gathered.clear();
            } else if (c == u'\n') {
                continue;
            } else if (gathered.size() < m_n - Indent) {
                gathered += c;
            } else {
                line(margin + gathered);
                gathered = c;
            }
        }
        // Prints the remainder that no carriage return has closed. Text ending in CR LF has a line
        // feed as its last character, so it gets one more line holding just the margin.
        if (!comment.isEmpty() && last != u'\r')
            line(margin + gathered);
    }

    void PrintLabel(const QString &label)
    {
        // A line too narrow for label pieces still prints one character of them per line.
        const int piece = std::max(1, m_n - LabelColumn);
        const QString lead(4, u' ');
        if (label.size() < piece) {
            line(lead + label);
            return;
        }
        line(lead + label.left(piece));
        // With m_n at 80 a piece is 53 characters, so a label of 60 prints 53 beside the value and
        // the other 7 on a second line, indented by 27.
        for (qsizetype start = piece; start < label.size(); start += piece)
            line(QString(LabelColumn, u' ') + label.mid(start, piece));
    }

    PrintSurface &m_printer;
    const clsPosData &m_set;
    const PositionPrintRange &m_range;
    const QString &m_projectTitle;
    const int m_n;
};

} // namespace

// Pads a value for the listing column; more than 16 characters become 16 number signs rather than
// a cut-off number. Under JP, trailing spaces go and 12.5 gets 12 spaces in front, 16 characters
// in all. Otherwise it is padded to 12 and two spaces follow, 14 in all.
QString clsPosData::VFormat(const QString &value)
{
    if (value.size() > 16)
        return QString(16, u'#');
    if (Trnx::values().sLanguageCode == QLatin1String("JP")) {
        QString kept = value;
        while (kept.endsWith(u' '))
            kept.chop(1);
        return QString(std::max<qsizetype>(0, 16 - value.trimmed().size()), u' ') + kept;
    }
    return QString(std::max<qsizetype>(0, 12 - value.size()), u' ') + value + QStringLiteral("  ");
}

bool clsPosData::PrintListing(PrintSurface &printer, const PositionPrintRange &range,
                              const QString &projectTitle)
{
    if (!m_grid) {
        printer.abort();
        return false;
    }
    // The lower bound of 1 keeps the division below valid when the measured width is 0.
    const int w = std::max(1, printer.textWidth(QStringLiteral("w")));
    // The line width in characters is the page width in letters w, less 8: a page of 10000 with w
    // at 100 gives 92.
    const int n = int(std::lround(double(printer.pageWidth()) / w - 8));
    Listing listing(printer, *this, range, projectTitle, n);
    listing.PrintHeader();
    listing.PrintData();
    // A document that could not be completed is withdrawn rather than left open.
    if (!printer.end()) {
        printer.abort();
        return false;
    }
    return true;
}

// Asks for the range and then for the printer; declining either one returns before a print job has
// been started. The busy cursor is created only after both dialogs.
void clsPosData::FilePrint()
{
    PositionEditors *editors = positionEditors();
    if (!editors || !m_grid)
        return;
    const std::optional<PositionPrintRange> range = editors->askPrintRange(m_grid->dialogOwner());
    if (!range)
        return;
    if (!PrinterSetupModule::ShowPrinterDialog(m_grid->dialogOwner()))
        return;
    const BusyCursor busy;
    std::unique_ptr<PrintSurface> job = printService().startJob(sTitle);
    if (job)
        PrintListing(*job, *range, documentHost().projectTitle());
}

} // namespace velumo
