#pragma once

#include <QTableView>

class PositionTableModel;

// One pane of the position editor: a view of the window's table whose corner above the row
// headings shows the table's corner heading.
class PositionPane : public QTableView
{
    Q_OBJECT

public:
    PositionPane(PositionTableModel &model, QWidget *parent);

signals:
    // Enter ended a cell's edit, or was pressed on a cell not being edited.
    void enterPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PositionTableModel &m_model;
    QWidget *m_corner = nullptr;
};
