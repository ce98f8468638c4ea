// The port a started velumo-unitsim serves on, read from its first lines; 0 when it never said.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace velumo::bench {

inline quint16 waitForSimulatorPort(QProcess &sim)
{
    static const QRegularExpression listening(
            QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray said;
    while (sim.waitForReadyRead(10000)) {
        said += sim.readAllStandardOutput();
        const auto match = listening.match(QString::fromLatin1(said));
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
    }
    return 0;
}

} // namespace velumo::bench
