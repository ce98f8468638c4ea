/*
 * Opens the bridge library from the program folder, looks up its five entry points by name and
 * wraps them as calls. load() has to succeed before createObject() can give an object; the
 * registration calls answer E_FAIL while their entry points are unset. An object reaches the
 * caller in a smart pointer that releases it.
 */
#include "platform/SuiteBridgeLibrary.h"

#include <QFileInfo>

namespace velumo {

QString SuiteBridgeLibrary::fileName()
{
    return QStringLiteral("libHLVClientConnection.so");
}

// A relative folder is resolved against the working directory here, once, so a later change of
// directory does not move the path.
SuiteBridgeLibrary::SuiteBridgeLibrary(const QString &programFolder)
    : m_library(QFileInfo(programFolder + u'/' + fileName()).absoluteFilePath())
{}

bool SuiteBridgeLibrary::load()
{
    if (isLoaded())
        return true;
    // An absolute path: the loader looks nowhere else.
    if (!QFileInfo(m_library.fileName()).isAbsolute() || !m_library.load())
        return false;
    const auto resolve = [this](const char *name) { return m_library.resolve(name); };
    // Held in a local until all five names resolve: isLoaded() tests m_create, so a library
    // lacking one does not count as loaded.
    auto create = reinterpret_cast<hlv::CreateInstanceFunction>(resolve(hlv::CreateInstanceName));
    m_canUnload = reinterpret_cast<hlv::CanUnloadNowFunction>(resolve(hlv::CanUnloadNowName));
    m_register = reinterpret_cast<hlv::RegisterServerFunction>(resolve(hlv::RegisterServerName));
    m_unregister
            = reinterpret_cast<hlv::UnregisterServerFunction>(resolve(hlv::UnregisterServerName));
    m_errorInfo = reinterpret_cast<hlv::GetErrorInfoFunction>(resolve(hlv::GetErrorInfoName));
    if (!create || !m_canUnload || !m_register || !m_unregister || !m_errorInfo) {
        m_library.unload();
        return false;
    }
    m_create = create;
    return true;
}

SuiteBridgeLibrary::Object SuiteBridgeLibrary::createObject() const
{
    if (!m_create)
        return Object();
    void *made = nullptr;
    // A success code with a null pointer also counts as a refusal.
    if (hlv::failed(m_create(hlv::ClassId, hlv::IID_IHLVClientObject, &made)) || !made)
        return Object();
    return Object(static_cast<hlv::IHLVClientObject *>(made));
}

hlv::HResult SuiteBridgeLibrary::registerServer() const
{
    return m_register ? m_register() : hlv::E_FAIL;
}

hlv::HResult SuiteBridgeLibrary::unregisterServer() const
{
    return m_unregister ? m_unregister() : hlv::E_FAIL;
}

bool SuiteBridgeLibrary::canUnloadNow() const
{
    return !m_canUnload || m_canUnload() == hlv::S_OK;
}

std::optional<hlv::ErrorInfo> SuiteBridgeLibrary::takeErrorInfo() const
{
    hlv::ErrorInfo info;
    if (!m_errorInfo || m_errorInfo(&info) != hlv::S_OK)
        return std::nullopt;
    return info;
}

} // namespace velumo
