#pragma once

#include <QString>

namespace velumo {

// How the status bar names a PLC's link: the network type of its configuration string, and
// the serial port ("COM1") when the PLC is reached over a serial line (empty otherwise).
struct PlcLinkDisplay
{
    QString network;
    QString serialPort;
};

PlcLinkDisplay plcLinkDisplay(const QString &config);

} // namespace velumo
