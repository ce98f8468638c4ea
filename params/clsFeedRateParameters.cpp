/*
 * Converts the feed-rate group between stored values, the twenty-line file section and the unit's
 * axis block. The name arrays at the top fix the order of the values, and all four conversions
 * index or walk them, so reordering an entry changes both file and block layout. Whether the unit
 * is LQ5 decides which names the ratio words use and whether the second word of a ratio carries a
 * denominator or zero.
 */
#include "params/clsFeedRateParameters.h"

#include "params/FileHandling_ParamCodec.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"

namespace {

const QString kSpeeds[] = {QStringLiteral("MFR"), QStringLiteral("MIFR"), QStringLiteral("HSOSS"),
                           QStringLiteral("LSOSS"), QStringLiteral("MJFR")};
const QString kADC = QStringLiteral("ADC");
const QString kTimes[] = {QStringLiteral("AT"), QStringLiteral("DT"), QStringLiteral("IAT"),
                          QStringLiteral("IDT")};

// The two words of ratio n (1 to 4): the numerator (or the MPG ratio) and, on LQ5 units, the
// denominator.
const QString kRatios[] = {QStringLiteral("MPG1"), QStringLiteral("MPG2"), QStringLiteral("MPG3"),
                           QStringLiteral("MPG4")};
const QString kNumerators[] = {QStringLiteral("MPG1N"), QStringLiteral("MPG2N"),
                               QStringLiteral("MPG3N"), QStringLiteral("MPG4N")};
const QString kDenominators[] = {QStringLiteral("MPG1D"), QStringLiteral("MPG2D"),
                                 QStringLiteral("MPG3D"), QStringLiteral("MPG4D")};

// n must be 1 to 4; it is not checked before it indexes the array.
QString ratioName(int n, bool lq5)
{
    return (lq5 ? kNumerators : kRatios)[n - 1];
}

QString denominatorName(int n)
{
    return kDenominators[n - 1];
}

} // namespace

bool clsFeedRateParameters::encode(ParamFileWriter &file) const
{
    const int d = axisMsu();
    for (const QString &name : kSpeeds) {
        if (!writeScaled(file, value(name), d))
            return false;
    }
    if (!writeHex(file, value(kADC), 4))
        return false;
    for (const QString &name : kTimes) {
        if (!writeHex(file, value(name), 4))
            return false;
    }
    // Units without denominators still write a zero word for each, which keeps every later line at
    // the number decode expects.
    for (int n = 1; n <= 4; ++n) {
        const bool lq5 = isLQ5();
        if (!writeHex(file, value(ratioName(n, lq5)), 4)
            || !writeHex(file, lq5 ? value(denominatorName(n)) : 0.0, 4))
            return false;
    }
    file.WriteLine(QStringLiteral("0000"));
    file.WriteLine(QStringLiteral("0000"));
    return true;
}

void clsFeedRateParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    QStringView item = file.nextItem();
    for (int line = 1; !item.isEmpty(); ++line, item = file.nextItem()) {
        if (item.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0)
            fFEOQEncountered = true;
        const bool lq5 = isLQ5();
        if (line <= 5)
            store(kSpeeds[line - 1], FileHandling::DecodeParamValue(item));
        else if (line == 6)
            storeRead(kADC, ParamNumbers::ReadHex(item));
        else if (line <= 10)
            storeRead(kTimes[line - 7], ParamNumbers::ReadHexStrict(item));
        else if (line <= 18 && line % 2 == 1)
            storeRead(ratioName((line - 9) / 2, lq5), ParamNumbers::ReadHex(item));
        else if (line <= 18 && lq5)
            storeRead(denominatorName((line - 10) / 2), ParamNumbers::ReadHex(item));
    }
}

bool clsFeedRateParameters::Down_Feed() const
{
    const bool lq5 = isLQ5();
    const int b = imageIndex(78);
    const int d = axisMsu();
    bool ok = true;
    // The put comes before && ok, so one failed value does not keep the following ones from being
    // written.
    for (int k = 0; k < 5; ++k)
        ok = putScaled(b + 4 * k, value(kSpeeds[k]), d) && ok;
    ok = putWord(b + 20, value(kADC)) && ok;
    for (int k = 0; k < 4; ++k)
        ok = putWord(b + 22 + 2 * k, value(kTimes[k])) && ok;
    for (int n = 1; n <= 4; ++n) {
        // Each ratio takes four bytes: ratio 3 starts at b + 38 and its second word at b + 40.
        const int at = b + 30 + 4 * (n - 1);
        ok = putWord(at, value(ratioName(n, lq5))) && ok;
        ok = (lq5 ? putWord(at + 2, value(denominatorName(n))) : putZeros(at + 2, 2)) && ok;
    }
    return putZeros(b + 46, 4) && ok;
}

void clsFeedRateParameters::Up_Feed(int pt, const QString &charsin)
{
    using ParamNumbers::Mid;
    using ParamNumbers::ReadHex;
    const bool lq5 = isLQ5();
    // Block byte o starts at character pt + 2o; the group block starts at byte 78.
    const auto at = [pt](int offset) { return pt + 156 + 2 * offset; };
    for (int k = 0; k < 5; ++k)
        store(kSpeeds[k], FileHandling::DecodeParamValue(Mid(charsin, at(4 * k), 8)));
    // at(20) is pt + 196, the two bytes right after the five four-byte speeds.
    storeRead(kADC, ReadHex(Mid(charsin, at(20), 4)));
    for (int k = 0; k < 4; ++k)
        storeRead(kTimes[k], ParamNumbers::ReadHexStrict(Mid(charsin, at(22 + 2 * k), 4)));
    for (int n = 1; n <= 4; ++n) {
        const int offset = 30 + 4 * (n - 1);
        storeRead(ratioName(n, lq5), ReadHex(Mid(charsin, at(offset), 4)));
        if (lq5)
            storeRead(denominatorName(n), ReadHex(Mid(charsin, at(offset + 2), 4)));
    }
}
