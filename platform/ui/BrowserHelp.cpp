#include "platform/ui/BrowserHelp.h"

#include "platform/ui/HelpBrowser.h"
#include "platform/ui/HelpPlacement.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

namespace velumo {

BrowserHelp::BrowserHelp()
{
    setHelp(this);
}

BrowserHelp::~BrowserHelp()
{
    if (&help() == this)
        setHelp(nullptr);
    closeAll();
}

Result<void> BrowserHelp::open(const QString &helpFile)
{
    if (!QFileInfo(helpFile).isFile())
        return Error{53, QStringLiteral("File not found")};
    if (!m_browser) {
        m_browser = new HelpBrowser;
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The same page is not read again, so the reader keeps his place between calls.
    if (m_browser->page() != QFileInfo(helpFile).absoluteFilePath()
        && !m_browser->openPage(helpFile))
        return Error{75, QStringLiteral("Path/File access error")};
    // The window help is asked from, which it explains: help stands beside it rather than over
    // it, unless it is the main window, which help may cover.
    QWidget *asking = QApplication::activeModalWidget();
    if (!asking)
        asking = QApplication::activeWindow();
    HelpPlacement::followModality(*m_browser);
    m_browser->show();
    if (asking && asking != m_browser && !qobject_cast<QMainWindow *>(asking))
        HelpPlacement::keepClearOf(*m_browser, *asking);
    m_browser->raise();
    m_browser->activateWindow();
    return {};
}

Result<void> BrowserHelp::showTopic(const QString &helpFile, int contextId)
{
    Result<void> opened = open(helpFile);
    if (opened)
        m_browser->goToTopic(contextId);
    return opened;
}

Result<void> BrowserHelp::showContents(const QString &helpFile)
{
    Result<void> opened = open(helpFile);
    if (opened)
        m_browser->showContents();
    return opened;
}

Result<void> BrowserHelp::showSearch(const QString &helpFile)
{
    Result<void> opened = open(helpFile);
    if (opened)
        m_browser->showSearch();
    return opened;
}

HelpBrowser *BrowserHelp::browser() const
{
    return m_browser;
}

void BrowserHelp::closeAll()
{
    delete m_browser.data();
}

} // namespace velumo
