#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <deque>
#include <variant>
#include <vector>

namespace velumo::testing {

// Stands in for the user: answers each question from a script, in order, and records every
// question asked. A question without a scripted answer fails the test and is answered as a
// user who backs out would.
class ScriptedPrompts final : public Prompts
{
public:
    struct Asked
    {
        enum Kind { Message, Input, OpenFile, SaveFile, Folder, Colour, Printer } kind;
        QString text; // message text, input prompt, dialog title
        QString title;
        MessageRequest message;
        FileRequest file; // a folder picker's start folder in its `folder`
    };
    using Answer = std::variant<MsgAnswer, std::optional<QString>, FileAnswer, QString,
                                std::optional<quint32>, bool>;

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Queue the next answers.
    ScriptedPrompts &answer(MsgAnswer a);
    ScriptedPrompts &answerInput(std::optional<QString> text);
    ScriptedPrompts &answerFile(const QString &fileName, int filterIndex = 1);
    // Several files chosen at once, in the order the dialog gives them.
    ScriptedPrompts &answerFiles(const QStringList &fileNames, int filterIndex = 1);
    ScriptedPrompts &answerFolder(const QString &folder);
    ScriptedPrompts &answerColour(std::optional<quint32> bgr);
    ScriptedPrompts &answerPrinter(bool accepted);

    const std::vector<Asked> &asked() const { return m_asked; }
    // The texts of every message box shown so far.
    QStringList messages() const;
    int busyDepth() const { return m_busy; }
    bool allAnswersUsed() const { return m_script.empty(); }

    MsgAnswer message(const MessageRequest &request) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    FileAnswer openFile(const FileRequest &request) override;
    FileAnswer saveFile(const FileRequest &request) override;
    QString folder(const QString &title, const QString &startFolder) override;
    std::optional<quint32> colour(quint32 bgr) override;
    bool printerSetup() override;
    void setBusy(bool busy) override;

private:
    template<typename T>
    T next(const char *what, T fallback);

    std::deque<Answer> m_script;
    std::vector<Asked> m_asked;
    int m_busy = 0;
};

} // namespace velumo::testing
