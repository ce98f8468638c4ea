/*
 * Builds a project through the menus and dialogs. For a new PLC or unit, the handler that fills in
 * the dialog is armed first, then the Edit command is picked, and the step waits until the dialogs
 * are done and the tree has a node of that name. The model list and the device type are both set
 * through chooseRow(). findUnit() instead reads the project's own collections, so a test can
 * compare them with what was entered.
 */
#include "tests/journeys/ProjectSteps.h"

#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/frmSetMC.h"
#include "platform/ui/PlcEntryDialog.h"
#include "project/TreeClass.h"
#include "tests/journeys/Journey.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace velumo::journeys {

void chooseRow(QComboBox &box, int row)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    // Row 3 of a 3-row box stops here, since Down could never move the index past 2 and the loop
    // would not end. The assertion leaves only this function; the caller carries on.
    ASSERT_LT(row, box.count()) << box.objectName().toStdString() << " offers "
                                << items.join(u',').toStdString();
    box.setFocus();
    // The arrow keys choose as the user does, and the box reports each choice.
    while (box.currentIndex() < row)
        QTest::keyClick(&box, Qt::Key_Down);
    // At most one of the two loops runs: from row 0 to row 2 takes two Downs, from row 2 to row 1
    // a single Up.
    while (box.currentIndex() > row)
        QTest::keyClick(&box, Qt::Key_Up);
}

void laterStart(Journey &journey, const QString &language)
{
    journey.store(QStringLiteral("Language"), language);
    journey.store(QStringLiteral("TutorialFlag"), QStringLiteral("0"));
}

void answerPlcDialog(Journey &journey, const QString &name, int port, const QString &type,
                     bool &defined)
{
    // The handler runs after this function has returned, so it copies the name, port and type, but
    // refers to the caller's flag, which must live until the dialog has been answered.
    journey.onDialog(QStringLiteral("velumo::PlcEntryDialog"), [&journey, name, port, type,
                                                                &defined](QWidget &widget) {
        auto &dialog = static_cast<PlcEntryDialog &>(widget);
        dialog.nameEdit()->setText(name);
        const int typeRow = dialog.typeBox()->findText(type);
        EXPECT_GE(typeRow, 0) << type.toStdString();
        chooseRow(*dialog.typeBox(), typeRow);
        dialog.linkBox()->setCurrentIndex(PlcEntryDialog::Udp);
        dialog.hostEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog.udpPortBox()->setValue(port);
        // Lets pending events run so that the screenshot shows the filled-in fields.
        QTest::qWait(20);
        journey.screenshot(QStringLiteral("plc-") + name);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        defined = true;
    });
}

void newPlc(Journey &journey, const QString &name, int port, const QString &type)
{
    bool defined = false;
    answerPlcDialog(journey, name, port, type, defined);
    if (!journey.menu(QStringLiteral("MenuEditNewPLC")))
        return;
    // The flag proves that the PLC dialog really came and was answered, which dialogsDone() is not
    // relied on to show by itself.
    EXPECT_TRUE(Journey::waitUntil([&] { return defined && journey.dialogsDone(); }));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.treeItem(name) != nullptr; }))
            << "no PLC node " << name.toStdString();
}

QString newUnit(Journey &journey, const QString &plc, const QString &name,
                const QString &unitNumber, int modelRow, const QString &comPort)
{
    if (!journey.clickNode(plc))
        return {};
    QString model;
    journey.onDialog(QStringLiteral("frmSetMC"), [&](QWidget &widget) {
        auto &dialog = static_cast<frmSetMC &>(widget);
        dialog.TxtMCName()->setText(name);
        chooseRow(*dialog.CboMCs(), modelRow);
        // Read back from the box while the dialog still exists, so the caller gets the model's
        // name for the row it gave by number.
        model = dialog.CboMCs()->currentText();
        dialog.TxtUnit()->setText(unitNumber);
        // Without a port of its own, the unit keeps whatever the dialog put in that field.
        if (!comPort.isEmpty())
            dialog.txtComPort()->setText(comPort);
        QTest::qWait(20);
        journey.screenshot(QStringLiteral("unit-") + name);
        QTest::mouseClick(dialog.ButtonOk(), Qt::LeftButton);
    });
    if (!journey.menu(QStringLiteral("MenuEditNewMC")))
        return {};
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.dialogsDone(); }));
    EXPECT_TRUE(Journey::waitUntil([&] { return journey.treeItem(name) != nullptr; }))
            << "no unit node " << name.toStdString();
    return model;
}

std::shared_ptr<MCClass> findUnit(const TreeClass &project, const QString &title)
{
    for (int p = 0; p < project.colPLCs().Count(); ++p) {
        const auto &units = project.colPLCs().at(p)->colMCunit;
        for (int u = 0; u < units.Count(); ++u) {
            // The first four characters of MCTitle are skipped, so "1234Feeder" matches "Feeder".
            // The match is exact and the first one wins in PLC order, so titles should be unique
            // across the project.
            if (units.at(u)->MCTitle.mid(4) == title)
                return units.at(u);
        }
    }
    return nullptr;
}

} // namespace velumo::journeys
