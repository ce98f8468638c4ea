/*
 * Routes command buffers to the simulated PLC or to one of its units. A block is parsed into a
 * request, the destination word picks the target, the command code picks the family that serves
 * it, and the reply is encoded under the request's own header. The families are registered once at
 * construction and serve all units, which share one clock. Units have to be added before a
 * destination other than the PLC's can reach anything.
 */
#include "sim/UnitSimulator.h"

#include "sim/AccessCommands.h"
#include "sim/AreaCommands.h"
#include "sim/ControllerCommands.h"
#include "sim/EndCodes.h"
#include "sim/ErrorLogCommands.h"
#include "sim/MemoryCommands.h"
#include "sim/ProgramCommands.h"

#include <QDir>
#include <utility>

namespace velumo::sim {

// The PLC gets a lookup function instead of a list, so it also finds units added later.
UnitSimulator::UnitSimulator(QString stateDir)
    : m_stateDir(std::move(stateDir))
    , m_plc([this](int number) { return unit(number); })
{
    addFamily(std::make_unique<AccessCommands>());
    addFamily(std::make_unique<AreaCommands>());
    addFamily(std::make_unique<MemoryCommands>());
    addFamily(std::make_unique<ControllerCommands>());
    addFamily(std::make_unique<ErrorLogCommands>());
    addFamily(std::make_unique<ProgramCommands>());
}

UnitSimulator::~UnitSimulator() = default;

void UnitSimulator::addFamily(std::unique_ptr<CommandFamily> family)
{
    // The table keeps plain pointers, which stay valid as the list grows because only the owning
    // pointers move. The codes must be entered before the family is moved away below.
    for (quint16 code : family->codes())
        m_byCode.insert(code, family.get());
    m_families.push_back(std::move(family));
}

std::optional<QString> UnitSimulator::addUnit(int number, const QString &modelName)
{
    const UnitModel *model = UnitModel::find(modelName);
    if (!model)
        return QStringLiteral("unknown model \"%1\" (known: %2)")
                .arg(modelName, UnitModel::names().join(QStringLiteral(", ")));
    if (number < 0 || number >= MaxUnits)
        return QStringLiteral("unit number %1 is not 0 to 15").arg(number);
    if (unit(number))
        return QStringLiteral("unit %1 is given twice").arg(number);
    // Unit 3 of model RN700-MV481 gets unit03-RN700-MV481.flash, so the same number with another
    // model uses another file.
    QString flashPath;
    if (!m_stateDir.isEmpty()) {
        flashPath = QDir(m_stateDir)
                            .filePath(QStringLiteral("unit%1-%2.flash")
                                              .arg(number, 2, 10, QChar(u'0'))
                                              .arg(model->name));
        if (auto problem = FlashFile::problem(flashPath, *model))
            return problem;
    }
    // Held by pointer so that a unit's address stays the same when more are added.
    m_units.push_back(std::make_unique<UnitState>(*model, number, flashPath, m_clock));
    return std::nullopt;
}

UnitState *UnitSimulator::unit(int number)
{
    for (const auto &unit : m_units) {
        if (unit->number() == number)
            return unit.get();
    }
    return nullptr;
}

// Compares full addresses: an LQ unit with number 3 answers at 131 and not at 3.
UnitState *UnitSimulator::unitAt(quint16 destination)
{
    for (const auto &unit : m_units) {
        if (unit->address() == destination)
            return unit.get();
    }
    return nullptr;
}

std::vector<UnitState *> UnitSimulator::units()
{
    std::vector<UnitState *> list;
    for (const auto &unit : m_units)
        list.push_back(unit.get());
    return list;
}

Reply UnitSimulator::handle(const Request &request)
{
    if (request.destination() == PlcCpu::Destination)
        return m_plc.handle(request);
    UnitState *target = unitAt(request.destination());
    // The PLC reaches no unit there: the tool sees "No Response".
    if (!target)
        return Reply::withCode(endcode::NoResponse);
    // An unregistered code yields a null pointer here. A missing unit is reported before an
    // unknown code.
    CommandFamily *family = m_byCode.value(request.code());
    if (!family)
        return Reply::withCode(endcode::UnknownCommand);
    return family->handle(*target, request);
}

QByteArray UnitSimulator::answer(QByteArrayView block, const Peer &peer)
{
    auto parsed = Request::fromBlock(block, peer);
    // Parsing gives either a request or the end code that refuses the block.
    if (const auto *refused = std::get_if<quint16>(&parsed)) {
        // Echo what can be read of the header.
        link::BlockHeader header = link::BlockHeader::read(block).value_or(link::BlockHeader{});
        return encodeReplyBlock(header, Reply::withCode(*refused));
    }
    const Request &request = std::get<Request>(parsed);
    return encodeReplyBlock(request.header, handle(request));
}

} // namespace velumo::sim
