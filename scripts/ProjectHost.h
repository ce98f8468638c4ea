#pragma once

#include <QString>

namespace velumo {

// What the project save, the project load and the script block ask of the main window: its
// project progress bar, its saving and new-project flags and the recent-file list. The main
// window installs its own; without one the project runs headless (the recent-file list is the
// core's own).
class ProjectHost
{
public:
    virtual ~ProjectHost() = default;

    // The project progress bar.
    virtual void setProgressVisible(bool visible) { (void)visible; }
    virtual double progressMax() const { return 100; }
    virtual double progressValue() const { return m_progress; }
    virtual void setProgressValue(double value) { m_progress = value; }

    // True for the whole length of a project save: the main window does not end the program.
    virtual void setSavingProject(bool saving) { (void)saving; }
    // The project has never been saved to a file of its own; cleared by a successful save.
    virtual bool newProjStatus() const { return m_newProject; }
    virtual void setNewProjStatus(bool isNew) { m_newProject = isNew; }
    // The open project was read from or last saved to an older-format file.
    virtual bool oldVersionProjectLoaded() const { return m_oldVersion; }
    virtual void setOldVersionProjectLoaded(bool loaded) { m_oldVersion = loaded; }
    // The open project is linked to a project of the tool suite.
    virtual bool linkedToSuite() const { return false; }
    // The suite's own save dialog (linked projects): a result code, 0 on success; the outputs
    // stay untouched on failure. The suite bridge of this program does not offer one.
    virtual qint64 toolProjectSaveAs(const QString &filter, QString &path, int &filterIndex,
                                     bool &cancelled)
    {
        (void)filter, (void)path, (void)filterIndex, (void)cancelled;
        return 0x80004001; // not implemented
    }
    // Starts the timer that hides the progress bar a little later.
    virtual void startLoadProgressTimer() {}
    // The open project can be saved only under a new name.
    virtual bool projectNeedsSaveAs() const { return m_needsSaveAs; }
    virtual void setProjectNeedsSaveAs(bool needed) { m_needsSaveAs = needed; }
    // Puts a file at the top of the recent-file list.
    virtual void addToMRUList(const QString &path);
    // The tree's root becomes the selected node before a save.
    virtual void selectProjectRoot() {}
    // Lets pending window events through.
    virtual void processEvents() {}
    // Whether the machine has the memory for one more project item.
    virtual bool enoughMemoryForNewItem();

private:
    double m_progress = 0;
    bool m_newProject = false;
    bool m_oldVersion = false;
    bool m_needsSaveAs = false;
};

ProjectHost &projectHost();
void setProjectHost(ProjectHost *host);

// Steps the project progress bar by one item's share of its maximum, never past 100.
void stepProjectProgress(double items);

} // namespace velumo
