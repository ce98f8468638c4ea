#pragma once

#include "platform/Help.h"

#include <QPointer>

namespace velumo {

class HelpBrowser;

// The help services of the windowed program: one help browser window, made when help is first
// asked for and kept for later calls. Installs itself while it lives.
class BrowserHelp final : public Help
{
public:
    BrowserHelp();
    ~BrowserHelp() override;
    BrowserHelp(const BrowserHelp &) = delete;
    BrowserHelp &operator=(const BrowserHelp &) = delete;

    Result<void> showTopic(const QString &helpFile, int contextId) override;
    Result<void> showContents(const QString &helpFile) override;
    Result<void> showSearch(const QString &helpFile) override;
    void closeAll() override;

    // The window, while one is open.
    HelpBrowser *browser() const;

private:
    Result<void> open(const QString &helpFile);

    QPointer<HelpBrowser> m_browser;
};

} // namespace velumo
