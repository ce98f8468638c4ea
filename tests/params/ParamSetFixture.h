#pragma once

#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

inline const char *const kAllModels[]
        = {"T310K-MV281", "RN700-MV281", "RN700-MV481", "LQ5W-MV281", "LQ5W-MV481"};

inline bool isLq5Model(const QString &model)
{
    return model.startsWith(QLatin1String("LQ"));
}

// Sets built from the program's own database, as the program builds them.
class ParamSetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString database = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
        ASSERT_TRUE(QFile::exists(database)) << "build the velumo_data target first";
        Trnx::values().currentUnitDatabase = database;
        Trnx::values().bProjectChanged = false;
    }

    static std::unique_ptr<clsParameters> newSet(const QString &model)
    {
        auto set = std::make_unique<clsParameters>();
        set->setMCType(model);
        EXPECT_TRUE(set->NewParameters()) << model.toStdString();
        set->setDirty(false);
        Trnx::values().bProjectChanged = false;
        return set;
    }

    velumo::testing::ScriptedPrompts prompts;
};
