#pragma once

#include <QString>
#include <QStringList>

namespace velumo::sim {

// The three unit families; they differ in addressing, area codes and count units.
enum class Series { T310K, RN700, LQ5W };

// What the simulator knows of one unit model: its family, its axes and the layout of the areas
// that the tool reads and writes.
struct UnitModel
{
    QString name;
    Series series = Series::RN700;
    int axes = 4;

    // The unit area (104 bytes) and two axis-pair areas (432 bytes each).
    static constexpr int ParameterImageSize = 104 + 2 * 432;
    // A 64-byte title followed by 2000 position words.
    static constexpr int PositionImageSize = 64 + 2000 * 4;
    static constexpr int Tasks = 4;

    bool isLq() const { return series == Series::LQ5W; }
    // RN700 units keep whatever is written to them: they have no flash write of their own.
    bool writesThrough() const { return series == Series::RN700; }
    // The destination word that reaches a unit with this number: LQ units sit 128 higher.
    quint16 address(int unitNumber) const
    {
        return quint16(isLq() ? unitNumber + 128 : unitNumber);
    }
    // The area of the parameter memory in 0201/0202 commands.
    quint16 parameterArea() const { return isLq() ? 0x0000 : 0xC000; }
    // Bytes per count step in area commands of the parameter area: LQ units count bytes, the
    // others 4-byte words.
    int parameterCountUnit() const { return isLq() ? 1 : 4; }

    static const UnitModel *find(const QString &name);
    static QStringList names();
};

} // namespace velumo::sim
