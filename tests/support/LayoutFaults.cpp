#include "tests/support/LayoutFaults.h"

#include "platform/ui/DialogFit.h"
#include "tests/support/EveryTabPage.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <vector>

namespace velumo::test {

namespace {

// How wide a caption is drawn, access-key marks left out.
int captionWidth(const QWidget *control, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, control->fontMetrics().size(Qt::TextShowMnemonic, line).width());
    return widest;
}

// Inside a scrolled view a control may reach past the view: it is scrolled to.
bool scrolled(const QWidget *control, const QWidget &window)
{
    for (const QWidget *w = control->parentWidget(); w && w != &window; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
            area && area->viewport() == w)
            return true;
    }
    return false;
}

// The part of a holder its controls may use: inside the line a framed box draws around them.
QRect roomIn(const QWidget &holder)
{
    const auto *frame = qobject_cast<const QFrame *>(&holder);
    const bool boxed = frame && frame->metaObject() == &QFrame::staticMetaObject
                       && frame->frameShape() != QFrame::NoFrame;
    return boxed ? frame->contentsRect() : holder.rect();
}

// A label reaching out of its holder still shows all it says when its text fits the part of it
// inside the holder.
bool labelShowsWhole(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label)
        return false;
    const QRect shown = roomIn(*control->parentWidget()) & control->geometry();
    const QSize needed = label->text().isEmpty() ? QSize(0, 0) : label->sizeHint();
    return needed.width() <= shown.width() && needed.height() <= shown.height();
}

QString nameOf(const QWidget *control)
{
    const QString name = control->objectName();
    return name.isEmpty() ? QLatin1String(control->metaObject()->className()) : name;
}

// Qt's own parts of a composite control (a tab widget's page stack, a scroll area's viewport and
// the holders of its bars, a spin box's edit) are placed by Qt and drawn as part of that control.
bool isQtPart(const QWidget *control)
{
    return control->objectName().startsWith(QLatin1String("qt_"));
}

// The part of a control that draws something. A label, check box or option button draws its
// text (and box) only, not the rest of its room, unless it draws a frame or a background; a
// plain widget that only holds others draws nothing itself.
QRect drawnPart(const QWidget *control)
{
    const QRect all = control->rect();
    if (control->metaObject() == &QWidget::staticMetaObject && !control->autoFillBackground())
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->frameShape() != QFrame::NoFrame || label->autoFillBackground()
            || !label->pixmap().isNull())
            return all;
        if (label->text().trimmed().isEmpty() && label->pixmap().isNull())
            return {};
        const QRect inside = label->contentsRect();
        // A wrapped text is as wide as its widest line.
        const QSize text = label->wordWrap()
                                   ? label->fontMetrics()
                                             .boundingRect(inside, Qt::TextWordWrap, label->text())
                                             .size()
                                   : label->sizeHint();
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, inside)
               & all;
    }
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return QStyle::alignedRect(control->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                   control->sizeHint().boundedTo(all.size()), all);
    return all;
}

// A box drawn around other controls: a group box, an empty frame or a picture. What lies wholly
// inside it is held by it, whether or not it is its child.
bool drawsABox(const QWidget *control)
{
    if (qobject_cast<const QGroupBox *>(control))
        return true;
    if (const auto *picture = qobject_cast<const QLabel *>(control);
        picture && !picture->pixmap().isNull())
        return true;
    const auto *frame = qobject_cast<const QFrame *>(control);
    if (!frame || frame->frameShape() == QFrame::NoFrame)
        return false;
    const auto *label = qobject_cast<const QLabel *>(control);
    return label ? label->text().isEmpty() : frame->metaObject() == &QFrame::staticMetaObject;
}

struct DrawnControl
{
    const QWidget *control;
    // In the window's coordinates, cut to what its holders show.
    QRect rect;
};

std::vector<DrawnControl> drawnControls(const QWidget &window)
{
    std::vector<DrawnControl> drawn;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // A size grip is the window frame's corner, not a control standing in the window.
        if (control->isWindow() || !control->isVisibleTo(&window) || isQtPart(control)
            || scrolled(control, window) || qobject_cast<const QSizeGrip *>(control))
            continue;
        QRect rect = drawnPart(control).translated(control->mapTo(&window, QPoint(0, 0)));
        for (const QWidget *holder = control->parentWidget(); holder && holder != &window;
             holder = holder->parentWidget())
            rect &= QRect(holder->mapTo(&window, QPoint(0, 0)), holder->size());
        rect &= window.rect();
        if (!rect.isEmpty())
            drawn.push_back({control, rect});
    }
    return drawn;
}

bool nested(const DrawnControl &a, const DrawnControl &b)
{
    return a.control->isAncestorOf(b.control) || b.control->isAncestorOf(a.control)
           || (drawsABox(a.control) && a.rect.contains(b.rect))
           || (drawsABox(b.control) && b.rect.contains(a.rect));
}

QString placeOf(const DrawnControl &c)
{
    return QStringLiteral("%1 (%2, %3, %4 x %5)")
            .arg(nameOf(c.control))
            .arg(c.rect.x())
            .arg(c.rect.y())
            .arg(c.rect.width())
            .arg(c.rect.height());
}

// Two controls, neither holding the other, drawn over one another as the window shows now.
QStringList overlapsShown(const QWidget &window)
{
    QStringList faults;
    const std::vector<DrawnControl> drawn = drawnControls(window);
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (drawn[i].rect.intersects(drawn[j].rect) && !nested(drawn[i], drawn[j]))
                faults << placeOf(drawn[i]) + QStringLiteral(" overlaps ") + placeOf(drawn[j]);
        }
    }
    return faults;
}

// The room a read-only field (a caption or value shown in a box) gives its text: inside its frame
// and text margins, and left of a control set into its right end, such as a group's size button.
int readOnlyTextRoom(const QLineEdit &field)
{
    // A line edit keeps this many pixels clear on either side of its text.
    constexpr int kTextPadding = 2;
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? 1 : 0;
    const QRect contents
            = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    int right = contents.right() - margins.right() - kTextPadding;
    const int left = contents.left() + margins.left() + kTextPadding;
    for (const QObject *object : field.parentWidget()->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (!sibling || sibling == &field || !sibling->isVisibleTo(field.parentWidget())
            || !sibling->geometry().intersects(field.geometry())
            || sibling->geometry().center().x() <= field.geometry().center().x())
            continue;
        right = std::min(right, sibling->x() - field.x() - 1);
    }
    return right - left + 1;
}

// The right-most pixel column in which the style draws the chosen entry of a list box as wide as
// given, or -1 when it draws none: only the entry, not the box's frame or arrow.
int entryInkRight(const QComboBox &box, const QString &entry, int width)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = entry;
    option.rect = QRect(0, 0, width, box.height());
    option.palette.setColor(QPalette::ButtonText, Qt::black);
    option.palette.setColor(QPalette::Text, Qt::black);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    const QRgb background = qRgb(255, 255, 255);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(box.font());
    painter.setPen(Qt::black);
    box.style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, &box);
    painter.end();
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

// Why an entry of a list box does not show whole once chosen, or nothing when it does. The room
// inside a box's frame and left of its arrow is the style's edit field, but the style draws the
// entry within margins of its own and a glyph's ink may reach past its advance: an entry near the
// edge is drawn, in the box and in one far wider, and cut when the box shows less of it.
QString entryCut(const QComboBox &box, const QString &entry)
{
    // Entries further than this inside the edit field show whole in any style.
    constexpr int kSureMargin = 8;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    const int room = box.style()
                             ->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &box)
                             .width();
    const int needed = box.fontMetrics().horizontalAdvance(entry);
    const QString says = QStringLiteral("entry \"%1\" needs %2 px, has %3 px")
                                 .arg(entry)
                                 .arg(needed)
                                 .arg(room);
    if (needed > room)
        return says;
    // An editable box shows the entry in its own text field.
    if (box.isEditable() || needed + kSureMargin <= room)
        return {};
    const int shown = entryInkRight(box, entry, box.width());
    const int whole = entryInkRight(box, entry, box.width() + needed + kSureMargin);
    return shown < whole ? says
                                   + QStringLiteral(" and is cut once drawn at column %1 of %2")
                                             .arg(shown + 1)
                                             .arg(whole + 1)
                         : QString();
}
} // namespace

// Why one control cannot show its whole caption in the room it has, or nothing when it can.
QString cutCaption(const QWidget *w)
{
    const QString at = QStringLiteral(" (%1 x %2 px)").arg(w->width()).arg(w->height());
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().trimmed().isEmpty())
            return {};
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height()
                           ? QStringLiteral("label needs %1 px of height").arg(needed) + at
                           : QString();
        }
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width())
            return QStringLiteral("label needs %1 px of width").arg(needed.width()) + at;
        // Lines of their own need their height.
        if (label->text().contains(u'\n') && needed.height() > label->height())
            return QStringLiteral("label needs %1 px of height").arg(needed.height()) + at;
        return {};
    }
    if (const auto *field = qobject_cast<const QLineEdit *>(w); field && field->isReadOnly()) {
        const int needed = field->fontMetrics().horizontalAdvance(field->text());
        const int room = readOnlyTextRoom(*field);
        return needed > room
                       ? QStringLiteral("text needs %1 px, has %2 px").arg(needed).arg(room) + at
                       : QString();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        if (button->text().trimmed().isEmpty())
            return {};
        // The text is drawn inside the button's frame; the style's least width says nothing
        // about whether the text fits.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const int room = button->style()
                                 ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                                 .width();
        const int needed = captionWidth(button, button->text())
                           + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        return needed > room
                       ? QStringLiteral("button text needs %1 px, has %2 px").arg(needed).arg(room)
                                 + at
                       : QString();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const auto *box = static_cast<const QAbstractButton *>(w);
        if (box->text().trimmed().isEmpty())
            return {};
        const int needed = box->sizeHint().width();
        return needed > box->width() ? QStringLiteral("needs %1 px of width").arg(needed) + at
                                     : QString();
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
        if (box->title().trimmed().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        return box->rect().contains(title)
                       ? QString()
                       : QStringLiteral("title needs %1 px").arg(title.right() + 1) + at;
    }
    if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A hidden page has no tab to show.
            if (!tabs->isTabVisible(i))
                continue;
            const QRect tab = tabs->tabRect(i);
            const int needed = captionWidth(tabs, tabs->tabText(i));
            if (needed > tab.width() || tab.right() >= tabs->width())
                return QStringLiteral("tab \"%1\" needs %2 px, has %3 px")
                        .arg(tabs->tabText(i))
                        .arg(needed)
                        .arg(std::min(tab.width(), tabs->width() - tab.left()));
            const int height
                    = tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).height();
            if (height > tab.height())
                return QStringLiteral("tab \"%1\" needs %2 px of height, has %3 px")
                        .arg(tabs->tabText(i))
                        .arg(height)
                        .arg(tab.height());
        }
    }
    if (const auto *box = qobject_cast<const QComboBox *>(w)) {
        // Any entry the user may choose shows whole in the box once chosen.
        for (int i = 0; i < box->count(); ++i) {
            const QString cut = entryCut(*box, box->itemText(i));
            if (!cut.isEmpty())
                return cut + at;
        }
    }
    return {};
}

namespace {

// A boxed control (a field, a list, a button) standing in the strip of its frame's title, its
// box over the frame's top edge, rather than inside the frame, or an option button or check box
// that draws its mark or text there. A label may stand higher: its text lies below its top.
QString inTitleStrip(const QWidget *control)
{
    const auto *box = qobject_cast<const QGroupBox *>(control->parentWidget());
    const QRect drawn = drawnPart(control);
    if (!box || box->title().isEmpty() || qobject_cast<const QLabel *>(control) || drawn.isEmpty())
        return {};
    const int top = box->contentsRect().top();
    const int drawnTop = control->y() + drawn.top();
    if (drawnTop >= top)
        return {};
    return QStringLiteral("draws in the title strip of %1 (top %2, the frame's inside begins at "
                          "%3)")
            .arg(nameOf(box))
            .arg(drawnTop)
            .arg(top);
}

// A frame on a tab page that reaches the page's edge, its border running into the border the tab
// widget draws around the page.
QString atPageEdge(const QWidget *control)
{
    const QWidget *page = control->parentWidget();
    if (!qobject_cast<const QGroupBox *>(control)
        || !qobject_cast<const QStackedWidget *>(page->parentWidget()))
        return {};
    if (control->geometry().right() < page->width() - 1)
        return {};
    return QStringLiteral("reaches the edge of its page (right %1, the page is %2 px wide)")
            .arg(control->geometry().right())
            .arg(page->width());
}

// Push buttons that stand one below the other from one left edge, a column, differing in width:
// one of them widened for its caption and left the column.
QStringList unevenColumns(const QWidget &window)
{
    QStringList faults;
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    for (const QPushButton *a : buttons) {
        for (const QPushButton *b : buttons) {
            if (a->parentWidget() != b->parentWidget() || a->x() != b->x()
                || a->width() <= b->width() || a->geometry().intersects(b->geometry())
                || !a->isVisibleTo(&window) || !b->isVisibleTo(&window))
                continue;
            faults << QStringLiteral("%1 (%2 px wide) leaves the column of %3 (%4 px wide)")
                              .arg(nameOf(a))
                              .arg(a->width())
                              .arg(nameOf(b))
                              .arg(b->width());
        }
    }
    return faults;
}

// What keeps the window from showing all it holds as it shows now.
QStringList faultsAsShown(const QWidget &window)
{
    QStringList faults;
    if (qobject_cast<const QDialog *>(&window) && window.width() < windowTitleWidth(window))
        faults << QStringLiteral("title \"%1\" needs %2 px, the window is %3 px wide")
                          .arg(window.windowTitle())
                          .arg(windowTitleWidth(window))
                          .arg(window.width());
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (control->isWindow() || !control->isVisibleTo(&window) || scrolled(control, window))
            continue;
        const QWidget *holder = control->parentWidget();
        // A holder of no size shows nothing of what it holds.
        if (holder->rect().isEmpty())
            continue;
        if (!roomIn(*holder).contains(control->geometry()) && !labelShowsWhole(control))
            faults << QStringLiteral("%1 (%2, %3, %4 x %5) reaches out of %6 (%7 x %8)")
                              .arg(nameOf(control))
                              .arg(control->x())
                              .arg(control->y())
                              .arg(control->width())
                              .arg(control->height())
                              .arg(nameOf(holder))
                              .arg(holder->width())
                              .arg(holder->height());
        if (const QString edge = atPageEdge(control); !edge.isEmpty())
            faults << nameOf(control) + QStringLiteral(": ") + edge;
        if (const QString strip = inTitleStrip(control); !strip.isEmpty())
            faults << nameOf(control) + QStringLiteral(": ") + strip;
        const QString cut = cutCaption(control);
        if (!cut.isEmpty())
            faults << nameOf(control) + QStringLiteral(": ") + cut;
    }
    return faults + overlapsShown(window) + unevenColumns(window);
}

} // namespace

QStringList layoutFaults(QWidget &window)
{
    return onEveryTabPage(window, [&window] { return faultsAsShown(window); });
}

QString beyondItsArea(const QWidget &window)
{
    QRect area;
    QRect place = window.frameGeometry();
    // Whether the area cannot grow wider or higher.
    bool fullWidth = false;
    bool fullHeight = false;
    const auto *sub = qobject_cast<const QMdiSubWindow *>(&window);
    if (sub && sub->mdiArea()) {
        area = sub->mdiArea()->viewport()->rect();
        place = sub->geometry();
        // An area grows with its main window only as far as the main window's screen allows.
        const QWidget *main = sub->mdiArea()->window();
        if (main->screen()) {
            const QSize free = main->screen()->availableGeometry().size();
            fullWidth = main->frameGeometry().width() >= free.width();
            fullHeight = main->frameGeometry().height() >= free.height();
        }
    } else if (window.isWindow() && window.screen())
        area = window.screen()->availableGeometry();
    if (area.isEmpty())
        return {};
    const bool wide = place.left() < area.left() || place.right() > area.right();
    const bool high = place.top() < area.top() || place.bottom() > area.bottom();
    if ((!wide || fullWidth) && (!high || fullHeight))
        return {};
    return QStringLiteral("the window (%1, %2, %3 x %4) reaches beyond its area (%5, %6, %7 x %8)")
            .arg(place.x())
            .arg(place.y())
            .arg(place.width())
            .arg(place.height())
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
}

QStringList toolsOutOfReach(const QToolBar &bar)
{
    QStringList out;
    for (QAction *action : bar.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QWidget *button = bar.widgetForAction(action);
        if (!button || !button->isVisibleTo(&bar) || !bar.rect().contains(button->geometry()))
            out << action->objectName();
    }
    return out;
}

} // namespace velumo::test
