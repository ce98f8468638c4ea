#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velumo {

enum class CodePage;

// The buttons a message box offers, as the old runtime numbered them.
enum class MsgButtons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
// The answer of a message box; the numbers are the old runtime's, which callers compare.
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest
{
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;         // empty: the program's name, "Velumo"
    int defaultButton = 0; // 0 first, 1 second, 2 third
};

// A file dialog as the common dialog knew it; the filter is "text|pattern|text|pattern|".
struct FileRequest
{
    QString title;
    QString folder;
    QString fileName;
    QString filter;
    int filterIndex = 1;   // one-based, as the common dialog counts
    bool mustExist = true; // open dialogs: the file must exist
    bool confirmOverwrite = true;
    bool multiSelect = false; // open dialogs: several files may be chosen at once
    // Save dialogs: the extension (without its dot) of the kind saved, added to a typed name
    // that has none before the dialog asks about replacing a file, so the question names the
    // file that will be written.
    QString defaultExtension;
    // Save dialogs of a document a project keeps: the project file stores the chosen name in
    // this code page, so a name it cannot hold is refused at the dialog, before anything is
    // written, and the dialog asks again.
    std::optional<CodePage> nameCodePage;
};

struct FileAnswer
{
    QString fileName; // empty when the user cancelled; the first of several files
    int filterIndex = 1;
    QStringList fileNames; // every file chosen, in the order the dialog gives them

    // The files chosen: all of them, or the one file of an answer that names only that.
    QStringList chosen() const
    {
        if (!fileNames.isEmpty())
            return fileNames;
        return fileName.isEmpty() ? QStringList() : QStringList{fileName};
    }
};

// The one way any code asks the user something. The windowed program installs real dialogs;
// tests install a scripted responder that answers and records every question.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual MsgAnswer message(const MessageRequest &request) = 0;
    // An input box: the entered text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText)
            = 0;
    virtual FileAnswer openFile(const FileRequest &request) = 0;
    virtual FileAnswer saveFile(const FileRequest &request) = 0;
    // A folder picker: the chosen folder, empty when cancelled.
    virtual QString folder(const QString &title, const QString &startFolder) = 0;
    // A colour picker working on the stored BGR numbers: the new colour, or nothing.
    virtual std::optional<quint32> colour(quint32 bgr) = 0;
    // The printer dialog on the program's printer: true when the user accepted it.
    virtual bool printerSetup() = 0;
    // The hourglass: nested calls count, the cursor returns when the count reaches zero.
    virtual void setBusy(bool busy) = 0;
    // True for the program's own dialogs, which put each question to the person at the screen;
    // a stand-in that answers by itself (a test's scripted user, a headless run) is not.
    virtual bool showsDialogs() const { return false; }
};

// The prompts in use. Set once at start (the program, or a test fixture).
Prompts &prompts();
void setPrompts(Prompts *implementation);

// A typed file name with the kind's extension added as a save dialog adds it: only to a name
// that holds no dot at all, so that a name the user gave an extension of their own keeps it.
QString withDefaultExtension(const QString &path, const QString &extension);
// The extension a save dialog adds with that filter (one-based) chosen: the filter's own when its
// pattern is one "*.ext" (a project's older format, "*.mcx"), else the request's default.
QString extensionOfFilter(const FileRequest &request, int filterIndex);
// The save dialog of every save and export: the answer names the file that will be written,
// the chosen filter's extension added to a typed name without one.
FileAnswer askSaveFile(const FileRequest &request);
// Whether a file name can be kept in a project file of that code page (always, without one);
// when it cannot, the user is told so.
bool keptInProject(const QString &path, std::optional<CodePage> page);

// Shorthand for the common message box.
MsgAnswer msgBox(const QString &text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString &title = {});

// Shows the hourglass for the lifetime of the object.
class BusyCursor
{
public:
    BusyCursor() { prompts().setBusy(true); }
    ~BusyCursor() { prompts().setBusy(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace velumo
