#pragma once

#include <QAbstractTableModel>
#include <array>
#include <vector>

// The one table behind both panes of a position editor: 2000 rows of a value text and a label,
// the addresses as row headings and the column headings of the window's language.
class PositionTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Rows = 2000;

    explicit PositionTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Cells by row (1 to 2000) and column (1 value, 2 label); outside the table reads empty
    // and is not written.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    // Fills every cell at once (one change for the views).
    void setAll(const std::vector<std::array<QString, 2>> &cells);

    void setHeadings(const QString &corner, const QString &value, const QString &label);
    QString cornerHeading() const { return m_corner; }

private:
    std::vector<std::array<QString, 2>> m_cells;
    QString m_corner;
    QString m_valueHeading;
    QString m_labelHeading;
};
