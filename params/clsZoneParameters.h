#pragma once

#include "params/AxisParamGroup.h"

class ParamFileReader;
class ReportPrinter;

// The zone group of an axis: eight zones of positions between a negative and a positive set
// value, the zone-set mask ZS and, on LQ5 units, the zone availability ZT. Its block is bytes
// 128-193 of the axis block: the zone word (ZT high, ZS low) and sixteen parameter words.
class clsZoneParameters : public AxisParamGroup
{
public:
    static constexpr int kZones = 8;

    // Seventeen lines: the zone word, then Z1NDSV, Z1PDSV ... Z8PDSV as parameter words. False
    // when a value cannot be written.
    bool encode(ParamFileWriter &file) const;
    void decode(ParamFileReader &file, bool &fFEOQEncountered);
    // False when a value could not be put into the image (its bytes are zero then).
    bool Down_Zone() const;
    void Up_Zone(int pt, const QString &charsin);
    // The zone table's columns of the printed report.
    void PrintLabels(ReportPrinter &printer, qint16 Colums) const;
    void PrintMe(ReportPrinter &printer, qint16 Colums) const;
};
