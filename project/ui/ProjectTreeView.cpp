/*
 * Mirrors a KeyedTree in a QTreeWidget and turns mouse, keyboard and focus input into calls on the
 * handlers in m_events. The KeyedTree holds the state: its signals add, update and remove items
 * here, and the user's selecting, expanding and renaming are written back to it by key. Each item
 * carries its node's key, and m_items leads from the key back to the item. m_syncing and a signal
 * blocker keep changes that come from the KeyedTree from being sent back to it. Handlers may be
 * absent, so m_events is tested before use, and they receive positions in twips.
 */
#include "project/ui/ProjectTreeView.h"

#include "platform/KeyboardState.h"
#include "platform/Twips.h"
#include "project/KeyedTree.h"
#include "project/ui/TreeImages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace velumo {

// Hands a finished label edit to the view, which asks the handlers before the label changes.
class TreeLabelDelegate : public QStyledItemDelegate
{
public:
    explicit TreeLabelDelegate(ProjectTreeView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override
    {
        // The model is not written here: commitLabel decides, and an accepted text goes to the
        // KeyedTree first.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_view->commitLabel(m_view->m_editingKey, line->text());
    }

private:
    ProjectTreeView *m_view;
};

namespace {

const int keyRole = Qt::UserRole + 1;

// The codes are single bits, so buttonsOf can add up held buttons: left and right together give 3.
// Further buttons count as 0.
int buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int buttonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

// Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Alt gives 6.
int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

// The character a key press types: Ctrl with a letter gives its control code (Ctrl+C is 3).
int characterOf(const QKeyEvent *event)
{
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    // Keys that type nothing, such as the arrows, give 0, and keyPressEvent then makes no KeyPress
    // call.
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

} // namespace

ProjectTreeView::ProjectTreeView(KeyedTree &tree, QWidget *parent)
    : QTreeWidget(parent)
    , m_tree(tree)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    // A name longer than the panel is wide shows whole, the tree scrolling sideways to its end,
    // rather than cut short with an ellipsis.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With no triggers, a label is edited only through StartLabelEdit, where BeforeLabelEdit can
    // refuse.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own drag and double-click expansion are off because Drag and mouseDoubleClickEvent do
    // this work.
    setDragEnabled(false);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    // Lets MouseMove reach the handlers while no button is held.
    setMouseTracking(true);
    setItemDelegate(new TreeLabelDelegate(this));

    connect(&m_tree, &KeyedTree::nodeAdded, this, &ProjectTreeView::addItem);
    connect(&m_tree, &KeyedTree::nodeAboutToBeRemoved, this, &ProjectTreeView::removeItem);
    connect(&m_tree, &KeyedTree::nodeChanged, this, &ProjectTreeView::updateItem);
    connect(&m_tree, &KeyedTree::cleared, this, &ProjectTreeView::rebuild);
    connect(&m_tree, &KeyedTree::selectionChanged, this, &ProjectTreeView::showSelection);
    connect(&m_tree, &KeyedTree::dropHighlightChanged, this, &ProjectTreeView::showDropHighlight);
    connect(&m_tree, &KeyedTree::expandedChanged, this, [this](const QString &key, bool open) {
        if (QTreeWidgetItem *item = itemOf(key)) {
            // Without the blocker, itemExpanded or itemCollapsed would fire and call the handlers'
            // Expand or Collapse for a change the user did not make.
            const QSignalBlocker quiet(this);
            m_syncing = true;
            item->setExpanded(open);
            m_syncing = false;
        }
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_syncing)
            m_tree.setSelectedKey(keyOf(item));
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        const QString key = keyOf(item);
        m_tree.setExpanded(key, true);
        if (m_events)
            m_events->Expand(key);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        const QString key = keyOf(item);
        m_tree.setExpanded(key, false);
        if (m_events)
            m_events->Collapse(key);
    });
    // Takes in the nodes the tree already held before the signals were connected.
    rebuild();
}

ProjectTreeView::~ProjectTreeView() = default;

QString ProjectTreeView::HitTest(int x, int y) const
{
    const QPoint pixels = Twips::toPixels(QPoint(x, y), logicalDpiY());
    // Over empty space there is no item, and the result is an empty key.
    return keyOf(itemAt(pixels));
}

int ProjectTreeView::heightTwips() const
{
    return Twips::fromPixels(viewport()->height(), logicalDpiY());
}

QTreeWidgetItem *ProjectTreeView::itemOf(const QString &key) const
{
    return m_items.value(key, nullptr);
}

QString ProjectTreeView::keyOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, keyRole).toString() : QString();
}

QRect ProjectTreeView::nodeRect(const QString &key) const
{
    QTreeWidgetItem *item = itemOf(key);
    return item ? visualItemRect(item) : QRect();
}

// Action 1 starts a drag and 2 ends it; a repeated start or end does nothing. Grabbing the mouse
// for the viewport keeps moves and the release arriving here when the pointer is outside it.
void ProjectTreeView::Drag(int action)
{
    if (action == 1 && !m_dragging) {
        m_dragging = true;
        viewport()->grabMouse();
    } else if (action == 2 && m_dragging) {
        m_dragging = false;
        viewport()->releaseMouse();
        viewport()->unsetCursor();
        m_dragIcon = 0;
    }
}

void ProjectTreeView::setDragIcon(int image)
{
    m_dragIcon = image;
    if (m_dragging)
        viewport()->setCursor(TreeImages::dragCursor(image));
}

void ProjectTreeView::StartLabelEdit()
{
    const QString key = m_tree.SelectedKey();
    QTreeWidgetItem *item = itemOf(key);
    if (!item || (m_events && !m_events->BeforeLabelEdit()))
        return;
    // Stored before the editor opens, because the delegate passes this key to commitLabel when the
    // edit ends.
    m_editingKey = key;
    editItem(item);
}

bool ProjectTreeView::labelEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void ProjectTreeView::scrollOneLine(int direction)
{
    verticalScrollBar()->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
}

void ProjectTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // The key is taken before the handlers run, so the NodeClick test depends on the node that was
    // pressed even if MouseDown changes the tree. A press on empty space gives an empty key, which
    // is passed on as the selection and the drop highlight.
    const QString hit = keyOf(itemAt(event->position().toPoint()));
    m_tree.setSelectedKey(hit);
    m_tree.setDropHighlight(hit);
    if (m_events) {
        const QPoint at = twipsOf(event->position().toPoint());
        m_events->MouseDown(buttonOf(event->button()), shiftOf(event->modifiers()), at.x(), at.y());
        if (!hit.isEmpty() && event->button() == Qt::LeftButton)
            m_events->NodeClick();
    }
}

// The base class is not called, so moving with a button held does not start its own selection
// handling.
void ProjectTreeView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_events)
        return;
    const QPoint at = twipsOf(pos);
    if (m_dragging) {
        if (insideTree(pos))
            m_events->DragOver(at.x(), at.y());
        else
            m_events->DragLeftTree();
        return;
    }
    m_events->MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()), at.x(), at.y());
}

void ProjectTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint at = twipsOf(pos);
    if (m_dragging) {
        // The view does not end the drag on a drop inside the tree: m_dragging is still set when
        // DragDrop runs, and the handler has to call Drag(2).
        if (m_events && insideTree(pos))
            m_events->DragDrop(at.x(), at.y());
        else
            Drag(2); // dropped outside: the handlers learn it at the next move over the tree
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    if (m_events)
        m_events->MouseUp(buttonOf(event->button()), shiftOf(event->modifiers()), at.x(), at.y());
}

// setExpanded fires itemExpanded or itemCollapsed, so the KeyedTree and the handlers learn of the
// toggle before DblClick is called.
void ProjectTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is the double click itself, not another mouse-down.
    if (QTreeWidgetItem *item = itemAt(event->position().toPoint()); item && item->childCount() > 0)
        item->setExpanded(!item->isExpanded());
    if (m_events)
        m_events->DblClick();
}

void ProjectTreeView::keyPressEvent(QKeyEvent *event)
{
    if (!m_events) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    int code = virtualKeyOf(event->key());
    int shift = shiftOf(event->modifiers());
    m_events->KeyDown(code, shift);
    // A code of 0 after KeyDown ends the key press: the view does not act on it and KeyPress is
    // not called.
    if (code == 0) {
        event->accept();
        return;
    }
    // Ctrl with a key is the handlers' alone (the view would copy its text on Ctrl+C).
    if (!(event->modifiers() & Qt::ControlModifier))
        QTreeWidget::keyPressEvent(event);
    int character = characterOf(event);
    if (character != 0)
        m_events->KeyPress(character);
    // The base class may have ignored the key; accepting it keeps it from going on to the parent
    // widget.
    event->accept();
}

void ProjectTreeView::keyReleaseEvent(QKeyEvent *event)
{
    // A held key sends repeated releases, so KeyUp is called only for the real one.
    if (!m_events || event->isAutoRepeat()) {
        QTreeWidget::keyReleaseEvent(event);
        return;
    }
    int code = virtualKeyOf(event->key());
    int shift = shiftOf(event->modifiers());
    m_events->KeyUp(code, shift);
    event->accept();
}

void ProjectTreeView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    if (m_events)
        m_events->GotFocus();
}

void ProjectTreeView::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    if (m_events)
        m_events->LostFocus();
}

void ProjectTreeView::commitLabel(const QString &key, const QString &text)
{
    // The handler works on this copy, and what it holds afterwards becomes the label. When it
    // returns false the old label stays, as the item itself was never touched.
    QString newText = text;
    if (m_events && !m_events->AfterLabelEdit(newText))
        return;
    m_tree.setText(key, newText);
}

void ProjectTreeView::addItem(const QString &key)
{
    const TreeNode *node = m_tree.node(key);
    if (!node)
        return;
    // A node whose parent has no item yet is placed at the top level, so parents must be added
    // before their children.
    QTreeWidgetItem *parent = itemOf(node->parentKey);
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setData(0, keyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Must come before updateItem, which finds the item through this map.
    m_items.insert(key, item);
    updateItem(key);
}

void ProjectTreeView::removeItem(const QString &key)
{
    QTreeWidgetItem *item = itemOf(key);
    if (!item)
        return;
    // Deleting an item deletes its whole branch, so the keys of all descendants leave m_items
    // first; otherwise the map would keep pointers to deleted items.
    QList<QTreeWidgetItem *> pending{item};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *next = pending.takeLast();
        m_items.remove(keyOf(next));
        for (int i = 0; i < next->childCount(); ++i)
            pending.append(next->child(i));
    }
    // Deleting the current item makes Qt choose another one, and that choice must not become the
    // tree's selection.
    m_syncing = true;
    delete item;
    m_syncing = false;
}

void ProjectTreeView::updateItem(const QString &key)
{
    const TreeNode *node = m_tree.node(key);
    QTreeWidgetItem *item = itemOf(key);
    if (!node || !item)
        return;
    item->setText(0, node->text);
    item->setIcon(0, TreeImages::icon(node->image));
}

void ProjectTreeView::rebuild()
{
    m_syncing = true;
    clear();
    m_items.clear();
    m_syncing = false;
    // Nodes are counted from 1. Their order matters, since addItem looks for the parent's item.
    for (int i = 1; i <= m_tree.Count(); ++i)
        addItem(m_tree.nodeAt(i)->key);
}

void ProjectTreeView::showSelection(const QString &key)
{
    // Keeps currentItemChanged from writing the selection back to the tree it came from.
    m_syncing = true;
    if (QTreeWidgetItem *item = itemOf(key)) {
        setCurrentItem(item);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
    m_syncing = false;
}

void ProjectTreeView::showDropHighlight(const QString &key)
{
    // The old highlight is remembered by key, not by pointer, so an item removed since is simply
    // not found. An empty brush gives the item its normal background again.
    if (QTreeWidgetItem *old = itemOf(m_highlighted))
        old->setBackground(0, QBrush());
    m_highlighted = key;
    if (QTreeWidgetItem *item = itemOf(key))
        item->setBackground(0, palette().color(QPalette::Highlight).lighter(170));
}

QPoint ProjectTreeView::twipsOf(const QPoint &pixels) const
{
    return Twips::fromPixels(pixels, logicalDpiY());
}

bool ProjectTreeView::insideTree(const QPoint &viewportPos) const
{
    // During a drag the grabbed mouse also reports positions beyond the edges, such as x = -5, and
    // these count as outside.
    return viewport()->rect().contains(viewportPos);
}

} // namespace velumo
