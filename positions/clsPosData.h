#pragma once

#include "core/DocumentFile.h"
#include "core/DocumentLines.h"
#include "positions/PositionTexts.h"
#include "positions/PositionValue.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace PositionLines {
struct PositionByteFields;
}

namespace velumo {

struct LocaleInfo;
class PositionGrid;
class PrintSurface;
class ProgressLabel;
class TextFileWriter;

// The answer of the print-range dialog: the addresses to print and whether only positions
// with a value or a label are printed.
struct PositionPrintRange
{
    int iFirstAddress = 0;
    int iLastAddress = 1999;
    bool blPrintNonNull = true;
};

// One position data set: 2000 value texts and labels (addresses 0 to 1999), title,
// description, its own file, its place in the project tree and, while it is edited, the
// editor's grid. Values are held as position value texts with "." as decimal point. Files in
// the current and the older format, the block inside a project file, and the transfer to and
// from the unit's position memory.
class clsPosData
{
public:
    static constexpr int Positions = PositionValue::Positions;

    clsPosData() = default;
    clsPosData(const clsPosData &) = delete;
    clsPosData &operator=(const clsPosData &) = delete;

    QString sTitle;
    QString sComment;
    QString sFilename;
    // Read from a file of its own and held by no unit: no project keeps its file's name.
    bool OpenedFromOwnFile = false;
    int iFirstAddress = 0;
    int iLastAddress = 0;
    bool blPrintNonNull = false;
    bool fPrintCancel = false;
    QString sMyParentsNodeKey;
    qint16 iFileVersion = 2;

    // Value and label of a position; an address outside 0 to 1999 reads as empty and is not
    // stored.
    QString Posvalue(int nIndex) const;
    // The same without a copy; valid until the table changes.
    QStringView valueView(int nIndex) const
    {
        return nIndex >= 0 && nIndex < Positions ? m_values.view(nIndex) : QStringView();
    }
    void setPosvalue(int nIndex, const QString &sValue);
    QString PosLabelValue(int nIndex) const;
    void setPosLabelValue(int nIndex, const QString &sLabel);

    bool IsMyFormShown = false;
    QString MyMCNumber;
    QString MyPLCNumber;
    QString PosDataNodeName;
    QString PosDataNodeKey;

    // The editor's grid while a window is open on the set (the window's frmParent link).
    void setGrid(PositionGrid *grid) { m_grid = grid; }
    PositionGrid *grid() const { return m_grid; }

    void DefaultName(const QString &title) { sTitle = title; }
    // Sets the changed flag; True also raises the project-changed flag.
    void Dirty(bool value);
    bool isDirty() const { return m_dirty; }
    // Takes the grid into the set when it changed. False when the user cancelled the copy or
    // it failed, so that the caller does not go on with stale values.
    bool QuerySave();
    // Copies the editor grid into the set (string 1709 when a value is too large). False
    // without a visible grid, when the user cancelled or when a conversion failed; a cancel
    // keeps the changed flag so the edits are not lost.
    bool UpdateMyPositionClass();
    std::unique_ptr<clsPosData> CopyMe() const;
    static QString LeftJustify(const QString &text);

    // Files: current format (positions file and project block) and the older format.
    bool SaveFile(bool blIsSavingProject = false);
    bool SaveFileAs();
    bool ExportToFile(const QString &sDefaultDirectory = {});
    // Appends the set's block to the project file being written; false, with nothing
    // written, while a value is one the readers refuse.
    bool WriteProjectBlock(TextFileWriter &project);
    // Names the first position whose value no position file can hold (a number beyond the limit
    // the user kept), which the set's files are not written with: the readers would refuse it.
    // Nothing when every value can be written.
    std::optional<QString> unwritableValue() const;
    // Reads the set's own file, or (with a line count) the block whose "FilA" line follows
    // that many lines of the named file.
    bool LoadFile(const QString &sFName, std::optional<int> lFilePosition = std::nullopt);
    // Reads a block from a project being read, its "FilA" line already taken; the lines stand
    // after the block's last line afterwards.
    bool LoadBlock(DocumentLines &lines);
    // The same from the block's bytes as a Windows-1252 project file holds them, its "FilA" line
    // already taken.
    bool LoadBlock(DocumentByteLines &lines);
    bool Loadf(const QString &sFName);
    bool LoadFileV1(const QString &sFName);
    // Reads a position file of either format into the undo snapshot, not into the values.
    bool LoadPosFile(const QString &sFName);
    // The same three from the lines of the named file, already read.
    bool Loadf(const QString &sFName, DocumentLines lines);
    bool LoadFileV1(const QString &sFName, DocumentLines lines);
    bool LoadPosFile(const QString &sFName, DocumentLines lines);

    // Editor windows: a new one shown on the set (its caption from the selected tree node),
    // and one made but not shown that holds the undo snapshot's numbers.
    bool NewFile();
    bool ShowForm();

    // The Edit commands, on the editor grid's focused pane; nothing happens without a grid.
    void copy();
    void paste();
    void Clear();
    void SelectAll();
    // Swaps the grid with the undo snapshot: a second Undo brings back what the first replaced.
    void Undo();
    // Takes the undo snapshot of the grid.
    void CopyCurrent();
    // One entry of the undo snapshot.
    struct SnapshotEntry
    {
        bool hasValue = false;
        double value = 0;
        QString label;
    };
    const SnapshotEntry &snapshot(int address) const { return snapshotTable().at(address); }

    // Printing what the editor grid shows: the range dialog, the printer dialog, the listing.
    void FilePrint();
    // The listing of the grid on a surface, n characters to a line; the surface's document is
    // ended, or aborted when printing fails.
    bool PrintListing(PrintSurface &printer, const PositionPrintRange &range,
                      const QString &projectTitle);
    static QString VFormat(const QString &value);

    // Transfers to and from the current unit's position memory.
    bool Dload();
    bool ULoadToMemory();
    // Uploads into the set and shows the values in a new editor window.
    bool ULoad();
    void CmdLink(bool cancel) { m_cancel = cancel; }
    void ProgressInd(ProgressLabel *label) { m_progress = label; }
    void ProgressLen(qint16 width) { m_progressLen = width; }

private:
    enum class GridCopy { Copied, NoGrid, Cancelled, Failed };
    GridCopy copyGrid();
    // Asks string 1709 when a grid value is too large: Yes, No, Cancel, or nothing to ask.
    std::optional<int> askMagnitude() const;
    QString gridValueText(int address) const;

    bool SaveData(bool blIsSavingProject);
    bool ExportData();
    bool SaveDataV1();
    bool ExportDataV1();
    bool writeCurrent(TextFileWriter &out, bool project, bool fromGrid);
    // The same check on the texts an own-file writer puts down.
    static std::optional<QString> unwritableText(const std::function<QString(int)> &valueAt);
    bool refuseUnwritable(TextFileWriter &out, const QString &routine, const QString &reason);
    bool finishOwnFile(TextFileWriter &out, const QString &routine, bool showBox);
    template<typename Lines>
    bool readBody(Lines &lines);
    // The position lines a read left out, told once the rest is read.
    struct RefusedLines
    {
        int count = 0;
        QString first;
        Error reason;
    };
    static void refuseLine(RefusedLines &refused, const QString &line, const Error &reason);
    static void reportRefused(const RefusedLines &refused, const QString &routine);
    // Stores a line read as bytes; false for a value no position may hold.
    bool storeBytes(int address, const PositionLines::PositionByteFields &fields,
                    const LocaleInfo &locale);
    bool readFailed(const Error &error, const QString &routine);
    QString proposedName() const;

    void ValidatePastedValues();
    std::array<SnapshotEntry, Positions> readGridEntries() const;
    QString olderTitle(const QString &firstLine);
    bool uploadBlocks(const QString &routine,
                      const std::function<void(int position, const QString &value)> &store);

    bool cancelRequested() const;
    void ShowProgress(int step) const;
    void pumpEvents(bool evenWhilePolling) const;

    PositionTexts m_values;
    PositionTexts m_labels;
    bool m_dirty = false;
    using Snapshot = std::array<SnapshotEntry, Positions>;
    // Made when first taken: most tables are never edited, and a table that is only loaded
    // and saved should not carry it.
    std::unique_ptr<Snapshot> m_snapshot;
    const Snapshot &snapshotTable() const;
    void setSnapshot(Snapshot table) { m_snapshot = std::make_unique<Snapshot>(std::move(table)); }
    PositionGrid *m_grid = nullptr;
    // Where a plain save may write without asking, and what that file was when last seen.
    DocumentFile m_file;
    bool m_cancel = false;
    ProgressLabel *m_progress = nullptr;
    qint16 m_progressLen = 0;
    mutable QElapsedTimer m_pumpTimer;
};

} // namespace velumo
