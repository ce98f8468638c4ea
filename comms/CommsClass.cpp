/*
 * Gives the shared link record its starting values and hands out the one instance. That instance
 * is built on the first call of commsClass(), so the string table has to be in the wanted language
 * by then.
 */
#include "comms/CommsClass.h"

#include "platform/StringTable.h"

namespace velumo {

CommsClass::CommsClass()
{
    Port = LoadResString(571);
    PLCunit = QStringLiteral("000");
    Link = QStringLiteral("H");
    PortNo = 1;
    Baud = QStringLiteral("9600");
    DBits = LoadResString(566);
    Parity = LoadResString(565);
    SBits = LoadResString(562);
    NetworkId = QStringLiteral("000");
    Node = QStringLiteral("000");
    Unit = QStringLiteral("00");
    RespTime = 1.0f;

    // The script's copies have to follow the assignments above because they read them.
    PLCunit_Scr = PLCunit;
    Link_Scr = Link;
    PortNo_Scr = PortNo;
    Baud_Scr = Baud;
    DBits_Scr = DBits;
    Parity_Scr = Parity;
    SBits_Scr = SBits;
    NetworkId_Scr = QStringLiteral("000");
    Node_Scr = QStringLiteral("000");
    Unit_Scr = QStringLiteral("00");
    RespTime_Scr = 1.0f;
    FirstWordAddress = QStringLiteral("0000");
}

CommsClass &commsClass()
{
    static CommsClass instance;
    return instance;
}

} // namespace velumo
