#pragma once

#include "model/KeyedCollection.h"
#include "scripts/clsJobs.h"

#include <QString>
#include <memory>
#include <vector>

namespace velumo {

class MCClass;
class clsPLC;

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

private:
    bool m_changed = false;
};

} // namespace velumo
