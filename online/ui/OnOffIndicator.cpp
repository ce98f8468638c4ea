/*
 * Paints a line edit as an ON or OFF box and keeps the state in a dynamic property on the widget
 * itself, so a repaint after a language change needs no separate list of boxes.
 */
#include "online/ui/OnOffIndicator.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/Twips.h"

#include <QLineEdit>

namespace velumo::online {

namespace {
constexpr char StateProperty[] = "velumoOnOff";
}

void showOnOff(QLineEdit *indicator, bool on)
{
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Base, Twips::colourFromBgr(Trnx::values().StateColours[on ? 1 : 0]));
    indicator->setPalette(palette);
    indicator->setText(Trnx::OnOffText(on ? 1 : 0, true));
    indicator->setProperty(StateProperty, on);
}

void showOnOffAgain(QWidget *window)
{
    for (QLineEdit *indicator : window->findChildren<QLineEdit *>()) {
        // The property is invalid until showOnOff has run on the box.
        const QVariant state = indicator->property(StateProperty);
        if (state.isValid())
            showOnOff(indicator, state.toBool());
    }
}

} // namespace velumo::online
