#pragma once

#include "platform/Locale.h"
#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The lines of the two position file formats as their readers split them.
namespace PositionLines {

// The older format: ten fields of 11 characters per value line, after a five-character head.
inline constexpr int FieldWidth = 11;
inline constexpr int FieldsPerLine = 10;
// Labels are kept to this many characters.
inline constexpr int LabelLimit = 255;

struct PositionFields
{
    int address = 0;
    QString value;
    QString label;
};

// "address","value","label": the value ends at the second comma, the label runs to the
// last-but-one character and may hold commas and quotes. An address above 1999 is refused;
// a negative one comes back as it is (the readers store it at 0).
// A reader of many lines takes the user's conventions once and passes them.
velumo::Result<PositionFields> splitPositionLine(const QString &line);
velumo::Result<PositionFields> splitPositionLine(const QString &line,
                                                 const velumo::LocaleInfo &locale);
// The same into the fields of the previous line, whose texts keep their room: a reader of
// thousands of lines then makes no text of its own for each. For a line of Windows-1252 bytes
// one byte is one character.
velumo::Result<void> splitPositionLine(const QString &line, const velumo::LocaleInfo &locale,
                                       PositionFields &fields);

// The fields of a line of Windows-1252 bytes, as views into the line.
struct PositionByteFields
{
    int address = 0;
    QByteArrayView value;
    QByteArrayView label;
};
velumo::Result<void> splitPositionLine(QByteArrayView line, const velumo::LocaleInfo &locale,
                                       PositionByteFields &fields);

// A value a position file may hold: empty, or a number that is also a position value text
// (a longer or exotic number would reach the unit as another value).
bool acceptableValue(const QString &value);
bool acceptableValue(QStringView value, const velumo::LocaleInfo &locale);

// The ten trimmed values of an older-format value line; an error when a field is short or is
// not a position value.
velumo::Result<QStringList> olderLineFields(const QString &line);

} // namespace PositionLines
