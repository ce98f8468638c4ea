/*
 * Passes every question to the installed Prompts object and settles the name a save dialog gives
 * back. Until setPrompts() installs another, a default object answers by backing out.
 * askSaveFile() joins the helpers: it shows the dialog, picks the extension from the chosen
 * filter, completes the names, and asks again while the project's code page cannot hold the name.
 */
#include "platform/Prompts.h"

#include "platform/BackOutAnswer.h"
#include "platform/Seams.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QRegularExpression>
#include <QtGlobal>
#include <algorithm>

namespace velumo {

namespace {
// Answers every question as a user who backs out would, so that code run before the program
// installs its dialogs never blocks and never confirms anything destructive.
class DefaultPrompts final : public Prompts
{
public:
    MsgAnswer message(const MessageRequest &request) override
    {
        qWarning("Velumo: %s", qPrintable(request.text));
        return backOutAnswer(request.buttons);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    FileAnswer openFile(const FileRequest &) override { return {}; }
    FileAnswer saveFile(const FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> colour(quint32) override { return std::nullopt; }
    bool printerSetup() override { return false; }
    void setBusy(bool) override {}
};

DefaultPrompts defaultPrompts;
Prompts *current = &defaultPrompts;
// The program's real dialogs: a test's scripted user left in place would hide their absence.
const SeamDeclaration promptsSeam(QStringLiteral("Prompts"),
                                  [] { return current->showsDialogs(); });
} // namespace

// Picks the answer that commits to least among the buttons shown: a YesNo box has no Cancel, so it
// gives No, and an Ok box has only Ok to give.
MsgAnswer backOutAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::AbortRetryIgnore:
        return MsgAnswer::Abort;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        return MsgAnswer::Cancel;
    }
    // Reached only with a value outside the enumeration, as the switch covers all its members.
    return MsgAnswer::Cancel;
}

Prompts &prompts()
{
    return *current;
}

void setPrompts(Prompts *implementation)
{
    // Null brings the default answers back, so prompts() always has an object to return. The
    // pointer is borrowed, so the installed object must outlive its use.
    current = implementation ? implementation : &defaultPrompts;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    // Only the part after the last separator of either kind is searched for a dot, so "/a.b/list"
    // with "txt" becomes "/a.b/list.txt". Without a separator cut is -1 and the whole path is
    // searched.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (path.mid(cut + 1).contains(u'.'))
        return path;
    return path + u'.' + extension;
}

QString extensionOfFilter(const FileRequest &request, int filterIndex)
{
    // An empty default switches the extension off altogether, even when the chosen filter names
    // one.
    if (request.defaultExtension.isEmpty())
        return {};
    // The filter is "text|pattern|text|pattern|": the pattern of the chosen pair.
    const QString pattern
            = request.filter.section(u'|', filterIndex * 2 - 1, filterIndex * 2 - 1).trimmed();
    // The anchors let only a lone extension through; "*.*" or "*.a;*.b" falls back to the default.
    static const QRegularExpression single(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch match = single.match(pattern);
    // Filter 2 reads field 3, the second pattern counting from field 0. An index below 1 would
    // make section() count from the end of the string, so its match is ignored.
    return filterIndex >= 1 && match.hasMatch() ? match.captured(1) : request.defaultExtension;
}

bool keptInProject(const QString &path, std::optional<CodePage> page)
{
    if (!page || TextFile::encode(path, *page))
        return true;
    msgBox(LoadResString(1733).arg(path), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

FileAnswer askSaveFile(const FileRequest &request)
{
    // The copy carries the user's filter choice into the next round, while the caller's request
    // stays unchanged.
    FileRequest asked = request;
    for (;;) {
        FileAnswer answer = prompts().saveFile(asked);
        const QString extension = extensionOfFilter(request, answer.filterIndex);
        answer.fileName = withDefaultExtension(answer.fileName, extension);
        // The list gets the same extension as fileName, so the two keep naming the same files.
        for (QString &each : answer.fileNames)
            each = withDefaultExtension(each, extension);
        // An empty name is a cancelled dialog and ends the loop; otherwise only a name that can be
        // kept does.
        if (answer.fileName.isEmpty() || keptInProject(answer.fileName, request.nameCodePage))
            return answer;
        asked.filterIndex = answer.filterIndex;
    }
}

MsgAnswer msgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    return prompts().message({text, buttons, icon, title, 0});
}

} // namespace velumo
