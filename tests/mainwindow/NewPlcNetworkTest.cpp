// Edit > New PLC in the program as it starts, in German: the PLC dialog offers the network types
// and speaks the chosen language, says what is wrong with a host that is no address, and a PLC
// on a network that asks the PLC first is recorded with that link.
#include "comms/CommsProject.h"
#include "core/ui/frmOptions.h"
#include "mainwindow/StatusBarPanel.h"
#include "platform/StringTable.h"
#include "platform/middleware/ConfigString.h"
#include "platform/ui/PlcEntryDialog.h"
#include "project/TreeClass.h"
#include "tests/mainwindow/StartedProgram.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velumo::testing {
namespace {

class NewPlcNetwork : public StartedProgram
{
protected:
    // The caption the dialog's forms show beside a field.
    static QString labelOf(const QDialog &dialog, QWidget *field)
    {
        for (const QFormLayout *form : dialog.findChildren<QFormLayout *>()) {
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(field)))
                return label->text();
        }
        return {};
    }
};

TEST_F(NewPlcNetwork, APlcReachedThroughItsNetworkIsDefinedInTheDialogInTheUsersLanguage)
{
    store(QStringLiteral("Language"), QStringLiteral("GB"));
    store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
    addProgramFile(QStringLiteral("VLMODE.html"), "<html></html>");
    startProgramOn(savedProject(
            QStringLiteral("Cell.mci"), QStringLiteral("RN700-CPU01"), QStringLiteral("01"),
            [](TreeClass &project, clsPLC &plc, MCClass &) {
                project.UpdateCorvaneArray(3, plc.PLCid,
                                           QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;[NET]NET:"
                                                          "TREKOS;TMO:2000;FRAME:542;[DRVR]"
                                                          "HOST:127.0.0.1:47300;"));
            }));
    {
        frmOptions options(main);
        options.show();
        options.findChild<QComboBox *>(QStringLiteral("CboLanguage"))->setCurrentIndex(2);
        options.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }
    ASSERT_EQ(languageOffset(), 4000);
    select(tree().firstKey());

    QStringList labels;
    QStringList networks;
    QStringList saidAtFirstOk;
    bool closedAtSecondOk = false;
    whenShown<PlcEntryDialog>([&](PlcEntryDialog &dialog) {
        labels << labelOf(dialog, dialog.networkBox()) << labelOf(dialog, dialog.hostEdit());
        for (int i = 0; i < dialog.networkBox()->count(); ++i)
            networks << dialog.networkBox()->itemText(i);
        dialog.nameEdit()->setText(QStringLiteral("Line 4"));
        dialog.typeBox()->setCurrentText(QStringLiteral("RN700"));
        dialog.networkBox()->setCurrentText(QStringLiteral("KELO"));
        dialog.linkBox()->setCurrentIndex(PlcEntryDialog::Udp);
        dialog.hostEdit()->setText(QStringLiteral("127.0.0.l"));
        user().answer(MsgAnswer::Ok);
        dialog.accept();
        saidAtFirstOk = user().messages();
        dialog.hostEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog.accept();
        closedAtSecondOk = !dialog.isVisible();
    });
    click("MenuEditNewPLC");

    EXPECT_EQ(labels, (QStringList{QStringLiteral("Netzwerktyp"), QStringLiteral("Host-Adresse")}));
    EXPECT_EQ(networks, (QStringList{"TREKOS", "CMAVRIKS", "KELO", "RNTOOL"}));
    EXPECT_EQ(saidAtFirstOk, QStringList{LoadResString(1834).arg(QStringLiteral("127.0.0.l"))});
    EXPECT_TRUE(saidAtFirstOk.value(0).startsWith(QStringLiteral("„127.0.0.l“ ist keine")))
            << saidAtFirstOk.value(0).toStdString();
    EXPECT_TRUE(closedAtSecondOk);

    // The new PLC asks the PLC first (link "T"), as the status bar shows.
    const std::shared_ptr<TreeClass> project = currentProject();
    ASSERT_EQ(project->colPLCs().Count(), 2);
    const std::shared_ptr<clsPLC> plc = project->colPLCs().at(1);
    EXPECT_EQ(plc->PLCcol, QStringLiteral("PcolT"));
    EXPECT_EQ(ConfigString::entry(project->PLCCorvane.cell(plc->PLCid, 3).toLatin1(), "NET", "NET"),
              QByteArray("KELO"));
    select(plc->PLCNodeKey);
    EXPECT_EQ(main->statusBarPanel()->LblLink()->text(), QStringLiteral("T"));
    user().answer(MsgAnswer::No);
    main->close();
}

// A name another PLC of the project has is refused in the dialog, which says so and keeps the
// cursor in the name; another name then makes the PLC.
TEST_F(NewPlcNetwork, ANameAnotherPlcHasIsRefusedInTheDialog)
{
    startProgramOn(savedProject(
            QStringLiteral("Cell.mci"), QStringLiteral("RN700-CPU01"), QStringLiteral("01"),
            [](TreeClass &project, clsPLC &plc, MCClass &) {
                project.UpdateCorvaneArray(3, plc.PLCid,
                                           QString::fromLatin1(Middleware::defaultDevice("RN700")));
            }));
    select(tree().firstKey());

    QStringList saidAtFirstOk;
    bool openAtFirstOk = false;
    bool nameEditedAtFirstOk = false;
    bool closedAtSecondOk = false;
    whenShown<PlcEntryDialog>([&](PlcEntryDialog &dialog) {
        dialog.nameEdit()->setText(QStringLiteral(" Press "));
        user().answer(MsgAnswer::Ok);
        dialog.accept();
        saidAtFirstOk = user().messages();
        openAtFirstOk = dialog.isVisible();
        nameEditedAtFirstOk = dialog.focusWidget() == dialog.nameEdit()
                              && dialog.nameEdit()->selectedText() == dialog.nameEdit()->text();
        dialog.nameEdit()->setText(QStringLiteral("Oven"));
        dialog.accept();
        closedAtSecondOk = !dialog.isVisible();
    });
    click("MenuEditNewPLC");

    EXPECT_EQ(saidAtFirstOk, QStringList{LoadResString(1741).arg(QStringLiteral("Press"))});
    EXPECT_TRUE(openAtFirstOk);
    EXPECT_TRUE(nameEditedAtFirstOk);
    EXPECT_TRUE(closedAtSecondOk);
    const std::shared_ptr<TreeClass> project = currentProject();
    ASSERT_EQ(project->colPLCs().Count(), 2);
    EXPECT_EQ(project->colPLCs().at(1)->PLCtitle, QStringLiteral("PLCtOven"));
    user().answer(MsgAnswer::No);
    main->close();
}

// A PLC whose project holds no link settings for it is defined in the dialog as the program
// opens the project, starting from the PLC's own model; OK keeps that model.
TEST_F(NewPlcNetwork, APlcWithoutLinkSettingsIsDefinedFromItsOwnModel)
{
    QString offeredFirst;
    whenShown<PlcEntryDialog>([&](PlcEntryDialog &dialog) {
        offeredFirst = dialog.typeBox()->currentText();
        dialog.accept();
    });
    startProgramOn(savedProject(QStringLiteral("Cell.mci"), QStringLiteral("RN700-CPU01")));

    EXPECT_EQ(offeredFirst, QStringLiteral("RN700"));
    const std::shared_ptr<TreeClass> project = currentProject();
    const std::shared_ptr<clsPLC> plc = project->colPLCs().at(0);
    EXPECT_EQ(ConfigString::entry(project->PLCCorvane.cell(plc->PLCid, 3).toLatin1(), "DEV", "DEV"),
              QByteArray("RN700"));
    EXPECT_EQ(middleware().deviceTypes().join(','), QByteArray(CorvaneInterface::DeviceTypeList))
            << "the full list is offered again afterwards";
    user().answer(MsgAnswer::No);
    main->close();
}

} // namespace
} // namespace velumo::testing
