/*
 * Gathers a check's findings from a window as it stands, then with its shown tab widgets switched
 * page by page.
 */
#include "tests/support/EveryTabPage.h"

#include <QApplication>
#include <QTabWidget>

namespace velumo::test {

QStringList onEveryTabPage(QWidget &window, const std::function<QStringList()> &look)
{
    QStringList found = look();
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == current)
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            found << look();
        }
        // Restored before the next widget's turn, so pages are not combined: two three-page
        // widgets side by side take 1 + 2 + 2 looks.
        tabs->setCurrentIndex(current);
        QApplication::processEvents();
    }
    found.removeDuplicates();
    return found;
}

} // namespace velumo::test
