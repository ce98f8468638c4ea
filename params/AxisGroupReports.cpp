/*
 * Prints four parameter groups of an axis as columns of the report, the labels by PrintLabels()
 * and one axis's values by PrintMe(). Both send a sequence of texts, numbers and blank lines to a
 * ReportColumn, and nothing but equal line counts ties a value to its label. A line added to or
 * taken from one method therefore needs the same change in the other, in the LQ5 branch as well as
 * the plain one. The methods are const and read the values by mnemonic through the group's
 * value().
 */
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsZoneParameters.h"

#include "params/ParamNumbers.h"
#include "params/ReportPrinter.h"
#include "platform/StringTable.h"

#include <cmath>

// The columns of the coordinate, feed-rate, zone and servo tables of the printed report: a
// label column and one value column per axis that line up line for line.

namespace {

QString text(int id)
{
    return velumo::LoadResString(id);
}

// The display-unit text of an axis group's "DU" value, as its set maps it.
QString unitText(const AxisParamGroup &group, double du)
{
    // The result is empty when the value gives no 16-bit code or the group has no set. The callers
    // still pass it to the column, so their sequence of calls does not depend on the unit being
    // known.
    const auto code = ParamNumbers::WholeIn(du, -32768, 32767);
    if (!code || !group.clsMother)
        return {};
    return group.clsMother->DUScreenMap(int(*code), 1);
}

} // namespace

void clsCoordinateParameters::PrintLabels(ReportPrinter &printer, qint16 Colums) const
{
    ReportColumn c(printer, Colums);
    c.text(730);
    c.blank(2);
    c.text(731);
    c.blank(2);
}

void clsCoordinateParameters::PrintMe(ReportPrinter &printer, qint16 Colums,
                                      const QString &DisplayUnit) const
{
    (void)DisplayUnit; // the unit comes from the axis's own display-unit value
    ReportColumn c(printer, Colums);
    const QString u = unitText(*this, value(QStringLiteral("DU")));
    // Each value takes three lines, the number, its unit and a blank, against a label followed by
    // two blanks in PrintLabels().
    for (const char *name : {"ROOV", "WOOV"}) {
        c.number(value(QLatin1String(name)));
        c.text(u);
        c.blank();
    }
}

QString clsFeedRateParameters::MotionCurveText(qint16 curve) const
{
    switch (curve) {
    case 0:
        return text(270);
    case 1:
        return text(786);
    // Curve numbers other than 0 and 1, negative ones included, share this text.
    default:
        return text(785);
    }
}

void clsFeedRateParameters::PrintLabels(ReportPrinter &printer, qint16 Colums) const
{
    const bool lq5 = isLQ5();
    const bool jp = ReportLanguageIsJapanese();
    ReportColumn c(printer, Colums);
    if (ReportLanguageIsGerman()) {
        // The long first label takes two lines; the next label still meets its value.
        const QString first = text(771);
        // Splitting at the fifth character loses nothing, and two text lines with one blank take
        // the same three lines as the one text with two blanks in the other branch.
        c.text(first.left(5));
        c.text(first.mid(5));
        c.blank();
    } else {
        c.text(771);
        c.blank(2);
    }
    for (int id : {772, 773, 774}) {
        c.text(id);
        c.blank(2);
    }
    c.text(jp ? 266 : 775);
    c.blank(2);
    // These five labels stand two lines apart because the curve and the four times print their
    // unit, if they have one, on the value's own line.
    for (int id : {776, 777, 778, 779, 780}) {
        c.text(id);
        c.blank();
    }
    if (!lq5) {
        for (int id : {781, 782, 783, 784}) {
            c.text(id);
            c.blank();
        }
        return;
    }
    c.text(jp ? 1776 : 1638);
    const int ratios[] = {1639, 1640, 1641, 1642};
    const int ratiosJp[] = {277, 278, 279, 280};
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            c.blank();
        c.text(jp ? ratiosJp[k] : ratios[k]);
        c.text(225);
        c.text(228);
    }
    c.blank();
}

void clsFeedRateParameters::PrintMe(ReportPrinter &printer, qint16 Colums,
                                    const QString &DisplayUnit) const
{
    (void)DisplayUnit; // the unit comes from the axis's own display-unit value
    const bool lq5 = isLQ5();
    ReportColumn c(printer, Colums);
    const QString u = unitText(*this, value(QStringLiteral("DU")));
    for (const char *name : {"MFR", "MIFR", "HSOSS", "LSOSS", "MJFR"}) {
        c.number(value(QLatin1String(name)));
        c.text(u);
        c.blank();
    }
    const auto curve = ParamNumbers::WholeIn(value(QStringLiteral("ADC")), -32768, 32767);
    if (curve)
        c.text(MotionCurveText(qint16(*curve)));
    c.blank();
    // LQ5 units keep the times in steps of 2 ms.
    const double factor = lq5 ? 2 : 1;
    // The factor is applied to the printed number only: a stored 50 prints as 100 for an LQ5 set
    // and as 50 for the others.
    for (const char *name : {"AT", "DT", "IAT", "IDT"}) {
        c.text(ReportPrinter::NumberText(value(QLatin1String(name)) * factor) + text(770));
        c.blank();
    }
    if (!lq5) {
        for (const char *name : {"MPG1", "MPG2", "MPG3", "MPG4"}) {
            c.number(value(QLatin1String(name)));
            c.blank();
        }
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        // The two blanks pass the lines of the heading and the ratio's name, or of the separating
        // blank and the next name, so the N and D values meet texts 225 and 228.
        c.blank(2);
        c.number(value(QStringLiteral("MPG%1N").arg(k)));
        c.number(value(QStringLiteral("MPG%1D").arg(k)));
    }
}

void clsZoneParameters::PrintLabels(ReportPrinter &printer, qint16 Colums) const
{
    ReportColumn c(printer, Colums);
    if (isLQ5()) {
        c.text(1490);
        c.blank(2);
    }
    for (int n = 1; n <= 8; ++n) {
        // Each zone has three consecutive text numbers: zone 1 uses 870 to 872, zone 2 uses 873 to
        // 875 and zone 8 ends at 893.
        const int k = 3 * (n - 1);
        c.text(870 + k);
        c.text(871 + k);
        c.blank();
        c.text(872 + k);
        c.blank(2);
    }
}

void clsZoneParameters::PrintMe(ReportPrinter &printer, qint16 Colums) const
{
    ReportColumn c(printer, Colums);
    if (isLQ5()) {
        // Two texts and a blank fill the three lines that the LQ5 label takes with its two blanks.
        c.text(value(QStringLiteral("ZT")) == 0 ? 1643 : 1645);
        c.text(1644);
        c.blank();
    }
    const QString u = clsMother ? clsMother->DU(MyAxis) : QString();
    // Zone n is bit n - 1 of this byte: a value of 5 gives text 283 to zones 1 and 3 and text 894
    // to the other six. A value that is no whole number from 0 to 255 counts as 0.
    const auto zones = ParamNumbers::WholeIn(value(QStringLiteral("ZS")), 0, 255).value_or(0);
    for (int n = 1; n <= 8; ++n) {
        c.text((zones >> (n - 1)) & 1 ? 283 : 894);
        c.number(value(QStringLiteral("Z%1NDSV").arg(n)));
        c.text(u);
        c.number(value(QStringLiteral("Z%1PDSV").arg(n)));
        c.text(u);
        c.blank();
    }
}

void clsServoParameters::PrintLabels(ReportPrinter &printer, qint16 Colums) const
{
    ReportColumn c(printer, Colums);
    c.text(851);
    c.blank(2);
    c.text(852);
    c.blank(2);
    c.text(345);
    c.blank();
    c.text(853);
    c.blank();
    c.text(854);
    c.blank(2);
    if (!isLQ5())
        return;
    c.text(1493);
    c.blank();
    c.text(1494);
    c.blank();
}

void clsServoParameters::PrintMe(ReportPrinter &printer, qint16 Colums) const
{
    ReportColumn c(printer, Colums);
    // The unit gets a line of its own, so a value printed this way needs a label with two blanks
    // after it.
    const auto withUnitBelow = [&](const char *name) {
        c.number(value(QLatin1String(name)));
        c.text(226);
        c.blank();
    };
    // Number and unit share one line here, so the matching label is followed by a single blank.
    // Moving a parameter from one helper to the other means changing its label's blanks too.
    const auto withUnitAfter = [&](const char *name, const QString &unit) {
        c.text(ReportPrinter::NumberText(value(QLatin1String(name))) + unit);
        c.blank();
    };
    withUnitBelow("APWV");
    withUnitBelow("IP");
    withUnitAfter("PLG", text(850));
    withUnitAfter("PLFFG", QStringLiteral("%"));
    withUnitBelow("BCV");
    if (!isLQ5())
        return;
    withUnitAfter("BOFT", QStringLiteral(" ms"));
    withUnitAfter("BONT", QStringLiteral(" ms"));
}
