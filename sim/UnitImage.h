#pragma once

#include "sim/UnitModel.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace velumo::sim {

// One program as the unit stores it: the task it belongs to and its bytes as downloaded.
struct StoredProgram
{
    int task = 1;
    QByteArray image;

    bool operator==(const StoredProgram &) const = default;
};

// The memory a unit keeps across a power cycle once it is in flash: parameters (which a unit
// keeps as soon as they are written), positions and programs. The unit's RAM holds one of these
// and its flash another.
struct UnitImage
{
    QByteArray parameters;
    QByteArray positions;
    std::map<quint16, StoredProgram> programs; // by program number

    // What a new unit of this model holds: zeroed areas that report the model's axes.
    static UnitImage blank(const UnitModel &model);
    bool operator==(const UnitImage &) const = default;
};

// The three parts of a unit image that a flash write stores one at a time.
enum class FlashRegion { Parameters, Positions, Programs };

// Reads and writes a unit's flash image in the simulator's state folder. A file of another model
// or a damaged file reads as nothing; the simulator refuses to start on one (see problem) so that
// a flash write never overwrites what the user kept.
namespace FlashFile {
std::optional<UnitImage> load(const QString &path, const UnitModel &model);
// Why an existing file cannot serve as the unit's flash image; nothing when it can or is missing.
std::optional<QString> problem(const QString &path, const UnitModel &model);
// Atomic: the old file stays until the new one is complete.
bool save(const QString &path, const UnitModel &model, const UnitImage &image);
} // namespace FlashFile

} // namespace velumo::sim
