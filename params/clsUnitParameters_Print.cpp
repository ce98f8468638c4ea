/*
 * Prints by moving the printer's current position: PrintMe draws the frame and rules first, then
 * writes label and value pairs at two fixed columns. Values arrive as entered text through
 * ParamValue, and packed words are split into bits and bytes here to choose wording from the
 * string table. The validity flags are ignored, so an invalid value prints like a valid one.
 */
#include "params/clsUnitParameters.h"

#include "params/ReportPrinter.h"
#include "params/clsParameters.h"
#include "platform/StringTable.h"

#include <cmath>

// The unit page of the printed report: one ruled two-column table of the unit parameters and
// the tasks' position areas, and on LQ5 units the output, encoder, mode and teaching-box items.

namespace {

QString text(int id)
{
    return velumo::LoadResString(id);
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
double roundEven(double v)
{
    return std::nearbyint(v);
}

} // namespace

// Bit 0 stands for X and bit 3 for U, so a mask of 5 gives XZ. The range is tested before the
// fraction is cut off, so 15.5 gives the asterisk and not the letters of 15. Writing the test as
// !(v > 0) refuses a NaN as well.
QString clsUnitParameters::AxisMaskText(const QString &mask)
{
    bool ok = false;
    const double v = mask.trimmed().toDouble(&ok);
    if (!ok || !(v > 0) || v > 15)
        return QStringLiteral("*");
    const int bits = int(v);
    QString letters;
    const char kLetters[] = {'X', 'Y', 'Z', 'U'};
    for (int a = 0; a < 4; ++a) {
        if (bits & (1 << a))
            letters += QLatin1Char(kLetters[a]);
    }
    return letters;
}

void clsUnitParameters::PrintMe(ReportPrinter &printer, const qint16 &nAxes) const
{
    const QString model = clsMother ? clsMother->MCType() : QString();
    const bool lq5 = model.startsWith(QLatin1String("LQ"));
    const bool jp = ReportLanguageIsJapanese();
    const double rowHeight = roundEven(printer.TextHeight(QStringLiteral("W")));
    const double pageWidth = roundEven(printer.ScaleWidth());
    // The frame is drawn before any row, so these numbers set its height and not the rows printed
    // later. An LQ model gives 14 + 12 = 26 row heights, another model ending in MV481 gives 20.
    const int boxRows = 14 + (model.endsWith(QLatin1String("MV481")) ? 6 : 0) + (lq5 ? 12 : 0);

    printer.setFontBold(true);
    printer.Print(text(1455));
    printer.setFontBold(false);
    printer.PrintEmpty();
    const double top = roundEven(printer.CurrentY());
    const double divider = roundEven(pageWidth / 2 - 1);
    const double bottom = top + boxRows * rowHeight;
    printer.Box(0, top, pageWidth - 1, bottom);
    printer.Line(divider, top, divider, bottom);
    printer.Line(0, top + 3 * rowHeight, pageWidth - 1, top + 3 * rowHeight);

    const double labelX = rowHeight;
    // One row height serves as the left margin of both columns. With a page width of 10000 and a
    // row height of 200, labels start at 200 and values at 5199.
    const double valueX = divider + rowHeight;
    printer.setCurrentY(top + rowHeight);
    printer.setCurrentX(labelX);
    printer.Print(text(754), false);
    printer.setCurrentX(valueX);
    printer.Print(text(861), false);
    printer.setCurrentY(top + 4 * rowHeight);

    bool unused = false;
    const auto value = [&](const char *name) { return ParamValue(unused, QLatin1String(name)); };
    // Text that is no number counts as 0, so the bit tests below then see every bit clear.
    // Fractions are rounded down.
    const auto whole = [&](const char *name) {
        bool ok = false;
        const double v = value(name).trimmed().toDouble(&ok);
        return ok ? qint64(std::floor(v)) : 0;
    };
    // A row: its label staying on the line, its value ending it.
    const auto row = [&](const QString &label, const QString &shown) {
        printer.setCurrentX(labelX);
        printer.Print(label, false);
        printer.setCurrentX(valueX);
        printer.Print(shown);
    };
    const auto gap = [&] { printer.PrintEmpty(); };

    row(text(862), value("NumAxis") + text(421));
    gap();
    const qint64 tasks = whole("NumTasks");
    row(text(863), QString::number(tasks) + text(tasks == 1 ? 864 : 865));
    gap();
    row(text(866), AxisMaskText(value("Task1")));
    row(text(867), AxisMaskText(value("Task2")));
    // Tasks 3 and 4 are printed for sets of more than two axes. Skipped rows leave no blank space;
    // what follows moves up.
    if (nAxes > 2) {
        row(text(868), AxisMaskText(value("Task3")));
        row(text(869), AxisMaskText(value("Task4")));
    }
    printer.setCurrentY(roundEven(printer.CurrentY()) + rowHeight);
    row(text(842), value("T1MS"));
    row(text(843), value("T1ME"));
    gap();
    row(text(844), value("T2MS"));
    row(text(845), value("T2ME"));
    gap();
    if (nAxes > 2) {
        row(text(846), value("T3MS"));
        row(text(847), value("T3ME"));
        gap();
        row(text(848), value("T4MS"));
        row(text(849), value("T4ME"));
    }
    if (!lq5)
        return;

    gap();
    const qint64 out = whole("OUT");
    // Bit k belongs to output k + 1. For a word of 5, outputs 1 and 3 show string 1472 and outputs
    // 2 and 4 show 1473.
    for (int k = 0; k < 4; ++k)
        row(text(1580) + QStringLiteral(" %1 ").arg(k + 1), text((out >> k) & 1 ? 1472 : 1473));
    gap();
    const qint64 mpg = whole("MPGEnc");
    // One bit feeds both rows with the two strings exchanged, so the rows always show opposite
    // wording.
    row(text(1596), text(mpg & 1 ? 1599 : 1598));
    row(text(1597), text(mpg & 1 ? 1598 : 1599));
    // The ratio sits above the low byte: 257 is 1 * 256 + 1, which sets bit 0 and selects 2:1. A
    // ratio outside 0 to 2 prints its label without a value.
    const qint64 ratio = mpg >> 8;
    const char *const ratios[] = {"4:1", "2:1", "1:1"};
    printer.setCurrentX(labelX);
    printer.Print(text(1468), false);
    if (ratio >= 0 && ratio <= 2) {
        printer.setCurrentX(valueX);
        printer.Print(jp ? text(1765 + int(ratio)) : QLatin1String(ratios[ratio]));
    }
    gap();
    const qint64 pass = whole("PAMode");
    // Bit 0 chooses the wording here, while the next row asks whether anything above bit 0 is set.
    // A word of 3 gives strings 778 and 563 in the non-Japanese report.
    row(text(1465), jp ? text(pass & 1 ? 1772 : 1771) : text(pass & 1 ? 778 : 777));
    gap();
    row(text(1466), jp ? text(pass < 2 ? 1763 : 1764) : text(pass < 2 ? 564 : 563));
    gap();
    const qint64 tbtu = whole("TBTU");
    row(text(1469), text(tbtu & 1 ? 1470 : 96));
    gap();
    printer.setCurrentX(labelX);
    printer.Print(text(1475), false);
    printer.setCurrentX(valueX);
    // The rate is the part above the low byte: 2561 is 10 * 256 + 1, so 10 is printed and bit 0
    // has already chosen the row above.
    printer.PrintNumber(double(tbtu >> 8), false);
    printer.Print(jp ? u' ' + text(1773) : QStringLiteral(" /s"));
    gap();
}
