#pragma once

#include <memory>

namespace velumo {

class BrowserHelp;
class KeyboardStateRecorder;
class QtPrintService;
class QtPrompts;
class QtTranslations;
class DialogFit;

// Everything program-wide that the windows rely on, built in this one place for the program and
// for its tests so that the two cannot differ: the program's name (its settings live under it),
// the dialog font, dialogs that make room for their titles and captions, the keyboard state table
// that Insert and the lock keys are read from, F1 help in every window, and the rule that the
// program ends when its main window closes, never because a passing window (the splash, the
// language question) was the last one up. The program also gets its real dialogs with Qt's own
// texts in the program's language, its help browser and its printer; tests that answer the
// questions themselves ask for none of these and put their stand-ins in. One is built right after
// the QApplication and lives as long as it.
class ProgramServices
{
public:
    enum class Dialogs {
        Real,     // every question is a real dialog in the program's language, help opens its
                  // browser, printing prints
        StandIns, // each test installs the prompts, help, printing and Qt texts it needs
    };

    explicit ProgramServices(Dialogs dialogs = Dialogs::Real);
    ~ProgramServices();
    ProgramServices(const ProgramServices &) = delete;
    ProgramServices &operator=(const ProgramServices &) = delete;

private:
    std::unique_ptr<KeyboardStateRecorder> m_keyboard;
    std::unique_ptr<DialogFit> m_dialogFit;
    std::unique_ptr<QtTranslations> m_qtTexts;
    std::unique_ptr<QtPrompts> m_prompts;
    std::unique_ptr<BrowserHelp> m_help;
    std::unique_ptr<QtPrintService> m_printing;
};

} // namespace velumo
