#pragma once

#include "suitebridge/HLVClientInterface.h"

#include <QLibrary>
#include <QString>

#include <memory>
#include <optional>

namespace velumo {

// The suite bridge library as the program uses it: loaded by its full path from the program
// folder only (never from a search path), its objects created by class id and released when
// the last holder lets go.
class SuiteBridgeLibrary
{
public:
    static QString fileName();

    explicit SuiteBridgeLibrary(const QString &programFolder);
    // Loads the library and finds its entry points; false (with the loader's reason in
    // errorString()) when it cannot.
    bool load();
    bool isLoaded() const { return m_create != nullptr; }
    QString errorString() const { return m_library.errorString(); }

    struct Releaser
    {
        void operator()(hlv::IHLVClientObject *object) const
        {
            if (object)
                object->Release();
        }
    };
    using Object = std::unique_ptr<hlv::IHLVClientObject, Releaser>;
    // A new bridge object; null when the library is not loaded or refuses.
    Object createObject() const;

    hlv::HResult registerServer() const;
    hlv::HResult unregisterServer() const;
    bool canUnloadNow() const;
    // The error information the last failing call left on this thread, taken away.
    std::optional<hlv::ErrorInfo> takeErrorInfo() const;

private:
    QLibrary m_library;
    hlv::CreateInstanceFunction m_create = nullptr;
    hlv::CanUnloadNowFunction m_canUnload = nullptr;
    hlv::RegisterServerFunction m_register = nullptr;
    hlv::UnregisterServerFunction m_unregister = nullptr;
    hlv::GetErrorInfoFunction m_errorInfo = nullptr;
};

} // namespace velumo
