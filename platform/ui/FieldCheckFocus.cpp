#include "platform/ui/FieldCheckFocus.h"

#include <QApplication>

namespace velumo {

bool focusGoesToCancel(const QWidget *cancelButton)
{
    // The focus widget is already the one the focus moves to when the field hears it left.
    return cancelButton && QApplication::focusWidget() == cancelButton;
}

} // namespace velumo
