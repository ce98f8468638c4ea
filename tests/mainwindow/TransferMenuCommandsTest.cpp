// The transfer topic's On-line commands in the real main window: each shows its dialog over the
// unit of the selected tree node, with the choice that node gives.
#include "mainwindow/TransferMenuCommands.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MenuCommandTable.h"
#include "mainwindow/SuiteLink.h"
#include "model/MCClass.h"
#include "online/ui/FrmProgDel.h"
#include "online/ui/FrmTransfer1.h"
#include "online/ui/FrmVerify.h"
#include "online/ui/frmFlashWrite.h"
#include "platform/StringTable.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velumo::testing {
namespace {

// Each test loads a saved project, fills the command table for the resulting main window, selects
// a node and applies it through the tree controller, and then runs commands. A command blocks
// inside its modal dialog, so showsDialog queues a callback beforehand that inspects the dialog
// and rejects it. Results are read from the dialog's widgets, from the messages recorded by
// user(), or from the tree after the dialog has gone.
class TransferMenuCommands : public LoadedMainWindow
{
protected:
    // Runs the command; `inspect` sees the modal dialog it shows, which is then closed.
    template<typename Dialog>
    bool showsDialog(const char *name, const std::function<void(Dialog &)> &inspect)
    {
        bool seen = false;
        // Queued before the command runs, because run() does not return while the dialog is open;
        // the dialog's own event loop fires this zero timer.
        QTimer::singleShot(0, main.get(), [&] {
            // The cast gives null both when no modal widget is active and when one of another type
            // is, so seen stays false and the caller's expectation fails.
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            inspect(*dialog);
            // Ends the dialog's event loop with the rejected result, which lets run() return.
            dialog->reject();
        });
        table.run(tool(name));
        return seen;
    }

    // Filled in each test body after load(), since addTransferMenuCommands takes the main window.
    MenuCommandTable table;
};

TEST_F(TransferMenuCommands, EachCommandShowsItsDialogForTheSelectedUnit)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    addTransferMenuCommands(*main, table);
    for (const char *name : {"MenuOnLineDownload", "MenuOnLineUpload", "MenuOnLineVerify",
                             "MenuOnLineEEPROM", "MenuOnLineDeleteProgram"})
        EXPECT_TRUE(table.has(QLatin1String(name))) << name;
    main->projectTree().setSelectedKey(keyOfImage(3));
    main->treeController().ApplySelectedNode();

    EXPECT_TRUE(showsDialog<FrmTransfer1>("MenuOnLineDownload", [](FrmTransfer1 &dialog) {
        // Download and upload both show FrmTransfer1, so the dialog type cannot tell them apart;
        // the titles, 401 here and 402 for upload, do.
        EXPECT_EQ(dialog.windowTitle(), LoadResString(401));
        EXPECT_TRUE(dialog.OptTransfer[0]->isChecked());
    }));
    EXPECT_TRUE(showsDialog<FrmTransfer1>("MenuOnLineUpload", [](FrmTransfer1 &dialog) {
        EXPECT_EQ(dialog.windowTitle(), LoadResString(402));
        EXPECT_TRUE(dialog.FrameEEPROM->isHidden());
    }));
    EXPECT_TRUE(showsDialog<FrmVerify>("MenuOnLineVerify", [](FrmVerify &dialog) {
        // A unit node names nothing to verify.
        EXPECT_TRUE(dialog.LblNameMC->text().isEmpty());
    }));
    EXPECT_TRUE(showsDialog<frmFlashWrite>("MenuOnLineEEPROM", [](frmFlashWrite &dialog) {
        EXPECT_EQ(dialog.windowTitle(), LoadResString(100));
    }));
    EXPECT_TRUE(showsDialog<FrmProgDel>("MenuOnLineDeleteProgram", [](FrmProgDel &dialog) {
        EXPECT_TRUE(dialog.Options[0]->isChecked());
    }));
}

TEST_F(TransferMenuCommands, TheDownloadChecksTheSuitesTargetUnit)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    addTransferMenuCommands(*main, table);
    main->projectTree().setSelectedKey(keyOfImage(3));
    main->treeController().ApplySelectedNode();
    const std::shared_ptr<MCClass> unit = obCurrentMC();
    ASSERT_NE(unit, nullptr);
    Trnx::projectFlags().g_bLinkedToSuite = true;
    SuiteLink &suite = main->suiteLink();
    // Name and number are set to values that pass, so the cases below differ in the model alone.
    suite.sSIOUName = unit->MCNodeName;
    suite.lSIOUUnitNumber = 1;

    struct Case
    {
        const char *what;
        QString model;
        int warning; // 0: none
    };
    const Case cases[] = {
            {"the same model and number", QStringLiteral("RN700-MV481"), 0},
            {"another model", QStringLiteral("LQ5W-MV481"), 763},
            {"no model to check", QString(), 765},
    };
    // The suite's warnings, among whatever else the dialog says (its link to the unit fails
    // here).
    const auto suiteWarnings = [this] {
        // Scans the whole message history on every call, so callers compare sizes before and after
        // a command. The match is by prefix because a warning can carry more text, as 764 does
        // with the unit number.
        QStringList warnings;
        for (const QString &text : user().messages()) {
            for (const int id : {763, 764, 765}) {
                if (text.startsWith(LoadResString(id)))
                    warnings << text;
            }
        }
        return warnings;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        suite.sSIOUModelName = c.model;
        // Starting from n warnings, the first case leaves n, the second makes it n + 1 and the
        // third n + 2; taking the count anew for each case keeps earlier warnings out of the
        // comparison.
        const qsizetype before = suiteWarnings().size();
        EXPECT_TRUE(showsDialog<FrmTransfer1>("MenuOnLineDownload", [](FrmTransfer1 &) {}));
        const QStringList warnings = suiteWarnings();
        if (c.warning) {
            ASSERT_EQ(warnings.size(), before + 1);
            EXPECT_TRUE(warnings.last().startsWith(LoadResString(c.warning)));
        } else {
            EXPECT_EQ(warnings.size(), before);
        }
    }

    // Another unit number is refused too.
    suite.sSIOUModelName = QStringLiteral("RN700-MV481");
    // The model matches again, so the number is the sole difference. The text ends in the suite's
    // number, 5. Without a new warning, last() would still be the 765 one from the final case, and
    // the comparison would fail.
    suite.lSIOUUnitNumber = 5;
    EXPECT_TRUE(showsDialog<FrmTransfer1>("MenuOnLineDownload", [](FrmTransfer1 &) {}));
    EXPECT_EQ(suiteWarnings().last(), LoadResString(764) + QStringLiteral("5"));
}

TEST_F(TransferMenuCommands, AnUploadedDocumentLeavesTheWholeTreeExpanded)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    addTransferMenuCommands(*main, table);
    KeyedTree &tree = main->projectTree();
    const QString unitKey = keyOfImage(3);
    tree.setSelectedKey(unitKey);
    main->treeController().ApplySelectedNode();
    // Nodes are numbered from 1. Collapsing them first means the expansion checked below cannot
    // simply be left over from loading.
    for (int i = 1; i <= tree.Count(); ++i)
        tree.setExpanded(tree.nodeAt(i)->key, false);
    EXPECT_TRUE(showsDialog<FrmTransfer1>("MenuOnLineUpload", [](FrmTransfer1 &dialog) {
        // Invoking documentsReplaced directly takes the place of a real upload, so no unit has to
        // answer; the default-constructed TransferUnit is enough for it.
        online::TransferUnit replaced;
        dialog.documentsReplaced(replaced);
    }));
    for (int i = 1; i <= tree.Count(); ++i)
        EXPECT_TRUE(tree.nodeAt(i)->expanded) << tree.nodeAt(i)->key.toStdString();
    // Expanding the tree must not move the selection away from the unit.
    EXPECT_EQ(tree.SelectedKey(), unitKey);
}

} // namespace
} // namespace velumo::testing
