#pragma once

class QWidget;

namespace velumo {

// Whether a dialog's field that has just lost the focus lost it to the dialog's Cancel button.
// Cancel throws away what the fields hold, so a field checked when it is left is not checked
// then: a message about a value that will not be used would only stand between the user and
// Cancel.
bool focusGoesToCancel(const QWidget *cancelButton);

} // namespace velumo
