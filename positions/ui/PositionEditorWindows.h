#pragma once

#include "positions/PositionEditors.h"

#include <QObject>
#include <functional>
#include <memory>

class QMdiArea;

namespace velumo {
class IPositionData;
}

// Opens position editor windows as children of the main window's window area (as top-level
// windows without one), for the position data sets and for the tree's position nodes. It is
// the program's position editors while it lives.
class PositionEditorWindows : public QObject, public velumo::PositionEditors
{
    Q_OBJECT

public:
    explicit PositionEditorWindows(QMdiArea *area, QObject *parent = nullptr);
    ~PositionEditorWindows() override;

    bool createEditor(velumo::clsPosData &set) override;
    void showEditor(velumo::clsPosData &set, const QString &caption) override;
    std::optional<velumo::PositionPrintRange> askPrintRange(QObject *owner) override;

    // Opens an editor on a unit's or a job's position table, captioned as given: the new
    // window's handle, or 0 when the table is not one the editor can show.
    int open(const std::shared_ptr<velumo::IPositionData> &table, const QString &caption);

    // Opens an editor on a set read from its own file, which the window then keeps.
    void openOwnFile(const std::shared_ptr<velumo::clsPosData> &set);

private:
    void show(QWidget *window);

    QMdiArea *m_area;
};

// The project tree's opener of position windows; position files opened on their own are shown
// through the same editors. The program's position editors are made as a child of the owner
// (the main window) and live as long as it does.
std::function<int(const std::shared_ptr<velumo::IPositionData> &table, const QString &caption)>
positionWindowOpener(QMdiArea *area, QObject *owner);
