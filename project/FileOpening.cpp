#include "project/FileOpening.h"

#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/Menus.h"
#include "core/ProjectFlags.h"
#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "project/ProjectHeader.h"
#include "scripts/clsScript.h"

namespace FileHandling {

using namespace velumo;

namespace {

void tell(const QString &text, MsgIcon icon)
{
    msgBox(text, MsgButtons::Ok, icon, QStringLiteral("Velumo"));
}

// A document whose window nobody has installed: the user is told, never left wondering.
template<typename Slot, typename Document>
void show(const Slot &slot, Document document)
{
    if (slot)
        slot(std::move(document));
    else
        tell(LoadResString(1895), MsgIcon::Information);
}

void openParameterFile(const QString &fileName, qint16 type)
{
    BusyCursor busy;
    auto set = std::make_unique<clsParameters>();
    const QString model = type == 14 ? AskMCTypeOfFile(fileName) : g_sFileMCType();
    if (model.isEmpty())
        return;
    set->setMCType(model);
    // The set is read before any window sees it, so a file that cannot be read opens nothing.
    if (!set->NewParameters() || !set->Loadf(fileName))
        return;
    set->setFileName(fileName);
    show(openedFileViewers().parameters, std::move(set));
}

void openProgram(const QString &fileName, qint16 type)
{
    auto program = std::make_shared<clsGCodeProgram>();
    program->sFilename = fileName;
    const bool read
            = type == 12 ? program->LoadFileV1IntoMemory(fileName) : program->LoadFile(fileName);
    if (read)
        show(openedFileViewers().program, std::move(program));
}

void openPositions(const QString &fileName, qint16 type)
{
    auto table = std::make_shared<clsPosData>();
    const bool read = type == 13 ? table->LoadFileV1(fileName) : table->LoadFile(fileName);
    if (read)
        show(openedFileViewers().positions, std::move(table));
}

void openScript(const QString &fileName)
{
    auto script = std::make_shared<clsScript>();
    script->LoadFile(fileName, std::nullopt);
    show(openedFileViewers().script, std::move(script));
}

} // namespace

OpenedFileViewers &openedFileViewers()
{
    static OpenedFileViewers viewers;
    return viewers;
}

bool OpenAnyFile(QString &fileName, const QString &mode, const QString &access)
{
    if (Menus::bFileAlreadyOpen(fileName, QStringLiteral("F")))
        return true;
    const qint16 type = GetMCFileType(fileName);
    switch (type) {
    case -53:
        tell(LoadResString(1675), MsgIcon::Exclamation);
        return false;
    case 1:
    case 7:
        return OpenProjectFile(fileName, mode, access);
    case 2:
    case 12:
        openProgram(fileName, type);
        return false;
    case 3:
    case 13:
        openPositions(fileName, type);
        return false;
    case 4:
    case 14:
        openParameterFile(fileName, type);
        return false;
    case 5:
        openScript(fileName);
        return false;
    case 6:
        tell(LoadResString(1713) + QStringLiteral("\r\n") + LoadResString(1714),
             MsgIcon::Exclamation);
        return false;
    case 0:
        tell(u'\'' + fileName + QStringLiteral("' ") + LoadResString(612), MsgIcon::Information);
        return false;
    default:
        tell(errorText(-type), MsgIcon::Information);
        return false;
    }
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
