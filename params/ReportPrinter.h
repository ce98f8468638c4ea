#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace velumo {
class PrintSurface;
}

// The printer object as the parameter report uses it: positions in character cells (120 twips
// across, 240 twips down) with a current position, texts that end their line or stay on it,
// number items, lines and boxes.
class ReportPrinter
{
public:
    explicit ReportPrinter(velumo::PrintSurface &surface);

    velumo::PrintSurface &surface() { return m_surface; }
    double ScaleWidth() const;
    double TextHeight(const QString &text) const;
    double CurrentX() const;
    void setCurrentX(double x);
    double CurrentY() const;
    void setCurrentY(double y);
    void setFontSize(qreal points);
    void setFontBold(bool bold);

    void Print(const QString &text, bool endLine = true);
    // Prints a text that ends its line within the room to the right of the current position,
    // in a smaller font when the current one would carry it over a column's border; the line
    // still advances as far as a line of the current font.
    void PrintWithin(const QString &text, double room);
    // An empty item: the line ends where the position stands.
    void PrintEmpty();
    // A number as the printer prints one: a blank (or the minus sign) in front, a blank behind.
    void PrintNumber(double value, bool endLine = true);
    void Line(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2);
    void NewPage();

    // The x positions of the ruled column borders of the table being printed; a new page has
    // none, and the page's right edge bounds the last column.
    void setColumnBorders(std::vector<double> borders) { m_borders = std::move(borders); }
    // The room a text starting at x has before the next border (or the page's edge), less the
    // margin a table keeps on either side of a border: one line's height, as its columns start.
    double RoomRightOf(double x) const;

    // A number as a number item reads: NumberText with a blank (or the minus sign) in front and
    // a blank behind.
    static QString NumberItem(double value);
    // A number in plain decimal form with the user's decimal separator, without blanks.
    static QString NumberText(double value);

private:
    velumo::PrintSurface &m_surface;
    std::vector<double> m_borders;
};

// One column of a report table: every text line starts at the column's x position, an empty
// line is printed where the position stands.
class ReportColumn
{
public:
    ReportColumn(ReportPrinter &printer, qint16 x)
        : m_printer(printer)
        , m_x(x)
    {}
    void text(const QString &text);
    // A string-table text; a text the table does not hold prints no line at all.
    void text(int stringId);
    void number(double value);
    void blank(int lines = 1);

private:
    ReportPrinter &m_printer;
    qint16 m_x;
};

// A string-table text, or nothing when the table holds none for the id.
std::optional<QString> ReportText(int stringId);
// Whether the language in force is the Japanese one (some report labels differ there).
bool ReportLanguageIsJapanese();
bool ReportLanguageIsGerman();
