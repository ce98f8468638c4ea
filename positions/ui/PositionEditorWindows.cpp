/*
 * Creates frmPositions windows for position data sets and puts them on screen, in the window area
 * or on their own. For a set, createEditor and showEditor are separate steps linked by the set's
 * grid, while open and openOwnFile create, caption and show in one call. positionWindowOpener
 * connects this to the callers: it returns the tree's opener and installs the one for position
 * files.
 */
#include "positions/ui/PositionEditorWindows.h"

#include "model/UnitDocuments.h"
#include "platform/Seams.h"
#include "positions/clsPosData.h"
#include "positions/ui/frmPositions.h"
#include "positions/ui/frmPrintPos.h"
#include "project/FileOpening.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The editors whose opener of position files is installed.
velumo::SeamOwner positionViewerOwner;

} // namespace

PositionEditorWindows::PositionEditorWindows(QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    velumo::setPositionEditors(this);
}

PositionEditorWindows::~PositionEditorWindows()
{
    // Another instance may have registered itself since, and its registration must stay.
    if (velumo::positionEditors() == this)
        velumo::setPositionEditors(nullptr);
}

bool PositionEditorWindows::createEditor(velumo::clsPosData &set)
{
    // The pointer need not be kept: the frmPositions constructor registers the window as the set's
    // grid, where showEditor looks it up.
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
    velumo::clsPosData *document = table ? table->document() : nullptr;
    if (!document)
        return 0;
    velumo::clsPosData &set = *document;
    set.IsMyFormShown = true;
    // Given the table, the window takes its tree node key from it and not from the set.
    auto *window = new frmPositions(set, table);
    window->setWindowTitle(caption);
    // The window's first state is what Undo brings back.
    set.CopyCurrent();
    show(window);
    return window->handle();
}

void PositionEditorWindows::openOwnFile(const std::shared_ptr<velumo::clsPosData> &set)
{
    if (!set)
        return;
    set->IsMyFormShown = true;
    auto *window = new frmPositions(*set);
    window->keepSet(set);
    window->DefaultName(set->sTitle);
    set->CopyCurrent();
    show(window);
}

void PositionEditorWindows::show(QWidget *window)
{
    if (m_area) {
        QMdiSubWindow *frame = m_area->addSubWindow(window);
        // The frame is what the user closes. It is the window's parent, so deleting it deletes the
        // editor too.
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
    FileHandling::openedFileViewers().positions
            = [editors = QPointer<PositionEditorWindows>(editors)](
                      std::shared_ptr<velumo::clsPosData> set) {
                  // File opening may call this after the editors are gone; the QPointer is then
                  // null and nothing opens.
                  if (editors)
                      editors->openOwnFile(set);
              };
    positionViewerOwner.connectedBy(*editors,
                                    [] { FileHandling::openedFileViewers().positions = nullptr; });
    // This function holds a plain pointer, so it may be called only while the owner, and with it
    // the editors, exists.
    return [editors](const std::shared_ptr<velumo::IPositionData> &table, const QString &caption) {
        return editors->open(table, caption);
    };
}
