#pragma once

#include <QString>

namespace velumo {
class DocumentWindow;
class FormEntry;
} // namespace velumo

// How the menu commands tell the kinds of child window apart: by the window's name, compared
// without regard to case, as the windows were always known.
namespace ActiveDocument {

bool isNamed(const velumo::FormEntry *form, QStringView name);
// The six parameter editor windows: their names end in "Parameters".
bool isParameterWindow(const velumo::FormEntry *form);
// The document side of the active child window; null when none is active or it shows none.
velumo::DocumentWindow *document(velumo::FormEntry *form);

} // namespace ActiveDocument
