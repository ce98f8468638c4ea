#pragma once

#include <QString>

namespace velumo {

// The one record of the current link settings: the PLC and MC unit that the on-line windows talk
// to, with the PLC's serial settings, and the same fields ending in _Scr for the unit that the
// running download script talks to. Filled by the main window shell, the MC unit settings dialog
// and the download script; the communications layer only reads it.
class CommsClass
{
public:
    // Sets the start values, the serial texts in the language current at creation.
    CommsClass();

    QString Title;
    QString PLCunit;
    QString Link;
    qint16 PortNo = 0;
    QString Port;
    QString Baud;
    QString DBits;
    QString Parity;
    QString SBits;
    float RespTime = 0;
    QString MCName;
    QString NetworkId;
    QString Node;
    QString Unit;

    QString Title_Scr;
    QString PLCunit_Scr;
    QString Link_Scr;
    qint16 PortNo_Scr = 0;
    QString Port_Scr;
    QString Baud_Scr;
    QString DBits_Scr;
    QString Parity_Scr;
    QString SBits_Scr;
    float RespTime_Scr = 0;
    QString MCName_Scr;
    QString NetworkId_Scr;
    QString Node_Scr;
    QString Unit_Scr;

    QString FirstWordAddress;
};

// The program-wide record, created on first use and kept for the whole run.
CommsClass &commsClass();

} // namespace velumo
