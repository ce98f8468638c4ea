#pragma once

#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace velumo::testing {

// A parameter set of every unit model (each lays its windows out its own way), its six windows
// opened in the main window's work area by the navigator's Open Set Windows, as the user opens
// them. Closing them closes the sets as the navigator's Close Set Windows does.
class ParameterSetsInMain
{
public:
    static constexpr const char *kModels[]
            = {"T310K-MV281", "RN700-MV281", "RN700-MV481", "LQ5W-MV281", "LQ5W-MV481"};

    struct Window
    {
        // The model and the window's class, as a fault names the window.
        QString name;
        QPointer<ParamEditorWindow> window;
    };

    ParameterSetsInMain() = default;
    ParameterSetsInMain(const ParameterSetsInMain &) = delete;
    ParameterSetsInMain &operator=(const ParameterSetsInMain &) = delete;
    ~ParameterSetsInMain() { close(); }

    void open()
    {
        clsParamsMaster &master = *clsParamsMaster::instance();
        for (const char *model : kModels) {
            auto set = std::make_unique<clsParameters>();
            set->setMCType(QLatin1String(model));
            ASSERT_TRUE(set->NewParameters()) << model;
            set->setTitle(QStringLiteral("Set"));
            ASSERT_TRUE(master.windowsOf(*set).Edit()) << model;
            set->IsMyFormShown = true;
            ASSERT_TRUE(master.Register(set.get())) << model;
            master.makeCurrent(set.get());
            master.OpenAllWindows();
            for (int id = 0; id < 6; ++id) {
                ParamEditorWindow *window = master.windowsOf(*set).window(id);
                ASSERT_NE(window, nullptr) << model << " window " << id;
                m_windows.push_back({QLatin1String(model) + u' ' + window->objectName(), window});
            }
            m_sets.push_back(std::move(set));
        }
    }

    const std::vector<Window> &windows() const { return m_windows; }

    void close()
    {
        if (clsParamsMaster *master = clsParamsMaster::instance()) {
            for (const auto &set : m_sets)
                master->DeleteSet(set.get());
        }
        // The windows go as their close is handled, before the sets they show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_windows.clear();
        m_sets.clear();
    }

private:
    std::vector<std::unique_ptr<clsParameters>> m_sets;
    std::vector<Window> m_windows;
};

} // namespace velumo::testing
