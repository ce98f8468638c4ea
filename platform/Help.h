#pragma once

#include "platform/Result.h"

#include <QString>

namespace velumo {

// The help services: a help page per language ("VLMO" & language code & ".html" in the program
// folder, see Trnx::HelpFileFor) shown in the program's own help browser. Each topic of the page
// is an element with id="h<context id>" (for example <h2 id="h4000">), so the topic of a
// window's help context id 4000 is the page's anchor "#h4000". The windowed program installs the
// browser; until then, and in headless tests, every call fails as a help library that cannot be
// loaded does. A failure to reach the page comes back for the caller to report.
class Help
{
public:
    virtual ~Help() = default;

    // The topic of a context id; a page without that topic opens at its contents.
    virtual Result<void> showTopic(const QString &helpFile, int contextId) = 0;
    virtual Result<void> showContents(const QString &helpFile) = 0;
    // The page with its search box ready for a search text.
    virtual Result<void> showSearch(const QString &helpFile) = 0;
    // Closes every help window, as the program does at exit.
    virtual void closeAll() = 0;
};

// The anchor of a context id's topic, without the "#": "h" followed by the id.
QString helpAnchor(int contextId);

Help &help();
void setHelp(Help *implementation);

} // namespace velumo
