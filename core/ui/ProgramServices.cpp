#include "core/ui/ProgramServices.h"

#include "core/ui/HelpKey.h"
#include "platform/KeyboardState.h"
#include "platform/ui/BrowserHelp.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/QtPrompts.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>

namespace velumo {

ProgramServices::ProgramServices(Dialogs dialogs)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quelm"));
    QCoreApplication::setApplicationName(QStringLiteral("Velumo v2"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUMO_VERSION));
    // The splash and the language question close before the main window is up; the main
    // window's close ends the program itself, once its exit check has agreed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    useDialogFont();
    // Every window's keys count, before the window itself sees them.
    m_keyboard = std::make_unique<KeyboardStateRecorder>();
    qApp->installEventFilter(m_keyboard.get());
    // No dialog cuts its title or its captions, in any language.
    m_dialogFit = std::make_unique<DialogFit>();
    qApp->installEventFilter(m_dialogFit.get());
    // F1 opens the help topic of whichever window it is pressed in.
    Menus::InstallHelpKey();
    if (dialogs == Dialogs::Real) {
        // Qt's own dialogs and buttons speak the language the user chooses, from the first one
        // on. (Window tests that choose languages follow Qt's texts with a translation of
        // their own: only one can follow the language at a time.)
        m_qtTexts = std::make_unique<QtTranslations>();
        m_prompts = std::make_unique<QtPrompts>();
        m_help = std::make_unique<BrowserHelp>();
        // Print jobs go to the printer that the printer dialog sets up.
        m_printing = std::make_unique<QtPrintService>(m_prompts->printer());
    }
}

ProgramServices::~ProgramServices()
{
    if (qApp) {
        qApp->removeEventFilter(m_dialogFit.get());
        qApp->removeEventFilter(m_keyboard.get());
    }
}

} // namespace velumo
