#pragma once

#include <QSet>
#include <QString>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace velumo {

// The program's help window: one help page in a text browser, with its contents (the page's
// headings) and a search over its sections beside it. Topics are reached by the anchors that
// helpAnchor() names.
class HelpBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // Shows the page at its top; false when it cannot be read (the page shown stays).
    bool openPage(const QString &path);
    QString page() const { return m_page; }

    // Scrolls to the topic of a context id; false (and the contents shown) when the page has
    // no such topic.
    bool goToTopic(int contextId);
    void showContents();
    void showSearch();
    // The browser's own captions in the current language; the page follows the help file asked
    // for, so a change of language shows in the next help call.
    Q_INVOKABLE void LoadRes();
    // Lists the sections whose text holds the words, ignoring case.
    void search(const QString &text);

    QTextBrowser *view() const { return m_view; }
    QTreeWidget *contents() const { return m_contents; }
    QLineEdit *searchBox() const { return m_searchBox; }
    QListWidget *results() const { return m_results; }

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Heading
    {
        int level;
        QString text;
        QString anchor;
        int position;
    };

    void indexPage();
    void fillContents();
    void goToHeading(int index);

    QString m_page;
    // Placed again as it first shows, when its frame's size is known.
    bool m_placedInFrame = false;
    QTabWidget *m_tabs;
    QTextBrowser *m_view;
    QTreeWidget *m_contents;
    QLineEdit *m_searchBox;
    QListWidget *m_results;
    std::vector<Heading> m_headings;
    QSet<QString> m_anchors;
};

} // namespace velumo
