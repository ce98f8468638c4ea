#pragma once

#include "comms/CommsClass.h"
#include "comms/CommsOLD.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velumo::testing {

// Records the on-line lamp states the layer sets.
class LampShell : public Shell
{
public:
    void SetlblColor(int state) override { lamps.push_back(state); }
    std::vector<int> lamps;
};

// A fresh communications layer: module data and link settings at their start values, a program
// folder for the event log, the user scripted and the lamp recorded.
class CommsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        CorvaneInterface::data() = CorvaneInterface::ModuleData{};
        CommsOLD::data() = CommsOLD::ModuleData{};
        setLanguageOffset(0);
        commsClass() = CommsClass{};
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().sProgramFolder = m_program.path() + u'/';
        Trnx::values().sTempFolder = m_program.path() + u'/';
        Trnx::values().LogEntries = 500;
        Trnx::ResetEventLog();
        m_row = PlcLinkRow{};
        setPlcLinkRow(&m_row);
        setPrompts(&prompts);
        setShell(&shellFake);
    }
    void TearDown() override
    {
        setShell(nullptr);
        setPrompts(nullptr);
        setPlcLinkRow(nullptr);
        Trnx::ResetEventLog();
    }

    // The event-log texts written so far, without their time stamps.
    QStringList logTexts()
    {
        if (!Trnx::WriteEventLog())
            return {};
        QFile file(m_program.filePath(QStringLiteral("VLMO.LOG")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        for (const QByteArray &line : file.readAll().split('\n')) {
            QString text = QString::fromLatin1(line);
            if (text.endsWith(u'\r'))
                text.chop(1);
            // "yyyymmdd hh:mm:ss text"
            if (text.size() > 18)
                texts.append(text.mid(18));
        }
        return texts;
    }

    void setModel(const QString &model)
    {
        Trnx::values().currentUnitModel = model;
        Trnx::values().currentUnitMCName = QStringLiteral("McNa") + model;
    }

    QTemporaryDir m_program;
    PlcLinkRow m_row;
    ScriptedPrompts prompts;
    LampShell shellFake;
};

} // namespace velumo::testing
