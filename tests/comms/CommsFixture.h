#pragma once

#include "comms/CommsClass.h"
#include "comms/CommsOLD.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "tests/support/CommsTestState.h"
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
        resetCommsLayer(m_program, m_row, prompts);
        setShell(&shellFake);
    }
    void TearDown() override
    {
        setShell(nullptr);
        setPrompts(nullptr);
        setPlcLinkRow(nullptr);
        Trnx::ResetEventLog();
    }

    QStringList logTexts() { return eventLogTexts(m_program); }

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
