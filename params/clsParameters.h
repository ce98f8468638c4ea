#pragma once

#include "core/DocumentFile.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace velumo {
class Database;
class Workbook;
struct WorkbookLocale;
class TextFileWriter;
} // namespace velumo
class ParamFileReader;
class ParamFileWriter;
class ReportPrinter;
namespace velumo {
class PrintSurface;
}
class clsUnitParameters;
class clsMachineParameters;
class clsCoordinateParameters;
class clsFeedRateParameters;
class clsZoneParameters;
class clsServoParameters;
class AxisParamGroup;
class ParamModelCache;

// One parameter set of an MC unit: its title, description, file name and model, the unit group
// with its workbook and, per axis X, Y, Z, U, the machine, coordinate, feed-rate, zone and
// servo groups sharing one axis workbook filled from the model's definitions. A two-axis set
// keeps Z and U groups too; only its changed state looks at the first NumberOfAxes axes.
class clsParameters
{
public:
    // Window ids: 0 unit, 1 feed rate, 2 machine, 3 coordinate, 4 zone, 5 servo.
    static constexpr int kWindows = 6;
    static constexpr int kAxes = 4;
    // The download image: the area of one axis pair with its six header bytes.
    static constexpr int kImageSize = 2001;

    clsParameters();
    ~clsParameters();
    clsParameters(const clsParameters &) = delete;
    clsParameters &operator=(const clsParameters &) = delete;

    // Public variables read and written by the other subsystems.
    bool fkillkill = false;
    QString sMyMCsNodeKey;
    qint16 iParamClassKey = 0;
    bool bTemporaryUpload = false;

    // Builds the groups and workbooks for the set's model from the database (any earlier ones
    // are replaced). Without a model: the warning string 1661, a log entry, false.
    bool NewParameters();
    // The same groups and workbooks copied from the model's blank set in `models`, which is
    // built on its first use.
    bool NewParameters(ParamModelCache &models);
    // Releases the unit group and the twenty axis groups (not the workbooks).
    void KillParameterSubClasses();
    bool hasGroups() const;

    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    QString Description() const { return m_description; }
    void setDescription(const QString &description);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    void DefaultName(const QString &name);

    QString MCType() const { return m_mcType; }
    // Takes one of the five model names exactly; any other text changes nothing.
    void setMCType(const QString &model);
    qint16 NumberOfAxes() const { return m_numberOfAxes; }
    QString FileFilter() const { return m_fileFilter; }
    qint16 FileVersion() const { return m_fileVersion; }
    void setFileVersion(qint16 version) { m_fileVersion = version; }

    qint16 CurrentAxis() const { return m_currentAxis; }
    void setCurrentAxis(qint16 axis);

    // The OR of the set's own flag and the flags of the unit group and of every group of the
    // first NumberOfAxes axes. Setting true marks the set (and the project) changed; false
    // clears all those flags.
    bool Dirty() const;
    void setDirty(bool dirty);

    bool Unloading = false;
    bool IsMyFormShown = false;
    // Read from a parameter file of its own and held by no unit: nothing but that file keeps
    // the set, so its windows ask about unsaved changes before they close.
    bool OpenedFromOwnFile = false;
    QString MyMCNumber;
    QString MyPLCNumber;
    QString ParametersNodename;
    QString ParametersNodeKey;

    qint16 WinState(int w) const;
    void setWinState(int w, qint16 state);
    qint16 WindowAxis(int w) const;
    void setWindowAxis(int w, qint16 axis);
    void setDeleteWindow(int w, bool closing);
    bool DeleteWindow(int w) const;
    qint32 GetMyTag(int w) const { return m_setTag + w + 1; }

    // The axis's minimum setting unit (decimals) and display unit as last copied from its
    // machine group; 0 for an axis outside 0-3.
    qint16 MSU(int axis) const;
    QString MSUFormat(int axis) const;
    QString DU(int axis) const;
    // Copies each axis's MSU and DU from its machine group.
    void SetUpMSU_DU();
    // A definition's formula text ("." decimals, "," between arguments) in the given
    // separators; each character is mapped once, so one replacement never changes another's.
    static QString LocaliseFormula(const QString &text, const velumo::WorkbookLocale &locale);

    // The accessors of the editor windows; an axis group is the one of the axis its window
    // shows. On a set without groups they give an empty value and leave fvalid alone.
    QString UnitParam(bool &fvalid, const QString &sName) const;
    void setUnitParam(bool &fvalid, const QString &sName, double value);
    bool UnitMinMax(const QString &sName, qint32 &nMin, qint32 &nMax) const;
    double MachineParam(bool &fvalid, const QString &sName) const;
    void setMachineParam(bool &fvalid, const QString &sName, double value);
    bool MachineMinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    double FeedRateParam(bool &fvalid, const QString &sName) const;
    void setFeedRateParam(bool &fvalid, const QString &sName, double value);
    bool FeedRateMinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    double CoordinateParam(bool &fvalid, const QString &sName) const;
    void setCoordinateParam(bool &fvalid, const QString &sName, double value);
    bool CoordinateMinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    double ZoneParam(bool &fvalid, const QString &sName) const;
    void setZoneParam(bool &fvalid, const QString &sName, double value);
    bool ZoneMinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    double ServoParam(bool &fvalid, const QString &sName) const;
    void setServoParam(bool &fvalid, const QString &sName, double value);
    bool ServoMinMax(const QString &sName, double &vMin, double &vMax, double &vCalcMax) const;
    double ABSEncValue() const;
    double AbsSoftReset() const;
    QString DUScreenMap(int index, int w) const;

    // Block moves of the copy, paste, reset and undo commands between the set's workbooks and a
    // buffer book. A window's values: the unit values into column 1 (window 0), or the entry
    // cells of the window's group on the axis it shows into column 2 of the same rows. An axis:
    // its whole entry column into column nCol. A set: unit values into column 1, axis i into
    // column i + 2. Resets put the defaults (column 7) back into the entry columns. Every move
    // that can change a machine value ends by reading MSU and DU again.
    void copy(int nWindowType, velumo::Workbook &bv) const;
    void paste(int nWindowType, const velumo::Workbook &bv);
    void CopyAxis(int nWindowType, velumo::Workbook &bv, int nCol) const;
    void PasteAxis(int nWindowType, const velumo::Workbook &bv, int nCol);
    void ResetAxis(int nWindowType);
    // The unit values and the entry columns of all four axes, whatever NumberOfAxes.
    void ResetAll();
    void CopySet(velumo::Workbook &bv, bool &fCopiedFromFourAxis) const;
    // A two-axis copy gives a four-axis set's Z and U their defaults; a four-axis copy writes
    // only X and Y of a two-axis set.
    void PasteSet(const velumo::Workbook &bv, bool fCopiedFromFourAxis);

    // The groups and workbooks; null before NewParameters (and the groups after
    // KillParameterSubClasses).
    clsUnitParameters *UnitGroup() const { return m_unitGroup.get(); }
    clsMachineParameters *MachineGroup(int axis) const;
    clsCoordinateParameters *CoordinateGroup(int axis) const;
    clsFeedRateParameters *FeedRateGroup(int axis) const;
    clsZoneParameters *ZoneGroup(int axis) const;
    clsServoParameters *ServoGroup(int axis) const;
    velumo::Workbook *UnitBook() const { return m_unitBook.get(); }
    velumo::Workbook *AxisBook(int axis) const;

    // The parameter file. Loadf reads a stand-alone file, or with lFilePosition the set's block
    // in the project file sFName: lFilePosition lines precede the block's "FilQ" line. A file
    // that cannot be read shows its message and leaves the set as it was; a load never marks
    // the set or the project changed.
    bool Loadf(const QString &sFName, std::optional<qint32> lFilePosition = std::nullopt);
    // The same reader on a file's bytes already read.
    bool LoadfData(const QByteArray &bytes, std::optional<qint32> lFilePosition = std::nullopt);
    // The same for a set just made that its caller drops when the load fails: nothing of it
    // needs keeping for a failure.
    bool LoadfDataIntoNewSet(const QByteArray &bytes, std::optional<qint32> lFilePosition);
    // Writes the set to its own file, atomically. A file name the user has not chosen (the
    // default, or a path read from a project file that names no parameter file) goes through
    // the save dialog instead.
    bool Save();
    // Writes the set's block ("FilQ" & FileName, the set's text, "Feoq") into the project
    // file being written; false (and the set still changed) when a value cannot be written.
    bool SaveToProject(velumo::TextFileWriter &projectFile);
    bool SaveFileAs();
    // unitNodeText is the caption of the set's MC unit in the project tree, which starts the
    // proposed file name.
    bool ExportToFile(const QString &sDefaultDirectory = {}, const QString &unitNodeText = {});
    // The set's text straight into sFilename (verify reads it back); the set stays changed.
    bool bOutputParamsToFile(qint16 nVersion, const QString &sFilename);
    // The file's lines in version nVersion (1: the version-1 header, else the current one).
    velumo::Result<QStringList> FileLines(qint16 nVersion) const;
    // The same lines as one text, each ended by CR LF.
    velumo::Result<QString> FileText(qint16 nVersion) const;
    // The number of the last save failure (61 for a full disk), 0 after a good save.
    qint32 SaveErrorNumber() const { return m_saveErrorNumber; }
    // Why the last Save or SaveFileAs could not write the file; none after a good save or a
    // save the user cancelled.
    const std::optional<velumo::Error> &SaveFailure() const { return m_saveFailure; }
    // Tells the user that the set could not be saved and why ("Error saving file", then the
    // set's title and the reason), when the last save failed.
    void ReportSaveFailure() const;
    void SetFileFilter(const QString &model);

    // Whether the whole set may go to a unit: the unit group, every used axis and the task/axis
    // assignment are valid. An invalid two-axis set is first cleared of its Z/U and task 3/4
    // settings (ClearZU) and then tested again.
    bool Validate();
    // The window (0-5), axis (or -1) and mnemonic of the first invalid value; -1, -1, "" when
    // none is found.
    void NextError(qint16 &nWindow, qint16 &nErrAxis, QString &sErrName) const;
    // Resets the Z and U axes to their defaults and tasks 3 and 4 to none.
    void ClearZU();
    // Fills the values only LQ5 units have, on all four axes.
    void SetNewLQ5Stuff();

    // Download and upload. The transfer dialog hands over its progress label (called with the
    // label's new width), the label's full width and its cancel flag, which its Cancel button
    // sets while the transfer lets events through. Dload refuses a set whose values the unit
    // areas cannot hold before anything is sent; ULoad fills this set from the selected unit.
    void ProgressInd(std::function<void(int width)> label) { m_progressInd = std::move(label); }
    void ProgressLen(int width) { m_progressWidth = width; }
    void CmdLink(bool cancelled) { m_cancelTransfer = cancelled; }
    bool CmdLink() const { return m_cancelTransfer; }
    bool Dload();
    bool ULoad();
    bool CheckFirmware302();
    bool ULoadTemporary();
    // Lets the groups of the pair "X" (X/Y) or "Z" (Z/U) write their blocks into the image;
    // false when a value could not be put there.
    bool Downfile(const QString &axis, bool showProgress = true);

    // The printed report of five pages on the program's printer; false when no job could be
    // started or the document failed. projectTitle is the open project's title.
    bool PrintMe(const QString &projectTitle = {});
    // The same report on a given surface, which it ends.
    velumo::Result<void> PrintMe(velumo::PrintSurface &surface, const QString &projectTitle);
    // The text followed by blanks up to 15 characters.
    static QString LeftJustify(const QString &text);

    // The image the groups' download members fill: one axis pair's area, payload from index 6.
    std::span<quint8> DownloadImage() { return m_image; }

private:
    bool loadData(const QByteArray &bytes, std::optional<qint32> lFilePosition, bool keepOnFailure);
    struct AxisGroups;

    // Writes the file's lines; false when a value cannot be written.
    bool writeFileLines(qint16 nVersion, ParamFileWriter &out) const;

    void PrintHeader(ReportPrinter &printer, bool firstTime, qint16 charsPerLine,
                     const QString &projectTitle);
    void PrintComment(ReportPrinter &printer, qint16 charsPerLine) const;
    // Draws a table's frame and headings; the result is the table's top, cols the columns'
    // text positions.
    double Print_Grid(ReportPrinter &printer, int lines, std::array<qint16, 5> &cols) const;
    template<typename Print>
    void printTable(ReportPrinter &printer, int titleId, int lines, Print column) const;
    void Print_Unit(ReportPrinter &printer) const;
    void Print_Machine(ReportPrinter &printer) const;
    void Print_Coordinate(ReportPrinter &printer) const;
    void Print_Feedrate(ReportPrinter &printer) const;
    void Print_Zone(ReportPrinter &printer) const;
    void Print_Servo(ReportPrinter &printer) const;
    void ShowProgress(qint16 percent);
    bool cancelCheck(bool result);
    std::optional<std::array<quint8, 104>> unitArea() const;
    bool imagesFit();
    void placeImage(int areaSize);
    void DecodeUnitArea(const QString &text);
    void DecodeAxisPair(const QString &axis, const QString &text);
    void KeepAbsEncoderValues(const QString &axis, const QString &text);
    bool bTaskAxisValid() const;
    bool validOnce() const;
    std::optional<bool> axisValid(int axis) const;
    velumo::Result<void> ReadFileHeader(ParamFileReader &file);
    velumo::Result<void> ReadSections(ParamFileReader &file, int &sectionCount);
    bool loadFailed(const QString &description);
    bool SaveParameters(qint16 nVersion);
    bool ExportParameters(qint16 nVersion);
    velumo::Result<void> writeText(qint16 nVersion, const QString &path) const;
    bool writeFile(qint16 nVersion, const QString &path, const char *routine, bool report);
    bool saveTargetChosen() const;

    // Makes the set the owner of an axis's groups, which use the axis's workbook.
    void attachAxisGroups(AxisGroups &groups, int axis);
    // Copies of an axis's groups for an axis whose book is already in place.
    std::unique_ptr<AxisGroups> copyAxisGroups(const AxisGroups &from, int axis);
    // Both read the unit database, opened once for the two (null when it cannot be opened).
    void LoadUnitDefaults(velumo::Database *database);
    void LoadAxisDefinitions(velumo::Database *database, velumo::Workbook &book, int axis);
    QString LocaliseFormula(const QString &text) const;

    static bool validAxis(int axis) { return axis >= 0 && axis < kAxes; }
    static bool validWindow(int w) { return w >= 0 && w < kWindows; }
    const AxisGroups *groupsOf(int axis) const;
    const AxisGroups *windowGroups(int w) const;
    AxisParamGroup *windowGroup(int w) const;

    QString m_title;
    QString m_caption;
    QString m_description;
    QString m_fileName = QStringLiteral("Parameters");
    QString m_mcType;
    qint16 m_numberOfAxes = 4;
    qint16 m_currentAxis = 0;
    QString m_fileFilter;
    qint16 m_fileVersion = 3;
    // Where a plain save may write without asking, and what that file was when last seen.
    velumo::DocumentFile m_file;
    qint32 m_saveErrorNumber = 0;
    std::optional<velumo::Error> m_saveFailure;
    std::function<void(int)> m_progressInd;
    int m_progressWidth = 0;
    bool m_cancelTransfer = false;
    qint16 m_printPage = 1;
    mutable double m_lastTableTop = 0;
    bool m_setDirty = false;
    std::array<qint16, kWindows> m_windowAxis{};
    std::array<qint16, kAxes> m_msu{};
    std::array<qint16, kAxes> m_du{};
    qint32 m_setTag = 0;
    std::array<qint16, kWindows> m_winState{};
    std::array<bool, kWindows> m_deleteWindow{};

    // The workbooks outlive the groups, which refer to them.
    std::unique_ptr<velumo::Workbook> m_unitBook;
    std::array<std::unique_ptr<velumo::Workbook>, kAxes> m_axisBooks;
    std::unique_ptr<clsUnitParameters> m_unitGroup;
    std::array<std::unique_ptr<AxisGroups>, kAxes> m_axisGroups;

    std::array<quint8, kImageSize> m_image{};
};
