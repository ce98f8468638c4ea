// A parameter window closed without an edit leaves its set and the project unchanged, also when
// the user went through its fields; an edit marks both.
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "paramwindows/ParamField.h"
#include "paramwindows/frmMachineParameters.h"
#include "paramwindows/frmServoParameters.h"
#include "platform/TextFile.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QTest>

namespace velumo::testing {
namespace {

class CloseWithoutEdit : public ParamWindowsFixture
{
protected:
    // Values a unit may hold that are wider than their fields take when typed.
    static constexpr double kEncoderResolution = 131072;
    static constexpr double kErrorCounterWarning = 2000000;

    // A set read from a file's text, as a project or a parameter file brings it, with its
    // windows' bookkeeping as the tree's open gives it.
    clsParameters *loadedSet(const QString &model)
    {
        auto source = std::make_unique<clsParameters>();
        source->setMCType(model);
        EXPECT_TRUE(source->NewParameters());
        bool fvalid = false;
        source->MachineGroup(0)->setParamValue(fvalid, QStringLiteral("ER"), kEncoderResolution);
        source->ServoGroup(0)->setParamValue(fvalid, QStringLiteral("APWV"), kErrorCounterWarning);
        const QStringList lines = source->FileLines(3).valueOr({});

        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters());
        const auto bytes
                = TextFile::encode(lines.join(QStringLiteral("\r\n")), CodePage::Windows1252);
        EXPECT_TRUE(bytes.ok());
        EXPECT_TRUE(set->LoadfData(bytes.valueOr({})));
        EXPECT_FALSE(set->Dirty());
        return keepOpen(std::move(set));
    }

    // Window `id` on the set, active as a user's click leaves it, so focus moves through its fields.
    ParamEditorWindow *showActive(clsParameters *set, int id)
    {
        ParamEditorWindow *window = show(set, id);
        if (window)
            QApplication::setActiveWindow(window);
        return window;
    }

    static QList<ParamField *> typeableFields(ParamEditorWindow *window)
    {
        QList<ParamField *> fields;
        for (ParamField *f : window->findChildren<ParamField *>()) {
            if (f->isVisibleTo(window) && f->isEnabled() && !f->isReadOnly())
                fields << f;
        }
        return fields;
    }

    static double stored(clsParameters *set, const char *group, const char *name)
    {
        bool fvalid = false;
        const QString mnemonic = QLatin1String(name);
        return QLatin1String(group) == QLatin1String("machine")
                       ? set->MachineGroup(0)->ParamValue(fvalid, mnemonic)
                       : set->ServoGroup(0)->ParamValue(fvalid, mnemonic);
    }
};

TEST_F(CloseWithoutEdit, EveryWindowLeavesTheSetAndTheProjectUnchanged)
{
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        clsParameters *set = loadedSet(QStringLiteral("RN700-MV481"));
        ParamEditorWindow *window = showActive(set, id);
        ASSERT_NE(window, nullptr);
        // The user goes through every field: each one left stores what it shows.
        const QList<ParamField *> fields = typeableFields(window);
        ASSERT_FALSE(fields.isEmpty());
        for (ParamField *field : fields)
            field->setFocus();
        window->close();
        QApplication::processEvents();

        EXPECT_FALSE(set->Dirty());
        EXPECT_FALSE(Trnx::values().bProjectChanged);
        EXPECT_EQ(stored(set, "machine", "ER"), kEncoderResolution);
        EXPECT_EQ(stored(set, "servo", "APWV"), kErrorCounterWarning);
        master->DeleteSet(set);
    }
}

TEST_F(CloseWithoutEdit, AWideStoredValueIsShownWhole)
{
    clsParameters *set = loadedSet(QStringLiteral("LQ5W-MV481"));
    auto *machine = qobject_cast<frmMachineParameters *>(show(set, 2));
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->field(QStringLiteral("ER"))->text(), QStringLiteral("131072"));
    auto *servo = qobject_cast<frmServoParameters *>(show(set, 5));
    ASSERT_NE(servo, nullptr);
    ParamField *warning = servo->field(QStringLiteral("APWV"));
    EXPECT_EQ(warning->text(), QStringLiteral("2000000"));

    // What the user types keeps its limit once a narrower value is shown.
    bool fvalid = false;
    set->ServoGroup(0)->setParamValue(fvalid, QStringLiteral("APWV"), 5);
    servo->refreshDisplay();
    EXPECT_EQ(warning->maxLength(), 6);
}

TEST_F(CloseWithoutEdit, AnEditedValueMarksTheSetAndTheProjectOnClose)
{
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        clsParameters *set = loadedSet(QStringLiteral("RN700-MV481"));
        ParamEditorWindow *window = showActive(set, id);
        ASSERT_NE(window, nullptr);
        ParamField *field = typeableFields(window).value(0);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::number(field->number() + 1));
        window->close();
        QApplication::processEvents();

        EXPECT_TRUE(set->Dirty()) << field->objectName().toStdString();
        EXPECT_TRUE(Trnx::values().bProjectChanged);
        master->DeleteSet(set);
    }
}

} // namespace
} // namespace velumo::testing
