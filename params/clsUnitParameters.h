#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace velumo {
class RecordSet;
class Workbook;
} // namespace velumo
class clsParameters;
class ParamFileReader;
class ParamFileWriter;
class ReportPrinter;

// The unit-wide parameters of a set (axes, tasks and their axes, the LQ5 unit settings and each
// task's position data range) in a workbook of their own: column 2 holds the value as entered,
// 3 and 4 the limits, 5 the validity formula, 6 the position in the memory image, 7 the
// default. Values read back as the entered text. The file's unit and memory sections and the
// unit area of an uploaded image hold them one 16-bit word each.
class clsUnitParameters
{
public:
    // The error a unit section gives when a section header stands where a value was expected
    // (user error 1009 above the base of user errors).
    static constexpr qint32 kSectionHeaderError = qint32(0x800403F1);

    clsParameters *clsMother = nullptr;
    velumo::Workbook *bvParams = nullptr;

    // Fills the unit book from the model's unit defaults and sets the whole-group validity cell.
    void GetDefaults(velumo::RecordSet &rs);

    QString ParamValue(bool &fvalid, const QString &sName) const;
    // Stores a value that differs from the current entry (which must be a number): enters it,
    // recalculates, reports the valid flag, marks the group and the project changed. A failing
    // step sets fvalid false and changes nothing more.
    void setParamValue(bool &fvalid, const QString &sName, double vNewValue);
    // The limits as whole numbers; always true.
    bool MinMax(const QString &sName, qint32 &nMin, qint32 &nMax) const;
    qint16 QomsOffset(const QString &sName) const;
    // True when the whole group is valid; otherwise false with the first invalid of Task1 to
    // Task4 and T3MS to T4ME in sTempName ("" when the invalid row is another one).
    bool Valid(QString &sTempName) const;
    void copy(velumo::Workbook &bv) const;
    void paste(const velumo::Workbook &bv);
    void AddParameter(const QString &sParameter);
    bool Dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    const QStringList &parameterNames() const { return m_names; }
    QString validCell() const { return m_validCell; }

    // The value lines of the unit section (ten words) and the memory section (eight words and
    // two zero words). False when a value is no whole number: the section is then incomplete.
    bool encode(ParamFileWriter &file) const;
    bool encodeM(ParamFileWriter &file) const;
    // Read them; "FEOQ" in any case sets fFEOQEncountered. A "$" line in the unit section gives
    // the error kSectionHeaderError with string 1662.
    velumo::Result<void> decode(ParamFileReader &file, bool &fFEOQEncountered);
    void decodeM(ParamFileReader &file, bool &fFEOQEncountered);
    // Sets the values from the unit area's text after its title (four hex digits a word).
    void Up_Unit(const QString &charsin);
    QString Down_Unit() const { return {}; }
    // The unit page of the printed report for a set of nAxes axes.
    void PrintMe(ReportPrinter &printer, const qint16 &nAxes) const;
    // The axis letters of a task's axis mask ("XY" for 3); "*" for no mask of 1 to 15.
    static QString AxisMaskText(const QString &mask);

private:
    bool isLQ5() const;
    std::optional<double> number(const QString &name) const;
    bool writeWord(ParamFileWriter &file, const QString &name) const;
    void storeLine(const QString &name, QStringView text);

    QStringList m_names;
    bool m_dirty = false;
    QString m_validCell;
};
