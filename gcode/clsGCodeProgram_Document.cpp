// The program as a document: its changed flag, the editor text taken back into source lines,
// and copying.
#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"

namespace velumo {

namespace {

bool blanksOnly(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

} // namespace

void clsGCodeProgram::Title(const QString &text)
{
    if (text == sTitle)
        return;
    sTitle = text;
    Dirty(true);
}

void clsGCodeProgram::Description(const QString &text)
{
    if (text == sComment)
        return;
    sComment = text;
    Dirty(true);
}

void clsGCodeProgram::MCType(const QString &text)
{
    if (text == sMCType)
        return;
    sMCType = text;
    Dirty(true);
}

void clsGCodeProgram::Dirty(bool value)
{
    fDirty = value;
    if (value)
        Trnx::values().bProjectChanged = true;
}

bool clsGCodeProgram::QuerySave()
{
    if (fDirty && UpdateMyGCodeClass())
        Trnx::values().bProjectChanged = true;
    // The editor's close is never refused on the program's account.
    return false;
}

bool clsGCodeProgram::UpdateMyGCodeClass()
{
    if (IsMyFormShown())
        StripRichTextCRLFintoArray(m_panes->sourceText(), QStringLiteral("\r\n"));
    return true;
}

// Each piece between separators is one source line; pieces after the first begin with the
// separator's line feed. A last line without a break keeps a CR LF of its own and stays out
// of the code, which the checker rebuilds before every pass anyway.
clsGCodeProgram::SourceText clsGCodeProgram::splitSourceText(const QString &sRichText,
                                                             const QString &sParser)
{
    SourceText source{QStringList{QString()}, QString()};
    if (sRichText.isEmpty())
        return source;
    QStringList &lines = source.lines;
    const auto extendTo = [&lines](qsizetype k) {
        while (lines.size() <= k)
            lines.append(QString());
    };
    qsizetype from = 0;
    qsizetype k = 0;
    for (qsizetype at = sRichText.indexOf(sParser, from); at >= 0 && !sParser.isEmpty();
         at = sRichText.indexOf(sParser, from)) {
        extendTo(k);
        const QString piece = sRichText.mid(from, at - from);
        if (!blanksOnly(piece)) {
            const qsizetype lf = piece.indexOf(u'\n');
            if (lf <= 0) {
                const QString line = lf == 0 ? piece.mid(1) : piece;
                lines[k] = line;
                source.code += line + QChar(0);
            }
        }
        from = at + 1;
        ++k;
    }
    QString tail = sRichText.mid(from);
    const qsizetype lf = tail.indexOf(u'\n');
    if (lf > 0)
        return source;
    if (lf == 0)
        tail.remove(0, 1);
    if (tail.isEmpty())
        return source;
    extendTo(k);
    lines[k] = tail + QStringLiteral("\r\n");
    return source;
}

QStringList clsGCodeProgram::sourceLinesOf(const QString &editorText)
{
    return splitSourceText(editorText, QStringLiteral("\r\n")).lines;
}

void clsGCodeProgram::StripRichTextCRLFintoArray(const QString &sRichText, const QString &sParser)
{
    SourceText source = splitSourceText(sRichText, sParser);
    sGCodeTextLine = std::move(source.lines);
    sCode = std::move(source.code);
    if (sRichText.isEmpty())
        fDirty = false;
}

void clsGCodeProgram::takeEditorText(const QString &editorText)
{
    if (m_fillingPanes)
        return;
    SourceText source = splitSourceText(editorText, QStringLiteral("\r\n"));
    if (source.lines == sGCodeTextLine)
        return;
    sGCodeTextLine = std::move(source.lines);
    sCode = std::move(source.code);
    Dirty(true);
}

std::unique_ptr<clsGCodeProgram> clsGCodeProgram::CopyMe() const
{
    auto copy = std::make_unique<clsGCodeProgram>();
    copy->sFilename = sFilename;
    copy->m_file = m_file;
    copy->OpenedFromOwnFile = OpenedFromOwnFile;
    copy->sTitle = sTitle;
    copy->Description(sComment);
    copy->sGCodeTextLine = sGCodeTextLine;
    copy->sCode = sCode;
    copy->sMCType = sMCType;
    return copy;
}

QString clsGCodeProgram::LeftJustify(const QString &text)
{
    return text.leftJustified(15);
}

} // namespace velumo
