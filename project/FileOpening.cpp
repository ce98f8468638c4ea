#include "project/FileOpening.h"

#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/Menus.h"
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Seams.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/ProjectHeader.h"

namespace FileHandling {

using namespace velumo;

namespace {

void tell(const QString &text, MsgIcon icon)
{
    msgBox(text, MsgButtons::Ok, icon, QStringLiteral("Velumo"));
}

// A document whose window nobody has installed: the user is told, never left wondering. True
// when a window took the document.
template<typename Slot, typename Document>
bool show(const Slot &slot, Document document)
{
    if (!slot) {
        tell(LoadResString(1895), MsgIcon::Information);
        return false;
    }
    slot(std::move(document));
    return true;
}

bool openParameterFile(const QString &fileName, qint16 type)
{
    BusyCursor busy;
    auto set = std::make_unique<clsParameters>();
    const QString model = type == 14 ? AskMCTypeOfFile(fileName) : g_sFileMCType();
    if (model.isEmpty())
        return false;
    set->setMCType(model);
    // The set is read before any window sees it, so a file that cannot be read opens nothing.
    if (!set->NewParameters() || !set->Loadf(fileName))
        return false;
    set->setFileName(fileName);
    set->OpenedFromOwnFile = true;
    return show(openedFileViewers().parameters, std::move(set));
}

bool openProgram(const QString &fileName, qint16 type)
{
    auto program = std::make_shared<clsGCodeProgram>();
    program->sFilename = fileName;
    program->OpenedFromOwnFile = true;
    const bool read
            = type == 12 ? program->LoadFileV1IntoMemory(fileName) : program->LoadFile(fileName);
    return read && show(openedFileViewers().program, std::move(program));
}

bool openPositions(const QString &fileName, qint16 type)
{
    auto table = std::make_shared<clsPosData>();
    // The table is saved to the file it came from, and found open again by that name.
    table->sFilename = fileName;
    table->OpenedFromOwnFile = true;
    const bool read = type == 13 ? table->LoadFileV1(fileName) : table->LoadFile(fileName);
    return read && show(openedFileViewers().positions, std::move(table));
}

// A script file of its own is in the older list format and has no window: it comes into the
// project only through the import at the project's root, which the user is pointed to. Read as
// a project's script block it would only fail.
void pointToTheImport(const QString &fileName)
{
    tell(LoadResString(1983) + u'"' + FileNameOfPath(fileName) + u'"', MsgIcon::Information);
}

struct Opened
{
    bool result = false; // as OpenAnyFile answers
    bool shown = false;  // a window shows the file now, or the project's header was read
};

Opened openByType(QString &fileName, const QString &mode, const QString &access)
{
    if (Menus::bFileAlreadyOpen(fileName, QStringLiteral("F")))
        return {true, true};
    const qint16 type = GetMCFileType(fileName);
    switch (type) {
    case -53:
        tell(LoadResString(1675), MsgIcon::Exclamation);
        return {};
    case 1:
    case 7: {
        const bool read = OpenProjectFile(fileName, mode, access);
        return {read, read};
    }
    case 2:
    case 12:
        return {false, openProgram(fileName, type)};
    case 3:
    case 13:
        return {false, openPositions(fileName, type)};
    case 4:
    case 14:
        return {false, openParameterFile(fileName, type)};
    case 5:
        pointToTheImport(fileName);
        return {};
    case 6:
        tell(LoadResString(1713) + QStringLiteral("\r\n") + LoadResString(1714),
             MsgIcon::Exclamation);
        return {};
    case 0:
        tell(u'\'' + fileName + QStringLiteral("' ") + LoadResString(612), MsgIcon::Information);
        return {};
    default:
        tell(errorText(-type), MsgIcon::Information);
        return {};
    }
}

OpenedFileViewers &viewers()
{
    static OpenedFileViewers installed;
    return installed;
}

// The windows that own the documents fill these at start-up.
#define VELUMO_VIEWER_SEAM(slot)                                                                   \
    {                                                                                              \
        QStringLiteral("OpenedFileViewers::" #slot), [] { return bool(viewers().slot); }           \
    }
const SeamDeclaration viewerSeams[]
        = {VELUMO_VIEWER_SEAM(chooseUnitModel), VELUMO_VIEWER_SEAM(parameters),
           VELUMO_VIEWER_SEAM(program), VELUMO_VIEWER_SEAM(positions)};
#undef VELUMO_VIEWER_SEAM

} // namespace

OpenedFileViewers &openedFileViewers()
{
    return viewers();
}

bool OpenAnyFile(QString &fileName, const QString &mode, const QString &access)
{
    return openByType(fileName, mode, access).result;
}

bool OpenFileShown(QString &fileName)
{
    return openByType(fileName, QStringLiteral("R"), QStringLiteral("R")).shown;
}

QString AskMCTypeOfFile(const QString &fileName)
{
    (void)fileName;
    const MsgAnswer answer
            = msgBox(LoadResString(1695) + QStringLiteral("\r\n") + LoadResString(1696),
                     MsgButtons::OkCancel, MsgIcon::Exclamation, LoadResString(103));
    QString model;
    if (answer == MsgAnswer::Ok && openedFileViewers().chooseUnitModel)
        model = openedFileViewers().chooseUnitModel();
    return model;
}

bool OpenProjectFile(const QString &fileName, const QString &mode, const QString &access)
{
    (void)mode;
    (void)access;
    BusyCursor busy;
    Trnx::ProjectFlags &flags = Trnx::projectFlags();
    const auto fail = [](int number) {
        Trnx::LogEvent(QStringLiteral("FileHandling.OpenProjectFile ") + errorText(number));
        tell(errorText(number), MsgIcon::Exclamation);
    };
    const ProjectHeader header = readProjectHeader(fileName);
    if (!header.opened) {
        fail(header.error);
        return false;
    }
    flags.g_sProjFile = fileName;
    flags.g_sProjTitle.clear();
    flags.g_sProjDesc = header.description.value_or(QString());
    // A head without its description, or without its title after it, is told; the project
    // load goes on all the same.
    if (!header.description || !header.title) {
        fail(header.error != 0 ? header.error : DocumentError::PastEnd);
        return true;
    }
    flags.g_sProjTitle = *header.title;
    return true;
}

} // namespace FileHandling
