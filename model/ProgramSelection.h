#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velumo {

// The program selection dialog as a unit asks it: program names for one choice (a verify) or
// several (an upload). The windowed program installs it; without one nothing can be chosen.
class ProgramSelectionDialog
{
public:
    struct Request
    {
        bool singleSelect = false;
        QString okCaption;
        QStringList names;
    };
    virtual ~ProgramSelectionDialog() = default;
    // The chosen names in list order; nothing when the user cancelled.
    virtual std::optional<QStringList> choose(const Request &request) = 0;
};

ProgramSelectionDialog *programSelectionDialog();
void setProgramSelectionDialog(ProgramSelectionDialog *dialog);

} // namespace velumo
