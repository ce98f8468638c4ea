#pragma once

#include "comms/CommsClass.h"
#include "model/clsPLC.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace velumo {

// The communications layer's current PLC entry: its short name, its key in the middleware
// project and its device string.
struct CurrentPlcEntry
{
    QString name;
    QString key;
    QString device;
};

// The values outside the unit that the MC unit settings dialog keeps in step with what it
// shows: the communications layer's program-wide link values, the project's per-PLC
// communications table and PLCs, and the main window's flags. The program hands the dialog
// the one set it runs with; tests hand it a scratch set.
class UnitDialogLinks
{
public:
    virtual ~UnitDialogLinks() = default;

    virtual velumo::CommsClass &CommsClass() = 0;
    // The unit every command goes to.
    virtual qint16 nCurrentUnit() const = 0;
    virtual void setNCurrentUnit(qint16 unit) = 0;
    // The reply time-out of the on-line link, in seconds.
    virtual double &nResponseTime() = 0;
    virtual bool &fAccessHeld() = 0;
    virtual CurrentPlcEntry currentPlcEntry() const = 0;
    virtual void setCurrentPlcEntry(const CurrentPlcEntry &entry) = 0;
    // Hands the current PLC entry to the middleware; `key` stands in for a key it hands back
    // empty. False when the middleware refused it.
    virtual bool CorvaneChangePLC(const QString &key) = 0;

    // The project's per-PLC communications table: column 1 short name, 2 connection handle,
    // 3 device string, 4 key in the middleware project.
    virtual QString PLCCorvane(int plcId, int column) const = 0;
    virtual void UpdateCorvaneArray(int column, int plcId, const QString &text) = 0;
    virtual std::vector<std::shared_ptr<clsPLC>> colPLCs() const = 0;

    virtual bool &fUnitNodeSelected() = 0;
    virtual bool &fProjectChanged() = 0;
    virtual bool fSuiteLinked() const = 0;
    // The main window's details label that shows the selected unit's model.
    virtual void setLblMCName(const QString &model) = 0;
    virtual QString lblMCName() const = 0;

    // The on-line guard: keeps a running download script off the link while the dialog is open.
    virtual void SetOnlineWindowOpen(bool open) = 0;
};

// A set of those values held here, with the PLC entry handed to the middleware of this run in
// one of its communications projects.
class HeldUnitDialogLinks : public UnitDialogLinks
{
public:
    // `projectHandle`: the middleware project holding the PLC entries.
    explicit HeldUnitDialogLinks(qint32 projectHandle = 0)
        : m_project(projectHandle)
    {}

    velumo::CommsClass &CommsClass() override { return m_comms; }
    qint16 nCurrentUnit() const override { return m_currentUnit; }
    void setNCurrentUnit(qint16 unit) override { m_currentUnit = unit; }
    double &nResponseTime() override { return m_responseTime; }
    bool &fAccessHeld() override { return m_accessHeld; }
    CurrentPlcEntry currentPlcEntry() const override { return m_entry; }
    void setCurrentPlcEntry(const CurrentPlcEntry &entry) override { m_entry = entry; }
    bool CorvaneChangePLC(const QString &key) override;

    QString PLCCorvane(int plcId, int column) const override;
    void UpdateCorvaneArray(int column, int plcId, const QString &text) override;
    std::vector<std::shared_ptr<clsPLC>> colPLCs() const override { return plcs; }

    bool &fUnitNodeSelected() override { return m_unitNodeSelected; }
    bool &fProjectChanged() override { return m_projectChanged; }
    bool fSuiteLinked() const override { return suiteLinked; }
    void setLblMCName(const QString &model) override { m_label = model; }
    QString lblMCName() const override { return m_label; }
    void SetOnlineWindowOpen(bool open) override;

    std::vector<std::shared_ptr<clsPLC>> plcs;
    bool suiteLinked = false;
    int changeCalls = 0;

private:
    qint32 m_project;
    velumo::CommsClass m_comms;
    qint16 m_currentUnit = 0;
    double m_responseTime = 0;
    bool m_accessHeld = false;
    CurrentPlcEntry m_entry;
    std::map<std::pair<int, int>, QString> m_table;
    bool m_unitNodeSelected = false;
    bool m_projectChanged = false;
    QString m_label;
};

// The links the program's unit dialogs work with: the ones the windowed program registers at
// start-up, or a set held here until it does.
UnitDialogLinks &unitDialogLinks();
// Registers the program's links (null: back to the held set).
void setUnitDialogLinks(UnitDialogLinks *links);

} // namespace velumo
