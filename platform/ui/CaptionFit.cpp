#include "platform/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace CaptionFit {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;

bool overlapVertically(const QWidget *a, const QWidget *b)
{
    return a->geometry().top() < b->geometry().bottom()
           && b->geometry().top() < a->geometry().bottom();
}

// Controls stand on one row when they share more than half the height of the lower one: a
// column of check boxes whose twips heights reach into the next one's is no row.
bool sameRow(const QWidget *a, const QWidget *b)
{
    const int shared = std::min(a->geometry().bottom(), b->geometry().bottom())
                       - std::max(a->geometry().top(), b->geometry().top()) + 1;
    return 2 * shared > std::min(a->height(), b->height());
}

// The labels centred above or below a column that moves, the column's headings, which are wider
// than the column and so start further left: they move with it.
std::vector<QWidget *> headingsOf(const std::vector<QWidget *> &column, const QWidget *widget)
{
    std::vector<QWidget *> headings;
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QLabel *>(object);
        if (!sibling || sibling == widget || overlapVertically(sibling, widget)
            || std::find(column.begin(), column.end(), sibling) != column.end())
            continue;
        const int centre = sibling->geometry().center().x();
        const bool centred = std::any_of(column.begin(), column.end(), [&](const QWidget *cell) {
            return std::abs(cell->geometry().center().x() - centre) <= 1
                   && sibling->width() > cell->width();
        });
        if (centred)
            headings.push_back(sibling);
    }
    return headings;
}

void widen(QWidget *widget, int width, QWidget *window);
void makeRoom(QWidget *widget, QWidget *window);

// A control in a part of the window that its layout hides (a frame a unit model does not use)
// needs no room; one on a tab page not chosen now shows when its tab is.
bool hiddenByLayout(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return true;
    }
    return false;
}

// What moves aside when a widget whose right edge stood at oldRight reaches to newRight: the
// controls that stood right of it, beside it, and those that share their left edge (a column
// stays a column), with their headings, all by one amount.
struct Aside
{
    std::vector<QWidget *> moved;
    int shift = 0;
};

Aside asideOf(const QWidget *widget, int oldRight, int newRight)
{
    std::vector<QWidget *> right;
    std::vector<int> lefts;
    int nearest = std::numeric_limits<int>::max();
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == widget || sibling->isWindow() || sibling->x() <= oldRight)
            continue;
        right.push_back(sibling);
        if (overlapVertically(sibling, widget)) {
            lefts.push_back(sibling->x());
            nearest = std::min(nearest, sibling->x());
        }
    }
    Aside aside;
    aside.shift = newRight + kGap - nearest;
    if (lefts.empty() || aside.shift <= 0)
        return {};
    for (QWidget *sibling : right) {
        if (std::find(lefts.begin(), lefts.end(), sibling->x()) != lefts.end())
            aside.moved.push_back(sibling);
    }
    for (QWidget *heading : headingsOf(aside.moved, widget))
        aside.moved.push_back(heading);
    return aside;
}

// Moves what stood right of a widget aside from where it now reaches (see asideOf).
void moveAsideFrom(QWidget *widget, int oldRight, QWidget *window)
{
    const Aside aside = asideOf(widget, oldRight, widget->geometry().right());
    for (QWidget *sibling : aside.moved)
        sibling->move(sibling->x() + aside.shift, sibling->y());
    for (QWidget *sibling : aside.moved)
        makeRoom(sibling, window);
}

// The tab widget of a tab page, if the widget is one.
QTabWidget *tabWidgetOfPage(const QWidget *widget)
{
    const QWidget *stack = widget->parentWidget();
    return qobject_cast<const QStackedWidget *>(stack)
                   ? qobject_cast<QTabWidget *>(stack->parentWidget())
                   : nullptr;
}

// The width its tab widget gives a page as it lays it out: a tab widget not shown yet has not
// given its pages their size.
int pageWidth(const QTabWidget &tabs)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&tabs);
    option.shape = tabs.tabBar()->shape();
    option.tabBarSize = tabs.tabBar()->sizeHint();
    return tabs.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &tabs).width();
}

// The width a holder gives its controls: a tab page, the width its tab widget lays it out at.
int holderWidth(const QWidget *holder)
{
    if (QTabWidget *tabs = tabWidgetOfPage(holder))
        return pageWidth(*tabs);
    return holder->width();
}

// Whether a label can take the width its text needs on one line, what stands beside it moved
// aside, within its holder as wide as the holder is: a caption keeps to one line where the holder
// has the room, rather than wrap beside its field.
bool widensInPlace(const QLabel *label, int needed)
{
    const int newRight = label->x() + needed - 1;
    const Aside aside = asideOf(label, label->geometry().right(), newRight);
    int reach = newRight;
    for (const QWidget *moved : aside.moved)
        reach = std::max(reach, moved->geometry().right() + aside.shift);
    return reach + kMargin <= holderWidth(label->parentWidget());
}

// Grows the holder of a widget until the widget's right edge lies inside it; a tab page makes
// its tab widget grow by what the page lacks.
void makeRoom(QWidget *widget, QWidget *window)
{
    QWidget *parent = widget->parentWidget();
    if (!parent || widget == window)
        return;
    const int needed = widget->geometry().right() + kMargin;
    if (QTabWidget *tabs = tabWidgetOfPage(parent)) {
        const int room = pageWidth(*tabs);
        if (needed > room)
            widen(tabs, tabs->width() + needed - room, window);
        return;
    }
    if (needed <= parent->width())
        return;
    auto *tabs = qobject_cast<QStackedWidget *>(parent)
                         ? qobject_cast<QTabWidget *>(parent->parentWidget())
                         : nullptr;
    if (tabs)
        widen(tabs, tabs->width() + needed - parent->width(), window);
    else if (parent == window)
        window->setFixedWidth(needed);
    else
        widen(parent, needed, window);
}

// Gives a widget a new width, moves aside what it would now run under and grows what holds it.
void widen(QWidget *widget, int width, QWidget *window)
{
    const int oldRight = widget->geometry().right();
    widget->resize(width, widget->height());
    if (widget == window)
        return;
    moveAsideFrom(widget, oldRight, window);
    makeRoom(widget, window);
}

// The room a label has to its right: up to the next visible sibling beside it, else the
// parent's edge.
int roomRightOf(const QWidget *widget)
{
    int limit = widget->parentWidget()->width() - kMargin;
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == widget || sibling->isHidden()
            || !overlapVertically(sibling, widget))
            continue;
        if (sibling->x() > widget->x())
            limit = std::min(limit, sibling->x() - kGap);
    }
    // Both ends count: a label reaching to the limit's pixel fits.
    return limit - widget->x() + 1;
}

// Whether a shown sibling of the widget lies in that part of their holder.
bool standsOver(const QWidget *widget, const QRect &part)
{
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (sibling && sibling != widget && !sibling->isHidden() && !sibling->isWindow()
            && sibling->geometry().intersects(part))
            return true;
    }
    return false;
}

// Push buttons laid out as a column (one left edge and one width, one below the other) keep one
// width: a caption that widened one of them widens the others, and the column stays a column.
void keepColumnsEven(const std::vector<QAbstractButton *> &buttons,
                     const std::vector<QRect> &laidOut, QWidget *window)
{
    const auto inColumn = [&](size_t a, size_t b) {
        return qobject_cast<QPushButton *>(buttons[a]) && qobject_cast<QPushButton *>(buttons[b])
               && laidOut[a].x() == laidOut[b].x() && laidOut[a].width() == laidOut[b].width()
               && buttons[a]->x() == laidOut[a].x() && buttons[b]->x() == laidOut[b].x();
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        int widest = 0;
        for (size_t j = 0; j < buttons.size(); ++j) {
            if (inColumn(i, j))
                widest = std::max(widest, buttons[j]->width());
        }
        if (widest > buttons[i]->width())
            widen(buttons[i], widest, window);
    }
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
    std::vector<QRect> laidOut;
    for (const QAbstractButton *button : buttons)
        laidOut.push_back(button->geometry());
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
            button->move(std::max(button->x(), nextLeft), button->y());
            widen(button, std::max(button->width(), button->sizeHint().width()), window);
            nextLeft = button->geometry().right() + 1 + kGap;
        }
    }
    keepColumnsEven(buttons, laidOut, window);
}

void fitLabel(QLabel *label, QWidget *window)
{
    if (label->isHidden() || !label->pixmap().isNull())
        return;
    // A wrapping label of one line's height shows one line: its text is fitted as one line.
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) <= label->height())
            return;
        label->setWordWrap(false);
    }
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    const int room = roomRightOf(label);
    if (needed <= room || label->parentWidget() == window || widensInPlace(label, needed)) {
        widen(label, needed, window);
        return;
    }
    // Wrapped in the room it has, unless its lines would then run into a control below it: it
    // widens then, and what stands beside it moves aside.
    label->setWordWrap(true);
    const QRect wrapped(label->pos(),
                        QSize(std::max(label->width(), room),
                              std::max(label->height(),
                                       label->heightForWidth(std::max(label->width(), room)))));
    if (standsOver(label, wrapped)) {
        label->setWordWrap(false);
        widen(label, needed, window);
        return;
    }
    label->setGeometry(wrapped);
}

// A list box widens to its longest entry: any entry the user picks shows whole. The style draws
// the chosen entry a pixel inside its edit field on either side, and a glyph's ink may reach past
// its advance.
void fitComboBox(QComboBox *box, QWidget *window)
{
    constexpr int kEntryInset = 1;
    if (box->isHidden())
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const int room = box->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, box)
                             .width()
                     - 2 * kEntryInset;
    const QFontMetrics metrics = box->fontMetrics();
    int longest = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        longest = std::max({longest, metrics.horizontalAdvance(entry),
                            metrics.boundingRect(entry).right() + 1});
    }
    if (longest > room)
        widen(box, box->width() + longest - room, window);
}

// Controls of our own, not the parts Qt places inside its composite controls or the contents of
// a scrolled view, which may reach past what shows them.
bool placedByUs(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (widget->isWindow() || widget->isHidden() || !parent
        || widget->objectName().startsWith(QLatin1String("qt_")))
        return false;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    return !(area && area->viewport() == parent);
}

// A control that shows a value in a box of its own: a text field, a spin box or a list box.
bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget);
}

// A boxed control placed in the strip of its frame's title would draw its box over the frame's
// top edge: it moves down to the frame's inside when the frame has the room. An option button or
// check box draws its mark and text in the middle of its height: where that would reach into the
// strip, it moves down too, as high as what it draws.
void clearTitleStrip(QWidget *widget)
{
    const auto *frame = qobject_cast<const QGroupBox *>(widget->parentWidget());
    if (!frame || frame->title().isEmpty())
        return;
    const QRect inside = frame->contentsRect();
    if (isField(widget)) {
        if (widget->y() < inside.top() && inside.top() + widget->height() <= inside.bottom() + 1)
            widget->move(widget->x(), inside.top());
        return;
    }
    if (!qobject_cast<QCheckBox *>(widget) && !qobject_cast<QRadioButton *>(widget))
        return;
    const int drawn = std::min(widget->height(), widget->sizeHint().height());
    const int drawnTop = widget->y() + (widget->height() - drawn) / 2;
    if (drawnTop < inside.top() && inside.top() + drawn <= inside.bottom() + 1)
        widget->setGeometry(widget->x(), inside.top(), widget->width(), drawn);
}

} // namespace

void fitCaptions(QWidget *window, Hidden hidden)
{
    const auto skipped = [&](const QWidget *w) {
        return hidden == Hidden::LeftOut && hiddenByLayout(w, window);
    };
    std::vector<QWidget *> parents{window};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!skipped(w))
            parents.push_back(w);
    }
    for (QWidget *w : parents) {
        if (w == window || !placedByUs(w))
            continue;
        clearTitleStrip(w);
        // A field placed past its frame's edge is shown whole: the frame makes room.
        if (isField(w) && w->geometry().right() >= w->parentWidget()->width())
            makeRoom(w, window);
    }
    for (QWidget *parent : parents)
        fitButtonRows(parent, window);
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (placedByUs(box) && !skipped(box))
            fitComboBox(box, window);
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->objectName() != QLatin1String("lblStatus") && !skipped(label))
            fitLabel(label, window);
    }
}

} // namespace CaptionFit
