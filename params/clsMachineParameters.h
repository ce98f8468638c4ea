#pragma once

#include "params/AxisParamGroup.h"

class ReportPrinter;

class ParamFileReader;

// The machine group of an axis: drive and encoder settings, software limits, origin search and
// wiring check, and the absolute-encoder values. On LQ5 units AM, ZPD and CWD are packed into
// the high bytes of the DU, OSD and ODM words and APSV is a signed 32-bit value; on the other
// units the group keeps the unit's absolute-encoder initial and soft-reset values outside the
// workbook and carries them through the file and back to the unit. Its block is bytes 0-65 of
// the axis block.
class clsMachineParameters : public AxisParamGroup
{
public:
    // The section as the block written word by word: 25 lines on LQ5 units, 26 on others.
    // False when a value cannot be written.
    bool encode(ParamFileWriter &file) const;
    // An empty first line ends the section at once.
    void decode(ParamFileReader &file, bool &fFEOQEncountered);
    // Every byte of the block is written. False when a value could not be put into the image
    // (its bytes are zero then).
    bool Down_Machine() const;
    // Sets the values from the block at character pt of the area text; the result is MSU as
    // now set.
    qint16 Up_Machine(int pt, const QString &charsin);
    // Takes only the absolute-encoder bytes (58-61).
    qint16 Up_Machine2(int pt, const QString &charsin);

    double ABSEncValue() const { return m_absEncValue; }
    double AbsSoftReset() const { return m_absSoftReset; }
    // Puts back kept values (a load that failed restores what the group held before).
    void restoreAbsValues(double initial, double softReset)
    {
        m_absEncValue = initial;
        m_absSoftReset = softReset;
    }

    // The display-unit text of a display-unit code ("ERROR" for any other code).
    QString GetDUFileScreenMap(int code) const;
    QString DisplayUnit() const { return QStringLiteral("Pulses"); }
    // The texts the report shows for the coded values; a two-line text's second line for any
    // part other than 0; "ERROR" for a code without a text.
    QString GetMSUFileScreenMap(qint16 code) const;
    QString GetRDFileScreenMap(qint16 code) const;
    QString GetESMFileScreenMap(qint16 code, qint16 part) const;
    QString GetETFileScreenMap(qint16 code) const;
    QString GetEPFileScreenMap(qint16 code, qint16 part) const;
    QString GetOSMFileScreenMap(qint16 code, qint16 part) const;
    QString GetOSDFileScreenMap(qint16 code) const;
    QString GetODMFileScreenMap(qint16 code, qint16 part) const;
    QString GetOPLFileScreenMap(qint16 code, qint16 part) const;
    QString GetWCFileScreenMap(qint16 code) const;

    // The machine table's label column and this axis's value column of the printed report.
    void PrintLabels(ReportPrinter &printer, qint16 Colums) const;
    void PrintMe(ReportPrinter &printer, qint16 Colums) const;

private:
    // A value as a 16-bit code (halves to even); nothing when it does not fit.
    std::optional<qint16> code(const char *name) const;

    double m_absEncValue = 0;
    double m_absSoftReset = 0;
};
