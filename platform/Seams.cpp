/*
 * Tracks the living seam declarations in one process-wide list that queries walk, running each
 * probe afresh, and undoes an owner's connection through its destroyed signal.
 */
#include "platform/Seams.h"

#include <QObject>

#include <algorithm>
#include <vector>

namespace velumo {

namespace {

// Made on first use, so declarations at namespace scope of any library find it.
std::vector<const SeamDeclaration *> &declarations()
{
    // Built before the first declaration finishes constructing, so it outlives those at namespace
    // scope, whose destructors still use it.
    static std::vector<const SeamDeclaration *> all;
    return all;
}

} // namespace

SeamDeclaration::SeamDeclaration(QString name, std::function<bool()> connected)
    : m_name(std::move(name))
    , m_connected(std::move(connected))
{
    declarations().push_back(this);
}

SeamDeclaration::~SeamDeclaration()
{
    std::vector<const SeamDeclaration *> &all = declarations();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

QStringList declaredSeams()
{
    QStringList names;
    for (const SeamDeclaration *seam : declarations())
        names << seam->name();
    return names;
}

QStringList unconnectedSeams()
{
    QStringList names;
    for (const SeamDeclaration *seam : declarations()) {
        if (!seam->connected())
            names << seam->name();
    }
    return names;
}

void SeamOwner::connectedBy(QObject &owner, std::function<void()> clear)
{
    m_owner = &owner;
    // The handler keeps a pointer to this object, which must therefore outlive the owners passed
    // in.
    QObject::connect(&owner, &QObject::destroyed, [this, gone = &owner, clear = std::move(clear)] {
        if (m_owner != gone)
            return;
        // If one owner connected twice, its second handler then finds null here and returns
        // without clearing again.
        m_owner = nullptr;
        clear();
    });
}

} // namespace velumo
