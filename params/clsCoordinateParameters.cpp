/*
 * Carries an axis's two origin offsets between the group's stored values, the parameter file and
 * the unit's axis block. All four paths handle ROOV before WOOV, and the writing ones scale both
 * with the decimals from axisMsu().
 */
#include "params/clsCoordinateParameters.h"

#include "params/FileHandling_ParamCodec.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"

namespace {

const QString kROOV = QStringLiteral("ROOV");
const QString kWOOV = QStringLiteral("WOOV");

} // namespace

bool clsCoordinateParameters::encode(ParamFileWriter &file) const
{
    const int d = axisMsu();
    if (!writeScaled(file, value(kROOV), d) || !writeScaled(file, value(kWOOV), d))
        return false;
    file.WriteLine(QStringLiteral("0000"));
    file.WriteLine(QStringLiteral("0000"));
    return true;
}

void clsCoordinateParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    QStringView line = file.nextLine();
    while (line.isEmpty() && !file.Eof())
        line = file.nextLine();
    for (int k = 1; !line.isEmpty(); ++k) {
        if (line.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0)
            fFEOQEncountered = true;
        // Later lines, such as the two "0000" lines encode writes, are read but not stored.
        if (k == 1)
            store(kROOV, FileHandling::DecodeParamValue(line));
        else if (k == 2)
            store(kWOOV, FileHandling::DecodeParamValue(line));
        line = file.nextLine();
    }
}

bool clsCoordinateParameters::Down_Coordinate() const
{
    const int d = axisMsu();
    const int b = imageIndex(66);
    bool ok = putScaled(b, value(kROOV), d);
    // Each put stands left of && so that it still runs after an earlier one failed.
    ok = putScaled(b + 4, value(kWOOV), d) && ok;
    return putZeros(b + 8, 4) && ok;
}

void clsCoordinateParameters::Up_coordinate(int pt, const QString &charsin)
{
    // The text has two characters per byte, so block byte 66 starts at pt + 132.
    store(kROOV, FileHandling::DecodeParamValue(ParamNumbers::Mid(charsin, pt + 132, 8)));
    store(kWOOV, FileHandling::DecodeParamValue(ParamNumbers::Mid(charsin, pt + 140, 8)));
}
