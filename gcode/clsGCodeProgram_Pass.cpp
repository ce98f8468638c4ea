// The compile pass over a whole program, interactive or silent, and its error report.
#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"
#include "gcode/ProgramHost.h"
#include "gcode/ReusedString.h"
#include "gcode/VbValue.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QRegularExpression>

#include <optional>

namespace velumo {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Width in byte columns in the language's code page: a character of two bytes, or one the
// code page cannot hold, counts 2.
int textByteWidth(QStringView text)
{
    std::optional<CodePage> page; // looked up at the first character that needs it
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 128) {
            ++width;
            continue;
        }
        if (!page)
            page = TextFile::codePageFor(Trnx::values().sLanguageCode);
        const auto bytes = TextFile::encode(text.mid(i, 1), *page);
        width += bytes && bytes->size() == 1 ? 1 : 2;
    }
    return width;
}

// Where the line from `at` ends: at a CR or LF in the editor's text, at a NUL in the stored
// program; the text's size when it has no end.
qsizetype lineEnd(QStringView text, qsizetype at, bool stored)
{
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *const last = begin + text.size();
    const char16_t *p = begin + at;
    if (stored) {
        while (p != last && *p != u'\0')
            ++p;
    } else {
        while (p != last && *p != u'\r' && *p != u'\n')
            ++p;
    }
    return p - begin;
}

bool hasLineBreak(QStringView line)
{
    for (const QChar c : line)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

bool isWideComment(QStringView line)
{
    return line.startsWith(u'*') && textByteWidth(line) > 66;
}

} // namespace

void clsGCodeProgram::Compile()
{
    if (fCompiling)
        return; // a pass is running; its state must not be disturbed
    BusyCursor busy;
    if (IsMyFormShown() && m_panes->errorsText() == QLatin1String("Rules")) {
        ShowPhrases();
        return;
    }
    if (m_host)
        sMCType = m_host->selectedUnitModel();
    ResetCaptions();
    CompileWork(false, false, sMCType);
}

bool clsGCodeProgram::CompileWork(bool silent, bool fCheckType, const QString &sMC)
{
    if (fCompiling)
        return false;
    fCompiling = true;
    fTypeRefused = false;
    m_failedLine.clear();
    ClearCentre();
    ResetSpeed();
    ClearMSD();
    vCompiledLines = QStringList{QString()};
    sCode.clear();
    for (const QString &line : std::as_const(sGCodeTextLine))
        sCode += line + QChar(0);
    if (fCheckType) {
        if (!CheckType()) {
            fTypeRefused = true;
            fCompiling = false;
            return false;
        }
    } else {
        TempMCType = sMCType;
        sMCType = sMC;
    }
    fSilent = silent;
    if (silent) {
        const bool result = CompileSilent();
        // The program keeps its own unit type: the pass only borrowed the other one.
        restoreOwnType();
        fCompiling = false;
        return result;
    }
    if (!IsMyFormShown() || m_panes->sourceText().isEmpty()) {
        msgBox(LoadResString(1033), MsgButtons::Ok, MsgIcon::Information);
        fCompiling = false;
        return false;
    }
    m_panes->setCompiledText(LoadResString(1034));
    m_panes->setErrorsText(QString());
    // The pane's text is checked as the lines it becomes in the program, which a download
    // compiles: both give the same answer for the same text.
    const QString text = sourceLinesOf(m_panes->sourceText()).join(CrLf) + CrLf;
    nthLine = 0;
    if (!DBLoaded)
        ReadRules();
    // Rules that could not be read would make every line an error: the check is refused.
    if (!rulesProblem().isEmpty()) {
        m_panes->setErrorsText(rulesProblem());
        fCompiling = false;
        return false;
    }
    ResetAxes();
    ResetFirstLine();
    CriticalFailure = 0;
    QString compiledView;
    bool result = compileText(text, CompileFrom::Editor, compiledView);
    if (IsMyFormShown())
        m_panes->setCompiledText(compiledView);
    TrimErrors();
    restoreOwnType();
    result = CriticalFailure == 0 && result;
    fCompiling = false;
    return result;
}

bool clsGCodeProgram::compileText(const QString &text, CompileFrom from, QString &compiled)
{
    const bool stored = from == CompileFrom::StoredLines;
    // The editor shows one compiled line a row; the stored program keeps them NUL-ended.
    const QString ending = stored ? QString(QChar(0)) : CrLf;
    // A line is read where it stands in the text; only a stored line with its own line breaks
    // is copied, without them.
    QString filtered;
    QStringView current;
    QStringView lastLine;
    QString lastFiltered; // the last line, when it was such a copy
    const auto compileOne = [&] {
        ++nthLine;
        QString code;
        if (isWideComment(current)) {
            if (!stored && IsMyFormShown()) {
                QString message = LoadResString(1013) + CrLf;
                message += current;
                m_panes->setErrorsText(message);
            }
            CriticalFailure = 1;
        } else {
            code = processLine(current);
        }
        appendInPlace(compiled, code);
        appendInPlace(compiled, ending);
        if (nthLine == 1)
            vCompiledLines[0] = code;
        else
            vCompiledLines.append(code);
        if (current.data() == filtered.constData()) {
            lastFiltered = filtered;
            lastLine = lastFiltered;
        } else {
            lastLine = current;
        }
    };
    compiled.reserve(compiled.size() + text.size() + text.size() / 4);
    const QStringView all(text);
    qsizetype at = 0;
    while (at < all.size() && CriticalFailure == 0) {
        // One line at a time: up to its end, or to the end of the text.
        const qsizetype end = lineEnd(all, at, stored);
        const QStringView line = all.mid(at, end - at);
        if (stored && hasLineBreak(line)) {
            // A stored line's own CR or LF is no part of it.
            filtered.clear();
            for (const QChar c : line)
                if (c != u'\r' && c != u'\n')
                    filtered += c;
            current = filtered;
        } else {
            current = line;
        }
        pumpEvents(quint32(current.size()));
        if (end == all.size())
            break; // text after the last line end is no line
        if (!current.isEmpty()) {
            compileOne();
            if (CriticalFailure != 0)
                m_failedLine = current.toString();
        }
        at = end + 1;
    }
    bool result = false;
    if (CriticalFailure == 0) {
        result = CheckLastLine(lastLine.toString());
        if (!result)
            m_failedLine = lastLine.toString();
        if (CriticalFailure == 0)
            CheckJumps();
    }
    return result;
}

void clsGCodeProgram::restoreOwnType()
{
    if (!TempMCType.isEmpty()) {
        std::swap(sMCType, TempMCType);
        DBLoaded = 0;
    }
}

bool clsGCodeProgram::CompileSilent()
{
    if (IsMyFormShown())
        m_panes->setErrorsText(QString());
    if (!ReadRulesSilent())
        return false;
    const QString copy = sCode;
    sCode.clear();
    nthLine = 0;
    ResetFirstLine();
    CriticalFailure = 0;
    const bool result = compileText(copy, CompileFrom::StoredLines, sCode);
    return CriticalFailure == 0 && result;
}

void clsGCodeProgram::ResetFirstLine()
{
    setGenValue(NextLineRow, ORG_NEXT_LINE);
    nJumps = 0;
    nLines = 0;
}

void clsGCodeProgram::ResetAxes()
{
    setAxisText(sAxisLetters);
}

bool clsGCodeProgram::CheckLastLine(const QString &line)
{
    sCurLine = line;
    GetTokens();
    FilterMnemonic();
    if (ObeysRule(LastLineRule, 1, 1, 0, 2) != 4) {
        AddErr(LoadResString(1019));
        return false;
    }
    return true;
}

void clsGCodeProgram::CheckJumps()
{
    const int lines = qMin(int(nLines), lineNumberColumns());
    const int jumps = qMin(int(nJumps), MaxJumps);
    for (int i = 1; i <= jumps; ++i) {
        bool found = false;
        for (int j = 1; j <= lines && !found; ++j)
            found = nLineNumbers[1][j] == nJumpTo[i];
        if (found)
            continue;
        AddErr(QStringLiteral("N") + vb::format000(nJumpFrom[i]) + LoadResString(1014));
        sErrLine.clear();
        CriticalFailure = 1;
        return;
    }
}

void clsGCodeProgram::TrimErrors()
{
    if (!IsMyFormShown())
        return;
    const QString errors = m_panes->errorsText();
    if (errors.isEmpty())
        m_panes->setErrorsText(LoadResString(1035));
    else if (!errors.contains(sErrLine))
        m_panes->setErrorsText(errors + CrLf + sErrLine);
    m_panes->colourErrors(CriticalFailure == 0 ? 0 : 255);
}

qint16 clsGCodeProgram::GetProgNo(bool vDontSetErrRefObject)
{
    fDontSetErrRef = vDontSetErrRefObject;
    QVariant kept;
    const bool restore = !fDontSetErrRef && IsMyFormShown();
    if (restore)
        kept = m_panes->saveErrors();
    QString text;
    if (fDontSetErrRef) {
        for (const QString &line : std::as_const(sGCodeTextLine))
            text += line + CrLf;
    } else {
        text = (IsMyFormShown() ? m_panes->sourceText() : QString()) + CrLf;
    }
    CriticalFailure = 0;
    nthLine = 0;
    if (!DBLoaded)
        ReadRules();
    ResetFirstLine();
    qint16 result = 0;
    const int end = int(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    if (end == 0) {
        result = -1;
    } else if (end > 0) {
        nthLine = 1;
        ProcessLine(text.left(end));
        result = CriticalFailure == 0 ? nProgNo : qint16(-1);
    }
    if (restore)
        m_panes->restoreErrors(kept);
    fDontSetErrRef = false;
    return result;
}

bool clsGCodeProgram::CheckType()
{
    const ProgramHost *host = checkHost();
    if (!host || host->PLCCount() == 0)
        return true;
    if (sFilename.isEmpty())
        return true;
    TempMCType.clear();
    nUnitTypes = 0;
    const QString file = sFilename.toUpper();
    for (int m = 1; m <= host->NoOfMCs(); ++m) {
        for (int p = 1; p <= host->NoOfProgs(); ++p) {
            const QString name = host->ProgramFile(m, p);
            if (name.isEmpty())
                break;
            if (name.toUpper() != file)
                continue;
            const QString model = host->MCType(m);
            bool known = false;
            for (int i = 1; i <= nUnitTypes && !known; ++i)
                known = sUnitTypes[i] == model;
            if (!known && nUnitTypes < MaxUnitTypes)
                sUnitTypes[++nUnitTypes] = model;
        }
    }
    for (int i = 1; i <= nUnitTypes; ++i)
        if (!sUnitTypes[i].isEmpty() && sUnitTypes[i] != sMCType)
            return ShowTypes(nUnitTypes);
    return true;
}

bool clsGCodeProgram::ShowTypes(int nTypes)
{
    QStringList models;
    for (int i = 1; i <= qMin(nTypes, MaxUnitTypes); ++i)
        if (!sUnitTypes[i].isEmpty())
            models.append(sUnitTypes[i]);
    ProgramHost *host = checkHost();
    const QString chosen = host ? host->chooseModel(sMCType, models) : QString();
    if (!chosen.isEmpty())
        TempMCType = chosen;
    bool result = false;
    if (!TempMCType.isEmpty()) {
        std::swap(sMCType, TempMCType);
        result = true;
    }
    DBLoaded = 0;
    return result;
}

} // namespace velumo
