/*
 * Works out which unit numbers a unit occupies and whether a number, a name or a number text is
 * still free. Numbers are parsed from tagged text by leadingNumber and unitNumberOf, and
 * unitNumberSpan adds the range a model takes above its own number. bUnitNumbersFree compares such
 * ranges, while the two uniqueness checks compare whole tagged strings. Nothing here changes a
 * unit or a PLC.
 */
#include "model/UnitNumbers.h"

#include "model/clsPLC.h"

#include <cmath>

namespace velumo {

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    // A lone sign or point, or no text at all, fails the conversion and gives 0; "12.5.3" stops at
    // the second point and gives 12.5.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

int unitNumberOf(const MCClass &unit)
{
    // The first four characters are the tag, so "McUn07" gives 7. Halves round away from zero: 2.5
    // becomes 3.
    return int(std::lround(leadingNumber(unit.MCUnitNumber.mid(4))));
}

int unitNumberSpan(const QString &model)
{
    if (model.compare(QLatin1String("T310K-MV281"), Qt::CaseInsensitive) == 0)
        return 1;
    if (model.compare(QLatin1String("LQ5W-MV281"), Qt::CaseInsensitive) == 0)
        return 2;
    return 4; // the four-axis LQ5 unit, and any other model
}

namespace {

const MCClass *unitAt(const clsPLC &plc, int number, const MCClass *leftOut)
{
    for (const auto &other : plc.colMCunit) {
        if (leftOut && other->MCid == leftOut->MCid)
            continue;
        if (unitNumberOf(*other) == number)
            return other.get();
    }
    return nullptr;
}

} // namespace

bool bUnitNumbersFree(const clsPLC &plc, const MCClass &unit, int unitNumber, int scanBound,
                      bool compareWithAll)
{
    const MCClass *leftOut = compareWithAll ? nullptr : &unit;
    const int span = unitNumberSpan(unit.name());
    // Tested before the sign, so a PLC without units accepts even a negative number.
    if (plc.colMCunit.empty())
        return true;
    if (unitNumber < 0)
        return false;
    // Below: the nearest unit at or under the number must end before it.
    for (int k = 0; k <= unitNumber; ++k) {
        if (const MCClass *below = unitAt(plc, unitNumber - k, leftOut)) {
            // The span's last number counts as taken: a unit at 6 with span 4 reaches 10 and
            // blocks 10, while one at 5 ends at 9 and does not.
            if (unitNumberOf(*below) + unitNumberSpan(below->name()) >= unitNumber)
                return false;
            break;
        }
    }
    // Above: the nearest unit at or over the number must start beyond the span.
    for (int k = 0; k <= scanBound; ++k) {
        // For span 4 at number 10, a unit at 14 clashes (k is 4) and one at 15 is clear. A
        // scanBound not above the span ends the loop undecided, which counts as not free.
        if (unitAt(plc, unitNumber + k, leftOut))
            return k > span;
        if (k > span)
            return true;
    }
    return false;
}

bool fCheckUniqueMCName(const std::vector<std::shared_ptr<clsPLC>> &plcs, const QString &name,
                        int mcId, const clsPLC &ownPlc)
{
    const QString title = QLatin1String("McTi") + name;
    for (const auto &plc : plcs) {
        for (const auto &unit : plc->colMCunit) {
            const bool itself = plc.get() == &ownPlc && unit->MCid == mcId;
            if (!itself && unit->MCTitle.compare(title, Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    return true;
}

bool fCheckUniqueMCUnitNumber(const QString &unitText, int mcId, const clsPLC &plc)
{
    const QString tagged = QLatin1String("McUn") + unitText;
    for (const auto &unit : plc.colMCunit) {
        if (unit->MCid != mcId && unit->MCUnitNumber.compare(tagged, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace velumo
