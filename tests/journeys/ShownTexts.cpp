/*
 * Finds captions of a window that still read in English while another language is in use. It first
 * builds the set of English texts that count as findings from the string table, then walks the
 * window's widgets and actions and looks up each caption in that set. Table and captions pass
 * through the same normalisation, so both sides compare alike.
 */
#include "tests/journeys/ShownTexts.h"

#include "platform/StringTable.h"
#include "tests/support/ShownText.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QWidget>
#include <set>

namespace velumo::journeys {

namespace {

using velumo::test::normalisedShownText;

// English texts the language translates into something else and that are no text of that
// language too (a word alike in both languages is no finding).
std::set<QString> translatedEnglish(int offset)
{
    const StringTable &table = StringTable::builtIn();
    std::set<QString> own;
    // English texts sit at ids 0 to 1999 and their translations at the same id plus the offset:
    // with an offset of 4000, id 15 belongs to entry 4015.
    for (int id = 0; id < 2000; ++id) {
        if (table.contains(id))
            own.insert(normalisedShownText(table.text(offset + id)));
    }
    // Needs the finished set of the first pass, since an English text may equal the translation of
    // a later id. If "Start" becomes "Anfang" but "Run" becomes "Start", then "Start" is not
    // reported.
    std::set<QString> english;
    for (int id = 0; id < 2000; ++id) {
        if (!table.contains(id))
            continue;
        const QString gb = normalisedShownText(table.text(id));
        if (!gb.isEmpty() && gb != normalisedShownText(table.text(offset + id)) && !own.count(gb))
            english.insert(gb);
    }
    return english;
}

} // namespace

QStringList englishLeftBehind(const QWidget &window, int languageOffset, const QStringList &data)
{
    // At offset 0 each text would be compared with itself, so there is nothing to find.
    if (languageOffset == 0)
        return {};
    const std::set<QString> english = translatedEnglish(languageOffset);
    QStringList found;
    auto check = [&](const QObject &from, const char *what, const QString &text) {
        if (english.count(normalisedShownText(text)) && !data.contains(text))
            found << QStringLiteral("%1 %2 %3: \"%4\"")
                             .arg(QLatin1String(window.metaObject()->className()),
                                  from.objectName(), QLatin1String(what), text);
    };
    check(window, "title", window.windowTitle());
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        // findChildren() also descends into child windows, which are not part of this window's
        // captions; menus are windows too but do belong to it.
        if (w->isWindow() && !qobject_cast<const QMenu *>(w))
            continue;
        check(*w, "tool tip", w->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            check(*w, "label", label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            check(*w, "button", button->text());
        else if (const auto *box = qobject_cast<const QGroupBox *>(w))
            check(*w, "group", box->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(*w, "tab", tabs->tabText(i));
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                check(*w, "item", combo->itemText(i));
        } else if (const auto *menu = qobject_cast<const QMenu *>(w))
            check(*w, "menu", menu->title());
    }
    // Actions are no widgets, so the loop above does not reach them.
    for (const QAction *action : window.findChildren<QAction *>()) {
        if (action->isSeparator())
            continue;
        check(*action, "menu item", action->text());
        check(*action, "tool tip", action->toolTip());
    }
    return found;
}

} // namespace velumo::journeys
