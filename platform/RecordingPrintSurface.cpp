/*
 * Paints nothing, but appends each drawing step, page change, end and abort to one list in call
 * order, for reading back later. The page counter starts at 1 and stamps every entry, and the text
 * metrics are plain arithmetic on the font size.
 */
#include "platform/RecordingPrintSurface.h"

namespace velumo {

RecordingPrintSurface::RecordingPrintSurface(int pageWidth, int pageHeight)
    : m_pageWidth(pageWidth)
    , m_pageHeight(pageHeight)
{}

int RecordingPrintSurface::textWidth(const QString &text) const
{
    // The longest line decides the width: "ab\nabcd" at 10 points is 4 * 10 * 12 = 480 twips.
    qsizetype widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, line.size());
    return qRound(widest * fontSize() * 12);
}

int RecordingPrintSurface::textHeight(const QString &text) const
{
    // The lines are the breaks plus one, so an empty text is still one line high, 240 twips at 10
    // points.
    return qRound((text.count(QLatin1Char('\n')) + 1) * fontSize() * 24);
}

void RecordingPrintSurface::drawText(int x, int y, const QString &text)
{
    m_calls.push_back({Call::Text, m_page, x, y, 0, 0, text, fontName(), fontSize(), fontBold()});
}

void RecordingPrintSurface::drawLine(int x1, int y1, int x2, int y2)
{
    m_calls.push_back({Call::Line, m_page, x1, y1, x2, y2, {}, {}, 0, false});
}

void RecordingPrintSurface::startPage()
{
    // Recorded before the counter moves, so the entry carries the page being left: the first page
    // change is stamped 1 and the text after it 2.
    m_calls.push_back({Call::NewPage, m_page, 0, 0, 0, 0, {}, {}, 0, false});
    ++m_page;
}

Result<void> RecordingPrintSurface::end()
{
    m_calls.push_back({Call::End, m_page, 0, 0, 0, 0, {}, {}, 0, false});
    m_ended = true;
    return {};
}

void RecordingPrintSurface::abort()
{
    m_calls.push_back({Call::Abort, m_page, 0, 0, 0, 0, {}, {}, 0, false});
    m_aborted = true;
}

QStringList RecordingPrintSurface::texts(int page) const
{
    QStringList found;
    for (const Call &call : m_calls) {
        if (call.kind == Call::Text && call.page == page)
            found << call.text;
    }
    return found;
}

} // namespace velumo
