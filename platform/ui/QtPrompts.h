#pragma once

#include "platform/Prompts.h"

#include <memory>

class QPrinter;
class QWidget;

namespace velumo {

// The prompts of the windowed program: every question is a real modal dialog over the active
// window. Message boxes keep the old runtime's buttons, answers and keys: Enter presses the
// default button, Escape presses Cancel where the box has one (OK on a box with OK alone), and
// a box that offers no way back (Yes/No, Abort/Retry/Ignore) ignores Escape and the close
// button, so an answer is always one the user chose. File dialogs are Qt's own (never the
// desktop's), so they behave alike everywhere. The printer dialog works on the program's one
// printer, which the print service prints on.
class QtPrompts final : public Prompts
{
public:
    // Installs itself as the prompts in use; the default prompts return when it goes.
    QtPrompts();
    ~QtPrompts() override;
    QtPrompts(const QtPrompts &) = delete;
    QtPrompts &operator=(const QtPrompts &) = delete;

    MsgAnswer message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    FileAnswer openFile(const FileRequest &request) override;
    FileAnswer saveFile(const FileRequest &request) override;
    QString folder(const QString &title, const QString &startFolder) override;
    std::optional<quint32> colour(quint32 bgr) override;
    bool printerSetup() override;
    void setBusy(bool busy) override;
    bool showsDialogs() const override { return true; }

    // The program's printer: the one every print job goes to.
    QPrinter &printer();

private:
    FileAnswer fileDialog(const FileRequest &request, bool saving);

    std::unique_ptr<QPrinter> m_printer;
    int m_busy = 0;
};

// The window a dialog opens over: the open modal dialog, else the active window.
QWidget *dialogOwner();

} // namespace velumo
