#pragma once

#include "model/KeyedCollection.h"
#include "platform/Result.h"
#include "scripts/clsJobs.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace velumo {

class MCClass;
class clsPLC;
class LineSource;
class TextFileWriter;

// The project load's item counts, by which the script reader steps the progress bar.
struct ScriptItemCounts
{
    int items = 0;
    int programs = 0;
};

// The project's download script: numbered jobs, each with its own programs and position set,
// served to the units that ask for them.
class clsScript
{
public:
    QString sTitle = QStringLiteral("Caption");
    QString sComment; // several lines joined by CR LF
    QString sFilename;
    // Expanded-state memory of the script's nodes, filled and read by the tree.
    struct NodeState
    {
        bool deleted = false;
        bool expanded = false;
    };
    std::vector<NodeState> fJobNodeExpanded;
    std::shared_ptr<MCClass> obScriptMCunit;
    std::shared_ptr<clsPLC> obScriptPLC;

    KeyedCollection<clsJobs> colJobs;
    qint32 Interval = 1; // seconds between two polls; stored as given
    // Keys of the script's tree nodes, empty until the tree builds them.
    QString ScriptNode;
    QString JobSNode;
    QString IntervalNode;

    // Sets the title without marking the script changed.
    void DefaultName(const QString &name) { sTitle = name; }
    QString Title() const { return sTitle; }
    // A case-sensitive change stores the text and marks the script changed.
    void setTitle(const QString &title);
    void setDescription(const QString &description);
    // Every write marks the script changed, whatever the value.
    void setDirty(bool) { m_changed = true; }
    bool isDirty() const { return m_changed; }
    void clearDirty() { m_changed = false; }

    // False when a job other than `iJobid` already has the number.
    bool fCheckUniqueJobNumber(int iJobNumber, int iJobid) const;
    // The next job number is this + 1; -1 when every number 1..10000 is taken.
    int MaxJobNumber() const;
    // Numbers the jobs 1..n in collection order, each under its new id.
    void ReOrganiseJobsCollection();

    using ItemCounts = ScriptItemCounts;

    // Writes the script block into the project file being written; the block's start line
    // carries the project file's path, which becomes the script's file name. Fails (writing
    // nothing) when the script has no file name, or when a document of a job fails.
    Result<void> SaveFile(bool blIsSavingProject, TextFileWriter &out, const QString &projectFile);
    // A script is never written on its own.
    bool SaveFileAs() const { return false; }
    // Reads the script block whose start line follows `lFilePosition` lines of the file, into
    // this new, empty script. Reports its own errors; reads nothing without a position.
    void LoadFile(const QString &sFName, std::optional<int> lFilePosition, ItemCounts counts = {});
    // The same from lines already read, the first of them the block's start line.
    void readBlock(LineSource &lines, const QString &sFName, ItemCounts counts);
    // Interprets one line after the title line; a job start line reads every job section.
    // Returns 128, 64, 32 or 16 by the line's kind (16: the job sections ran to the end).
    int ParseLine(const QString &sLine, LineSource &lines, const QString &sFName,
                  ItemCounts counts);
    // The first run of digits of the text with at most one leading "-"; empty when a "-"
    // follows the run's start.
    static QString extract(const QString &text);
    // The interval node's caption.
    static QString Parse(const QString &text);

    // Imports a script file of the older list format; the jobs' program and position files are
    // read from their own files, names resolved beside the script file. False (after a
    // message) when the file is not such a script; a line outside the format is reported
    // once, after everything else was taken.
    bool V1LoadFile(const QString &fileName);
    // The kind of a list line: 128, 64, 32, 16, 8, 4, or -1 for a line outside the format.
    static int V1ParseLine(const QString &sLine);

private:
    Result<void> SaveData(bool blIsSavingProject, TextFileWriter &out, const QString &projectFile);
    Result<void> readHeader(LineSource &lines);
    int readJobSections(const QString &jobLine, LineSource &lines, const QString &sFName,
                        ItemCounts counts);
    int jobNumberFromLine(const QString &jobLine, int jobId) const;

    bool m_changed = false;
};

} // namespace velumo
