/*
 * Works out lines, line numbers and search hits from the editor's text and a caret position,
 * without touching a window. Each function that takes a caret first clamps it to the text, so a
 * stale position cannot index outside it. findNext() also talks to the user through message boxes.
 */
#include "gcode/EditorText.h"

#include "gcode/VbValue.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

namespace velumo::EditorText {

namespace {

// How far the caret line is looked for on either side of the caret.
constexpr int kLookBack = 81;
constexpr int kLookAhead = 80;

} // namespace

CaretLine currentLine(const QString &text, int caret)
{
    CaretLine out;
    if (text.isEmpty())
        return out;
    caret = qBound(0, caret, int(text.size()));
    int start = -1;
    if (caret == 0) {
        start = 0;
        out.nthLine = 1;
    }
    // Walks back to the nearest line feed or the start of the text. With "G0\r\nX1" and caret 5,
    // the line feed at 3 gives start 4; the forward scan then ends at 6, giving "X1" and nthLine
    // -1.
    for (int k = 1; start < 0 && k <= kLookBack && caret - k >= 0; ++k) {
        const int at = caret - k;
        if (text[at] == u'\n') {
            start = at + 1;
            out.nthLine = 0;
        } else if (at == 0) {
            start = 0;
            out.nthLine = 1;
        }
    }
    if (start < 0) {
        out.nthLine = 0;
        return out;
    }
    const int last = int(text.size()) - 1;
    int end = -1;
    for (int at = start; at <= qMin(last, caret + kLookAhead - 1); ++at) {
        if (text[at] == u'\r') {
            end = at;
            break;
        }
        if (at == last) {
            end = at + 1;
            // A text of one line counts as the first line, not the last.
            if (out.nthLine != 1)
                out.nthLine = -1;
            break;
        }
    }
    // When no end was found, end is still -1 and the difference is negative, so this one test also
    // drops unbounded lines.
    if (end - start >= 2)
        out.text = text.mid(start, end - start);
    return out;
}

QString endedLine(const QString &text, int caret)
{
    int end = qBound(0, caret, int(text.size())) - 1; // the line feed just typed
    if (end < 0)
        return {};
    if (end > 0 && text[end - 1] == u'\r')
        --end;
    // Without the test for 0 the search would start at -1, which Qt takes as the last character of
    // the text.
    const int start = end > 0 ? int(text.lastIndexOf(u'\n', end - 1)) + 1 : 0;
    return text.mid(start, end - start);
}

QString nextLineNumber(int n)
{
    return QStringLiteral("n") + vb::format000(n + 1) + u' ';
}

std::optional<Selection> findNext(const QString &text, int caret, const QString &target,
                                  bool matchCase)
{
    if (target.isEmpty()) {
        msgBox(LoadResString(995), MsgButtons::Ok, MsgIcon::Exclamation, LoadResString(980));
        return std::nullopt;
    }
    caret = qBound(0, caret, int(text.size()));
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto askWrap = [] {
        return msgBox(LoadResString(1690), MsgButtons::YesNo, MsgIcon::Question)
               == MsgAnswer::Yes;
    };
    bool wrap = false;
    int found = -1;
    // At the end nothing is left to search, so the question comes at once. After a failed search
    // from 0 it is not asked, since the whole text was covered.
    if (caret == text.size()) {
        wrap = askWrap();
    } else {
        found = int(text.indexOf(target, caret, cs));
        if (found < 0 && caret > 0)
            wrap = askWrap();
    }
    // A second look covers only the text before the caret: an occurrence across the caret is
    // found on neither side.
    if (wrap)
        found = int(text.left(caret).indexOf(target, 0, cs));
    if (found >= 0)
        return Selection{found, int(target.size())};
    msgBox(u'\'' + target + QStringLiteral("' ") + LoadResString(588), MsgButtons::Ok,
           MsgIcon::Exclamation, LoadResString(980));
    return std::nullopt;
}

} // namespace velumo::EditorText
