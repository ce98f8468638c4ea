/*
 * Answers program choices with a modal dialog, registering itself as the current chooser when
 * built and withdrawing when destroyed.
 */
#include "online/ui/ProgramSelectionWindow.h"

#include "online/ui/frmMCProgramSelection.h"

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace velumo {

ProgramSelectionWindow::ProgramSelectionWindow(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
    setProgramSelectionDialog(this);
}

ProgramSelectionWindow::~ProgramSelectionWindow()
{
    // Another instance may have registered since; its registration must outlast this one.
    if (programSelectionDialog() == this)
        setProgramSelectionDialog(nullptr);
}

std::optional<QStringList> ProgramSelectionWindow::choose(const Request &request)
{
    // A fresh dialog for every choice, gone when the choice is read.
    frmMCProgramSelection dialog(m_owner);
    dialog.setSingleSelection(request.singleSelect);
    dialog.ButtonOk->setText(request.okCaption);
    (request.singleSelect ? dialog.ListPrograms2 : dialog.ListPrograms)->addItems(request.names);
    dialog.exec();
    // Nullopt marks a cancel, which the caller can tell from a returned list.
    if (dialog.cancelled)
        return std::nullopt;
    return dialog.selectedPrograms();
}

} // namespace velumo
