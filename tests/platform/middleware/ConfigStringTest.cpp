// Device configuration strings: entries read and written by section and key.
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {
// A section name stands in brackets, and its entries follow as key, colon, value and semicolon.
const QByteArray Serial = "[DEV]DEV:RN700;CPU:CPU01;GATE:TRUE;[NET]NET:TREKOS;TMO:2000;FRAME:542;"
                          "[DRVR]PORT:COM1,9600,None,8,2;";
}

TEST(ConfigString, ReadsEntriesBySectionAndKeyWithoutRegardToCase)
{
    EXPECT_EQ(ConfigString::entry(Serial, "NET", "TMO"), QByteArray("2000"));
    EXPECT_EQ(ConfigString::entry(Serial, "net", "frame"), QByteArray("542"));
    EXPECT_EQ(ConfigString::entry(Serial, "DRVR", "PORT"), QByteArray("COM1,9600,None,8,2"));
    EXPECT_FALSE(ConfigString::entry(Serial, "DEV", "TMO")); // key of another section
    // A section that does not exist gives no value at all, which callers can tell from an empty
    // one.
    EXPECT_FALSE(ConfigString::entry(Serial, "ADDRESS", "DNA"));
}

TEST(ConfigString, SetReplacesAppendsOrAddsSection)
{
    struct Case
    {
        QByteArray before, section, key, value, after;
    };
    // An existing value is replaced where it stands. A new key goes to the end of its own section,
    // before the next bracket, and a semicolon is added first if the last entry lacks one. An
    // unknown section is added at the end of the text.
    const Case cases[] = {
            {"[NET]NET:TREKOS;TMO:2000;", "NET", "TMO", "5000", "[NET]NET:TREKOS;TMO:5000;"},
            {"[NET]NET:TREKOS;[DRVR]PORT:COM1;", "NET", "TMO", "3000",
             "[NET]NET:TREKOS;TMO:3000;[DRVR]PORT:COM1;"},
            {"[NET]NET:TREKOS", "NET", "TMO", "1", "[NET]NET:TREKOS;TMO:1;"},
            {"[DEV]DEV:RN700;", "ADDRESS", "DNA", "1", "[DEV]DEV:RN700;[ADDRESS]DNA:1;"},
            {"", "DEV", "DEV", "LQ5H", "[DEV]DEV:LQ5H;"},
    };
    for (const Case &c : cases) {
        QByteArray text = c.before;
        EXPECT_TRUE(ConfigString::setEntry(text, c.section, c.key, c.value));
        EXPECT_EQ(text, c.after) << c.before.constData();
    }
}

TEST(ConfigString, RefusesValuesThatWouldAddEntries)
{
    // Written as it is, the first value would end TMO after the 1 and open a section with a HOST
    // entry of its own. The second holds a bracket, which belongs to section names.
    for (const QByteArray &value : {QByteArray("1;[DRVR]HOST:10.0.0.1"), QByteArray("a]b")}) {
        QByteArray text = Serial;
        EXPECT_FALSE(ConfigString::setEntry(text, "NET", "TMO", value));
        // A refusal must leave the text exactly as it was, not half edited.
        EXPECT_EQ(text, Serial);
    }
    QByteArray text = Serial;
    // The colon rule holds for keys: T:MO would read back as key T with the value MO:1.
    EXPECT_FALSE(ConfigString::setEntry(text, "NET", "T:MO", "1"));
}

TEST(ConfigString, MiddlewareCallsKeepTheFixedWidthBuffers)
{
    Middleware rlx;
    // The callers hand over buffers of fixed width filled up with NULs. New entries must go behind
    // the text, not behind the padding, and the width must stay 4096.
    QByteArray device = padNul("[DEV]DEV:RN700;CPU:CPU01;", 4096);
    EXPECT_EQ(rlx.RLXSetConfigEntry(device, "NET", "TMO", "3000"), 0);
    EXPECT_EQ(rlx.RLXSetConfigEntry(device, "DRVR", "PORT", "COM2,9600,None,8,2"), 0);
    EXPECT_EQ(device.size(), 4096);
    EXPECT_EQ(ConfigString::cutAtNul(device),
              QByteArray("[DEV]DEV:RN700;CPU:CPU01;[NET]TMO:3000;[DRVR]PORT:COM2,9600,None,8,2;"));

    qint32 size = 100;
    // The old text lets the check below see that the value was really replaced, with nothing of it
    // left behind.
    QByteArray value = padNul("untouched", 100);
    EXPECT_EQ(rlx.RLXGetConfigEntry(device, "DRVR", "PORT", value, size), 0);
    EXPECT_EQ(value.size(), 100);
    EXPECT_EQ(ConfigString::cutAtNul(value), QByteArray("COM2,9600,None,8,2"));
    EXPECT_EQ(size, 100);
    // A missing entry leaves the buffer as it was.
    EXPECT_LT(rlx.RLXGetConfigEntry(device, "ADDRESS", "DNA", value, size), 0);
    EXPECT_EQ(ConfigString::cutAtNul(value), QByteArray("COM2,9600,None,8,2"));
}

TEST(ConfigString, RemoveTakesOutOneEntryWithItsSeparator)
{
    struct Case
    {
        QByteArray before, section, key, after;
        bool removed;
    };
    // Only the first colon splits key from value, so HOST goes together with its port. Removing
    // the sole entry leaves the bare section name. The same key in another section does not count,
    // and then the result is false and the text unchanged.
    const Case cases[] = {
            {"[DRVR]HOST:127.0.0.1:5;PORT:COM1;", "DRVR", "HOST", "[DRVR]PORT:COM1;", true},
            {"[DRVR]PORT:COM1;HOST:1.2.3.4;[X]A:1;", "drvr", "host", "[DRVR]PORT:COM1;[X]A:1;",
             true},
            {"[DRVR]PORT:COM1", "DRVR", "PORT", "[DRVR]", true},
            {"[NET]HOST:1;[DRVR]PORT:COM1;", "DRVR", "HOST", "[NET]HOST:1;[DRVR]PORT:COM1;", false},
            {"[DRVR]PORT:COM1;", "NET", "PORT", "[DRVR]PORT:COM1;", false},
    };
    for (const Case &c : cases) {
        QByteArray text = c.before;
        EXPECT_EQ(ConfigString::removeEntry(text, c.section, c.key), c.removed)
                << c.before.constData();
        EXPECT_EQ(text, c.after) << c.before.constData();
    }
}
