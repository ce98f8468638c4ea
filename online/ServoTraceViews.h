#pragma once

#include <QString>

class QObject;

namespace velumo {

class clsDododArida;

// The servo trace set-up window as the trace document uses it: the buttons it enables and
// disables around a start, the unload of a close deferred during a start, and the owner of
// the printer dialog.
class ServoTraceSetupView
{
public:
    enum class Button { OK, Cancel, Start, FileRead, Save, Print };
    virtual ~ServoTraceSetupView() = default;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    virtual void unloadWindow() = 0;
    virtual QObject *dialogOwner() = 0;
};

// The servo trace chart window as the trace document uses it.
class ServoTraceChartView
{
public:
    virtual ~ServoTraceChartView() = default;
    // The resolution label: "x 2.0752ms".
    virtual void setResolutionText(const QString &text) = 0;
    // The width of the status label and of the progress bar drawn under it, in twips.
    virtual int statusWidth() const = 0;
    virtual void setProgressWidth(int twips) = 0;
    // Stops the acquisition timer.
    virtual void stopTimer() = 0;
    virtual void unloadWindow() = 0;
    // Shows the window modally; returns when it has closed.
    virtual void showModal() = 0;
    // Closes the window from outside.
    virtual void EndGraph() = 0;
};

} // namespace velumo
