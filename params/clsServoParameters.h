#pragma once

#include "params/AxisParamGroup.h"

class ParamFileReader;
class ReportPrinter;

// The servo group of an axis: error-counter warning and in-position widths, position-loop
// gains, backlash correction and, on LQ5 units, the brake times. Its block is bytes 194-215 of
// the axis block.
class clsServoParameters : public AxisParamGroup
{
public:
    // Nine lines: APWV, IP (8 digits), PLG, PLFFG, BCV, BOFT and BONT on LQ5 units, two zero
    // words (4 digits). False when a value cannot be written.
    bool encode(ParamFileWriter &file) const;
    void decode(ParamFileReader &file, bool &fFEOQEncountered);
    // False when a value could not be put into the image (its bytes are zero then).
    bool Down_Servo() const;
    void Up_Servo(int pt, const QString &charsin);
    // The servo table's columns of the printed report.
    void PrintLabels(ReportPrinter &printer, qint16 Colums) const;
    void PrintMe(ReportPrinter &printer, qint16 Colums) const;
};
