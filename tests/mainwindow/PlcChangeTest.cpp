// The PLC's entry in the middleware: made current and registered from its tree node, and
// changed through the middleware from the PLC's properties.
#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "mainwindow/ProjectPanel.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QTabBar>

namespace velumo::testing {
namespace {

class PlcChange : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        middleware().setEntryEditor({});
        CorvaneInterface::data().ReplyDone = true;
        LoadedMainWindow::TearDown();
    }
    // Loads a project whose PLC has that model and whose unit that number, and selects the PLC.
    void loadPlc(const QString &model, const QString &unitNumber)
    {
        CorvaneInterface::data().ReplyDone = true; // the link is idle
        load({savedProject(QStringLiteral("Line3.mci"), model, unitNumber)});
        plc = currentProject()->colPLCs().at(0);
        tree().setSelectedKey(plc->PLCNodeKey);
        main->treeController().ApplySelectedNode();
        main->SetCommsPLC();
        Trnx::values().bProjectChanged = false;
    }
    // The middleware's change answers with this name and device (or is cancelled) and records
    // the device types it was allowed to offer.
    void changeTo(const QByteArray &name, const QByteArray &device, bool ok = true)
    {
        middleware().setEntryEditor([=, this](PlcEntry &entry, bool,
                                              const QByteArrayList &deviceTypes,
                                              const QByteArrayList &) {
            offered = deviceTypes.join(',');
            if (!name.isEmpty())
                entry.name = name;
            entry.device = device;
            return ok;
        });
    }
    KeyedTree &tree() const { return main->projectTree(); }
    // A cell of the PLC's row up to the padding the middleware gives back.
    QString cell(int column) const
    {
        return currentProject()->PLCCorvane.cell(plc->PLCid, column).section(QChar(0), 0, 0);
    }

    std::shared_ptr<clsPLC> plc;
    QByteArray offered;
};

// The middleware may offer only the models of the PLC's series that suit its units; the full
// list is registered again afterwards, whatever the change gave.
TEST_F(PlcChange, TheMiddlewareOffersTheModelsThatSuitThePlcsUnits)
{
    struct Case
    {
        const char *model;
        const char *unitNumber;
        const char *offered;
    } cases[] = {
            {"T310K-CPU01", "08", "T310K,T310KS,T310KX,T310KE,T310KG"},
            {"T310K-CPU01", "09", "T310KE,T310KG,T310KX"},
            {"RN700-CPU01", "01", "RN1200,RN2400,RN700,RNM3,RNM3-V2"},
            {"LQ5G-CPU01", "01", "LQ5G,LQ5G-H,LQ5H,LQ5H-H,LQ5D-H,LQ5D-S"},
            {"ZENTA-CPU01", "01", "ALL"},
    };
    loadPlc(QStringLiteral("RN700-CPU01"), QStringLiteral("01"));
    ASSERT_FALSE(cell(1).isEmpty()) << "the PLC is registered";
    for (const Case &c : cases) {
        // The PLC and its unit as the case has them; the name's bracketed project path counts
        // too, and a temporary folder's name must not.
        plc->PLCname = QStringLiteral("PLCn") + QLatin1String(c.model);
        plc->colMCunit.at(0)->MCUnitNumber = QStringLiteral("McUn") + QLatin1String(c.unitNumber);
        offered.clear();
        changeTo("", Middleware::defaultDevice(QByteArray(c.model).left(5)), false);
        main->ChangePLC();
        EXPECT_EQ(offered, QByteArray(c.offered)) << c.model << " unit " << c.unitNumber;
        EXPECT_EQ(middleware().deviceTypes().join(','),
                  QByteArray(CorvaneInterface::DeviceTypeList))
                << c.model;
    }
}

TEST_F(PlcChange, AChangeReachesRecordRowAndNodeAndACancelChangesNothing)
{
    loadPlc(QStringLiteral("T310K-CPU01"), QStringLiteral("01"));
    const QString tag = *tree().node(plc->PLCNodeKey)->tag;
    const QString row[] = {cell(1), cell(3), cell(4)};

    changeTo("Oven", Middleware::defaultDevice("T310K"), false);
    main->ChangePLC();
    EXPECT_EQ((QStringList{cell(1), cell(3), cell(4)}),
              QStringList(std::begin(row), std::end(row)));
    EXPECT_EQ(*tree().node(plc->PLCNodeKey)->tag, tag);
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    // A T310 device string keeps its network type under this program's name for it.
    QByteArray device = Middleware::defaultDevice("T310KS");
    device.replace("TREKOS", "CMAVRIKS");
    changeTo("Oven", device);
    main->ChangePLC();
    EXPECT_EQ(cell(4), QStringLiteral("Oven"));
    EXPECT_EQ(cell(1), row[0]) << "the key stays";
    EXPECT_TRUE(cell(3).contains(QStringLiteral("NET:TREKOS"))) << cell(3).toStdString();
    EXPECT_FALSE(cell(3).contains(QStringLiteral("CMAVRIKS")));
    EXPECT_EQ(commsClass().Title, QStringLiteral("Oven"));
    EXPECT_TRUE(tree().node(plc->PLCNodeKey)->tag->startsWith(QStringLiteral("P1#T310KS")))
            << tree().node(plc->PLCNodeKey)->tag->toStdString();
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(Trnx::projectFlags().g_nTreeFocusRequest, 1);

    // A change that gives no name back keeps the middleware's name.
    changeTo("", Middleware::defaultDevice("T310K"));
    main->ChangePLC();
    EXPECT_EQ(cell(4), QStringLiteral("Oven"));
    EXPECT_EQ(commsClass().Title, QStringLiteral("Oven"));
}

TEST_F(PlcChange, SetPlcMakesTheNodesPlcCurrentUnlessTheLinkIsBusy)
{
    loadPlc(QStringLiteral("RN700-CPU01"), QStringLiteral("01"));
    const QString key = cell(1);
    ASSERT_FALSE(key.isEmpty());
    CorvaneInterface::ModuleData &d = CorvaneInterface::data();

    setObCurrentPLC(nullptr);
    d.ReplyDone = false;
    EXPECT_FALSE(main->SetPLC(plc->PLCNodeKey));
    EXPECT_NE(obCurrentPLC(), plc);
    d.ReplyDone = true;

    // A known PLC is not added again; the Files view shows the title between quotes.
    const int entries = int(middleware().entries(CorvaneInterface::data().ProjectHandle).size());
    main->projectPanel()->vaTabBottom()->setCurrentIndex(1);
    main->treeController().SetTreeCaptions(1);
    ASSERT_TRUE(tree().text(plc->PLCNodeKey)->endsWith(QStringLiteral("\"Press\"")));
    EXPECT_TRUE(main->SetPLC(plc->PLCNodeKey));
    EXPECT_EQ(obCurrentPLC(), plc);
    EXPECT_EQ(QString::fromLatin1(d.EntryName), QStringLiteral("Press"));
    EXPECT_EQ(cell(1), key);
    EXPECT_EQ(int(middleware().entries(CorvaneInterface::data().ProjectHandle).size()), entries);
}

} // namespace
} // namespace velumo::testing
