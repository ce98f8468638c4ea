#pragma once

#include "sim/Command.h"
#include "sim/CommandFamily.h"
#include "sim/FaultPlan.h"
#include "sim/PlcCpu.h"
#include "sim/SimClock.h"
#include "sim/UnitState.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace velumo::sim {

// The units of one PLC and its CPU, answering command buffers. It knows no sockets: the server
// hands it blocks, and tests may call it directly.
class UnitSimulator
{
public:
    static constexpr int MaxUnits = 16;

    // stateDir: where the units keep their flash images; empty keeps them in memory only.
    explicit UnitSimulator(QString stateDir = {});
    ~UnitSimulator();
    UnitSimulator(const UnitSimulator &) = delete;
    UnitSimulator &operator=(const UnitSimulator &) = delete;

    // Adds unit `number` (0 to 15) of a model; the reason when it cannot.
    std::optional<QString> addUnit(int number, const QString &modelName);
    UnitState *unit(int number);
    // The unit a destination word reaches (LQ units at their number + 128), or nullptr.
    UnitState *unitAt(quint16 destination);
    std::vector<UnitState *> units();

    Reply handle(const Request &request);
    // A command buffer in, the reply block out; a malformed block is answered with its end code.
    QByteArray answer(QByteArrayView block, const Peer &peer);

    FaultPlan &faults() { return m_faults; }
    SimClock &clock() { return m_clock; }
    QString stateDir() const { return m_stateDir; }

private:
    void addFamily(std::unique_ptr<CommandFamily> family);

    QString m_stateDir;
    SimClock m_clock;
    std::vector<std::unique_ptr<UnitState>> m_units;
    std::vector<std::unique_ptr<CommandFamily>> m_families;
    QHash<quint16, CommandFamily *> m_byCode;
    PlcCpu m_plc;
    FaultPlan m_faults;
};

} // namespace velumo::sim
