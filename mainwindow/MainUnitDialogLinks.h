#pragma once

#include "model/ui/CommsUnitDialogLinks.h"

class frmMDI;

// The unit dialogs' links while the main window is up: beside the communications layer's own
// values, the open project's PLCs and per-PLC table, the project-changed flag, the suite link
// and the status bar's model label. Constructing it registers it; destroying it puts back the
// held set (the links registered before may not outlive this window).
class MainUnitDialogLinks final : public velumo::CommsUnitDialogLinks
{
public:
    explicit MainUnitDialogLinks(frmMDI &main);
    ~MainUnitDialogLinks() override;
    MainUnitDialogLinks(const MainUnitDialogLinks &) = delete;
    MainUnitDialogLinks &operator=(const MainUnitDialogLinks &) = delete;

    QString PLCCorvane(int plcId, int column) const override;
    void UpdateCorvaneArray(int column, int plcId, const QString &text) override;
    std::vector<std::shared_ptr<velumo::clsPLC>> colPLCs() const override;
    bool &fProjectChanged() override;
    bool fSuiteLinked() const override;
    void setLblMCName(const QString &model) override;
    QString lblMCName() const override;

private:
    frmMDI &m_main;
};
