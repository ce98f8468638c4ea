#pragma once

#include "comms/CommsClass.h"
#include "comms/CommsOLD.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>

namespace velumo::testing {

// Puts the communications layer back to its start values: module data, link settings and the
// program values, with `program` as the program folder (the event log goes there), `row` as the
// PLC's link row and `prompts` as the user.
inline void resetCommsLayer(const QTemporaryDir &program, PlcLinkRow &row, ScriptedPrompts &prompts)
{
    CorvaneInterface::data() = CorvaneInterface::ModuleData{};
    CommsOLD::data() = CommsOLD::ModuleData{};
    setLanguageOffset(0);
    commsClass() = CommsClass{};
    Trnx::values() = Trnx::ProgramValues{};
    Trnx::values().sProgramFolder = program.path() + u'/';
    Trnx::values().sTempFolder = program.path() + u'/';
    Trnx::values().LogEntries = 500;
    Trnx::ResetEventLog();
    row = PlcLinkRow{};
    setPlcLinkRow(&row);
    setPrompts(&prompts);
}

// The event-log texts written so far into the program folder, without their time stamps.
inline QStringList eventLogTexts(const QTemporaryDir &program)
{
    if (!Trnx::WriteEventLog())
        return {};
    QFile file(program.filePath(QStringLiteral("VLMO.LOG")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // "yyyymmdd hh:mm:ss text"
        if (line.size() > 18)
            texts.append(QString::fromLatin1(line.mid(18)));
    }
    return texts;
}

} // namespace velumo::testing
