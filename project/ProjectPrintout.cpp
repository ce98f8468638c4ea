// The project printout: a plain-text list of what the project holds (header, description,
// every PLC and unit with their settings and document names, the script and its jobs).
#include "project/TreeClass.h"

#include "core/PrinterFont.h"
#include "platform/ParityWords.h"
#include "platform/PrintSurface.h"
#include "platform/StringTable.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"

#include "platform/Locale.h"
#include <QDateTime>

#include <cmath>

namespace velumo {

namespace {

// Prints lines at character column 1 or 6 of the printer's current font.
class Lines
{
public:
    explicit Lines(PrintSurface &surface)
        : m_surface(surface)
    {}
    void line(const QString &text = QString(), int column = 1)
    {
        // Columns count from 1 and are measured in widths of "w" in the font set at that moment,
        // so column 6 starts five widths from the left edge.
        m_surface.currentX = (column - 1) * m_surface.textWidth(QStringLiteral("w"));
        m_surface.print(text);
    }
    // "label: value" at column 6, the value a tagged setting without its four-character tag.
    void setting(int labelId, const QString &tagged)
    {
        // A value shorter than its tag prints as the label with nothing behind it.
        line(LoadResString(labelId) + QStringLiteral(": ") + tagged.mid(4), 6);
    }
    // For values held without a tag, such as node names, which must not lose their first four
    // characters.
    void named(int labelId, const QString &name, int column = 6)
    {
        line(LoadResString(labelId) + QStringLiteral(": ") + name, column);
    }

private:
    // Only a reference is kept, so the surface must outlive this object.
    PrintSurface &m_surface;
};

// A PLC's name: from the fifth character up to its first "(" (which starts the project file).
QString plcName(const QString &held)
{
    // For "PLCnPress(C:\work" the bracket is at index 9, so five characters from index 4 are
    // taken: "Press". Without a bracket the index is -1 and the result is empty, as it is when the
    // bracket falls within the tag.
    const qsizetype open = held.indexOf(u'(');
    return open + 1 > 4 ? held.mid(4, open - 4) : QString();
}

} // namespace

QString TreeClass::LeftJustify(const QString &text)
{
    // Fifteen characters is the width of the label column, the same as the indent of the wrapped
    // text; a longer label is not cut and pushes its value to the right.
    return text.size() < 15 ? text.leftJustified(15, u' ') : text;
}

void TreeClass::PrintProjectHeader(PrintSurface &surface)
{
    Lines out(surface);
    // Bold applies to the first line only and is switched off before the rest is printed.
    surface.setFontBold(true);
    out.line(LeftJustify(QStringLiteral("VELUMO: ")) + LoadResString(1712));
    surface.setFontBold(false);
    out.line();
    out.line(LeftJustify(LoadResString(971)) + generalDate(QDateTime::currentDateTime()));
    out.line();
    out.line(LeftJustify(LoadResString(973)) + ProjFile);
    out.line(LeftJustify(LoadResString(181)) + ProjTitle);
}

// Prints the label on a line of its own and the text below it, indented by 15 characters. Lines
// break at a fixed count of characters, not at words: with w = 80 each holds 65, so a paragraph of
// 70 characters prints as 65 and 5.
void TreeClass::PrintWrappedText(PrintSurface &surface, int w, const QString &label,
                                 const QString &text)
{
    Lines out(surface);
    const int n = w - 15;
    const QString indent(15, u' ');
    out.line(label);
    QString buffer;
    bool nothingTaken = true;
    for (const QChar c : text) {
        // A carriage return ends the line and the line feed is dropped, so CR LF gives one break
        // and an empty line in the text stays an empty line on paper.
        if (c == u'\r') {
            out.line(indent + buffer);
            buffer.clear();
        } else if (c != u'\n') {
            if (buffer.size() < n) {
                buffer += c;
            } else {
                // The full line goes out first and the character that did not fit opens the next
                // one, so none is lost.
                out.line(indent + buffer);
                buffer = c;
            }
            nothingTaken = false;
        }
    }
    // The remainder is still in the buffer here. Empty text prints no line below the label, while
    // text ending in CR LF prints one blank line at the end.
    if (!nothingTaken)
        out.line(indent + buffer);
}

Result<void> TreeClass::ProjectPrint(PrintSurface &surface)
{
    // The font must be set before anything is measured, because the line width and the columns
    // both depend on the width of "w".
    Trnx::SetPrinterFont(surface);
    PrintProjectHeader(surface);
    // The page width in characters, less 8 as a margin: a page 1000 units wide with a "w" of 10
    // gives 92, which leaves 77 for wrapped text after the indent.
    const int w = int(std::nearbyint(
            double(surface.pageWidth()) / surface.textWidth(QStringLiteral("w")) - 8));
    PrintWrappedText(surface, w, LeftJustify(LoadResString(110)), ProjDesc);
    Lines out(surface);
    out.line();
    for (const auto &plc : m_colPLCs) {
        // PLC and unit names start at column 1 and what belongs to them at column 6, so the
        // indentation shows the nesting.
        out.named(442, plcName(plc->PLCname), 1);
        out.setting(432, plc->PLCunit);
        out.setting(431, plc->PLCtitle);
        out.setting(438, plc->PLCcol);
        out.setting(433, plc->PLCport);
        out.setting(434, plc->PLCbaud);
        out.setting(435, plc->PLCdbit);
        // The parity is kept as a letter or a word of some language: it prints in the user's.
        out.named(436, ParityWords::shown(plc->PLCprty.mid(4)));
        out.setting(437, plc->PLCsbit);
        for (const auto &unit : plc->colMCunit) {
            out.line(LoadResString(452) + QStringLiteral(": ") + unit->MCName.mid(4));
            out.setting(454, unit->MCNe);
            out.setting(455, unit->MCno);
            out.setting(456, unit->MCUnitNumber);
            out.setting(451, unit->MCTitle);
            out.setting(457, unit->MCResp);
            // A unit may lack a parameter set or a position table; its line is then left out.
            if (const auto set = unit->obMCParameter())
                out.named(180, set->ParametersNodename);
            if (const auto table = unit->obMCPositionData())
                out.named(526, table->PosDataNodeName());
            for (const auto &program : unit->colMCPrograms)
                out.named(525, program->GCodeNodeName);
        }
    }
    // A project without a script goes straight to the closing line.
    if (m_script) {
        out.line(LoadResString(1316));
        out.line(LoadResString(1291) + u' ' + QString::number(m_script->Interval), 6);
        for (const auto &job : m_script->colJobs) {
            out.line(LoadResString(1312) + u' ' + QString::number(job->JobNumber), 6);
            if (job->obMCPositionData)
                out.named(526, job->obMCPositionData->PosDataNodeName());
            for (const auto &program : job->colMCPrograms)
                out.named(525, program->GCodeNodeName);
        }
    }
    out.line(LoadResString(976));
    // The outcome of the whole printout is that of ending the job, since the single lines report
    // nothing.
    return surface.end();
}

bool TreeClass::ProjectPrint()
{
    // When no job could be started the result is false and nothing is printed.
    auto job = printService().startJob(LoadResString(1712));
    return job && ProjectPrint(*job).ok();
}

} // namespace velumo
