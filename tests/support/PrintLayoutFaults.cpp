/*
 * Goes through the calls a print surface recorded and reports texts that collide, leave the page
 * or are struck by a line. Texts and lines are collected while the page number stays the same;
 * when it changes, and once more at the end, that page is checked and the collections are emptied.
 * Texts are compared as rectangles reckoned from the recording font's fixed character width, not
 * from real glyphs.
 */
#include "tests/support/PrintLayoutFaults.h"

#include "platform/RecordingPrintSurface.h"

#include <QRect>
#include <optional>
#include <vector>

namespace velumo::test {

namespace {

using Call = RecordingPrintSurface::Call;

// The recording font's metrics (RecordingPrintSurface): 12 twips per point across a
// character, 24 per point down a line.
int charWidth(const Call &text)
{
    return qRound(text.size * 12);
}

int lineHeight(const Call &text)
{
    return qRound(text.size * 24);
}

struct Inked
{
    // Points at the recorded call instead of copying it, so that call must outlive this value.
    const Call *call;
    QRect rect;
};

// Where a text puts ink: blanks at either end leave the paper white, so a label padded to its
// column may run under the next text without a fault.
std::optional<Inked> inkedPart(const Call &text)
{
    // An empty or wholly blank text ends with first equal to last and so has no ink.
    qsizetype first = 0;
    while (first < text.text.size() && text.text.at(first).isSpace())
        ++first;
    qsizetype last = text.text.size();
    while (last > first && text.text.at(last - 1).isSpace())
        --last;
    if (first == last)
        return std::nullopt;
    // With "  12 " at 10 points, a character is 120 twips wide, first is 2 and last is 4: the ink
    // starts 240 twips right of x and is 240 wide and 240 high.
    const int w = charWidth(text);
    return Inked{&text,
                 QRect(text.x + int(first) * w, text.y, int(last - first) * w, lineHeight(text))};
}

QString named(const Inked &text)
{
    return u'"' + text.call->text.trimmed() + u'"';
}

// Whether a ruled line runs through the inked part: a line along its edge touches no ink.
bool crosses(const Call &line, const QRect &ink)
{
    // QRect::right() and bottom() lie one short of the true edge, hence the sums. Ink from 100
    // with width 240 ends at 340: a vertical line at 340 only touches it, one at 339 crosses.
    const int left = ink.left();
    const int right = ink.left() + ink.width();
    const int top = ink.top();
    const int bottom = ink.top() + ink.height();
    if (line.x == line.x2) {
        // A line may have been drawn in either direction, so its ends are put in order first.
        const int y1 = qMin(line.y, line.y2);
        const int y2 = qMax(line.y, line.y2);
        return line.x > left && line.x < right && y1 < bottom && y2 > top;
    }
    if (line.y == line.y2) {
        const int x1 = qMin(line.x, line.x2);
        const int x2 = qMax(line.x, line.x2);
        return line.y > top && line.y < bottom && x1 < right && x2 > left;
    }
    // Slanted lines are not tested and count as crossing nothing.
    return false;
}

} // namespace

QStringList printLayoutFaults(const RecordingPrintSurface &surface)
{
    QStringList faults;
    const QRect page(0, 0, surface.pageWidth(), surface.pageHeight());
    std::vector<Inked> texts;
    std::vector<const Call *> lines;
    const auto checkPage = [&](int number) {
        const QString where = QStringLiteral("page %1: ").arg(number);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!page.contains(texts[i].rect))
                faults << where + named(texts[i]) + QStringLiteral(" reaches out of the page");
            // Starting past i reports each overlapping pair once and keeps a text from being
            // compared with itself.
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (texts[i].rect.intersects(texts[j].rect))
                    faults << where + named(texts[i]) + QStringLiteral(" and ") + named(texts[j])
                                      + QStringLiteral(" overlap");
            }
            for (const Call *line : lines) {
                if (crosses(*line, texts[i].rect))
                    faults << where + named(texts[i])
                                      + QStringLiteral(" is crossed by a ruled line at x %1, y %2")
                                                .arg(line->x)
                                                .arg(line->y);
            }
        }
        texts.clear();
        lines.clear();
    };
    int current = 1;
    for (const Call &call : surface.calls()) {
        // Relies on the calls of one page standing together: a page taken up again later would be
        // checked as a separate group.
        if (call.page != current) {
            checkPage(current);
            current = call.page;
        }
        if (call.kind == Call::Text) {
            if (const auto ink = inkedPart(call))
                texts.push_back(*ink);
        } else if (call.kind == Call::Line) {
            lines.push_back(&call);
        }
    }
    // No further call follows the last page to set off its check, so it is made here.
    checkPage(current);
    return faults;
}

} // namespace velumo::test
