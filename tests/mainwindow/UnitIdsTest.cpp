// Units keep ids 1..n within their PLC, each at its own place, however they came there: a new
// unit never lands on another's id, so it joins the PLC, is saved and comes back.
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/frmSetMC.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"
#include "tests/mainwindow/StartedProgram.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace velumo::testing {
namespace {

const QString kDevice = QStringLiteral("[DEV]DEV:LQ5H;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"
                                       "FRAME:542;[DRVR]HOST:127.0.0.1:47300;");

class UnitIds : public StartedProgram
{
protected:
    static std::shared_ptr<MCClass> lq5Unit(clsPLC &plc, const QString &title,
                                            const QString &number)
    {
        auto unit = std::make_shared<MCClass>();
        unit->MCid = qint16(plc.colMCunit.Count() + 1);
        unit->setName(QStringLiteral("LQ5W-MV481"));
        unit->MCName = QStringLiteral("McNaLQ5W-MV481");
        unit->MCTitle = QStringLiteral("McTi") + title;
        unit->MCUnitNumber = QStringLiteral("McUn") + number;
        plc.colMCunit.Add(unit, QString::number(unit->MCid));
        return unit;
    }

    // Two LQ5 PLCs: Press with Spindle, Feeder and Gantry, Mill with Loader. The file is then
    // edited as a user might by hand: Gantry's end line moves behind the start of Mill, so
    // Gantry becomes Mill's first unit.
    QString editedProject()
    {
        const QString file = savedProject(
                QStringLiteral("Cell.mci"), QStringLiteral("LQ5H"), QStringLiteral("00"),
                [](TreeClass &project, clsPLC &press, MCClass &spindle) {
                    spindle.setName(QStringLiteral("LQ5W-MV481"));
                    spindle.MCName = QStringLiteral("McNaLQ5W-MV481");
                    lq5Unit(press, QStringLiteral("Feeder"), QStringLiteral("10"));
                    lq5Unit(press, QStringLiteral("Gantry"), QStringLiteral("20"));
                    auto mill = std::make_shared<clsPLC>();
                    mill->PLCid = 2;
                    mill->PLCname = QStringLiteral("PLCnLQ5H");
                    mill->PLCtitle = QStringLiteral("PLCtMill");
                    lq5Unit(*mill, QStringLiteral("Loader"), QStringLiteral("30"));
                    project.colPLCs().Add(mill, QStringLiteral("2"));
                    project.PLCCount = 2;
                    project.MCCount = 4;
                    project.ReDimArray1();
                    project.growTables();
                    project.UpdateCorvaneArray(3, 1, kDevice);
                    project.UpdateCorvaneArray(3, 2, kDevice);
                });
        QFile io(file);
        EXPECT_TRUE(io.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = io.readAll().split('\n');
        io.close();
        const auto isTag
                = [](const QByteArray &line, const char *tag) { return line.startsWith(tag); };
        qsizetype endOfPress = -1;
        qsizetype startOfMill = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (endOfPress < 0 && isTag(lines[i], "Eopl"))
                endOfPress = i;
            else if (endOfPress >= 0 && isTag(lines[i], "PLCn"))
                startOfMill = i;
            if (startOfMill >= 0)
                break;
        }
        EXPECT_TRUE(endOfPress > 0 && startOfMill > endOfPress);
        EXPECT_TRUE(isTag(lines[endOfPress - 1], "Eomc"));
        lines.insert(startOfMill + 1, lines[endOfPress - 1]);
        lines.remove(endOfPress - 1);
        EXPECT_TRUE(io.open(QIODevice::WriteOnly | QIODevice::Truncate));
        io.write(lines.join('\n'));
        return file;
    }

    // Each unit as "title number", in order; each unit's id is its place, its key the id's text.
    static QStringList unitsInPlace(const clsPLC &plc)
    {
        QStringList units;
        for (int i = 0; i < plc.colMCunit.Count(); ++i) {
            const auto &unit = plc.colMCunit.at(i);
            EXPECT_EQ(unit->MCid, i + 1) << unit->MCTitle.toStdString();
            EXPECT_EQ(plc.colMCunit.keyAt(i), QString::number(i + 1));
            units << unit->MCTitle.mid(4) + u' ' + unit->MCUnitNumber.mid(4);
        }
        return units;
    }

    // The unit settings, opened by Edit > New MC on the PLC (a two-axis unit) or by Properties
    // on `unit`: the name and number typed, then OK, and Cancel when OK refuses. With
    // `refused` the message box the refusal shows is answered. What the program said.
    QStringList settle(const clsPLC &plc, const MCClass *unit, const QString &name,
                       const QString &number, bool refused = false)
    {
        select(unit ? unit->MCNodeKey : plc.PLCNodeKey);
        const qsizetype before = user().messages().size();
        if (refused)
            user().answer(MsgAnswer::Ok);
        whenShown<frmSetMC>([&](frmSetMC &dialog) {
            if (!unit) {
                QComboBox *models = dialog.CboMCs();
                const int row = models->findText(QStringLiteral("LQ5W-MV281"));
                models->setCurrentIndex(row);
                emit models->activated(row);
            }
            dialog.TxtMCName()->setText(name);
            dialog.TxtUnit()->setText(number);
            dialog.ButtonOk()->click();
            if (dialog.isVisible())
                dialog.CmdCancel()->click();
        });
        click(unit ? "MenuFileProperties" : "MenuEditNewMC");
        return user().messages().mid(before);
    }

    static QStringList reloadedUnits(const QString &file, int plc)
    {
        auto reloaded = std::make_shared<TreeClass>();
        reloaded->ProjFile = file;
        EXPECT_TRUE(reloaded->SetProjectArrays());
        if (reloaded->colPLCs().Count() < plc)
            return {};
        return unitsInPlace(*reloaded->colPLCs().at(plc - 1));
    }
};

TEST_F(UnitIds, AUnitEndedInTheNextPlcTakesTheNextIdThereAndNewUnitsFollowIt)
{
    const QString file = editedProject();
    startProgramOn(file);
    const auto &plcs = currentProject()->colPLCs();
    ASSERT_EQ(plcs.Count(), 2);
    EXPECT_EQ(unitsInPlace(*plcs.at(0)), (QStringList{"Spindle 00", "Feeder 10"}));
    EXPECT_EQ(unitsInPlace(*plcs.at(1)), (QStringList{"Gantry 20", "Loader 30"}));

    EXPECT_EQ(settle(*plcs.at(1), nullptr, QStringLiteral("Clamp"), QStringLiteral("40")),
              QStringList{});
    const QStringList mill = {"Gantry 20", "Loader 30", "Clamp 40"};
    EXPECT_EQ(unitsInPlace(*plcs.at(1)), mill);
    EXPECT_TRUE(tree().contains(plcs.at(1)->colMCunit.at(2)->MCNodeKey));

    ASSERT_TRUE(currentProject()->SaveProject());
    EXPECT_EQ(reloadedUnits(file, 2), mill);
}

// The same file without Press's own end line: Gantry, whose end line follows Mill's start,
// joins Mill, and Press, which the file begins but never ends, cannot be kept. The user is told
// which PLC was left out, and New MC on Mill offers Mill's models and adds the unit.
TEST_F(UnitIds, APlcTheFileNeverEndsIsNamedAndTheNextPlcTakesNewUnits)
{
    const QString file = editedProject();
    QFile io(file);
    ASSERT_TRUE(io.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = io.readAll().split('\n');
    io.close();
    const auto endOfPress = std::find_if(lines.begin(), lines.end(),
                                         [](const QByteArray &l) { return l.startsWith("Eopl"); });
    ASSERT_NE(endOfPress, lines.end());
    lines.erase(endOfPress);
    ASSERT_TRUE(io.open(QIODevice::WriteOnly | QIODevice::Truncate));
    io.write(lines.join('\n'));
    io.close();

    startProgramOn(file);
    const QString units
            = LoadResString(1737).arg(QStringLiteral("\"Spindle\""), QStringLiteral("\"Press\""))
              + QStringLiteral("\r\n")
              + LoadResString(1737).arg(QStringLiteral("\"Feeder\""), QStringLiteral("\"Press\""));
    EXPECT_EQ(user().messages(),
              QStringList{LoadResString(1811).arg(QStringLiteral("\"Press\""))
                          + QStringLiteral("\r\n\r\n") + LoadResString(1735).arg(units)
                          + QStringLiteral("\r\n\r\n") + LoadResString(1736)});
    const auto &plcs = currentProject()->colPLCs();
    ASSERT_EQ(plcs.Count(), 1);
    EXPECT_EQ(plcs.at(0)->PLCtitle, QStringLiteral("PLCtMill"));
    EXPECT_EQ(unitsInPlace(*plcs.at(0)), (QStringList{"Gantry 20", "Loader 30"}));

    // The unit takes the model chosen from the list the dialog offers.
    EXPECT_EQ(settle(*plcs.at(0), nullptr, QStringLiteral("Clamp"), QStringLiteral("40")),
              QStringList{});
    ASSERT_EQ(unitsInPlace(*plcs.at(0)), (QStringList{"Gantry 20", "Loader 30", "Clamp 40"}));
    EXPECT_EQ(plcs.at(0)->colMCunit.at(2)->name(), QStringLiteral("LQ5W-MV281"));
}

// Removing the first of three units and adding another leaves no two units on one id: both
// checks of the unit settings tell the units apart, and each unit is saved once.
TEST_F(UnitIds, AfterTheFirstUnitGoesTheChecksAndTheFileTellTheUnitsApart)
{
    const QString file
            = savedProject(QStringLiteral("Cell.mci"), QStringLiteral("LQ5H"), QStringLiteral("00"),
                           [](TreeClass &project, clsPLC &plc, MCClass &spindle) {
                               spindle.setName(QStringLiteral("LQ5W-MV481"));
                               spindle.MCName = QStringLiteral("McNaLQ5W-MV481");
                               project.UpdateCorvaneArray(3, plc.PLCid, kDevice);
                           });
    startProgramOn(file);
    const clsPLC &plc = *currentProject()->colPLCs().at(0);
    EXPECT_EQ(settle(plc, nullptr, QStringLiteral("Feeder"), QStringLiteral("10")), QStringList{});
    EXPECT_EQ(settle(plc, nullptr, QStringLiteral("Gantry"), QStringLiteral("20")), QStringList{});
    ASSERT_EQ(plc.colMCunit.Count(), 3);

    tree().setSelectedKey(plc.colMCunit.at(0)->MCNodeKey);
    user().answer(MsgAnswer::Yes);
    click("MenuEditRemove");
    EXPECT_EQ(settle(plc, nullptr, QStringLiteral("Clamp"), QStringLiteral("30")), QStringList{});
    const QStringList units = {"Feeder 10", "Gantry 20", "Clamp 30"};
    ASSERT_EQ(unitsInPlace(plc), units);

    struct Case
    {
        const char *what;
        int unit; // whose Properties; -1 for a new unit
        const char *name;
        const char *number;
        int refusal; // the string said, 0 when accepted
    };
    const Case cases[] = {
            {"new unit on the last unit's number", -1, "Lift", "30", 1910},
            {"new unit with the middle unit's name", -1, "Gantry", "40", 1909},
            {"last unit kept as it is", 2, "Clamp", "30", 0},
            {"last unit on the first one's number", 2, "Clamp", "10", 1910},
            {"last unit renamed as the first", 2, "Feeder", "30", 1909},
            {"middle unit kept as it is", 1, "Gantry", "20", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MCClass *unit = c.unit < 0 ? nullptr : plc.colMCunit.at(c.unit).get();
        const QStringList said
                = settle(plc, unit, QLatin1String(c.name), QLatin1String(c.number), c.refusal != 0);
        EXPECT_EQ(said, c.refusal ? QStringList{LoadResString(c.refusal)} : QStringList{});
        EXPECT_EQ(unitsInPlace(plc), units);
    }

    ASSERT_TRUE(currentProject()->SaveProject());
    EXPECT_EQ(reloadedUnits(file, 1), units);
}

} // namespace
} // namespace velumo::testing
