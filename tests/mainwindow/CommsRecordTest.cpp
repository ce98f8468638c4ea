/*
 * Checks how connection settings travel between three forms: the middleware's entry text, the
 * CommsClass record and the tagged strings of a clsPLC. ReadPLCCommsEntry parses an entry into the
 * record and returns the model text. SetCommsPLC fills a record from a PLC and an entry together,
 * and CopyCommsToPLC writes the record back with the tags restored.
 */
#include "mainwindow/CommsRecord.h"

#include "comms/CommsClass.h"
#include "model/clsPLC.h"

#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

// Holds a device, a network and a port but no address section, so a test can append the addresses
// it wants.
const QString kDefaultEntry = QStringLiteral(
        "[DEV]DEV:RN700;CPU:CPU01;GATE:TRUE;REMOTE:TRUE;UM:UM,0,32768,WORD,RW,1,RAM;CLOCK:TRUE;"
        "[NET]NET:TREKOS;TMO:2000;FRAME:542;[DRVR]PORT:COM1,9600,None,8,2;");

// The network name chooses the link letter: two of the names here give T, the others and a missing
// network entry give H. Parity is cut to its first letter.
TEST(CommsRecordTest, AnEntryFromTheMiddlewareFillsTheLinkAndSerialFields)
{
    struct Case
    {
        const char *config;
        const char *link;
        int port;
        const char *baud, *parity, *dataBits, *stopBits;
    } cases[] = {
            {"[NET]NET:TREKOS;[DRVR]PORT:COM1,9600,None,8,2;", "H", 1, "9600", "N", "8", "2"},
            {"[NET]NET:kelo;[DRVR]PORT:COM2,19200,Odd,7,1;", "T", 2, "19200", "O", "7", "1"},
            {"[NET]NET:RNTool;[DRVR]PORT:COM3,4800,Even,7,2;", "T", 3, "4800", "E", "7", "2"},
            // A two-digit port keeps both digits.
            {"[NET]NET:CMAVRIKS;[DRVR]PORT:COM12,9600,None,8,1;", "H", 12, "9600", "N", "8", "1"},
            {"[DRVR]PORT:COM4,9600,None,8,1;", "H", 4, "9600", "N", "8", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config);
        CommsClass record;
        // A variable of its own, because the call changes the text it is given.
        QString config = QLatin1String(c.config);
        CommsRecord::ReadPLCCommsEntry(config, record);
        EXPECT_EQ(record.Link, QLatin1String(c.link));
        EXPECT_EQ(record.PortNo, c.port);
        EXPECT_EQ(record.Baud, QLatin1String(c.baud));
        EXPECT_EQ(record.Parity, QLatin1String(c.parity));
        EXPECT_EQ(record.DBits, QLatin1String(c.dataBits));
        EXPECT_EQ(record.SBits, QLatin1String(c.stopBits));
        EXPECT_TRUE(config.contains(u"TMO:2000")) << "a time-out entry is added";
    }
}

// Addresses are padded to three digits, so 1 becomes "001" and 12 becomes "012"; one that is not
// read stays "000". Without a device entry the model is empty and there is no label at all, which
// differs from an empty label.
TEST(CommsRecordTest, TheModelTextAndAddressesNeedTheDeviceAndCpuEntries)
{
    struct Case
    {
        const char *config;
        const char *model;
        std::optional<QString> label;
        const char *network, *node;
    } cases[] = {
            {"[DEV]DEV:RN700;CPU:CPU01;[ADDRESS]DNA:1;DA1:5;", "RN700-CPU01",
             QStringLiteral("RN700-CPU01"), "001", "005"},
            {"[DEV]DEV:RN700;CPU:CPU01;[ADDRESS]DNA:12;DA1:120;", "RN700-CPU01",
             QStringLiteral("RN700-CPU01"), "012", "120"},
            // Without a CPU entry the device alone, its label one character short, no address.
            {"[DEV]DEV:RN700;[ADDRESS]DNA:1;DA1:5;", "RN700", QStringLiteral("RN70"), "000", "000"},
            {"[NET]NET:TREKOS;", "", std::nullopt, "000", "000"},
            // A node entry before the network entry is not found.
            {"[DEV]DEV:LQ5G;CPU:C1;[ADDRESS]DA1:7;DNA:2;", "LQ5G-C1", QStringLiteral("LQ5G-C1"),
             "002", "000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config);
        CommsClass record;
        QString config = QLatin1String(c.config);
        const CommsRecord::EntryReading reading = CommsRecord::ReadPLCCommsEntry(config, record);
        EXPECT_EQ(reading.model, QLatin1String(c.model));
        EXPECT_EQ(reading.modelLabel, c.label);
        EXPECT_EQ(record.NetworkId, QLatin1String(c.network));
        EXPECT_EQ(record.Node, QLatin1String(c.node));
    }
}

// Each PLC field starts with a tag, such as "Baud" in "Baud19200", which is dropped on the way
// into the record and put back on the way out.
TEST(CommsRecordTest, ThePlcFillsTheRecordAndTakesItBackWithItsTags)
{
    clsPLC plc;
    plc.PLCtitle = QStringLiteral("PLCtPress");
    plc.PLCunit = QStringLiteral("PLCu000");
    plc.PLCcol = QStringLiteral("PcolT");
    plc.PLCport = QStringLiteral("Port3");
    plc.PLCbaud = QStringLiteral("Baud19200");
    plc.PLCdbit = QStringLiteral("DBit7");
    plc.PLCprty = QStringLiteral("PrtyE");
    plc.PLCsbit = QStringLiteral("SBit1");
    plc.PLCname = QStringLiteral("PLCnRN700-CPU01(/home/u/line.mci");
    CommsClass record;
    CommsRecord::SetCommsPLC(plc, kDefaultEntry + QStringLiteral("[ADDRESS]DNA:4;DA1:9;"), record);
    EXPECT_EQ(record.Title, QStringLiteral("Press"));
    // The PLC's own fields win over the entry: the entry's COM1 and network name would give port 1
    // and link H, but Port3 and PcolT give 3 and T.
    EXPECT_EQ(record.PortNo, 3);
    EXPECT_EQ(record.Link, QStringLiteral("T"));
    EXPECT_EQ(record.NetworkId, QStringLiteral("004"));
    EXPECT_EQ(record.Node, QStringLiteral("009"));

    // Only the baud rate changes, so the port and title below must come back just as they were.
    record.Baud = QStringLiteral("9600");
    CommsRecord::CopyCommsToPLC(record, QStringLiteral("LQ5G-C1"), plc);
    // The model between the tag and the bracket is replaced, and the project path from the bracket
    // on is kept.
    EXPECT_EQ(plc.PLCname, QStringLiteral("PLCnLQ5G-C1(/home/u/line.mci"));
    EXPECT_EQ(plc.PLCbaud, QStringLiteral("Baud9600"));
    EXPECT_EQ(plc.PLCport, QStringLiteral("Port3"));
    EXPECT_EQ(plc.PLCtitle, QStringLiteral("PLCtPress"));

    // With no bracket in the name, all that follows the tag is replaced and no path is added.
    plc.PLCname = QStringLiteral("PLCnRN700");
    CommsRecord::CopyCommsToPLC(record, QStringLiteral("RN2400-C2"), plc);
    EXPECT_EQ(plc.PLCname, QStringLiteral("PLCnRN2400-C2"));
}

} // namespace
} // namespace velumo::testing
