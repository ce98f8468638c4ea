/*
 * Answers the program's questions from a queue that the test fills beforehand, so that no dialog
 * opens. Each question is first recorded and then takes the answer at the front of the queue,
 * which must be of the kind that question expects. A missing or wrong answer fails the test but
 * still returns a fallback, mostly that of a cancelled dialog, so the code under test runs on. The
 * object installs itself as the prompts in use for as long as it lives.
 */
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace velumo::testing {

ScriptedPrompts::ScriptedPrompts()
{
    setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(nullptr);
}

ScriptedPrompts &ScriptedPrompts::answer(MsgAnswer a)
{
    // The answer functions return the object itself, so a script can be chained in the order the
    // questions will come.
    m_script.emplace_back(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerInput(std::optional<QString> text)
{
    m_script.emplace_back(std::move(text));
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerFile(const QString &fileName, int filterIndex)
{
    m_script.emplace_back(FileAnswer{fileName, filterIndex, {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerFiles(const QStringList &fileNames, int filterIndex)
{
    // value(0) yields an empty name for an empty list, where at(0) would be out of range.
    m_script.emplace_back(FileAnswer{fileNames.value(0), filterIndex, fileNames});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerFolder(const QString &folder)
{
    m_script.emplace_back(folder);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerColour(std::optional<quint32> bgr)
{
    m_script.emplace_back(bgr);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerPrinter(bool accepted)
{
    m_script.emplace_back(accepted);
    return *this;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Asked &a : m_asked) {
        if (a.kind == Asked::Message)
            texts << a.text;
    }
    return texts;
}

// T picks the kind of answer by type. The question must already be in m_asked, since the failure
// texts read its last entry.
template<typename T>
T ScriptedPrompts::next(const char *what, T fallback)
{
    if (m_script.empty()) {
        // ADD_FAILURE marks the test as failed without leaving the function, so the fallback is
        // still returned.
        ADD_FAILURE() << "unscripted question: " << what << ": "
                      << m_asked.back().text.toStdString();
        return fallback;
    }
    Answer a = m_script.front();
    // The answer is taken off before its kind is checked, so one of the wrong kind is used up and
    // the next question gets the one after it.
    m_script.pop_front();
    if (!std::holds_alternative<T>(a)) {
        ADD_FAILURE() << "the script holds another kind of answer for: " << what << ": "
                      << m_asked.back().text.toStdString();
        return fallback;
    }
    return std::get<T>(a);
}

MsgAnswer ScriptedPrompts::message(const MessageRequest &request)
{
    m_asked.push_back({Asked::Message, request.text, request.title, request, {}});
    // A box with only an OK button cannot be cancelled, so its fallback is Ok.
    const MsgAnswer backOut = request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    // A plain notice needs no scripted answer: it can only be acknowledged.
    if (request.buttons == MsgButtons::Ok
        && (m_script.empty() || !std::holds_alternative<MsgAnswer>(m_script.front())))
        return MsgAnswer::Ok;
    // A notice also uses up a MsgAnswer waiting at the front. Where such an answer is meant for a
    // later question, the script needs one for the notice before it; an answer of another kind
    // stays queued.
    return next<MsgAnswer>("message box", backOut);
}

std::optional<QString> ScriptedPrompts::input(const QString &prompt, const QString &title,
                                              const QString &)
{
    // The default text offered to the user is neither recorded nor returned.
    m_asked.push_back({Asked::Input, prompt, title, {}, {}});
    return next<std::optional<QString>>("input box", std::nullopt);
}

FileAnswer ScriptedPrompts::openFile(const FileRequest &request)
{
    m_asked.push_back({Asked::OpenFile, request.title, request.title, {}, request});
    return next<FileAnswer>("open file", FileAnswer{});
}

FileAnswer ScriptedPrompts::saveFile(const FileRequest &request)
{
    m_asked.push_back({Asked::SaveFile, request.title, request.title, {}, request});
    return next<FileAnswer>("save file", FileAnswer{});
}

QString ScriptedPrompts::folder(const QString &title, const QString &startFolder)
{
    // The start folder is kept in a FileRequest, so a test finds it where it finds the one of a
    // file dialog.
    FileRequest start;
    start.folder = startFolder;
    m_asked.push_back({Asked::Folder, title, title, {}, start});
    return next<QString>("folder", QString());
}

std::optional<quint32> ScriptedPrompts::colour(quint32)
{
    m_asked.push_back({Asked::Colour, {}, {}, {}, {}});
    return next<std::optional<quint32>>("colour", std::nullopt);
}

bool ScriptedPrompts::printerSetup()
{
    m_asked.push_back({Asked::Printer, {}, {}, {}, {}});
    return next<bool>("printer", false);
}

void ScriptedPrompts::setBusy(bool busy)
{
    // Counts instead of setting a flag, so that busy spans can nest: true, true, false leaves it
    // one higher than before.
    m_busy += busy ? 1 : -1;
}

} // namespace velumo::testing
