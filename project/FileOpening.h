#pragma once

#include <QString>

#include <functional>
#include <memory>

class clsParameters;

namespace velumo {
class clsGCodeProgram;
class clsPosData;
} // namespace velumo

// Opening any file the program writes: the main window's File > Open, the command line and
// dropped files hand the file here, which brings forward the window that already shows it, or
// reads the file by its type and shows the document in its editor window. A project file's
// header is read here; the main window then loads the project itself.
namespace FileHandling {

// Where a document read from its own file is shown, and the unit model question, filled by the
// parts of the program that own those windows. An empty slot tells the user that the window is
// not available.
struct OpenedFileViewers
{
    // The unit model chooser without the LQ5 models: the chosen model, or empty on Cancel.
    std::function<QString()> chooseUnitModel;
    // Shows the set in its editor windows and registers it with the parameter-window
    // coordinator, which keeps it from then on.
    std::function<void(std::unique_ptr<clsParameters> set)> parameters;
    std::function<void(std::shared_ptr<velumo::clsGCodeProgram> program)> program;
    std::function<void(std::shared_ptr<velumo::clsPosData> table)> positions;
};
OpenedFileViewers &openedFileViewers();

// Opens the file by its type. True when a window already showed it (brought forward, nothing
// read) or when it is a project file whose header was read into the project flags' file name,
// title and description (the caller then loads the project); false otherwise, also after a
// document was read and shown. Every refusal is told to the user here. The two texts are
// handed to OpenProjectFile.
bool OpenAnyFile(QString &fileName, const QString &mode = QStringLiteral("R"),
                 const QString &access = QStringLiteral("R"));
// Opens the file as OpenAnyFile does; true when a window shows it now (it already did, or its
// document was read and shown) or, for a project file, when its header was read. A file that
// was refused or could not be read answers false.
bool OpenFileShown(QString &fileName);
// Asks for the unit model of a header-less parameter file: a question, then the model
// chooser. The model, or empty when the user declined.
QString AskMCTypeOfFile(const QString &fileName);
// Reads a project file's header into the project flags: the file name, the description (its
// lines whole, joined by CR LF) and the title (see readProjectHeader). False only when the
// file could not be opened; a header cut short is reported and still answers true, so the
// caller goes on loading the project. Title and description start empty, so a header cut short
// never leaves the previous project's.
bool OpenProjectFile(const QString &fileName, const QString &mode = QStringLiteral("R"),
                     const QString &access = QStringLiteral("R"));

} // namespace FileHandling
