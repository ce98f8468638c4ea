#pragma once

#include "params/AxisParamGroup.h"

class ParamFileReader;
class ReportPrinter;

// The coordinate group of an axis: the reference-origin offset ROOV and the workpiece-origin
// offset WOOV, positions with the axis's minimum setting unit as decimals. Its block is bytes
// 66-77 of the axis block: the two parameter words and four zero bytes.
class clsCoordinateParameters : public AxisParamGroup
{
public:
    // ROOV, WOOV as parameter words, then two "0000" lines. False when a value cannot be
    // written (the section is then incomplete).
    bool encode(ParamFileWriter &file) const;
    // Blank lines before the first value are skipped; the first empty line after it ends the
    // section, and so does the end of the file.
    void decode(ParamFileReader &file, bool &fFEOQEncountered);
    // False when a value could not be put into the image (its bytes are zero then).
    bool Down_Coordinate() const;
    void Up_coordinate(int pt, const QString &charsin);
    // The coordinate table's columns of the printed report; DisplayUnit is not used (the unit
    // text comes from the axis's display-unit value).
    void PrintLabels(ReportPrinter &printer, qint16 Colums) const;
    void PrintMe(ReportPrinter &printer, qint16 Colums, const QString &DisplayUnit) const;
};
