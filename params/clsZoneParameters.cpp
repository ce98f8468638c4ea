/*
 * Moves the zone values of one axis between the group's store and the parameter file, the download
 * image and the uploaded hex text. All four directions share one order: the zone word, then for
 * each zone the negative value before the positive one. negativeValue and positiveValue turn a
 * zone number into the stored name, so a change of order has to be made in encode, decode,
 * Down_Zone and Up_Zone alike.
 */
#include "params/clsZoneParameters.h"

#include "params/FileHandling_ParamCodec.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"

#include <cmath>

namespace {

const QString kZS = QStringLiteral("ZS");
const QString kZT = QStringLiteral("ZT");

// The names of the zones a set has, spelled out: they are looked up for every value a set
// reads or writes. A file may list more zones; their names name nothing.
const QString kNegative[]
        = {QStringLiteral("Z1NDSV"), QStringLiteral("Z2NDSV"), QStringLiteral("Z3NDSV"),
           QStringLiteral("Z4NDSV"), QStringLiteral("Z5NDSV"), QStringLiteral("Z6NDSV"),
           QStringLiteral("Z7NDSV"), QStringLiteral("Z8NDSV")};
const QString kPositive[]
        = {QStringLiteral("Z1PDSV"), QStringLiteral("Z2PDSV"), QStringLiteral("Z3PDSV"),
           QStringLiteral("Z4PDSV"), QStringLiteral("Z5PDSV"), QStringLiteral("Z6PDSV"),
           QStringLiteral("Z7PDSV"), QStringLiteral("Z8PDSV")};
// The lookups below check the zone number against kZones and not against the array, so the lengths
// have to agree.
static_assert(std::size(kNegative) == clsZoneParameters::kZones);
static_assert(std::size(kPositive) == clsZoneParameters::kZones);

QString negativeValue(int zone)
{
    if (zone >= 1 && zone <= clsZoneParameters::kZones)
        return kNegative[zone - 1];
    return QStringLiteral("Z%1NDSV").arg(zone);
}

QString positiveValue(int zone)
{
    if (zone >= 1 && zone <= clsZoneParameters::kZones)
        return kPositive[zone - 1];
    return QStringLiteral("Z%1PDSV").arg(zone);
}

} // namespace

bool clsZoneParameters::encode(ParamFileWriter &file) const
{
    // ZT fills the high byte: with ZT 3 and ZS 5 the word is 773, hex 0305. Other units write ZS
    // alone.
    const double word = isLQ5() ? 256 * value(kZT) + value(kZS) : value(kZS);
    if (!writeHex(file, word, 4))
        return false;
    const int d = axisMsu();
    for (int n = 1; n <= kZones; ++n) {
        if (!writeScaled(file, value(negativeValue(n)), d)
            || !writeScaled(file, value(positiveValue(n)), d))
            return false;
    }
    return true;
}

void clsZoneParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    // The first item is the zone word, even when it is empty.
    const qint32 word = ParamNumbers::ReadHex(file.nextItem()).value_or(0);
    store(kZS, word & 0xFF);
    // Takes the part above the low byte, so 0305 gives 3; fabs keeps a negative word from storing
    // a negative ZT.
    if (isLQ5())
        store(kZT, std::fabs(std::floor(word / 256.0)));

    QStringView item = file.nextItem();
    // The list has no fixed length: an empty item where a negative value is due ends it, and zones
    // not reached keep their values.
    for (int n = 1; !item.isEmpty(); ++n) {
        if (item.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0)
            fFEOQEncountered = true;
        store(negativeValue(n), FileHandling::DecodeParamValue(item));
        // The positive value is taken whatever its item holds, but the end of the file ends
        // the section.
        if (file.Eof())
            return;
        store(positiveValue(n), FileHandling::DecodeParamValue(file.nextItem()));
        item = file.nextItem();
    }
}

// Each put is called before ok is tested, so one failing value does not stop the later ones from
// being written. Zone 8 starts at b + 58 and its positive value at b + 62.
bool clsZoneParameters::Down_Zone() const
{
    const int b = imageIndex(128);
    bool ok = putByte(b, isLQ5() ? value(kZT) : 0.0);
    ok = putByte(b + 1, value(kZS)) && ok;
    const int d = axisMsu();
    for (int n = 1; n <= kZones; ++n) {
        ok = putScaled(b + 2 + 8 * (n - 1), value(negativeValue(n)), d) && ok;
        ok = putScaled(b + 6 + 8 * (n - 1), value(positiveValue(n)), d) && ok;
    }
    return ok;
}

void clsZoneParameters::Up_Zone(int pt, const QString &charsin)
{
    using ParamNumbers::Mid;
    if (isLQ5())
        storeRead(kZT, ParamNumbers::ReadHexStrict(Mid(charsin, pt + 256, 2)));
    storeRead(kZS, ParamNumbers::ReadHexStrict(Mid(charsin, pt + 258, 2)));
    for (int n = 1; n <= kZones; ++n) {
        // Two hex characters make a byte, so these offsets are twice those of the image: byte 130
        // is at pt + 260. Zone 2 starts at pt + 276, its positive value at pt + 284.
        const int at = pt + 260 + 16 * (n - 1);
        store(negativeValue(n), FileHandling::DecodeParamValue(Mid(charsin, at, 8)));
        store(positiveValue(n), FileHandling::DecodeParamValue(Mid(charsin, at + 8, 8)));
    }
}
