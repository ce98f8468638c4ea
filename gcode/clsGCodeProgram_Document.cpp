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
// of sCode, which the checker rebuilds before every pass anyway.
void clsGCodeProgram::StripRichTextCRLFintoArray(const QString &sRichText, const QString &sParser)
{
    sGCodeTextLine = QStringList{QString()};
    sCode.clear();
    if (sRichText.isEmpty()) {
        fDirty = false;
        return;
    }
    const auto extendTo = [this](qsizetype k) {
        while (sGCodeTextLine.size() <= k)
            sGCodeTextLine.append(QString());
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
                sGCodeTextLine[k] = line;
                sCode += line + QChar(0);
            }
        }
        from = at + 1;
        ++k;
    }
    QString tail = sRichText.mid(from);
    const qsizetype lf = tail.indexOf(u'\n');
    if (lf > 0)
        return;
    if (lf == 0)
        tail.remove(0, 1);
    if (tail.isEmpty())
        return;
    extendTo(k);
    sGCodeTextLine[k] = tail + QStringLiteral("\r\n");
}

std::unique_ptr<clsGCodeProgram> clsGCodeProgram::CopyMe() const
{
    auto copy = std::make_unique<clsGCodeProgram>();
    copy->sFilename = sFilename;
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
