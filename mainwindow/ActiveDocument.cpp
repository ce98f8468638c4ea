/*
 * Classifies a window from its form entry: both name tests ignore case and answer false for null,
 * while the document lookup is passed straight on.
 */
#include "mainwindow/ActiveDocument.h"

#include "platform/DocumentWindow.h"

namespace ActiveDocument {

bool isNamed(const velumo::FormEntry *form, QStringView name)
{
    return form && QStringView(form->name()).compare(name, Qt::CaseInsensitive) == 0;
}

bool isParameterWindow(const velumo::FormEntry *form)
{
    return form && form->name().endsWith(u"Parameters", Qt::CaseInsensitive);
}

velumo::DocumentWindow *document(velumo::FormEntry *form)
{
    return velumo::documentWindowOf(form);
}

} // namespace ActiveDocument
