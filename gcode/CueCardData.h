#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>

// What the G-code reference card lists, read from the rule database: the codes a unit model
// knows with their mnemonics, each code's help page, and the model's addresses and registers.
namespace velumo::CueCardData {

struct Entry
{
    QString code;
    QString mnemonic;
    bool operator==(const Entry &) const = default;
};

struct MnemonicRow
{
    QString mnemonic;
    QString gcode;
    QString title;
};

// The card lists at most this many codes, and reads at most this many mnemonics.
constexpr int kMaxEntries = 40;
constexpr int kMaxMnemonics = 100;

// The help table's column of a model; empty for a name that is none of the five models.
QString modelColumn(const QString &model);

// The G codes and the M entry the model knows, in table order, without mnemonics.
Result<QList<Entry>> codes(const QString &databasePath, const QString &model);
// The mnemonics in the order of their query.
Result<QList<MnemonicRow>> mnemonics(const QString &databasePath);
// The help text of the model's first row for the code ("G01", "Addresses", "Registers").
Result<QString> helpText(const QString &databasePath, const QString &model, const QString &code);

// The first mnemonic row of the code, or null.
const MnemonicRow *mnemonicOf(const QList<MnemonicRow> &rows, const QString &code);

// Bubble sorts by code or by mnemonic, comparing character codes.
void sortByCode(QList<Entry> &entries);
void sortByMnemonic(QList<Entry> &entries);
// A label: code, two blanks, mnemonic; or, sorted by mnemonic, mnemonic, two blanks, code (the
// code alone without a mnemonic).
QString label(const Entry &entry, bool byMnemonic);

} // namespace velumo::CueCardData
