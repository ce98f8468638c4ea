#pragma once

#include "model/ProgramSelection.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace velumo {

// The unit's program choice shown in the program selection dialog over the owner window. It is
// the program's choice while it lives.
class ProgramSelectionWindow final : public QObject, public ProgramSelectionDialog
{
public:
    explicit ProgramSelectionWindow(QWidget *owner);
    ~ProgramSelectionWindow() override;

    std::optional<QStringList> choose(const Request &request) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace velumo
