#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The on/off states of a unit's I/O points as the I/O monitor shows them, decoded from the
// unit's replies. A point a reply does not cover is left unset: its indicator keeps what it shows.
namespace online {

enum class IoFamily { LQ5, T310, RN700 };

// The family of a model name: "LQ" at its start, else "T310" in it, else RN700 (case ignored).
IoFamily ioFamilyOf(const QString &modelName);

using IoState = std::optional<bool>;

struct IoStates
{
    std::array<IoState, 4> generalInputs{};
    std::array<IoState, 4> generalOutputs{};
    // [row][axis]: origin proximity, clockwise limit, CCW limit, emergency stop, alarm input.
    std::array<std::array<IoState, 4>, 5> axisInputs{};
    // [row][axis]: run command, alarm reset, sensor ON.
    std::array<std::array<IoState, 4>, 3> axisOutputs{};
    // [row][task]: memory run, memory run complete (LQ units: stopped).
    std::array<std::array<IoState, 4>, 2> tasks{};
};

// Bytes the replies must hold: the 14-word read of area 80, the LQ read of area 5003 (6 bytes of
// echo, then 8), the LQ controller status.
constexpr int IoArea80Bytes = 28;
constexpr int IoArea5003Bytes = 14;
constexpr int IoTaskStatusBytesLQ5 = 1;

// The states of the 14-word read of area 80 of a unit outside the LQ series. The columns written
// follow the model name: four tasks only for "RN700-MV481", two axes for "RN700-MV281" and T310
// units; T310 units have two general inputs and no general outputs. Nothing when the reply is
// shorter than the read: its bytes would be an earlier command's.
std::optional<IoStates> decodeIoArea80(const quint8 *data, int count, const QString &modelName);

// The axis and general points of an LQ unit's area 5003 read, for its `axes` axes.
std::optional<IoStates> decodeIoArea5003(const quint8 *data, int count, int axes);

// The task rows of an LQ unit's controller status: row 0 whether task t runs, row 1 the opposite.
std::optional<IoStates> decodeIoTasksLQ5(const quint8 *data, int count, int tasks);

} // namespace online
