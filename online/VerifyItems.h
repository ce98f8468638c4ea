#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// What a verify reads from a unit, turned into the texts it compares: the lines of an uploaded
// program, and the value lines of the parameter areas in the order of a parameter file. Each
// takes only the bytes it is given; a short area gives nothing.
namespace online {

// The compiled lines of a program stream (a 64-byte title area, then lines each ended by a
// 0x00 byte), each without its blanks; empty lines and bytes after the last 0x00 are left out.
QStringList programLinesForVerify(QByteArrayView stream);

// A text without its blanks (character 32).
QString RemoveBlanks(QString text);

inline constexpr int UnitAreaBytes = 104;
inline constexpr int AxisPairBytes = 432;

// The 21 items of the unit area: its title, then its 16-bit fields and two reserved fields.
// Empty when fewer than 104 bytes are given.
QStringList unitAreaItems(QByteArrayView area);
// The items of one axis pair (two axes of 76 items, 75 on LQ5 units), with the count of each
// group in `groups` (for the progress bar). Empty when fewer than 432 bytes are given.
QStringList axisPairItems(QByteArrayView pair, bool lq5, QList<int> *groups = nullptr);

// The string id of the difference text of a parameter file section ("X-axis zone parameters"
// gives 1786); 0 for any other name.
int parameterGroupText(const QString &section);

} // namespace online
