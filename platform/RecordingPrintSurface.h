#pragma once

#include "platform/PrintSurface.h"

#include <vector>

namespace velumo {

// A print surface that records what is printed, for tests of listings. Its font has simple,
// fixed metrics: every character is 12 twips wide per point of size (120 at 10 points, the old
// printer's character cell) and a line is 24 twips high per point (240 at 10 points).
class RecordingPrintSurface final : public PrintSurface
{
public:
    struct Call
    {
        enum Kind { Text, Line, NewPage, End, Abort } kind;
        int page;
        int x = 0;
        int y = 0;
        int x2 = 0;
        int y2 = 0;
        QString text;
        QString font;
        qreal size = 0;
        bool bold = false;
    };

    // A printable area of 8 x 10.5 inches unless told otherwise.
    explicit RecordingPrintSurface(int pageWidth = 11520, int pageHeight = 15120);

    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }
    QStringList fontNames() const override { return m_fontNames; }
    void setFontNames(const QStringList &names) { m_fontNames = names; }
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    Result<void> end() override;
    void abort() override;

    const std::vector<Call> &calls() const { return m_calls; }
    // The texts printed on a page (1 the first), in the order printed.
    QStringList texts(int page = 1) const;
    int pageCount() const { return m_page; }
    bool ended() const { return m_ended; }
    bool aborted() const { return m_aborted; }

protected:
    void applyFont() override {}
    void startPage() override;

private:
    int m_pageWidth;
    int m_pageHeight;
    QStringList m_fontNames{QStringLiteral("Courier New"), QStringLiteral("Arial")};
    std::vector<Call> m_calls;
    int m_page = 1;
    bool m_ended = false;
    bool m_aborted = false;
};

} // namespace velumo
