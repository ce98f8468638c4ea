/*
 * Carries an axis's servo values between the set and two formats, the lines of a parameter file
 * and the byte image exchanged with a unit. All four methods use the same names in the same order
 * and with the same widths, 22 bytes in all, so a change to one has to be made in the others. The
 * two brake values count only for LQ5.
 */
#include "params/clsServoParameters.h"

#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"

namespace {

const QString kAPWV = QStringLiteral("APWV");
const QString kIP = QStringLiteral("IP");
const QString kWords[] = {QStringLiteral("PLG"), QStringLiteral("PLFFG"), QStringLiteral("BCV")};
const QString kBrakes[] = {QStringLiteral("BOFT"), QStringLiteral("BONT")};

} // namespace

// Stops at the first value that cannot be written. Other series get zeros for the brakes, so the
// number of lines stays the same.
bool clsServoParameters::encode(ParamFileWriter &file) const
{
    if (!writeHex(file, value(kAPWV), 8) || !writeHex(file, value(kIP), 8))
        return false;
    for (const QString &name : kWords) {
        if (!writeHex(file, value(name), 4))
            return false;
    }
    const bool lq5 = isLQ5();
    for (const QString &name : kBrakes) {
        if (!writeHex(file, lq5 ? value(name) : 0.0, 4))
            return false;
    }
    file.WriteLine(QStringLiteral("0000"));
    file.WriteLine(QStringLiteral("0000"));
    return true;
}

// The line number alone decides which value an item belongs to. Items after the seventh are read
// but not stored.
void clsServoParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    const bool lq5 = isLQ5();
    QStringView item = file.nextItem();
    for (int line = 1; !item.isEmpty(); ++line, item = file.nextItem()) {
        if (item.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0)
            fFEOQEncountered = true;
        if (line == 1)
            storeRead(kAPWV, ParamNumbers::ReadHexStrict(item));
        else if (line == 2)
            storeRead(kIP, ParamNumbers::ReadHex(item));
        else if (line <= 5)
            storeRead(kWords[line - 3], ParamNumbers::ReadHex(item));
        else if (line <= 7 && lq5)
            storeRead(kBrakes[line - 6], ParamNumbers::ReadHex(item));
    }
}

bool clsServoParameters::Down_Servo() const
{
    // The values start at byte 194 of the axis, and the closing zeros end at byte 215, the last of
    // its 216.
    const int b = imageIndex(194);
    bool ok = putPlain(b, value(kAPWV));
    ok = putPlain(b + 4, value(kIP)) && ok;
    for (int k = 0; k < 3; ++k)
        ok = putWord(b + 8 + 2 * k, value(kWords[k])) && ok;
    const bool lq5 = isLQ5();
    for (int k = 0; k < 2; ++k)
        ok = putWord(b + 14 + 2 * k, lq5 ? value(kBrakes[k]) : 0.0) && ok;
    return putZeros(b + 18, 4) && ok;
}

// Digit offsets are twice the byte offsets in Down_Servo: 388 = 2 * 194 and 416 = 2 * 208.
void clsServoParameters::Up_Servo(int pt, const QString &charsin)
{
    using ParamNumbers::Mid;
    using ParamNumbers::ReadHex;
    storeRead(kAPWV, ParamNumbers::ReadHexStrict(Mid(charsin, pt + 388, 8)));
    storeRead(kIP, ReadHex(Mid(charsin, pt + 396, 8)));
    for (int k = 0; k < 3; ++k)
        storeRead(kWords[k], ReadHex(Mid(charsin, pt + 404 + 4 * k, 4)));
    // The brake values already in the set stay as they are for other series.
    if (!isLQ5())
        return;
    for (int k = 0; k < 2; ++k)
        storeRead(kBrakes[k], ReadHex(Mid(charsin, pt + 416 + 4 * k, 4)));
}
