#include "positions/ui/PositionEditorWindows.h"

#include "model/PositionTableDocument.h"
#include "positions/clsPosData.h"
#include "positions/ui/frmPositions.h"
#include "positions/ui/frmPrintPos.h"

#include <QMdiArea>
#include <QMdiSubWindow>

PositionEditorWindows::PositionEditorWindows(QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    velumo::setPositionEditors(this);
}

PositionEditorWindows::~PositionEditorWindows()
{
    if (velumo::positionEditors() == this)
        velumo::setPositionEditors(nullptr);
}

bool PositionEditorWindows::createEditor(velumo::clsPosData &set)
{
    new frmPositions(set);
    return true;
}

void PositionEditorWindows::showEditor(velumo::clsPosData &set, const QString &caption)
{
    auto *window = dynamic_cast<frmPositions *>(set.grid());
    if (!window)
        return;
    if (caption.isEmpty())
        window->DefaultName(set.sTitle);
    else
        window->setWindowTitle(caption);
    show(window);
}

std::optional<velumo::PositionPrintRange> PositionEditorWindows::askPrintRange(QObject *owner)
{
    return frmPrintPos::ask(qobject_cast<QWidget *>(owner));
}

int PositionEditorWindows::open(const std::shared_ptr<velumo::IPositionData> &table,
                                const QString &caption)
{
    auto *document = dynamic_cast<velumo::PositionTableDocument *>(table.get());
    if (!document)
        return 0;
    velumo::clsPosData &set = document->set();
    set.IsMyFormShown = true;
    auto *window = new frmPositions(set, table);
    window->setWindowTitle(caption);
    // The window's first state is what Undo brings back.
    set.CopyCurrent();
    show(window);
    return window->handle();
}

void PositionEditorWindows::show(QWidget *window)
{
    if (m_area) {
        QMdiSubWindow *frame = m_area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

std::function<int(const std::shared_ptr<velumo::IPositionData> &table, const QString &caption)>
positionWindowOpener(QMdiArea *area, QObject *owner)
{
    auto *editors = new PositionEditorWindows(area, owner);
    return [editors](const std::shared_ptr<velumo::IPositionData> &table, const QString &caption) {
        return editors->open(table, caption);
    };
}
