#pragma once

#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuState.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/ui/MenuBarBinding.h"
#include "tests/mainwindow/FakeMenuStateHost.h"

#include <QMainWindow>
#include <gtest/gtest.h>
#include <memory>

namespace velumo::testing {

// The main window's menus built and bound to real Qt menus on a shown window, with the menu
// states they switch between, from fresh program-wide values and in English again at the end.
class BoundMainMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
        MainMenus::build(model);
        binding = std::make_unique<MenuBarBinding>(&model, &window);
        window.show();
    }
    void TearDown() override
    {
        setLanguageOffset(0);
        Trnx::values() = Trnx::ProgramValues();
        Trnx::projectFlags() = Trnx::ProjectFlags();
    }

    QMainWindow window;
    MenuBarModel model;
    std::unique_ptr<MenuBarBinding> binding;
    FakeMenuStateHost host;
    MenuState menus{model, host};
};

} // namespace velumo::testing
