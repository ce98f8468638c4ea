#include "core/Menus.h"

#include "core/GeneralCode.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Menus {

namespace {
bool monitorWindowShown = false;

// File names compare as the file system does: letter case counts on this system's file systems.
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;

// The name a file is known by whatever way it was reached: through a symbolic link, a "..",
// a "." or a relative name. A file not (or no longer) there keeps its cleaned absolute name.
QString fileIdentity(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool endsWithParameters(const QString &name)
{
    return name.size() >= 10 && name.right(10) == u"Parameters";
}

// The file name a window's document was loaded from, when it is a document window.
bool showsDocument(const QString &name)
{
    static const char *const kDocumentWindows[] = {"frmPositions", "frmGCodeProgram", "frmScript"};
    for (const char *known : kDocumentWindows) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return endsWithParameters(name);
}
} // namespace

bool bMonitorWindowShown()
{
    return monitorWindowShown;
}

void setMonitorWindowShown(bool shown)
{
    monitorWindowShown = shown;
}

bool isMonitorWindowName(const QString &name)
{
    static const char *const kMonitors[]
            = {"frmPVDisplay", "frmTaskMonitor2", "frmIOStatus", "frmFALStatus", "frmErrorLog"};
    for (const char *known : kMonitors) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Placement centreInMDI(double windowWidth, double windowHeight, double mainWidth, double panelHeight,
                      double screenWidth, double screenHeight)
{
    Placement at;
    at.left = (mainWidth - windowWidth) / 2;
    if (at.left + windowWidth > screenWidth)
        at.left = screenWidth - windowWidth;
    at.top = (panelHeight - windowHeight) / 2;
    if (at.top + windowHeight > screenHeight)
        at.top = screenHeight - windowHeight;
    return at;
}

Placement centreOnScreen(double windowWidth, double windowHeight, double screenWidth,
                         double screenHeight)
{
    return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

bool bFileAlreadyOpen(const QString &fileName, const QString &kind)
{
    if (kind.compare(u"F", Qt::CaseInsensitive) != 0 || fileName.isEmpty())
        return false;
    // The name asked about is resolved through the file system once, and only when a document
    // window is there to compare it with: most files are opened with none open.
    std::optional<QString> identity;
    for (velumo::FormEntry *form : velumo::shell().forms()) {
        if (!form)
            continue;
        const QString name = form->name();
        if (!showsDocument(name))
            continue;
        const QString documentFile = form->documentFileName();
        if (documentFile.isEmpty())
            continue;
        if (documentFile.compare(fileName, kFileNameCase) != 0) {
            if (!identity)
                identity = fileIdentity(fileName);
            if (fileIdentity(documentFile).compare(*identity, kFileNameCase) != 0)
                continue;
        }
        form->activate();
        if (endsWithParameters(name)) {
            if (GeneralCode::ParamsMasterLink *master = GeneralCode::obParamsMaster())
                master->SetWindow(form->handle());
        }
        return true;
    }
    return false;
}

void AfterFileOpened(const QString &fileName)
{
    (void)fileName;
}

void ToggleAutoLineNumbers() {}

} // namespace Menus
