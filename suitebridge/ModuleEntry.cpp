// The library's exported entry points: object creation by class id, the unload check, the
// registration entries in the settings store, and the thread's error information.
#include "suitebridge/HLVClientObject.h"

#include "platform/Registry.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

#include <dlfcn.h>

// C linkage keeps the names unmangled, so a loader can look them up as written; default visibility
// exports them even when the library is built with hidden symbols.
#define HLV_EXPORT extern "C" __attribute__((visibility("default")))

using namespace hlv;

namespace {

// The full path of this library, found from one of its own functions.
QString libraryPath()
{
    // dladdr finds the loaded module that contains the given address, so the result is this
    // library and not the program that loaded it. It returns 0 on failure, which gives an empty
    // path here.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&libraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString braced(const char *id)
{
    return QString::fromLatin1(id);
}

struct Entry
{
    QString key;
    QString name; // empty: the key's default value
    QString value;
};

// The two program ids lead to the class id, and the class key leads back to both. All entries lie
// under four roots, which HLV_UnregisterServer deletes by name; an entry under a new root has to
// be added there too.
QList<Entry> registrationEntries()
{
    const QString progId = QLatin1String(ProgId);
    const QString independent = QLatin1String(VersionIndependentProgId);
    const QString classKey = QStringLiteral("CLSID\\") + braced(ClassId);
    const QString className = QLatin1String(ClassName);
    return {
            {progId, {}, className},
            {progId + QStringLiteral("\\CLSID"), {}, braced(ClassId)},
            {independent, {}, className},
            {independent + QStringLiteral("\\CLSID"), {}, braced(ClassId)},
            {independent + QStringLiteral("\\CurVer"), {}, progId},
            {classKey, {}, className},
            {classKey + QStringLiteral("\\ProgID"), {}, progId},
            {classKey + QStringLiteral("\\VersionIndependentProgID"), {}, independent},
            {classKey + QStringLiteral("\\InprocServer32"), {}, libraryPath()},
            {classKey + QStringLiteral("\\TypeLib"), {}, braced(TypeLibId)},
            // The type library: version 1.1, locale 0x409, and where it is described.
            {QStringLiteral("TypeLib\\") + braced(TypeLibId) + QStringLiteral("\\1.1"), {},
             QStringLiteral("HLVClientConnection 1.1 Type Library")},
            {QStringLiteral("TypeLib\\") + braced(TypeLibId) + QStringLiteral("\\1.1\\409\\linux"),
             {}, libraryPath()},
    };
}

} // namespace

HLV_EXPORT HResult HLV_CreateInstance(const char *classId, const char *iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!classId || !iid || QString::fromLatin1(classId).compare(QLatin1String(ClassId),
                                                                 Qt::CaseInsensitive) != 0)
        return 0x80040111; // the class is not available from this library
    // A new object counts 0 references, so AddRef holds it while QueryInterface runs. On success
    // the caller's own reference outlives the Release below; on failure that Release gives up the
    // only one. The private destructor rules out a plain delete here.
    auto *made = new HLVClientObject(QFileInfo(libraryPath()).absolutePath());
    made->AddRef();
    const HResult result = made->QueryInterface(QString::fromLatin1(iid), object);
    made->Release();
    return result;
}

HLV_EXPORT HResult HLV_CanUnloadNow()
{
    return HLVClientObject::liveObjects() == 0 ? S_OK : S_FALSE;
}

HLV_EXPORT HResult HLV_RegisterServer()
{
    using namespace velumo;
    // Writing stops at the first failure, and the entries written before it stay in the store.
    for (const Entry &e : registrationEntries()) {
        if (SettingsStore::write(Registry::HKClassesRoot, e.key, e.name,
                                 StoredValue::text(e.value))
            != SettingsStore::Success)
            return E_FAIL;
    }
    return S_OK;
}

HLV_EXPORT HResult HLV_UnregisterServer()
{
    using namespace velumo;
    const QString keys[] = {
            QLatin1String(ProgId),
            QLatin1String(VersionIndependentProgId),
            QStringLiteral("CLSID\\") + braced(ClassId),
            QStringLiteral("TypeLib\\") + braced(TypeLibId),
    };
    HResult result = S_OK;
    // A failed key does not stop the others from being removed. A key that is already gone counts
    // as removed, so unregistering twice still gives S_OK.
    for (const QString &key : keys) {
        const auto removed = SettingsStore::deleteKey(Registry::HKClassesRoot, key);
        if (removed != SettingsStore::Success && removed != SettingsStore::FileNotFound)
            result = E_FAIL;
    }
    return result;
}

HLV_EXPORT HResult HLV_GetErrorInfo(ErrorInfo *info)
{
    if (!info)
        return E_POINTER;
    // Taking the information clears it, so a second call on the same thread gives S_FALSE and
    // leaves the caller's structure untouched.
    const auto taken = takeThreadErrorInfo();
    if (!taken)
        return S_FALSE;
    *info = *taken;
    return S_OK;
}
