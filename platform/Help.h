#pragma once

#include "platform/Result.h"

#include <QString>

class QObject;

namespace velumo {

// The property every window carries its help context id in: a whole number, 0 (or missing) when
// its layout gives none. The one spelling for every window of the program.
inline constexpr char HelpContextIdProperty[] = "HelpContextID";

// The help context id of a window, 0 for none (or no window).
int helpContextIdOf(const QObject *window);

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
