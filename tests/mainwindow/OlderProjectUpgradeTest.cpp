// An older project opened in the real main window, saved as a current project and opened
// again: what the unit and its parameter set keep.
#include "model/ui/FrmSelectMC.h"
#include "model/ui/frmSetMC.h"
#include "params/clsParameters.h"
#include "positions/clsPosData.h"
#include "project/TreeNodeKeys.h"
#include "project/ui/ProjectTreeView.h"
#include "project/ui/TreeController.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QUrl>

namespace velumo::testing {
namespace {

// The serial model on a T310 PLC: the unit settings dialog shows the unit's own response time
// (other units show their PLC's reply time-out).
const QString Serial = QStringLiteral("T310K-MV281");

class OlderProjectUpgrade : public MainWindowWithProject
{
protected:
    // The older tools' header-less parameter file of a set with that title and task count.
    QString olderParameterFile(const QString &name)
    {
        Trnx::values().currentUnitDatabase = databasePath();
        clsParameters set;
        set.setMCType(Serial);
        EXPECT_TRUE(set.NewParameters());
        set.setTitle(QStringLiteral("Spindle set"));
        bool valid = true;
        set.setMachineParam(valid, QStringLiteral("MSU"), 2);
        EXPECT_TRUE(valid);
        const QString file = programFolder() + name;
        EXPECT_TRUE(set.bOutputParamsToFile(1, file));
        return file;
    }
    // Answers the model chooser the header-less file brings up.
    static void chooseModel(const QString &model)
    {
        whenShown<FrmSelectMC>([model](FrmSelectMC &chooser) {
            chooser.CboMCs()->setCurrentText(model);
            chooser.CmdOK()->click();
        });
    }
    std::shared_ptr<MCClass> onlyUnit() const
    {
        const auto &plcs = currentProject()->colPLCs();
        if (plcs.Count() != 1 || plcs.at(0)->colMCunit.Count() != 1)
            return nullptr;
        return plcs.at(0)->colMCunit.at(0);
    }
    // The response time the unit settings dialog shows for the unit's node.
    QString responseShown()
    {
        // A click on the unit's node, as the user selects it.
        ProjectTreeView &view = *main->treeController().view();
        const QRect node = view.nodeRect(keyOfImage(TreeNodeKeys::ImgMC));
        EXPECT_FALSE(node.isEmpty());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, node.center());
        QCoreApplication::processEvents();
        QString shown;
        whenShown<frmSetMC>([&shown](frmSetMC &dialog) {
            shown = dialog.TxtResponse()->text();
            dialog.CmdCancel()->click();
        });
        click("MenuFileProperties");
        return shown;
    }
};

// The unit's response time and its parameter set, read from a header-less file through a
// working copy, come through the upgrade: the saved project names the user's file, never the
// working copy, and its values and the unit's 7 seconds are read back. Its older position file
// loses only the line it cannot read.
TEST_F(OlderProjectUpgrade, TheResponseTimeAndTheConvertedSetSurviveTheSave)
{
    const QString parameters = olderParameterFile(QStringLiteral("spindle.mcq"));
    // The older position file: ten values a line, one line the older tools could not have
    // written.
    const QString zeros = QStringLiteral("%1").arg(QStringLiteral("0"), 11).repeated(9);
    writeLines(QStringLiteral("spindle.mca"),
               {"#Spindle table", "", "A0000" + QStringLiteral("%1").arg(100, 11) + zeros,
                "A0010" + QStringLiteral("%1").arg(QStringLiteral("abc"), 11) + zeros,
                "A0020" + QStringLiteral("%1").arg(500, 11) + zeros});
    const QString older = writeLines(
            QStringLiteral("Rig.mcx"),
            {"Idntmcx (Created x)", "Desc", "Old rig", "EDsc", "TitlRig", "PLCnT310HG-CPU43",
             "PLCuU", "Crvi[DEV]DEV:T310HG;[NET]TMO:3000;", "SBit1", "McNaT310K-MV281", "McNe00",
             "McNo00", "McUn01", "McTiMcTiSpindle", "Resp7", "FilQspindle.mcq", "FilAspindle.mca",
             "Eomc", "Eopl"});
    load();
    user().answer(MsgAnswer::Ok); // the header-less file's question before its model is chosen
    chooseModel(Serial);
    user().answer(MsgAnswer::Ok); // the position line left out
    main->openDroppedFiles({QUrl::fromLocalFile(older)});
    ASSERT_NE(onlyUnit(), nullptr);
    EXPECT_EQ(onlyUnit()->ResponseTime, 7);
    // The position table keeps every line but the one it names.
    ASSERT_NE(onlyUnit()->obMCPositionData(), nullptr);
    const clsPosData *table = onlyUnit()->obMCPositionData()->document();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Posvalue(0), QStringLiteral("100"));
    EXPECT_EQ(table->Posvalue(20), QStringLiteral("500"));
    EXPECT_TRUE(user().messages().back().contains(QStringLiteral("This line was left out")))
            << qPrintable(user().messages().back());

    const QString saved = programFolder() + QStringLiteral("Rig.mci");
    user().answerFile(saved);
    click("MenuFileSaveProject");
    ASSERT_TRUE(QFile::exists(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\r\nResp7\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nFilQ" + parameters.toLocal8Bit() + "\r\n"))
            << "the set names the user's file";
    EXPECT_FALSE(text.contains(".tmp")) << "never the working copy";

    click("MenuFileCloseProject");
    main->openDroppedFiles({QUrl::fromLocalFile(saved)});
    const std::shared_ptr<MCClass> unit = onlyUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->ResponseTime, 7);
    ASSERT_NE(unit->obMCParameter(), nullptr);
    const clsParameters *set = unit->obMCParameter()->document();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->FileName(), parameters);
    EXPECT_EQ(set->Title(), QStringLiteral("Spindle set"));
    bool valid = true;
    EXPECT_EQ(set->MachineParam(valid, QStringLiteral("MSU")), 2);
    EXPECT_TRUE(valid);
    EXPECT_EQ(responseShown(), QStringLiteral("7"));
    main->close();
}

// A header-less set imported into a unit of another model is converted; the set keeps the
// user's older file apart: its first save asks for a name (the user's file proposed) and
// writes only the file the user names, leaving the older file as it was.
TEST_F(OlderProjectUpgrade, AConvertedSetNeverReplacesTheFileItCameFrom)
{
    const QString older = olderParameterFile(QStringLiteral("spindle.mcq"));
    const auto bytesOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytesOf(older);
    ASSERT_TRUE(before.startsWith("#Spindle set"));
    load();
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    plc->PLCname = QStringLiteral("PLCnLQ5W-CPU01");
    plc->PLCtitle = QStringLiteral("PLCtPress");
    const std::shared_ptr<MCClass> unit = addUnit(*plc, 1, QStringLiteral("Spindle"));
    unit->setName(QStringLiteral("LQ5W-MV481"));
    unit->MCName = QStringLiteral("McNaLQ5W-MV481");
    currentProject()->colPLCs().Add(plc, QStringLiteral("1"));
    currentProject()->SetTree(tree(), 1, true);
    const QString unitKey = keyOfImage(TreeNodeKeys::ImgMC);
    tree().setSelectedKey(unitKey);
    main->treeController().ApplySelectedNode();

    user().answerFile(older);
    user().answer(MsgAnswer::Ok); // the header-less file's question before its model is chosen
    chooseModel(Serial);
    main->ImportFileDialog();
    ASSERT_NE(unit->obMCParameter(), nullptr);
    const clsParameters *set = unit->obMCParameter()->document();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->MCType(), QStringLiteral("LQ5W-MV481"));

    openFromTree(firstChild(unitKey));
    const QString named = programFolder() + QStringLiteral("spindle LQ5");
    const size_t asked = user().asked().size();
    user().answerFile(named);
    user().answerFile(QString()); // the new project's own name, not asked of here
    click("MenuFileSaveFile");
    ASSERT_GT(user().asked().size(), asked);
    const ScriptedPrompts::Asked &dialog = user().asked()[asked];
    EXPECT_EQ(dialog.kind, ScriptedPrompts::Asked::SaveFile) << "the first save asks for a name";
    EXPECT_EQ(dialog.file.fileName, QStringLiteral("spindle.mcq"));
    EXPECT_EQ(bytesOf(older), before) << "the user's older file is left as it was";
    EXPECT_TRUE(bytesOf(named + QStringLiteral(".mcq")).contains("McNaLQ5W-MV481"));
    EXPECT_TRUE(user().allAnswersUsed());
    user().answer(MsgAnswer::No); // the project's save question at the end
    main->close();
}

} // namespace
} // namespace velumo::testing
