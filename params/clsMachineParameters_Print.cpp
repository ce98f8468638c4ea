/*
 * Turns the coded machine values into report texts and prints the label column and one axis's
 * value column. PrintLabels and PrintMe never exchange positions: rows line up only because both
 * print the same number of lines for each parameter, in the same order. A change to a text or
 * blank count in one therefore needs the matching change in the other. Unit type and report
 * language choose which rows appear and how they are split. The Get...ScreenMap methods only look
 * texts up, and PrintMe feeds them codes obtained through code().
 */
#include "params/clsMachineParameters.h"

#include "params/ParamNumbers.h"
#include "params/ReportPrinter.h"
#include "platform/StringTable.h"

#include "core/modLocales.h"

// The code texts of the machine parameters and the machine table of the printed report.

namespace {

QString text(int id)
{
    return velumo::LoadResString(id);
}

QString errorText()
{
    return text(785);
}

// A map entry: the text of a code, "ERROR" for a code without one.
QString pick(qint16 code, std::initializer_list<int> ids)
{
    // ids is indexed by code, so its order is the code order; the check also keeps a negative code
    // from reaching the pointer arithmetic.
    if (code < 0 || code >= qint16(ids.size()))
        return errorText();
    return text(*(ids.begin() + code));
}

QString lineOf(qint16 part, const QString &first, const QString &second)
{
    return part == 0 ? first : second;
}

} // namespace

QString clsMachineParameters::GetMSUFileScreenMap(qint16 code) const
{
    static const char *const kUnits[] = {"1", "0.1", "0.01", "0.001", "0.0001"};
    if (code < 0 || code > 4)
        return errorText();
    // The conversion works on a copy, so that the text with the dot is still there to return when
    // it fails. Code 3 gives "0.001" or its local form.
    QString result = QLatin1String(kUnits[code]);
    QString converted = result;
    return modLocales::DotToLocaleDecimal(converted) ? converted : result;
}

QString clsMachineParameters::GetRDFileScreenMap(qint16 code) const
{
    return pick(code, {814, 815});
}

QString clsMachineParameters::GetESMFileScreenMap(qint16 code, qint16 part) const
{
    switch (code) {
    case 0:
        return lineOf(part, text(816), text(817));
    case 1:
        return lineOf(part, text(818), text(819));
    default:
        return errorText();
    }
}

QString clsMachineParameters::GetETFileScreenMap(qint16 code) const
{
    // Only code 1 differs on LQ5 units; codes 0 and 2 use the shared list.
    if (code == 1 && isLQ5())
        return text(1761);
    return pick(code, {231, 230, 1760});
}

QString clsMachineParameters::GetEPFileScreenMap(qint16 code, qint16 part) const
{
    switch (code) {
    case 0:
        return lineOf(part, text(820), text(821));
    case 1:
        return lineOf(part, text(822), text(821));
    default:
        return errorText();
    }
}

QString clsMachineParameters::GetOSMFileScreenMap(qint16 code, qint16 part) const
{
    switch (code) {
    case 0:
        return lineOf(part, text(823), text(824));
    case 1:
        // These codes have a single line of text. The empty second part still goes to the column
        // as a text of its own.
        return lineOf(part, text(825), QString());
    case 2:
        return lineOf(part, text(334), QString());
    default:
        return errorText();
    }
}

QString clsMachineParameters::GetOSDFileScreenMap(qint16 code) const
{
    return pick(code, {241, 242});
}

QString clsMachineParameters::GetODMFileScreenMap(qint16 code, qint16 part) const
{
    const bool jp = ReportLanguageIsJapanese();
    switch (code) {
    case 0:
        return lineOf(part, jp ? text(244) : text(826), QString());
    case 1:
        return lineOf(part, text(826), text(827));
    default:
        return errorText();
    }
}

QString clsMachineParameters::GetOPLFileScreenMap(qint16 code, qint16 part) const
{
    const bool jp = ReportLanguageIsJapanese();
    // The second line depends on the language alone and is the same for both codes.
    const QString second = jp ? QStringLiteral(" ") : text(829);
    switch (code) {
    case 0:
        return lineOf(part, jp ? text(247) : text(828), second);
    case 1:
        return lineOf(part, jp ? text(248) : text(830), second);
    default:
        return errorText();
    }
}

QString clsMachineParameters::GetWCFileScreenMap(qint16 code) const
{
    return pick(code, {10, 9});
}

std::optional<qint16> clsMachineParameters::code(const char *name) const
{
    // Limits the value to the qint16 range before the cast, so an oversized number yields nothing
    // instead of wrapping round to some valid code.
    const auto whole = ParamNumbers::WholeIn(value(QLatin1String(name)), -32768, 32767);
    if (!whole)
        return std::nullopt;
    return qint16(*whole);
}

void clsMachineParameters::PrintLabels(ReportPrinter &printer, qint16 Colums) const
{
    const bool lq5 = isLQ5();
    const bool jp = ReportLanguageIsJapanese();
    ReportColumn c(printer, Colums);
    // A row is its text plus the blanks that fill the height of the value beside it: one blank for
    // a one-line value, two for a two-line value.
    const auto label = [&](int id, int blanks) {
        c.text(id);
        c.blank(blanks);
    };
    label(793, 1);
    label(794, 1);
    label(795, 1);
    label(lq5 && jp ? 1775 : 796, 2);
    label(797, 1);
    label(798, 1);
    label(799, 2);
    if (lq5)
        label(1479, 1);
    label(800, 2);
    label(801, 2);
    label(802, 1);
    if (lq5)
        label(1476, 1);
    label(803, 2);
    label(804, 2);
    label(805, 2);
    if (!lq5) {
        label(806, 1);
    } else if (jp) {
        // The Japanese label joins both texts on one line and takes three lines with its blanks;
        // the other languages take four. The blank count after OSD in PrintMe follows the same
        // split.
        if (const auto first = ReportText(1635))
            c.text(*first + ReportText(1636).value_or(QString()));
        c.blank(2);
    } else {
        c.text(1635);
        label(1636, 2);
    }
    label(807, 2);
    // Two LQ5 rows of three lines each, for CWD and ZPD, which PrintMe prints in the same place
    // after ODM.
    if (lq5) {
        c.text(1631);
        label(jp ? 1588 : 1632, 1);
        c.text(1762);
        if (jp)
            c.blank(2);
        else
            label(1636, 1);
    }
    label(808, 2);
    label(809, 1);
    label(810, 1);
    label(811, 1);
    if (lq5) {
        label(1637, 1);
    } else {
        label(812, 1);
        label(813, 1);
    }
}

void clsMachineParameters::PrintMe(ReportPrinter &printer, qint16 Colums) const
{
    const bool lq5 = isLQ5();
    const bool jp = ReportLanguageIsJapanese();
    ReportColumn c(printer, Colums);
    // Fetched once because it serves both as the DU row and as the unit of PRN, PRD, NSL and PSL.
    // It is empty when DU does not fit a code.
    const QString du = code("DU") ? GetDUFileScreenMap(*code("DU")) : QString();
    // A line whose value cannot be taken as a code is not printed.
    const auto codeLine = [&](const char *name, auto map) {
        if (const auto k = code(name))
            c.text(map(*k));
    };
    // Prints part 0 and then part 1, or the reverse when swapped, and closes with a blank. A code
    // without a text shows "ERROR" on both lines.
    const auto twoLines = [&](const char *name, auto map, bool swapped) {
        if (const auto k = code(name)) {
            c.text(map(*k, swapped ? 1 : 0));
            c.text(map(*k, swapped ? 0 : 1));
        }
        c.blank();
    };
    // Number and unit share one line here, whereas numberAndUnit puts the unit on the line below;
    // the labels leave one blank for the first kind and two for the second.
    const auto withUnit = [&](const char *name, const QString &unit) {
        c.text(ReportPrinter::NumberText(value(QLatin1String(name))) + unit);
        c.blank();
    };
    const auto numberAndUnit = [&](const char *name, const QString &unit) {
        c.number(value(QLatin1String(name)));
        c.text(unit);
        c.blank();
    };

    codeLine("MSU", [&](qint16 k) { return GetMSUFileScreenMap(k); });
    c.blank();
    c.text(du);
    c.blank();
    codeLine("RD", [&](qint16 k) { return GetRDFileScreenMap(k); });
    c.blank();
    twoLines(
            "ESM", [&](qint16 k, qint16 p) { return GetESMFileScreenMap(k, p); }, false);
    codeLine("EAI", [&](qint16 k) { return GetETFileScreenMap(k); });
    c.blank();
    withUnit("ER", text(790));
    twoLines(
            "EP", [&](qint16 k, qint16 p) { return GetEPFileScreenMap(k, p); }, jp);
    if (lq5) {
        const double emf = value(QStringLiteral("EMF"));
        // The zeros are placeholders that are never looked up, since the loop takes from plain
        // when the language is not Japanese.
        const int ratios[] = {jp ? 1765 : 0, jp ? 1766 : 0, jp ? 1767 : 0};
        const char *const plain[] = {"4:1", "2:1", "1:1"};
        for (int k = 0; k < 3; ++k) {
            // The value itself is the index: 0 shows "4:1", 1 shows "2:1" and 2 shows "1:1". Other
            // values print no text, only the blank.
            if (emf == k)
                c.text(jp ? text(ratios[k]) : QLatin1String(plain[k]));
        }
        c.blank();
    }
    numberAndUnit("PRN", du + text(227));
    numberAndUnit("PRD", du);
    withUnit("MMF", text(791));
    if (lq5) {
        c.text(value(QStringLiteral("AM")) == 0 ? text(1478) : text(1477));
        c.blank();
    }
    numberAndUnit("NSL", du);
    numberAndUnit("PSL", du);
    twoLines(
            "OSM", [&](qint16 k, qint16 p) { return GetOSMFileScreenMap(k, p); }, false);
    codeLine("OSD", [&](qint16 k) { return GetOSDFileScreenMap(k); });
    // Together with the code's own line this makes 2 lines on other units, and 3 (Japanese) or 4
    // on LQ5, as in PrintLabels.
    c.blank(lq5 ? (jp ? 2 : 3) : 1);
    twoLines(
            "ODM", [&](qint16 k, qint16 p) { return GetODMFileScreenMap(k, p); }, false);
    if (lq5) {
        const bool stopOn = value(QStringLiteral("CWD")) == 0;
        const QString first = stopOn ? text(1633) : text(1485);
        const QString second = stopOn ? text(1634) : QString();
        // Japanese word order puts the second text first. With a nonzero CWD one of the two is
        // empty, so the row keeps its two text lines.
        c.text(jp ? second : first);
        c.text(jp ? first : second);
        c.blank();
        const double zpd = value(QStringLiteral("ZPD"));
        if (zpd == 0) {
            c.text(1589);
            c.blank();
        } else if (zpd == 1) {
            c.text(jp ? 1768 : 218);
            c.blank();
        }
        c.blank();
    }
    twoLines(
            "OPL", [&](qint16 k, qint16 p) { return GetOPLFileScreenMap(k, p); }, false);
    codeLine("WC", [&](qint16 k) { return GetWCFileScreenMap(k); });
    c.blank();
    withUnit("WCT", text(770));
    withUnit("WCP", text(792));
    // Matches the end of PrintLabels: one row for APSV on LQ5 units, otherwise two rows filled
    // from the kept members, not from named values.
    if (lq5) {
        c.number(value(QStringLiteral("APSV")));
        c.blank();
    } else {
        c.number(m_absEncValue);
        c.blank();
        c.number(m_absSoftReset);
        c.blank();
    }
}
