#pragma once

#include "params/AxisParamGroup.h"

class ParamFileReader;
class ReportPrinter;

// The feed-rate group of an axis: maximum feed rates and origin-search speeds (parameter words
// with the axis's decimals), the acceleration curve and times, and four ratios: MPG ratios on
// T310K and RN700 units, electronic-gearing numerators and denominators on LQ5 units. Its block
// is bytes 78-127 of the axis block.
class clsFeedRateParameters : public AxisParamGroup
{
public:
    // Twenty lines in block order. False when a value cannot be written.
    bool encode(ParamFileWriter &file) const;
    void decode(ParamFileReader &file, bool &fFEOQEncountered);
    // False when a value could not be put into the image (its bytes are zero then).
    bool Down_Feed() const;
    void Up_Feed(int pt, const QString &charsin);
    // The feed-rate table's columns of the printed report; DisplayUnit is not used.
    void PrintLabels(ReportPrinter &printer, qint16 Colums) const;
    void PrintMe(ReportPrinter &printer, qint16 Colums, const QString &DisplayUnit) const;

private:
    QString MotionCurveText(qint16 curve) const;
};
