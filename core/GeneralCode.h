#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace velumo {
class MenuBand;
class MenuBarModel;
class FormEntry;
} // namespace velumo

// The changing parts of the main window's menus (the Window menu with one sub-menu per open
// parameter set, the Edit pop-up), the ids that tie child windows to their menu entries, and
// the objects the main window creates once at start.
namespace GeneralCode {

// What the core asks of the one parameter-window coordinator.
class ParamsMasterLink
{
public:
    virtual ~ParamsMasterLink() = default;
    // The parameter window with this handle becomes the current one.
    virtual void SetWindow(int handle) = 0;
    // The parameter windows' insert mode (off: entering a field selects it whole).
    virtual void setFInsert(bool insert) = 0;
};

// The coordinator is built above this level; the main window says how before InitMDIObjects.
void setParamsMasterFactory(std::function<std::unique_ptr<ParamsMasterLink>()> factory);
ParamsMasterLink *obParamsMaster();

// The red text colour of invalid parameter values.
quint32 nErrorColour();

// The last id handed out (0 at start) and the next one: multiples of 8 from 35008 on.
qint32 nLastWindowId();
void setLastWindowId(qint32 id);
qint32 NextWindowId();

// Refills the Window menu band from the loaded windows (see the menu's order in the .cpp).
void BuildWindowMenu(velumo::MenuBand *band);
// Makes the sub-menu band of a parameter window's set, listing all six windows of the set.
velumo::MenuBand *BuildParamSetMenu(velumo::FormEntry *window, velumo::MenuBarModel *bar);
// Shows the Edit menu, with Properties added, as a context menu at the mouse.
void ShowEditPopup();
// Creates the parameter-window coordinator and sets the error colour.
void InitMDIObjects();
// Which InitMDIObjects made the objects there are now (counting from 1; 0 before the first).
quint64 MDIObjectsMade();
// The coordinator goes with the main window that made it: released when the objects are still
// those of that InitMDIObjects, kept when a later main window has made its own since.
void ReleaseMDIObjects(quint64 made);

// Locale information: type 31 is the short date pattern; an unknown type gives "".
QString GetLocaleString(qint32 infoType);

// The numeric value of a window tag: its leading number, 0 when there is none.
qint32 tagValue(const QString &tag);

} // namespace GeneralCode
