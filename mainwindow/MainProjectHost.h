#pragma once

#include "scripts/ProjectHost.h"

class frmMDI;

// The main window as the project's save and load see it: the progress bar in the status bar,
// the saving and new-project flags, the recent-file list and the tree's root.
class MainProjectHost : public velumo::ProjectHost
{
public:
    explicit MainProjectHost(frmMDI &main)
        : m_main(main)
    {}

    void setProgressVisible(bool visible) override;
    double progressMax() const override;
    double progressValue() const override;
    void setProgressValue(double value) override;
    void setSavingProject(bool saving) override;
    bool newProjStatus() const override;
    void setNewProjStatus(bool isNew) override;
    bool oldVersionProjectLoaded() const override;
    void setOldVersionProjectLoaded(bool loaded) override;
    bool linkedToSuite() const override;
    void startLoadProgressTimer() override;
    // The program-wide "never saved" mark: a project that needs Save As (a new one, an older
    // file) keeps File > Save on Save As until a save under a name succeeds.
    bool projectNeedsSaveAs() const override;
    void setProjectNeedsSaveAs(bool needed) override;
    void selectProjectRoot() override;
    void processEvents() override;

private:
    frmMDI &m_main;
};
