/*
 * Moves communication settings between a configuration text of key and value entries separated by
 * semicolons, a CommsClass record, and clsPLC properties that start with a four-character tag.
 * SetCommsPLC and ReadPLCCommsEntry fill a record; CopyCommsToPLC writes properties back from one.
 * entryValue finds the entries in the text, and the position it reports lets a later search start
 * behind an earlier entry.
 */
#include "mainwindow/CommsRecord.h"

#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"

namespace CommsRecord {

namespace {

// A tagged property's value: from its fifth character on.
QString untagged(const QString &property)
{
    // Baud9600 gives 9600; a property of four characters or fewer gives an empty text.
    return property.mid(4);
}

} // namespace

// In NET:KELO;DEV:X1; the key DEV: is found at 9, so the value X1 starts at 13 and `end` becomes
// 15, the place of the semicolon. Without a closing semicolon, `toEnd` decides between the rest of
// the text and no value. `end` is left untouched when nothing is returned.
std::optional<QString> entryValue(const QString &config, QStringView key, qsizetype from,
                                  bool toEnd, qsizetype *end)
{
    const qsizetype at = config.indexOf(key, from, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    qsizetype stop = config.indexOf(u';', start);
    if (stop < 0) {
        if (!toEnd)
            return std::nullopt;
        stop = config.size();
    }
    if (end)
        *end = stop;
    return config.mid(start, stop - start);
}

QString paddedAddress(const QString &value)
{
    // 5 becomes 005; a value longer than three characters is not cut.
    return value.rightJustified(3, u'0');
}

void SetCommsPLC(const velumo::clsPLC &plc, const QString &config, velumo::CommsClass &record)
{
    record.Title = untagged(plc.PLCtitle);
    record.PLCunit = untagged(plc.PLCunit);
    record.Link = untagged(plc.PLCcol);
    bool isNumber = false;
    const int port = untagged(plc.PLCport).toInt(&isNumber);
    // A port that is not a number leaves the record's PortNo as it was.
    if (isNumber)
        record.PortNo = qint16(port);
    record.Baud = untagged(plc.PLCbaud);
    record.DBits = untagged(plc.PLCdbit);
    record.Parity = untagged(plc.PLCprty);
    record.SBits = untagged(plc.PLCsbit);
    record.NetworkId = QStringLiteral("000");
    record.Node = QStringLiteral("000");
    // Stays 0 without a network entry, so the node is then looked for in the whole text.
    qsizetype networkEnd = 0;
    if (const auto dna = entryValue(config, u"DNA:", 0, true, &networkEnd))
        record.NetworkId = paddedAddress(*dna);
    // The node entry counts only behind the network entry.
    if (const auto da1 = entryValue(config, u"DA1:", networkEnd, true))
        record.Node = paddedAddress(*da1);
}

void SetCommsMCUnit(velumo::MCClass &unit)
{
    if (unit.MCName.startsWith(u"McNa", Qt::CaseInsensitive))
        unit.setName(unit.MCName.mid(4));
}

EntryReading ReadPLCCommsEntry(QString &config, velumo::CommsClass &record)
{
    // The caller's text is replaced too, and the positions below refer to this new text.
    config = CorvaneInterface::EnsureTimeout(config);
    const auto net = entryValue(config, u"NET:");
    // A missing NET entry counts as not T and gives H.
    const bool tLink = net
                       && (net->compare(u"KELO", Qt::CaseInsensitive) == 0
                           || net->compare(u"RNTOOL", Qt::CaseInsensitive) == 0);
    record.Link = tLink ? QStringLiteral("T") : QStringLiteral("H");
    record.NetworkId = QStringLiteral("000");
    record.Node = QStringLiteral("000");

    const qsizetype portAt = config.indexOf(u"PORT:", 0, Qt::CaseInsensitive);
    if (portAt >= 0) {
        const qsizetype first = config.indexOf(u',', portAt);
        if (first >= 0) {
            // The whole port number before the comma, so COM12 is port 12, not 2.
            qsizetype digits = first;
            while (digits > portAt + 5 && config.at(digits - 1).isDigit())
                --digits;
            bool isNumber = false;
            const int port = config.mid(digits, first - digits).toInt(&isNumber);
            if (isNumber)
                record.PortNo = qint16(port);
            const qsizetype second = config.indexOf(u',', first + 1);
            if (second >= 0) {
                record.Baud = config.mid(first + 1, second - first - 1);
                record.Parity = config.mid(second + 1, 1);
                // The parity word is skipped by length, 3 letters for one starting with O and 4
                // otherwise, plus its comma. In PORT:COM12,9600,EVEN,7,2 the second comma is at
                // 15, so the data bits are read at 21 and the stop bits at 23.
                const qsizetype wordLength
                        = record.Parity.compare(u"O", Qt::CaseInsensitive) == 0 ? 3 : 4;
                const qsizetype dataAt = second + 1 + wordLength + 1;
                record.DBits = config.mid(dataAt, 1);
                record.SBits = config.mid(dataAt + 2, 1);
            }
        }
    }

    EntryReading reading;
    qsizetype devEnd = 0;
    const auto dev = entryValue(config, u"DEV:", 0, false, &devEnd);
    // By now the link and port settings are in the record, so an empty reading does not mean an
    // unchanged record.
    if (!dev)
        return reading;
    reading.model = *dev;
    // Without a CPU entry the label is the device less its last character: X1 gives X. An empty
    // value is not shortened, as chopped() must not be asked for more than the text holds.
    reading.modelLabel = dev->chopped(dev->isEmpty() ? 0 : 1);
    // The start of the DEV value; a CPU entry ahead of it does not count.
    const qsizetype devValueAt = devEnd - dev->size();
    qsizetype cpuEnd = 0;
    const auto cpu = entryValue(config, u"CPU:", devValueAt, false, &cpuEnd);
    if (!cpu)
        return reading;
    reading.model += u'-' + *cpu;
    reading.modelLabel = reading.model;
    qsizetype networkEnd = cpuEnd - cpu->size();
    const qsizetype cpuValueAt = networkEnd;
    if (const auto dna = entryValue(config, u"DNA:", cpuValueAt, true, &networkEnd))
        record.NetworkId = paddedAddress(*dna);
    else
        networkEnd = 0;
    // Searches behind the network entry if there was one. Otherwise the position was set back to
    // 0, because it still held the start of the CPU value.
    if (const auto da1 = entryValue(config, u"DA1:", networkEnd, true))
        record.Node = paddedAddress(*da1);
    return reading;
}

void CopyCommsToPLC(const velumo::CommsClass &record, const QString &model, velumo::clsPLC &plc)
{
    // What follows the bracket in the old name is kept: PLCnOld(2) with model X1 becomes
    // PLCnX1(2). The tags written below must stay four characters long, since untagged cuts off
    // exactly that many.
    const qsizetype bracket = plc.PLCname.indexOf(u'(');
    plc.PLCname = QStringLiteral("PLCn") + model
                  + (bracket >= 0 ? plc.PLCname.mid(bracket) : QString());
    plc.PLCunit = QStringLiteral("PLCu") + record.PLCunit;
    plc.PLCtitle = QStringLiteral("PLCt") + record.Title;
    plc.PLCcol = QStringLiteral("Pcol") + record.Link;
    plc.PLCport = QStringLiteral("Port") + QString::number(record.PortNo);
    plc.PLCbaud = QStringLiteral("Baud") + record.Baud;
    plc.PLCdbit = QStringLiteral("DBit") + record.DBits;
    plc.PLCprty = QStringLiteral("Prty") + record.Parity;
    plc.PLCsbit = QStringLiteral("SBit") + record.SBits;
}

} // namespace CommsRecord
