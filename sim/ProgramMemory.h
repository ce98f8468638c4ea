#pragma once

#include "sim/UnitImage.h"

#include <QByteArray>
#include <optional>

namespace velumo::sim {

class UnitState;

// A program travelling in 512-byte blocks, to the unit (download) or from it (upload).
struct ProgramTransfer
{
    quint16 number = 0;
    QByteArray bytes;
    int nextBlock = 0;
};

// The program memory of a unit: which task a program belongs to, how programs are stored,
// deleted and cut into blocks. Shared by the program commands of both families.
namespace ProgramMemory {

inline constexpr int BlockSize = 512;
inline constexpr quint16 LastBlock = 0x8000;
inline constexpr int ProgramsPerTask = 100;

// The task whose program range in the unit area holds the number; task 1 while no range is set;
// nothing when ranges are set and none holds it.
std::optional<int> taskFor(const UnitState &unit, quint16 number);
// Bytes of program memory the model has.
int capacity(const UnitState &unit);
// Stores a complete program in RAM; the end code.
quint16 store(UnitState &unit, quint16 number, const QByteArray &image);
// Adds one downloaded block; stores the program after the last one. The end code.
quint16 addBlock(UnitState &unit, std::optional<ProgramTransfer> &transfer, quint16 number,
                 int block, quint16 lengthWord, QByteArrayView bytes);
// Block k of a stored image: the length word (bit 15 on the last block) and the bytes.
std::pair<quint16, QByteArray> block(const QByteArray &image, int k);
// The directory word of a program: its number of compiled lines.
quint16 directoryWord(const QByteArray &image);
// Deletes the programs of the tasks in the mask (bit 0 task 1 ...); whether any was deleted.
bool deleteTasks(UnitState &unit, quint8 taskMask);

} // namespace ProgramMemory

} // namespace velumo::sim
