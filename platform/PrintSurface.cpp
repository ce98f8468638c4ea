/*
 * Supplies the part of printing that is the same on every surface: the font state, boxes, page
 * starts and the running position, built on the virtual steps of a subclass. It also holds the
 * print service in use, a borrowed pointer that is never null because a service without a printer
 * stands in.
 */
#include "platform/PrintSurface.h"

#include "platform/Seams.h"

namespace velumo {

void PrintSurface::setFont(const QString &name, qreal points, bool bold)
{
    // The fields are set first, so that applyFont() can read the new font through the getters.
    m_fontName = name;
    m_fontSize = points;
    m_fontBold = bold;
    applyFont();
}

void PrintSurface::drawBox(int x1, int y1, int x2, int y2)
{
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    drawLine(x2, y2, x1, y2);
    drawLine(x1, y2, x1, y1);
}

void PrintSurface::newPage()
{
    startPage();
    currentX = 0;
    currentY = 0;
}

void PrintSurface::print(const QString &text, bool endLine)
{
    drawText(currentX, currentY, text);
    if (endLine) {
        currentX = 0;
        currentY += textHeight(text);
        return;
    }
    // A text of several lines leaves the position after its last line.
    const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    // Each break moves down one line height, and the x position then counts only the text after
    // the last break: "a\nbc" printed at x 500 ends one line lower, at the width of "bc".
    currentY += int(text.count(QLatin1Char('\n'))) * textHeight(QStringLiteral(" "));
    currentX = lastBreak < 0 ? currentX + textWidth(text) : textWidth(text.mid(lastBreak + 1));
}

namespace {
class NoPrinter final : public PrintService
{
public:
    std::unique_ptr<PrintSurface> startJob(const QString &) override { return nullptr; }
};
NoPrinter noPrinter;
PrintService *current = &noPrinter;
const SeamDeclaration printSeam(QStringLiteral("PrintService"),
                                [] { return current != &noPrinter; });
} // namespace

PrintService &printService()
{
    return *current;
}

void setPrintService(PrintService *implementation)
{
    current = implementation ? implementation : &noPrinter;
}

} // namespace velumo
