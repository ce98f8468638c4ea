#pragma once

#include "model/KeyedCollection.h"
#include "model/MCClass.h"

#include <QString>
#include <memory>
#include <vector>

namespace velumo {

// One PLC of the open project: its identity and link settings as the project file holds them
// (tagged values keep their four-character tag in front), and its MC units keyed by the text
// of their ids.
class clsPLC
{
public:
    clsPLC() = default;
    ~clsPLC();
    clsPLC(const clsPLC &) = delete;
    clsPLC &operator=(const clsPLC &) = delete;

    // One remembered unit-node state: expanded or not, or the place of the unit that was
    // selected (and is being removed) when the states were taken.
    struct NodeState
    {
        bool deleted = false;
        bool expanded = false;
    };
    // Index 0 is never used.
    std::vector<NodeState> fMCNodeExpanded{NodeState{}};

    QString PLCNodeName;
    QString PLCNodeKey;
    QString PLCdbit;        // "DBit" & data bits
    QString PLCCorvaneInfo; // the middleware's device string, without a tag
    QString PLCbaud;        // "Baud" & baud rate
    int SetMcUnitId() { return ++m_unitCounter; }
    KeyedCollection<MCClass> colMCunit;
    int PLCid = 0;
    QString PLCsbit;  // "SBit" & stop bits
    QString PLCprty;  // "Prty" & parity
    QString PLCport;  // "Port" & port number
    QString PLCcol;   // "Pcol" & link type
    QString PLCtitle; // "PLCt" & title
    QString PLCunit;  // "PLCu" & PLC model
    QString PLCname;  // "PLCn" & name & "(" & the project file's path
    bool PLCHalvon = false;
    bool PLCProtect = false;
    int PLCImage() const { return PLCHalvon ? 13 : 2; }

    // Numbers the units 1..n in collection order, each under its new id.
    void ReOrganiseMCCollection();
    // Closes the position and program windows of every unit (parameter windows stay).
    void CLoseObjectsForms();
    // False when a unit's node is missing from the tree (the walk stops there).
    bool FillMcNodeExpandedArray();
    bool SetMCExpandedNodes();

    // Exports every document of every unit (see MCClass::ExportMC); a unit that fails stops
    // the units after it.
    // The documents of the unit that stopped it and of the units after it are added to
    // `notExported`.
    bool ExportPLC(const QString &folder = {}, QStringList *notExported = nullptr);

    // The PLC's model: the name from the fifth character up to the first "(".
    QString modelText() const;

private:
    int m_unitCounter = 0;
};

// The program-wide current PLC. Reading it while empty makes a new PLC and keeps it.
std::shared_ptr<clsPLC> obCurrentPLC();
void setObCurrentPLC(std::shared_ptr<clsPLC> plc);

} // namespace velumo
