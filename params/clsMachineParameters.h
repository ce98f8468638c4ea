#pragma once

#include "params/AxisParamGroup.h"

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

private:
    double m_absEncValue = 0;
    double m_absSoftReset = 0;
};
