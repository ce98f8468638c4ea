#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The sections of a parameter file, in the order the reader tests them.
enum class ParamSection { Unit, Machine, Coordinate, FeedRate, Zone, Servo, Memory };

// What a line of a parameter file says about the section that follows it. A header line starts
// with "$", the Shift_JIS reference mark (81 A6) or the single byte A6; the text after the mark
// may name an axis in its first five bytes (English or Shift_JIS) and then names the group from
// its eighth byte, otherwise the whole text names the group. Older files written on Japanese
// systems are recognised by the group's Shift_JIS bytes anywhere in the line.
struct ParamSectionHeader
{
    bool isHeader = false;               // the line starts with one of the marks
    std::optional<int> axis;             // 0 X, 1 Y, 2 Z, 3 U when the header names one
    std::optional<ParamSection> section; // empty for a header of no known group
};

// Reads a line's bytes as the file holds them (compared byte by byte).
ParamSectionHeader ReadSectionHeader(QByteArrayView line);

// The header line written before a section: "$Unit parameters", or with an axis (0 X, 1 Y, 2 Z,
// 3 U) "$X-axis machine parameters". ReadSectionHeader reads it back as the same section.
QString SectionHeaderLine(ParamSection section, std::optional<int> axis = std::nullopt);
