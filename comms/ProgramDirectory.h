#pragma once

#include <QString>
#include <QtGlobal>

// The program directory of a unit as one text: each program is "P", its number in three digits
// and the second word of its directory entry in four digits, run together ("P0070012").
namespace CorvaneInterface {

// The directory of a unit that is not an LQ5 unit, from the program counts of its four task
// areas (which the caller has read). Stops at the first read that fails and returns what it has.
QString CrvReadTaskProgramList(qint16 count1, qint16 count2, qint16 count3, qint16 count4);
// The directory of one task (1 to 4) of an LQ5 unit, at most 100 programs.
QString CrvReadProgramList(qint16 task);
// The entries of k programs in the last reply: from ReplyBuffer index 6 (not LQ5, the program
// number in the low 12 bits) or 12 (LQ5, the whole first word), ten bytes each.
QString ParseTaskProgramEntries(int k);
QString ParseProgramEntries(int k);

} // namespace CorvaneInterface
