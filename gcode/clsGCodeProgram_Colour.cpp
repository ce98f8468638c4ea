// Colouring program text line by line: line number, instruction, the rest, comments, errors.
#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"

#include <utility>

namespace velumo {

// Turns program text into lines with coloured runs for the source pane. ColourProgram cuts the
// text at line breaks and passes each piece to HighlightLine, which matches it against the rule
// tables and leaves start and length pairs in members. ColourPatch then reads those members, so it
// must follow HighlightLine for the same line. A start of -1 means that colour is absent.
void clsGCodeProgram::HighlightLine(const QString &line)
{
    GreyStart = GreyLen = BlueStart = BlueLen = BlackStart = BlackLen = -1;
    GreenStart = GreenLen = RedStart = RedLen = -1;
    // The tokenizer and rule state belong to a running pass; a line shown meanwhile stays
    // plain rather than disturb it.
    if (fCompiling)
        return;
    if (!DBLoaded)
        ReadRules();
    // Matching can set CriticalFailure, and ObeysRule gives up while it is 1, so the earlier value
    // is put back at the end.
    const qint16 keptFailure = CriticalFailure;
    const bool keptSilent = fSilent;
    fSilent = true; // working out colours reports nothing
    // The spans are qint16, so a longer line is capped here instead of overflowing.
    const qint16 length = qint16(qMin(line.size(), qsizetype(32767)));
    const auto span = [](qint16 &start, qint16 &len, int from, int count) {
        start = qint16(from);
        len = qint16(count);
    };
    sCurLine = line;
    GetTokens();
    // Level 2 lets the rule match just the start of the line; level 1 would report the remaining
    // tokens as an error.
    if (ObeysRule(LineStartRule, 1, 1, 0, 2) != 0) {
        span(GreyStart, GreyLen, 0, 4);
        const qint16 mnemonic = FilterMnemonic();
        const QString upper = line.toUpper();
        int blue = -1;
        int blueLength = 0;
        if (mnemonic == -1) {
            // Grey is withdrawn so that red alone covers the line.
            GreyStart = GreyLen = -1;
            span(RedStart, RedLen, 0, length);
        } else if (mnemonic > 0) {
            blue = int(upper.indexOf(std::as_const(Mnems)[mnemonic].Mnemonic.toUpper()));
            blueLength = int(std::as_const(Mnems)[mnemonic].Mnemonic.size());
        } else {
            const QString third = token(3).toUpper();
            if (third == QLatin1String("G")) {
                blue = int(upper.indexOf(u'G'));
                blueLength = 3;
            } else if (third == QLatin1String("M") || third == QLatin1String("P")
                       || (third == QLatin1String("D")
                           && sMCType.startsWith(QLatin1String("LQ")))) {
                blue = int(upper.indexOf(third[0]));
                blueLength = 1;
            }
        }
        if (blue >= 0) {
            span(BlueStart, BlueLen, blue, blueLength);
            // With "N010 G" blue starts at 5 with length 3, so black would get 6 - 5 - 3 = -2
            // characters; qMax makes that 0.
            span(BlackStart, BlackLen, blue + blueLength, qMax(0, length - blue - blueLength));
        }
    } else if (line.startsWith(u'*')) {
        span(GreenStart, GreenLen, 0, length);
    } else {
        span(RedStart, RedLen, 0, length);
    }
    fSilent = keptSilent;
    CriticalFailure = keptFailure;
}

ColouredLine clsGCodeProgram::ColourPatch(const QString &line) const
{
    const Trnx::ProgramValues &values = Trnx::values();
    ColouredLine out{line, {}};
    if (GreyStart != -1)
        out.runs.append({GreyStart, GreyLen, values.GreyText});
    if (BlueStart != -1)
        out.runs.append({BlueStart, BlueLen, values.BlueText});
    if (BlackStart != -1)
        out.runs.append({BlackStart, BlackLen, 0});
    else if (GreenStart != -1)
        out.runs.append({GreenStart, GreenLen, values.GreenText});
    else if (RedStart != -1)
        out.runs.append({RedStart, RedLen, values.RedText});
    return out;
}

void clsGCodeProgram::ColourProgram(const QString &text)
{
    if (!IsMyFormShown())
        return;
    // The added break flushes a last line that has none of its own.
    const QString work = text + QStringLiteral("\r\n");
    QList<ColouredLine> lines;
    QString current;
    // Every line goes in: colouring never stops part-way, so no program line is lost.
    for (const QChar c : work) {
        if (c != u'\r' && c != u'\n') {
            current += c;
            pumpEvents();
            continue;
        }
        // The LF of a CR LF pair arrives here with nothing collected, as does an empty line;
        // neither adds an entry.
        if (current.isEmpty())
            continue;
        HighlightLine(current);
        lines.append(ColourPatch(current));
        current.clear();
    }
    if (lines.isEmpty())
        return;
    m_panes->setSourceLines(lines);
    m_panes->setSourceCaret(int(m_panes->sourceText().size()));
}

} // namespace velumo
