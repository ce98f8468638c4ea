// Which unit the download script serves on each turn, and what its link fields become.
#include "project/ScriptPolling.h"

#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "project/ScriptPollView.h"
#include "project/TreeClass.h"
#include "scripts/clsScript.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// Keeps the link label alone; the view's other calls go to the base class.
class NetLabel : public ScriptPollView
{
public:
    void setNetLabel(const QString &text) override { net = text; }
    QString net;
};

// The title is stored behind the prefix "McTi", which the walk test cuts off again with mid(4).
std::shared_ptr<MCClass> unitOf(const QString &model, const QString &title)
{
    auto unit = std::make_shared<MCClass>();
    unit->setName(model);
    unit->MCName = QStringLiteral("McNa") + model;
    unit->MCTitle = QStringLiteral("McTi") + title;
    return unit;
}

// Units are keyed "1", "2" and so on in the order given, which is also the order the walk is
// expected to follow.
std::shared_ptr<clsPLC> plcOf(int id, const std::vector<std::shared_ptr<MCClass>> &units)
{
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = id;
    for (const auto &unit : units)
        plc->colMCunit.Add(unit, QString::number(plc->colMCunit.Count() + 1));
    return plc;
}

class ScriptUnitWalk : public ::testing::Test
{
protected:
    // The project member has its initialiser, so it exists before this body runs. The destructor
    // clears the current project before the member is released.
    ScriptUnitWalk()
    {
        project->setObScript(std::make_shared<clsScript>());
        setCurrentProject(project);
    }
    ~ScriptUnitWalk() override { setCurrentProject(nullptr); }

    std::shared_ptr<TreeClass> project = std::make_shared<TreeClass>();
    NetLabel view;
    ScriptPolling polling{view};
};

// A turn that comes to a PLC without a unit of the series leaves the served unit as it was. With A
// and B on the first PLC and only C on the second, the turns give A, B, B and then start again
// with A. Where no PLC has such a unit, none is ever set.
TEST_F(ScriptUnitWalk, UnitsAreServedInTurnAcrossThePLCs)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<std::pair<const char *, const char *>>> plcs;
        QStringList expected;
    };
    const Case cases[] = {
            {"other series on the second PLC",
             {{{"LQ5W-MV281", "A"}, {"LQ5W-MV481", "B"}}, {{"RN700-MV481", "C"}}},
             {"A", "B", "B", "A", "B", "B"}},
            {"second PLC without units", {{{"LQ5W-MV281", "A"}}, {}}, {"A", "A", "A", "A"}},
            {"no unit of the series", {{{"T310K-MV281", "T"}}}, {"", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        project->setColPLCs({});
        // The cases share one project, so the unit served last must be cleared; otherwise the case
        // that expects no unit would still find the earlier one.
        project->obScript()->obScriptMCunit.reset();
        int id = 0;
        for (const auto &units : c.plcs) {
            std::vector<std::shared_ptr<MCClass>> made;
            for (const auto &[model, title] : units)
                made.push_back(unitOf(QLatin1String(model), QLatin1String(title)));
            ++id;
            project->colPLCs().Add(plcOf(id, made), QString::number(id));
        }
        // A new polling for each case starts the walk from the beginning instead of from where the
        // last case stopped.
        ScriptPolling fresh(view);
        EXPECT_EQ(
                [&] {
                    QStringList titles;
                    for (int turn = 0; turn < c.expected.size(); ++turn) {
                        fresh.NextScriptUnit();
                        const auto unit = project->obScript()->obScriptMCunit;
                        titles << (unit ? unit->MCTitle.mid(4) : QString());
                    }
                    return titles;
                }(),
                c.expected);
    }
}

// The values lose their prefixes on the way: "McNe1" and "McNo2" show as net 1 and node 2,
// "McUn03" gives unit "03" and "Resp5" a timeout of 5.
TEST_F(ScriptUnitWalk, TheServedUnitGivesTheScriptItsLinkFields)
{
    auto unit = unitOf(QStringLiteral("LQ5W-MV481"), QStringLiteral("A"));
    unit->MCNe = QStringLiteral("McNe1");
    unit->MCno = QStringLiteral("McNo2");
    unit->MCUnitNumber = QStringLiteral("McUn03");
    unit->MCResp = QStringLiteral("Resp5");
    project->colPLCs().Add(plcOf(1, {unit}), QStringLiteral("1"));
    // NextScriptUnit has to come first, as it puts the unit into the script from which
    // SetScriptUnitComms takes the fields.
    ASSERT_EQ(polling.NextScriptUnit(), 1);
    EXPECT_TRUE(polling.SetScriptUnitComms());
    EXPECT_EQ(polling.sScriptModel, QStringLiteral("LQ5W-MV481"));
    EXPECT_EQ(commsClass().Unit_Scr, QStringLiteral("03"));
    EXPECT_EQ(CorvaneInterface::data().ScriptResponseTimeout, 5);
    EXPECT_EQ(view.net, QStringLiteral("Net: 1  Node: 2  Unit: 03"));

    // The script holds the same unit object, so the change counts without another walk. A number
    // without its "McUn" prefix is refused.
    unit->MCUnitNumber = QStringLiteral("03");
    EXPECT_FALSE(polling.SetScriptUnitComms());
}

} // namespace
