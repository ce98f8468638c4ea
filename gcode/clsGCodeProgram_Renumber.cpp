// Renumbering the program in the editor: new line numbers, and jump targets moved with them.
#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"
#include "gcode/VbValue.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <utility>

namespace velumo {

namespace {
// Renumbers the editor's text in two passes over its lines. The first gives each non-empty line
// the next number, noting old and new numbers and the jumps it finds; the second rewrites jump
// targets from those tables. The order matters, since a jump may lead to a line further down whose
// new number is not known until the first pass ends. The per-line methods work on the shared
// current line and tokens and leave their result in sCompiledLine.
const QString CrLf = QStringLiteral("\r\n");

// An empty rest counts as only line breaks, so a stop at the very end loses nothing.
bool onlyLineBreaks(QStringView rest)
{
    for (const QChar c : rest)
        if (c != u'\r' && c != u'\n')
            return false;
    return true;
}
} // namespace

void clsGCodeProgram::ReNumber()
{
    if (fCompiling)
        return; // the pass owns the tokens and line tables until it ends
    BusyCursor busy;
    ReNumberWork();
}

bool clsGCodeProgram::ReNumberWork()
{
    if (!IsMyFormShown())
        return false;
    const QString source = m_panes->sourceText();
    if (source.isEmpty()) {
        msgBox(LoadResString(1030), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    CriticalFailure = 0;
    m_panes->setErrorsText(LoadResString(1031));
    m_panes->colourErrors(0);
    // splitPass hands over a line only when it meets a line break, so without this ending an
    // unfinished last line would be dropped.
    const QString work = source + CrLf;
    if (!DBLoaded)
        ReadRules();
    // Clears the line and jump counts, so the first pass fills both tables from slot 1 and no
    // entry of an earlier run is matched.
    ResetFirstLine();
    LineNo = qint16(ORG_NEXT_LINE + 1);
    CriticalFailure = 0;
    bool complete = true;
    const QString first = splitPass(work, true, complete);
    // A pass that stopped early would lose the lines after it: the program stays as it was.
    if (!complete)
        return false;
    m_panes->setSourceText(first);
    const QString second = splitPass(first, false, complete);
    if (!complete) {
        // The pane already holds the first pass's text, with new line numbers but old jump
        // targets, so the source is put back.
        m_panes->setSourceText(source);
        return false;
    }
    if (Trnx::values().ColourFlag)
        ColourProgram(second);
    else
        m_panes->setSourceText(second);
    m_panes->setErrorsText(m_panes->errorsText() + CrLf + LoadResString(1032));
    m_panes->setSourceCaret(0);
    return true;
}

QString clsGCodeProgram::splitPass(const QString &text, bool first, bool &complete)
{
    QString out;
    QString current;
    complete = true;
    for (int i = 0; i < text.size(); ++i) {
        // Checked before each character, so a failure in one line stops the pass before the next;
        // trailing line breaks alone do not make it incomplete.
        if (CriticalFailure != 0 && !onlyLineBreaks(QStringView(text).mid(i))) {
            complete = false;
            break;
        }
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            current += c;
            pumpEvents();
            continue;
        }
        // The LF of a CR LF pair arrives here with nothing gathered. Blank lines go the same way:
        // they take no number and vanish from the output.
        if (current.isEmpty())
            continue;
        if (first) {
            out += RenumberLine(current) + CrLf;
            // The last line may still take 32767, the top of a 16-bit number; any text after it
            // makes the pass incomplete, and the caller then discards the output.
            if (LineNo == 32767) { // the next number would not fit
                complete = onlyLineBreaks(QStringView(text).mid(i));
                if (!complete)
                    break;
            }
            LineNo = qint16(LineNo + 1);
        } else {
            out += RenumberJump(current) + CrLf;
        }
        current.clear();
    }
    return out;
}

QString clsGCodeProgram::RenumberLine(const QString &line)
{
    sCurLine = line;
    GetTokens();
    NumberLine();
    return sCompiledLine;
}

QString clsGCodeProgram::RenumberJump(const QString &line)
{
    sCurLine = line;
    GetTokens();
    NumberJump();
    return sCompiledLine;
}

void clsGCodeProgram::NumberLine()
{
    const int comment = ObeysRule(CommentStartRule, 1, 1, 0, 2) == 1 ? 1 : 0;
    MakeNewNumber(comment);
}

// Picks the way to number a line by how it begins. A start token with a number behind it has that
// number replaced; a start token alone is taken off, as InsertNumber writes a fresh one; a bare
// number first gets an N before it; anything else gets letter and number in front. Every path sets
// sCompiledLine.
void clsGCodeProgram::MakeNewNumber(int Comment)
{
    CriticalFailure = 0;
    const qint16 a = ObeysRule(LineStartRule, 1, 1, 0, 2);
    CriticalFailure = 0;
    const qint16 b = ObeysRule(CommentStartRule, 1, 1, 0, 2);
    CriticalFailure = 0; // a failed probe must not end the pass
    const bool f = vb::isNumeric(token(1), sDecimal);
    const bool g = vb::isNumeric(token(2), sDecimal);
    if ((a == 1 || b == 1) && g) {
        SetNumber(Comment);
    } else if (a == 1 || b == 1) {
        sCurLine.remove(0, 1);
        InsertNumber(Comment);
    } else if (f) {
        sCurLine = QStringLiteral("N") + sCurLine;
        // SetNumber takes the old number from the tokens, which must be split again now that the N
        // has moved it one place on.
        GetTokens();
        SetNumber(Comment);
    } else {
        InsertNumber(Comment);
    }
}

void clsGCodeProgram::SetNumber(int Comment)
{
    const QString number = token(LineNoTokens);
    const int p = number.isEmpty() ? -1 : int(sCurLine.indexOf(number));
    // A number that is not one piece of the line's text leaves the line as it is.
    if (p < 0) {
        sCompiledLine = sCurLine;
        return;
    }
    const qint16 old = vb::toInt16(vb::toNumber(number, sDecimal).value_or(0)).value_or(0);
    // Only the first match is replaced: in "N5 X5" the number is found at position 1 and the 5
    // after X stays.
    QString s = sCurLine.left(p) + vb::format000(LineNo) + sCurLine.mid(p + number.size());
    if (nLines < lineNumberColumns()) {
        ++nLines;
        // Row 1 holds the old number and row 2 the new one in the same column, the pair NumberJump
        // looks up.
        nLineNumbers[1][nLines] = old;
        nLineNumbers[2][nLines] = LineNo;
    }
    sCurLine = s;
    // Puts the G code in place of a mnemonic in sCurLine and the tokens for the jump rule below; s
    // keeps the mnemonic, so the output reads as it was written.
    FilterMnemonic();
    if (Comment == 1 && !s.isEmpty())
        s[0] = u'*';
    sCompiledLine = s;
    const qint16 j = ObeysRule(JumpersRule, 1, 1, 0, 2);
    CriticalFailure = 0;
    if (j <= 0)
        return;
    if (nJumps < 32767)
        ++nJumps;
    if (nJumps <= MaxJumps) {
        // The source is the new number, because the second pass reads lines already renumbered,
        // while the target is still the old one. The count may run past MaxJumps, so readers must
        // cap it.
        nJumpFrom[nJumps] = LineNo;
        nJumpTo[nJumps] = vb::toInt16(vb::leadingValue(token(j), sDecimal)).value_or(0);
    }
}

void clsGCodeProgram::InsertNumber(int Comment)
{
    // The letter is the first term of the line start rule, or nothing when that rule's number is
    // outside the table. There was no old number to replace, so no pair is recorded.
    const QString letter
            = LineStartRule >= 1 && LineStartRule <= NoRules
                      ? vb::plainText(std::as_const(Rules)[LineStartRule].Term[0].Text, sDecimal)
                      : QString();
    QString s = letter + vb::format000(LineNo) + sCurLine;
    if (Comment == 1)
        s[0] = u'*';
    sCompiledLine = s;
}

void clsGCodeProgram::NumberJump()
{
    // The line as it came is the default result, for lines without a readable number or a recorded
    // jump.
    sCompiledLine = sCurLine;
    const auto own = vb::toInt16(vb::leadingValue(token(LineNoTokens), sDecimal));
    if (!own)
        return;
    int slot = 0;
    const int jumps = qMin(int(nJumps), MaxJumps);
    for (int i = 1; i <= jumps && slot == 0; ++i)
        if (nJumpFrom[i] == *own)
            slot = i;
    if (slot == 0)
        return;
    qint16 target = nJumpTo[slot];
    // Backwards, so a number that two lines had leads to the last of them.
    for (int col = qMin(int(nLines), lineNumberColumns()); col >= 1; --col) {
        if (nLineNumbers[1][col] == target) {
            target = nLineNumbers[2][col];
            // Going on could translate twice: with 10 now 12, and an earlier line's 12 now 3, a
            // jump to 10 would end at 3.
            break;
        }
    }
    const qint16 mn = FilterMnemonic();
    const qint16 j = ObeysRule(JumpersRule, 1, 1, 0, 2);
    CriticalFailure = 0;
    const QString old = token(j);
    if (j <= 0 || old.isEmpty())
        return;
    // The search skips the line's own leading letter, and the target is sought only behind the
    // next N. In "N105 G25 N105" that is position 10; from the start, the line's own number at
    // position 1 would be replaced.
    const int pN = int(sCurLine.toUpper().indexOf(u'N', 1)) + 1; // 1-based, 0 when none
    const int p = int(sCurLine.indexOf(old, pN));
    if (p < 0)
        return; // the target is not where it is expected: the line stays as it was
    QString s = sCurLine.left(p) + vb::format000(target) + sCurLine.mid(p + old.size());
    sCurLine = s;
    sCompiledLine = s;
    if (mn <= 0)
        return;
    // FilterMnemonic swapped the mnemonic for its G code, so the user's word is put back. An empty
    // G code would be found at position 0 and put the mnemonic at the head of the line, hence the
    // check.
    const MnemRecord &mnem = std::as_const(Mnems)[mn];
    const int q = int(s.indexOf(mnem.GCode));
    if (q < 0 || mnem.GCode.isEmpty())
        return;
    sCurLine = s.left(q) + mnem.Mnemonic + s.mid(q + mnem.GCode.size());
    sCompiledLine = sCurLine;
}

} // namespace velumo
