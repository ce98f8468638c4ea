// Device Information of the unit settings (Edit > New MC and a unit's Properties) in the program as
// it starts, against the unit simulator: on every network a PLC entry can name, the read answers
// for the unit in the unit box or fails.
#include "comms/CommsClass.h"
#include "model/ui/frmSetMC.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"
#include "tests/mainwindow/StartedProgram.h"
#include "tests/support/SimulatorProcess.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velumo::testing {
namespace {

// How a PLC is reached: its transport, the network its entry names, and the unit series on it.
struct PlcNetwork
{
    const char *name;
    bool serialLine;
    const char *network;
    const char *link; // what the program records for that network: "T" asks the PLC first
    const char *plcModel;
    const char *unitModel;
};

const PlcNetwork kNetworks[] = {
        {"LQ5UnitsOverUdp", false, "TREKOS", "H", "LQ5H", "LQ5W-MV481"},
        {"LQ5UnitsOnASerialLine", true, "TREKOS", "H", "LQ5H", "LQ5W-MV481"},
        {"RN700UnitsOverUdp", false, "TREKOS", "H", "RN700-CPU01", "RN700-MV481"},
        {"RN700UnitsBehindThePlc", false, "KELO", "T", "RN700-CPU01", "RN700-MV481"},
        {"RN700UnitsBehindThePlcOnASerialLine", true, "KELO", "T", "RN700-CPU01", "RN700-MV481"},
};

// A project with one PLC on the given network holding a unit "Spindle" at 00; the simulator
// serves units 0 and 5 of the same model, each with a firmware of its own.
class UnitSettingsDeviceInformation : public StartedProgram,
                                      public ::testing::WithParamInterface<PlcNetwork>
{
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        const QString model = QLatin1String(GetParam().unitModel);
        ASSERT_TRUE(sim.start({"--unit", "0", "--model", model, "--unit", "5", "--model", model,
                               "--serial", "pty"}))
                << sim.errorString().toStdString();
        ASSERT_EQ(sim.control("firmware 0 0.00").left(2), "OK");
        ASSERT_EQ(sim.control("firmware 5 5.05").left(2), "OK");
        startProgramOn(projectOnNetwork());
    }
    void TearDown() override
    {
        StartedProgram::TearDown();
        sim.stop();
    }

    QString projectOnNetwork()
    {
        const PlcNetwork &net = GetParam();
        const QString link
                = net.serialLine ? QStringLiteral("PORT:%1,9600,None,8,1;").arg(sim.serialPath())
                                 : QStringLiteral("HOST:127.0.0.1:%1;").arg(sim.port());
        const QString device = QStringLiteral("[DEV]DEV:%1;CPU:CPU01;[NET]NET:%2;TMO:2000;"
                                              "FRAME:542;[DRVR]")
                                       .arg(QLatin1String(net.plcModel), QLatin1String(net.network))
                               + link;
        return savedProject(QStringLiteral("Cell.mci"), QLatin1String(net.plcModel),
                            QStringLiteral("00"),
                            [&](TreeClass &project, clsPLC &plc, MCClass &unit) {
                                plc.PLCcol = QStringLiteral("Pcol") + QLatin1String(net.link);
                                unit.setName(QLatin1String(net.unitModel));
                                unit.MCName = QStringLiteral("McNa") + unit.name();
                                project.UpdateCorvaneArray(3, plc.PLCid, device);
                            });
    }
    struct Read
    {
        QString device; // what the unit answered
        bool resultsShown = false;
    };
    enum class Opened { NewUnit, SpindleProperties };
    // The unit settings opened on the PLC (Edit > New MC) or on Spindle (Properties), right
    // after Spindle was selected; the number put into the unit box and Device Information
    // clicked without leaving the box; then Cancel.
    Read deviceInformation(Opened opened, const QString &number)
    {
        const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
        select(plc->colMCunit.at(0)->MCNodeKey);
        if (opened == Opened::NewUnit)
            select(plc->PLCNodeKey);
        Read read;
        whenShown<frmSetMC>([&](frmSetMC &dialog) {
            QComboBox *models = dialog.CboMCs();
            const int model = models->findText(QLatin1String(GetParam().unitModel));
            if (models->currentIndex() != model) {
                models->setCurrentIndex(model);
                emit models->activated(model);
            }
            dialog.TxtUnit()->setText(number);
            dialog.CmdLink()->click();
            read.device = dialog.LblDevice()->text();
            read.resultsShown = dialog.LblResp2()->isVisible();
            dialog.CmdCancel()->click();
        });
        click(opened == Opened::NewUnit ? "MenuEditNewMC" : "MenuFileProperties");
        return read;
    }

    test::SimulatorProcess sim;
};

TEST_P(UnitSettingsDeviceInformation, AnswersForTheUnitInTheBoxOrFails)
{
    const QString model = QLatin1String(GetParam().unitModel);
    for (const Opened opened : {Opened::NewUnit, Opened::SpindleProperties}) {
        SCOPED_TRACE(opened == Opened::NewUnit ? "new unit" : "Spindle's properties");
        const qsizetype shownBefore = user().messages().size();
        const Read present = deviceInformation(opened, QStringLiteral("05"));
        EXPECT_EQ(present.device, model + QStringLiteral(" MC UNIT v5.05"));
        EXPECT_TRUE(present.resultsShown);
        EXPECT_EQ(user().messages().size(), shownBefore);

        // The communications layer says why; the window shows no answer.
        user().answer(MsgAnswer::Ok);
        const Read missing = deviceInformation(opened, QStringLiteral("12"));
        EXPECT_EQ(missing.device, QString()) << "another unit answered for unit 12";
        EXPECT_FALSE(missing.resultsShown);
        EXPECT_EQ(user().messages().size(), shownBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, UnitSettingsDeviceInformation, ::testing::ValuesIn(kNetworks),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace velumo::testing
