#include "model/ui/UnitDialogLinks.h"

#include "core/Waiting.h"
#include "platform/Seams.h"
#include "platform/middleware/Middleware.h"

namespace velumo {

bool HeldUnitDialogLinks::CorvaneChangePLC(const QString &key)
{
    ++changeCalls;
    // The middleware's 7-wide key is the entry's short name; its 33-wide name is the key in
    // the project.
    QByteArray shortName = padNul(m_entry.name.toLatin1(), 7);
    QByteArray projectKey = padNul(m_entry.key.toLatin1(), 33);
    QByteArray device = padNul(m_entry.device.toLatin1(), 4096);
    QByteArray comment = padNul(QByteArrayLiteral("PLC"), 255);
    const qint16 result
            = middleware().RLXChangePLC(m_project, shortName, projectKey, device, comment);
    if (result < 0)
        return false;
    if (allNul(projectKey))
        projectKey = key.toLatin1();
    m_entry.key = QString::fromLatin1(projectKey.left(
            projectKey.indexOf('\0') < 0 ? projectKey.size() : projectKey.indexOf('\0')));
    return true;
}

QString HeldUnitDialogLinks::PLCCorvane(int plcId, int column) const
{
    const auto it = m_table.find({plcId, column});
    return it == m_table.end() ? QString() : it->second;
}

void HeldUnitDialogLinks::UpdateCorvaneArray(int column, int plcId, const QString &text)
{
    m_table[{plcId, column}] = text;
}

void HeldUnitDialogLinks::SetOnlineWindowOpen(bool open)
{
    Trnx::SetOnlineWindowOpen(open);
}

namespace {
UnitDialogLinks *registered = nullptr;
// The program's start, then the main window.
const SeamDeclaration unitDialogLinksSeam(QStringLiteral("UnitDialogLinks"),
                                          [] { return registered != nullptr; });
} // namespace

UnitDialogLinks &unitDialogLinks()
{
    if (registered)
        return *registered;
    // Made on first use: its link record reads the string table.
    static HeldUnitDialogLinks held;
    return held;
}

void setUnitDialogLinks(UnitDialogLinks *links)
{
    registered = links;
}

} // namespace velumo
