#pragma once

#include <QString>
#include <optional>

class QObject;

namespace velumo {

class clsPosData;
struct PositionPrintRange;

// The position editor's windows as the position data set opens them. The windowed program
// installs the editor's own; without one no window opens and the set's window members fail.
class PositionEditors
{
public:
    virtual ~PositionEditors() = default;
    // Makes a new editor window on the set, not shown yet: the window becomes the set's grid.
    // False when no window could be made.
    virtual bool createEditor(clsPosData &set) = 0;
    // Shows the set's window as a child of the main window, captioned as given; an empty
    // caption names it after the set's title and its owner's tree node.
    virtual void showEditor(clsPosData &set, const QString &caption) = 0;
    // The print-range dialog over the owner; nothing when the user cancelled it.
    virtual std::optional<PositionPrintRange> askPrintRange(QObject *owner) = 0;
};

PositionEditors *positionEditors();
void setPositionEditors(PositionEditors *editors);

} // namespace velumo
