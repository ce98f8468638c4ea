#include "platform/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

namespace CaptionFit {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;

// Grows the ancestors of a widget until its right edge lies inside each of them.
void makeRoom(QWidget *widget, QWidget *window)
{
    QWidget *child = widget;
    for (QWidget *parent = child->parentWidget(); parent && child != window;
         child = parent, parent = parent->parentWidget()) {
        const int needed = child->geometry().right() + kMargin;
        if (needed <= parent->width())
            return;
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            // A tab page: the tab widget around it grows by what the page lacks.
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                tabs->resize(tabs->width() + needed - parent->width(), tabs->height());
                child = stack;
                parent = tabs;
                continue;
            }
        }
        if (parent == window)
            window->setFixedWidth(needed);
        else
            parent->resize(needed, parent->height());
    }
}

bool sameRow(const QWidget *a, const QWidget *b)
{
    return a->geometry().top() < b->geometry().bottom()
           && b->geometry().top() < a->geometry().bottom();
}

// The room a label has to its right: up to the next visible sibling on its row, else the
// parent's edge.
int roomRightOf(const QWidget *widget)
{
    int limit = widget->parentWidget()->width() - kMargin;
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == widget || sibling->isHidden() || !sameRow(sibling, widget))
            continue;
        if (sibling->x() > widget->x())
            limit = std::min(limit, sibling->x() - kGap);
    }
    return limit - widget->x();
}

void fitButtonRows(QWidget *parent, QWidget *window)
{
    std::vector<QAbstractButton *> buttons;
    for (QObject *object : parent->children()) {
        auto *button = qobject_cast<QAbstractButton *>(object);
        if (button && !button->isHidden())
            buttons.push_back(button);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    std::vector<bool> placed(buttons.size(), false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (placed[i])
            continue;
        int nextLeft = 0;
        for (size_t j = i; j < buttons.size(); ++j) {
            if (placed[j] || !sameRow(buttons[i], buttons[j]))
                continue;
            placed[j] = true;
            QAbstractButton *button = buttons[j];
            const int left = std::max(button->x(), nextLeft);
            const int width = std::max(button->width(), button->sizeHint().width());
            button->setGeometry(left, button->y(), width, button->height());
            nextLeft = left + width + kGap;
            makeRoom(button, window);
        }
    }
}

void fitLabel(QLabel *label, QWidget *window)
{
    if (label->isHidden() || label->wordWrap() || !label->pixmap().isNull())
        return;
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    const int room = roomRightOf(label);
    if (needed <= room || label->parentWidget() == window) {
        label->resize(needed, label->height());
        makeRoom(label, window);
        return;
    }
    label->resize(std::max(label->width(), room), label->height());
    label->setWordWrap(true);
    const int height = label->heightForWidth(label->width());
    if (height > label->height())
        label->resize(label->width(), height);
}

} // namespace

void fitCaptions(QWidget *window)
{
    std::vector<QWidget *> parents{window};
    for (QWidget *w : window->findChildren<QWidget *>())
        parents.push_back(w);
    for (QWidget *parent : parents)
        fitButtonRows(parent, window);
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->objectName() != QLatin1String("lblStatus"))
            fitLabel(label, window);
    }
}

} // namespace CaptionFit
