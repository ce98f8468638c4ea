// The unit-number span check of Edit > New MC in the program as it starts: on an LQ5 PLC a new
// unit is refused only where the unit numbers it takes meet another unit's, whichever models
// the two units are and in whichever order the user fills the window.
#include "model/ui/frmSetMC.h"
#include "platform/StringTable.h"
#include "project/TreeClass.h"
#include "tests/mainwindow/StartedProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velumo::testing {
namespace {

// A unit as the user asks for it: its model and the number typed into the unit box. With
// `modelLast` the number is typed and the box left before the model is chosen.
struct Wanted
{
    const char *model;
    const char *number;
    bool accepted;
    bool modelLast = false;
};

class UnitNumberSpan : public StartedProgram
{
protected:
    // An LQ5 PLC holding Spindle, a unit of that model at that number.
    void startOnPlcWith(const QString &model, const QString &number)
    {
        startProgramOn(savedProject(QStringLiteral("Cell.mci"), QStringLiteral("LQ5H"), number,
                                    [&](TreeClass &project, clsPLC &plc, MCClass &unit) {
                                        unit.setName(model);
                                        unit.MCName = QStringLiteral("McNa") + model;
                                        project.UpdateCorvaneArray(
                                                3, plc.PLCid,
                                                QStringLiteral("[DEV]DEV:LQ5H;CPU:CPU01;[NET]NET:"
                                                               "TREKOS;TMO:2000;FRAME:542;[DRVR]"
                                                               "HOST:127.0.0.1:47300;"));
                                    }));
    }
    // Edit > New MC filled in as `wanted` says. A refusal on leaving the unit box ends with
    // Cancel, as the box then shows 00; otherwise OK (and Cancel when OK refuses). Whether the
    // unit joined the PLC.
    bool newUnit(const Wanted &wanted)
    {
        const std::shared_ptr<clsPLC> plc = currentProject()->colPLCs().at(0);
        select(plc->PLCNodeKey);
        whenShown<frmSetMC>([&](frmSetMC &dialog) {
            QComboBox *models = dialog.CboMCs();
            const auto chooseModel = [&] {
                const int row = models->findText(QLatin1String(wanted.model));
                models->setCurrentIndex(row);
                emit models->activated(row);
            };
            dialog.TxtMCName()->setText(QStringLiteral("Unit") + QLatin1String(wanted.number));
            if (!wanted.modelLast)
                chooseModel();
            const qsizetype shown = user().messages().size();
            QApplication::setActiveWindow(&dialog);
            dialog.TxtUnit()->setFocus();
            dialog.TxtUnit()->setText(QLatin1String(wanted.number));
            models->setFocus(); // the box is left: its check runs
            if (user().messages().size() == shown) {
                if (wanted.modelLast)
                    chooseModel();
                dialog.ButtonOk()->click();
            }
            if (dialog.isVisible())
                dialog.CmdCancel()->click();
        });
        const int before = plc->colMCunit.Count();
        click("MenuEditNewMC");
        return plc->colMCunit.Count() > before;
    }
    // Each wanted unit in turn: a refusal says string 1926 once and adds nothing, an
    // acceptance says nothing and adds the unit at the number typed.
    void expectOutcomes(std::initializer_list<Wanted> units)
    {
        const auto &plcUnits = currentProject()->colPLCs().at(0)->colMCunit;
        for (const Wanted &wanted : units) {
            SCOPED_TRACE(std::string(wanted.model) + " at " + wanted.number
                         + (wanted.modelLast ? ", model chosen last" : ""));
            const qsizetype shown = user().messages().size();
            if (!wanted.accepted)
                user().answer(MsgAnswer::Ok);
            ASSERT_EQ(newUnit(wanted), wanted.accepted);
            if (wanted.accepted) {
                EXPECT_EQ(user().messages().size(), shown);
                EXPECT_EQ(plcUnits.at(plcUnits.Count() - 1)->MCUnitNumber,
                          QStringLiteral("McUn") + QLatin1String(wanted.number));
                continue;
            }
            ASSERT_EQ(user().messages().size(), shown + 1);
            EXPECT_EQ(user().messages().back(), LoadResString(1926));
        }
    }
};

TEST_F(UnitNumberSpan, BesideATwoAxisSerialUnit)
{
    // The serial unit at 04 takes 04 and 05.
    startOnPlcWith(QStringLiteral("T310K-MV281"), QStringLiteral("04"));
    expectOutcomes({
            {"LQ5W-MV481", "00", false}, // takes 00 to 04
            {"LQ5W-MV481", "00", false, true},
            {"LQ5W-MV281", "02", false}, // takes 02 to 04
            {"T310K-MV281", "03", false},
            {"LQ5W-MV481", "05", false},
            {"LQ5W-MV281", "01", true}, // takes 01 to 03
            {"LQ5W-MV481", "06", true},
    });
}

TEST_F(UnitNumberSpan, BesideAFourAxisUnit)
{
    // The four-axis unit at 10 takes 10 to 14.
    startOnPlcWith(QStringLiteral("LQ5W-MV481"), QStringLiteral("10"));
    expectOutcomes({
            {"T310K-MV281", "14", false},
            {"LQ5W-MV281", "08", false},
            {"LQ5W-MV481", "06", false},
            {"LQ5W-MV481", "06", false, true},
            {"T310K-MV281", "08", true}, // takes 08 and 09
            {"LQ5W-MV281", "15", true},
    });
}

} // namespace
} // namespace velumo::testing
