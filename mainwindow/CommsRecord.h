#pragma once

#include <QString>

#include <optional>

namespace velumo {
class CommsClass;
class MCClass;
class clsPLC;
} // namespace velumo

// The communications record of the selected PLC and MC unit, kept in step with the project: filled
// from the current PLC and its device configuration string, from the string the middleware has
// just produced for an entry, and copied back into the PLC. Headless: the main window shows the
// labels these produce.
namespace CommsRecord {

// The value of an entry found by the first "KEY:" (any case) from position `from`: the text up
// to the next ";" (or to the end when `toEnd`), else nothing. `end` receives where it stopped.
std::optional<QString> entryValue(const QString &config, QStringView key, qsizetype from = 0,
                                  bool toEnd = false, qsizetype *end = nullptr);

// An address entry ("DNA:", "DA1:") padded with leading zeros to three digits.
QString paddedAddress(const QString &value);

// Fills the record's link fields from the PLC's tagged properties, and the network and node
// address from the PLC's configuration string.
void SetCommsPLC(const velumo::clsPLC &plc, const QString &config, velumo::CommsClass &record);

// Takes the model from the unit's "McNa" name; a unit without that tag is left alone.
void SetCommsMCUnit(velumo::MCClass &unit);

// What a configuration string from the middleware gives: the PLC's model text (empty without a
// "DEV:" entry ended by ";") and the text for the model labels (nothing: they keep theirs).
struct EntryReading
{
    QString model;
    std::optional<QString> modelLabel;
};
// Adds a time-out entry to `config` when it has none, then fills the record's link code,
// serial settings and addresses from it.
EntryReading ReadPLCCommsEntry(QString &config, velumo::CommsClass &record);

// Writes the record and the model text back into the PLC, each value with its tag; the
// bracketed project-file part of the PLC's name stays.
void CopyCommsToPLC(const velumo::CommsClass &record, const QString &model, velumo::clsPLC &plc);

} // namespace CommsRecord

namespace Trnx {

// Stores the communications layer's current key, configuration and name in columns 1, 3 and 4
// of the current PLC's row of the open project's link table.
void SetPLCCommsKeys();

} // namespace Trnx
