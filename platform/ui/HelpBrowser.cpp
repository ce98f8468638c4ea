/*
 * Shows one HTML help page and builds everything else from an index of it: the loaded document is
 * walked once for its headings and anchors, and the contents tree, the search and the topic jumps
 * all work from what that walk found. Tree items and search results carry only an index into the
 * heading list, and choosing either ends in the same jump. Where the window stands is left to
 * HelpPlacement, which is asked when the window is made, when it first shows and when it is
 * hidden.
 */
#include "platform/ui/HelpBrowser.h"

#include "platform/Help.h"
#include "platform/StringTable.h"
#include "platform/ui/HelpPlacement.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velumo {

namespace {
// Item data slot, in the contents tree and in the results list alike, holding an index into
// m_headings. Such an index means something only until the next indexPage.
constexpr int HeadingRole = Qt::UserRole;
constexpr int StringContents = 1230;
constexpr int StringSearch = 1232;
} // namespace

// The child widgets start without a parent; the tabs, the splitter and the layouts adopt them in
// the body, so they are deleted with the window.
HelpBrowser::HelpBrowser(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_tabs(new QTabWidget)
    , m_view(new QTextBrowser)
    , m_contents(new QTreeWidget)
    , m_searchBox(new QLineEdit)
    , m_results(new QListWidget)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setWindowTitle(QStringLiteral("Velumo"));
    m_view->setObjectName(QStringLiteral("HelpView"));
    m_view->setOpenExternalLinks(true);
    m_contents->setHeaderHidden(true);

    auto *searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(m_searchBox);
    searchLayout->addWidget(m_results);
    m_tabs->addTab(m_contents, QString());
    m_tabs->addTab(searchPage, QString());
    // Both tabs have to exist by now, because LoadRes names them by position.
    LoadRes();

    auto *splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(900, 600);
    // However it is opened, it opens where it was left, or centred, and wholly on screen: a
    // screen smaller than its first size gets a smaller window.
    HelpPlacement::place(*this);

    // Activation covers the keyboard and the desktop's own mouse gesture, the click below covers a
    // plain single click. Where one click counts as both, the same jump merely runs twice.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { goToHeading(item->data(0, HeadingRole).toInt()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { goToHeading(item->data(0, HeadingRole).toInt()); });
    connect(m_searchBox, &QLineEdit::returnPressed, this, [this] { search(m_searchBox->text()); });
    connect(m_results, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        goToHeading(item->data(HeadingRole).toInt());
        m_view->find(m_searchBox->text());
    });
    // A click is passed on as an activation, so the handler above serves both.
    connect(m_results, &QListWidget::itemClicked, m_results, &QListWidget::itemActivated);
}

bool HelpBrowser::event(QEvent *event)
{
    // A dialog that turns modal while help is open would freeze it: help follows the dialog.
    if (event->type() == QEvent::WindowBlocked) {
        // Put off until the event loop runs again, so that the transient parent is not changed
        // while Qt is still handing out the block. The window is the timer's context: if it is
        // gone by then, nothing runs.
        QTimer::singleShot(0, this, [this] { HelpPlacement::followModality(*this); });
    }
    return QWidget::event(event);
}

void HelpBrowser::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window, and must not use up the one placing. Later shows leave the window where it stands.
    if (!m_placedInFrame && !event->spontaneous()) {
        m_placedInFrame = true;
        HelpPlacement::place(*this);
    }
    QWidget::showEvent(event);
}

void HelpBrowser::hideEvent(QHideEvent *event)
{
    // Closed or hidden, it opens where the user left it next time.
    if (!event->spontaneous())
        HelpPlacement::keep(geometry());
    QWidget::hideEvent(event);
}

// The file is checked before anything changes, so after a false return the path, the title, the
// index and both lists still belong to the same page.
bool HelpBrowser::openPage(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    m_page = info.absoluteFilePath();
    m_view->setSource(QUrl::fromLocalFile(m_page), QTextDocument::HtmlResource);
    m_view->verticalScrollBar()->setValue(0);
    const QString title = m_view->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Velumo") : title);
    // The order matters: the tree is built from the new headings, and the old results must go
    // because their indexes point into the previous list.
    indexPage();
    fillContents();
    m_results->clear();
    return true;
}

// Headings are stored in document order, so their positions rise; search relies on that. Anchors
// are gathered from the whole page, not just from headings, since a topic may be marked anywhere.
void HelpBrowser::indexPage()
{
    m_headings.clear();
    m_anchors.clear();
    for (QTextBlock block = m_view->document()->begin(); block.isValid(); block = block.next()) {
        QString blockAnchor;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString &name : it.fragment().charFormat().anchorNames()) {
                m_anchors.insert(name);
                // The first anchor in a block is the one its heading is reached by. A heading
                // without an anchor keeps an empty name and is found by its position instead.
                if (blockAnchor.isEmpty())
                    blockAnchor = name;
            }
        }
        const int level = block.blockFormat().headingLevel();
        if (level > 0)
            m_headings.push_back({level, block.text().trimmed(), blockAnchor, block.position()});
    }
}

void HelpBrowser::fillContents()
{
    m_contents->clear();
    // Each heading hangs under the nearest heading of a higher level before it.
    std::vector<std::pair<int, QTreeWidgetItem *>> open;
    for (int i = 0; i < int(m_headings.size()); ++i) {
        const Heading &heading = m_headings[size_t(i)];
        // The levels on the stack rise from bottom to top. With headings of levels 1, 2, 3, 2, the
        // last one pops the 3 and the earlier 2 and hangs under the 1; a heading that finds the
        // stack empty becomes a top entry.
        while (!open.empty() && open.back().first >= heading.level)
            open.pop_back();
        auto *item = open.empty() ? new QTreeWidgetItem(m_contents)
                                  : new QTreeWidgetItem(open.back().second);
        item->setText(0, heading.text);
        item->setData(0, HeadingRole, i);
        open.emplace_back(heading.level, item);
    }
    m_contents->expandAll();
}

void HelpBrowser::goToHeading(int index)
{
    if (index < 0 || index >= int(m_headings.size()))
        return;
    const Heading &heading = m_headings[size_t(index)];
    if (!heading.anchor.isEmpty()) {
        m_view->scrollToAnchor(heading.anchor);
        return;
    }
    // As an anchor would: the heading at the top of the view.
    const QTextBlock block = m_view->document()->findBlock(heading.position);
    // The rectangle counts from the top of the document, as the scroll bar does. setValue keeps to
    // the bar's range, so a heading on the last screenful appears below the top of the view.
    const QRectF place = m_view->document()->documentLayout()->blockBoundingRect(block);
    m_view->verticalScrollBar()->setValue(int(place.top()));
}

// The anchor is looked up in the index first because scrollToAnchor does not report whether it
// found the name.
bool HelpBrowser::goToTopic(int contextId)
{
    const QString anchor = helpAnchor(contextId);
    if (!m_anchors.contains(anchor)) {
        showContents();
        return false;
    }
    m_view->scrollToAnchor(anchor);
    return true;
}

void HelpBrowser::LoadRes()
{
    m_tabs->setTabText(0, LoadResString(StringContents));
    m_tabs->setTabText(1, LoadResString(StringSearch));
}

void HelpBrowser::showContents()
{
    m_tabs->setCurrentIndex(0);
    m_contents->setFocus();
}

void HelpBrowser::showSearch()
{
    m_tabs->setCurrentIndex(1);
    m_searchBox->setFocus();
    m_searchBox->selectAll();
}

// The trimmed text is sought as one phrase, block by block, so words spread over two paragraphs do
// not match.
void HelpBrowser::search(const QString &text)
{
    m_results->clear();
    const QString words = text.trimmed();
    if (words.isEmpty())
        return;
    // The section of a block is the last heading at or before it; text before the first
    // heading belongs to none and is not listed.
    int section = -1;
    int listed = -1;
    size_t next = 0;
    for (QTextBlock block = m_view->document()->begin(); block.isValid(); block = block.next()) {
        // With headings at positions 0 and 50, a block at 60 moves next on to 2 and leaves section
        // at 1. A heading's own block counts as part of its section.
        while (next < m_headings.size() && m_headings[next].position <= block.position())
            section = int(next++);
        // Sections come in rising order, so comparing with the last one listed is enough to list
        // each section once.
        if (section < 0 || section == listed || !block.text().contains(words, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(m_headings[size_t(section)].text, m_results);
        item->setData(HeadingRole, section);
        listed = section;
    }
}

} // namespace velumo
