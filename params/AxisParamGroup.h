#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <span>

class ParamFileWriter;
namespace velumo {
class Workbook;
}
class clsParameters;

// What the five groups of an axis (machine, coordinate, feed rate, zone, servo) share: their
// parameters are rows MinRow to MaxRow of the axis workbook, values go into a row's entry cell
// ("in" & mnemonic) and are read from its value cell (the mnemonic), column 6 holds the row's
// valid flag. The set owns the group; clsMother and bvParams are plain back references.
class AxisParamGroup
{
public:
    virtual ~AxisParamGroup() = default;

    clsParameters *clsMother = nullptr;
    velumo::Workbook *bvParams = nullptr;
    qint16 MyAxis = 0;

    void AddParameter(const QString &sParameter);
    const QStringList &parameterNames() const { return m_names; }

    qint16 MinRow() const { return m_minRow; }
    void setMinRow(qint16 row) { m_minRow = row; }
    qint16 MaxRow() const { return m_maxRow; }
    void setMaxRow(qint16 row) { m_maxRow = row; }

    bool Dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    // The value cell's number and, in fvalid, the row's valid flag. An undefined name gives 0
    // and leaves fvalid as it was.
    double ParamValue(bool &fvalid, const QString &sName) const;
    // Stores a value that differs from the value cell's: enters it, recalculates, reports the
    // valid flag, marks the group and the project changed. An equal value changes nothing and
    // leaves fvalid alone; a failing step (an undefined name) sets fvalid false and changes
    // nothing more.
    void setParamValue(bool &fvalid, const QString &sName, double vNewValue);
    // Lower limit, upper limit and calculated maximum (columns 3 to 5); the result is the valid
    // flag.
    bool MinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    // True when every row of the group is valid; otherwise false with the first invalid row's
    // mnemonic in sTempName (left as it was when all are valid).
    bool Valid(QString &sTempName) const;
    // The entry cells (column 9) to column 2 of the clipboard book bv, and back.
    void copy(velumo::Workbook &bv) const;
    void paste(const velumo::Workbook &bv);
    qint16 QomsOffset(const QString &sName) const;

protected:
    // The set's model begins "LQ".
    bool isLQ5() const;
    // The axis's minimum setting unit as the set keeps it.
    int axisMsu() const;
    // The set's download image, and the image index of byte `offset` of this axis's block.
    std::span<quint8> image() const;
    int imageIndex(int blockOffset) const;

    // Shorthands of ParamValue for members that do not use the valid flag.
    double value(const QString &name) const;
    void store(const QString &name, double newValue);
    // Stores a field read from text when it could be read; a refused field keeps its value.
    void storeRead(const QString &name, std::optional<qint32> read);

    // The file writers' value lines: a whole number in `width` hex digits, or the parameter
    // word's text of a scaled value. False (nothing written) when the value cannot be written.
    static bool writeHex(ParamFileWriter &file, double v, int width);
    static bool writeScaled(ParamFileWriter &file, double v, int decimals);

    // The download image's field writers. Each writes its bytes from the value when the image
    // form can hold it and zeros otherwise (never the bytes that were there before); false
    // then, so the caller knows the block is not what the set holds.
    bool putWord(int index, double v) const;
    bool putByte(int index, double v) const;
    bool putZeros(int index, int count) const;
    // A plain 32-bit field in the parameter word's form (multiplier 1, no decimals): 0 to
    // 268435455, since the unit reads it back as a two's complement number.
    bool putPlain(int index, double v) const;
    // A scaled field: the parameter word with the axis's decimals.
    bool putScaled(int index, double v, int decimals) const;
    // A word of two packed values: high in 0-127, low in 0-255.
    bool putPacked(int index, double high, double low) const;

private:
    QStringList m_names;
    qint16 m_minRow = 3000;
    qint16 m_maxRow = -1;
    bool m_dirty = false;
};
