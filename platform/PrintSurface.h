#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velumo {

// What a listing is printed on: pages measured in twips (1440 to the inch) from the top-left
// corner of the printable area, a current font, text placed by its top-left corner, lines, and
// the printer object's current position with its print-a-line step. A job ends with end() (the
// document is complete and goes out) or abort() (nothing goes out).
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    // The printable area of a page, in twips.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    // The font names on offer; "Courier New" is always among them (resolved to a metric-
    // compatible fixed-pitch font where it is not installed under that name).
    virtual QStringList fontNames() const = 0;
    void setFont(const QString &name, qreal points, bool bold = false);
    void setFontSize(qreal points) { setFont(m_fontName, points, m_fontBold); }
    void setFontBold(bool bold) { setFont(m_fontName, m_fontSize, bold); }
    QString fontName() const { return m_fontName; }
    qreal fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_fontBold; }

    // In the current font, in twips; a text of several lines ("\n") is as high as its lines.
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;

    virtual void drawText(int x, int y, const QString &text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    void drawBox(int x1, int y1, int x2, int y2);
    // Starts a new page; the current position goes back to the top-left corner.
    void newPage();
    virtual Result<void> end() = 0;
    virtual void abort() = 0;

    // The printer object's current position, in twips.
    int currentX = 0;
    int currentY = 0;
    // Prints at the current position; ending the line moves to the start of the next line,
    // otherwise the position moves on past the text.
    void print(const QString &text, bool endLine = true);

protected:
    // The current font has changed.
    virtual void applyFont() = 0;
    virtual void startPage() = 0;

private:
    QString m_fontName = QStringLiteral("Courier New");
    qreal m_fontSize = 10;
    bool m_fontBold = false;
};

// Starts print jobs on the program's printer. The windowed program installs the real printer;
// without one no job starts, and the caller reports it.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // A new job with the name the print queue shows; null when there is no printer.
    virtual std::unique_ptr<PrintSurface> startJob(const QString &documentName) = 0;
    // The device name of the program's printer (empty while it prints to a file); nothing when
    // there is no printer that could be opened at all.
    virtual std::optional<QString> printerName() const { return std::nullopt; }
    // The printer takes the settings chosen in the printer dialog for the next jobs; false when
    // it refuses them (the chosen settings are then lost).
    virtual bool applyChosenSettings() { return true; }
};

PrintService &printService();
void setPrintService(PrintService *implementation);

} // namespace velumo
