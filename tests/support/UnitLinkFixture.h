#pragma once

#include "comms/CommsClass.h"
#include "comms/CommsNew.h"
#include "comms/CommsOLD.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "comms/PlcLinkRow.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "tests/support/CommsTestState.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SimulatorProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velumo::testing {

// The five unit models, one unit each, as units 0 to 4 of one simulated PLC.
inline const QStringList SimulatedModels{
        QStringLiteral("T310K-MV281"), QStringLiteral("RN700-MV281"), QStringLiteral("RN700-MV481"),
        QStringLiteral("LQ5W-MV281"), QStringLiteral("LQ5W-MV481")};

// The real communications layer linked to velumo-unitsim over loopback, one unit of each model;
// selectUnit makes one of them the current unit. The user is scripted and the event log kept.
class UnitLinkFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        resetCommsLayer(m_program, m_row, prompts);
        QStringList arguments;
        for (int unit = 0; unit < SimulatedModels.size(); ++unit)
            arguments << QStringLiteral("--unit") << QString::number(unit)
                      << QStringLiteral("--model") << SimulatedModels[unit];
        ASSERT_TRUE(sim.start(arguments)) << sim.errorString().toStdString();
        ASSERT_GT(CorvaneInterface::CorvaneOpenProject(0), 0);
        CorvaneInterface::data().EntryName = "Cell";
        CorvaneInterface::data().EntryDeviceString
                = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;[DRVR]HOST:127.0.0.1:"
                  + QByteArray::number(sim.port()) + ';';
        ASSERT_TRUE(CorvaneInterface::CorvaneAddPLC(QStringLiteral("E"), QStringLiteral("P")));
        m_row.setEntryName("Cell");
        ASSERT_TRUE(CommsNew::OpenUnitLink(QStringLiteral("test")));
        CorvaneInterface::data().ResponseTimeout = 2;
        selectUnit(0);
    }
    void TearDown() override
    {
        CorvaneInterface::CorvaneCloseProject();
        sim.stop();
        setPrompts(nullptr);
        setPlcLinkRow(nullptr);
        Trnx::ResetEventLog();
    }

    void selectUnit(int unit)
    {
        const QString model = SimulatedModels[unit];
        Trnx::values().currentUnitModel = model;
        Trnx::values().currentUnitMCName = QStringLiteral("McNa") + model;
        commsClass().Unit = QStringLiteral("0%1").arg(unit);
        CorvaneInterface::data().CommandBuffer.setDestination(quint16(unit));
        CorvaneInterface::data().bAccessRightHeld = false;
        CorvaneInterface::data().bAbortWritten = false;
    }
    void fault(const QString &rule)
    {
        ASSERT_EQ(sim.control(QStringLiteral("fault ") + rule), QStringLiteral("OK"));
    }
    QString status(int unit) { return sim.control(QStringLiteral("status %1").arg(unit)); }
    // Uses up the answers scripted for boxes the path did not show, so that the next step
    // starts from an empty script.
    void drainAnswers()
    {
        while (!prompts.allAnswersUsed())
            prompts.message({});
    }

    QStringList logTexts() { return eventLogTexts(m_program); }

    QTemporaryDir m_program;
    PlcLinkRow m_row;
    ScriptedPrompts prompts;
    velumo::test::SimulatorProcess sim;
};

} // namespace velumo::testing
