/*
 * Shows the shared table in one pane, paints the corner heading and turns Enter into a single
 * signal. Enter that ends an edit arrives through closeEditor, Enter on an idle cell through
 * keyPressEvent. The window answers the signal by moving down a row.
 */
#include "positions/ui/PositionPane.h"

#include "positions/ui/PositionTableModel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

PositionPane::PositionPane(PositionTableModel &model, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
{
    setModel(&model);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    // The corner button has no text of its own: it is painted here with the corner heading.
    m_corner = findChild<QAbstractButton *>();
    if (m_corner)
        m_corner->installEventFilter(this);
    // The corner is a separate button, so a heading change has to repaint it explicitly.
    connect(&model, &QAbstractItemModel::headerDataChanged, this, [this] {
        if (m_corner)
            m_corner->update();
    });
}

bool PositionPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_corner || event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.rect = m_corner->rect();
    option.text = m_model.cornerHeading();
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(m_corner);
    m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
    // Reporting the event as handled keeps the button's own painting from covering the heading.
    return true;
}

void PositionPane::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The edit must be closed first, because enterPressed makes the window move the current cell
    // to the next row.
    QTableView::closeEditor(editor, hint);
    // The cell editor ends an edit with this hint only for Enter (Tab and a click elsewhere
    // give others).
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit enterPressed();
}

void PositionPane::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that bit is ignored. Enter with Shift,
    // Ctrl or Alt goes on to the base class.
    if (enter && state() != EditingState
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}
