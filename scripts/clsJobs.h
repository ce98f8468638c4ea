#pragma once

#include "model/KeyedCollection.h"
#include "model/UnitDocuments.h"

#include <QString>
#include <memory>

namespace velumo {

// One numbered job of a download script: the programs and the position set that a unit
// receives when it asks for the job's number. It answers the document-owner members of an MC
// unit under the same names, so the tree treats both alike.
class clsJobs
{
public:
    qint16 JobID = 0;     // position in the script's jobs, from 1; its key there
    qint16 JobNumber = 0; // the number a unit asks for: 1 to 10000, unique in the script
    KeyedCollection<IGCodeProgram> colMCPrograms;
    std::shared_ptr<IPositionData> obMCPositionData;
    QString jobnode; // key of the job's tree node, empty until the tree is built
    qint32 MyPositionsFormHandle = 0;
    // A job's documents carry an empty parent key.
    QString JobsNodeKey() const { return {}; }

    // Numbers the programs 1..n in collection order, each under its new id.
    void ReOrganiseGCodeCollection();
    // After positions moved to the job: the first open window with the job's position window
    // handle is captioned "<job node text>: <table's node name>", when its table is shown.
    void UpdateMyPositionsForm() const;

    // Exports the job's position table, or the program at a place of colMCPrograms (counted
    // from 1, given as text), to a file of its own that the user names; each first takes its
    // editor's pending edits. False when nothing was exported (a place that is no number).
    bool ExportPositions(const QString &sDefaultDirectory = {});
    bool ExportProgram(const QString &position, const QString &sDefaultDirectory = {});
    // The program whose node is the tree's selected one.
    bool ExportSelectedProgram();

    // Adds the program or position file named to the job, by the file's own type, offering to
    // find a missing file (the name is trimmed, replaced by the one found, or emptied). The
    // project node must be the selected one.
    bool bAddOldFile(QString &fileName);

private:
    bool bAddOldProgramFile(const QString &fileName, int type);
    bool bAddOldPositionFile(const QString &fileName, int type);
};

} // namespace velumo
