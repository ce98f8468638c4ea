#pragma once

#include <QPointer>
#include <QString>
#include <array>

class clsParameters;
class clsParamsMaster;
class ParamEditorWindow;

// The window side of one parameter set: it opens its six editor windows (0 unit, 1 feed rate,
// 2 machine, 3 coordinate, 4 zone, 5 servo), titles and redisplays them, shows whether the set
// is valid, and keeps the bookkeeping that lets a window or the whole set close without a
// question (the set's changes only mark the project changed).
class ParamSetWindows
{
public:
    ParamSetWindows(clsParameters &set, clsParamsMaster &master);
    ~ParamSetWindows();
    ParamSetWindows(const ParamSetWindows &) = delete;
    ParamSetWindows &operator=(const ParamSetWindows &) = delete;

    clsParameters &set() const { return m_set; }
    // The open window of an id, null when it is closed.
    ParamEditorWindow *window(int id) const;
    int handleOf(int id) const;

    void loadform(int formid);
    void loadforms();
    void unloadform(int nFormID);
    // Opens the unit window, asking for a unit model first when the set has none; false (and
    // the set given up) when the user cancels that question.
    bool Edit();
    void refreshDisplay(int nWindowType);
    void RefreshAllWindows();
    void ResetCaptions();
    // Focuses the first open window (order 0, 2, 1, 3, 4, 5) and makes the set current; false
    // when none could take the focus.
    bool ShowMyForm();
    // Cancel for the close of window nWind: true keeps it open. The set's last window of a set
    // opened from its own file asks about unsaved changes first.
    bool QuerySave(int nWind);
    // Before the set's windows close: for a changed set opened from its own file, asks whether
    // the changes go to that file. False when the windows must stay open (Cancel, or a save
    // that did not happen).
    bool MayCloseOwnFile();
    void CleanUp();
    // The set's properties dialog.
    void OpenProps();

    // The caption of window id: the unit node's text, ": ", the title, " " and the window name.
    QString captionOf(int id) const;

private:
    bool OtherWindowOpen(int id) const;
    static ParamEditorWindow *create(int id);

    clsParameters &m_set;
    clsParamsMaster &m_master;
    std::array<QPointer<ParamEditorWindow>, 6> m_windows;
};
