#pragma once

#include "suitebridge/HLVClientInterface.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace hlv {

// Where a bridge object takes its messages from: the built-in English texts, or the language
// module of another language, a text file in the library's own folder.
class MessageSource
{
public:
    // The built-in English texts.
    MessageSource();
    // The source for a language id (only its low eight bits, the primary language, count).
    // Nothing for a language without a module or a module that cannot be read.
    static std::optional<MessageSource> forLanguage(std::int32_t languageId, const QString &folder);
    // The module's file name for a primary language; empty for English; nothing when the
    // language has none.
    static std::optional<QString> moduleFileName(int primaryLanguage);

    bool isBuiltIn() const { return m_builtIn; }
    std::optional<QString> text(int id) const;

private:
    bool m_builtIn = true;
    std::map<int, QString> m_texts;
};

// The format with each "%s" replaced by the next argument (an empty text once they run out, at
// most 16 used); every other "%" sequence stays as it is; the result cut to 999 characters. The
// format may come from a module file, so it is never handed to a printf-style function.
QString formatMessage(const QString &format, const QStringList &arguments);

// The message a suite code reports: its id, and whether "%08X" is filled with the code. Nothing
// for a success code or a failure code that is not the suite's.
struct SuiteErrorMessage
{
    int id;
    bool withCode;
};
std::optional<SuiteErrorMessage> suiteErrorMessage(HResult code);
// The description of a suite code from a message source (the English text when the source
// lacks it); nothing when the code is not the suite's.
std::optional<QString> describeSuiteError(const MessageSource &source, HResult code);

} // namespace hlv
