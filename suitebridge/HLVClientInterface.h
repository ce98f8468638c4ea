#pragma once

// The suite bridge's interface: what the bridge library `HLVClientConnection` exports and the
// program that loads it calls. Both deliverables build against this one header, which fixes the
// identifiers, result codes, enumerations and the object's methods in their order.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace hlv {

// A method's result: the suite's 32-bit codes, compared as unsigned numbers.
using HResult = std::uint32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = 0x80004001;
inline constexpr HResult E_POINTER = 0x80004003;
inline constexpr HResult E_FAIL = 0x80004005;
inline constexpr HResult E_INVALIDARG = 0x80070057;
// Suite codes the program meets.
inline constexpr HResult SuiteInvalidFile = 0xC0040007;
inline constexpr HResult SuiteOpenedError = 0xC0040809;

inline bool failed(HResult result)
{
    return (result & 0x80000000u) != 0;
}

// Identifiers shared by the library and the program.
inline constexpr const char *ClassId = "{6F1C2A8E-4B7D-4E21-9C3A-5D8E2F1B7A40}";
inline constexpr const char *IID_IHLVClientObject = "{6F1C2A8E-4B7D-4E21-9C3A-5D8E2F1B7A41}";
inline constexpr const char *TypeLibId = "{6F1C2A8E-4B7D-4E21-9C3A-5D8E2F1B7A42}";
inline constexpr const char *IID_IUnknown = "{6F1C2A8E-4B7D-4E21-9C3A-5D8E2F1B7A43}";
inline constexpr const char *IID_ISupportErrorInfo = "{6F1C2A8E-4B7D-4E21-9C3A-5D8E2F1B7A44}";
inline constexpr const char *ProgId = "HLVClientConnection.HLVClientObject.1";
inline constexpr const char *VersionIndependentProgId = "HLVClientConnection.HLVClientObject";
inline constexpr const char *ClassName = "HLVClientObject Class";

// The start-up action.
enum HVIAction : std::int32_t {
    hvi_None = 0,
    hvi_New = 1,
    hvi_Latest = 2,
    hvi_Imported = 3,
    hvi_Open = 4,
};

// The messages a caller may format.
enum HLVMessage : std::int32_t {
    HLV_FILE_OPEN = 142,
    HLV_IMPORT_NO_CHECK = 143,
    HLV_RENAME_CLASH = 144,
    HLV_MISSING_DEVICE = 145,
    HLV_CONFIGURATION_MISMATCH = 146,
    HLV_FAILED_TO_IMPORT = 147,
    HLV_COMPLETE_IMPORT = 148,
    HLV_OPEN_ERROR = 149,
    HLV_INVALID_COMMANDLINE = 150,
    HLV_CONNECT_FAILED = 151,
};

// An array of strings with its number of dimensions (the elements in order).
struct StringArray
{
    int dimensions = 1;
    QStringList elements;
};

// A variant argument: nothing, a null, an array of strings held directly or by reference, or
// anything else.
struct Variant
{
    enum class Kind { Empty, Null, StringArray, StringArrayByReference, Other };
    Kind kind = Kind::Empty;
    StringArray array;

    static Variant null() { return {Kind::Null, {}}; }
    static Variant strings(const QStringList &elements, int dimensions = 1)
    {
        return {Kind::StringArray, {dimensions, elements}};
    }
};

// The thread's error information, set by a method that reports a suite code.
struct ErrorInfo
{
    QString iid;
    QString source;
    QString description;
};

// Reference counting and interface lookup of every bridge object. Out places are pointers: a
// null pointer is a place the caller did not give, which some methods answer with E_INVALIDARG.
class IUnknown
{
public:
    virtual HResult QueryInterface(const QString &iid, void **object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class ISupportErrorInfo : public IUnknown
{
public:
    virtual HResult InterfaceSupportsErrorInfo(const QString &iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

class IHLVClientObject : public IUnknown
{
public:
    virtual HResult ParseCmdLine(const Variant &vArgs, std::int32_t *pbHVIStartup,
                                 QString *bstrCFGFile, std::int32_t *pbOnline) = 0;
    virtual HResult ProcessStartup(const QString &bstrClientName, const QString &bstrCFGFile,
                                   HVIAction *pAction, std::int32_t *pbLinkedToHVK) = 0;
    virtual HResult ProcessStartupStandAlone(const QString &bstrClientName,
                                             const QString &bstrToolFile,
                                             std::int32_t *pbLinkedToHVK) = 0;
    virtual HResult GetProjectInfo(QString *ProjectName, QString *HVKFileName, QString *BasePath,
                                   QString *HVKKey, QString *TargetKey, QString *ToolBasePath,
                                   QString *ToolFileName, QString *FileType) = 0;
    virtual HResult GetRelayDeviceInfo(QString *Name, QString *Config) = 0;
    virtual HResult GetTargetDeviceInfo(QString *Name, QString *Config) = 0;
    virtual HResult GetSIOUDeviceInfo(QString *Key, QString *Name, QString *ModelName,
                                      std::int32_t *lUnitNumber) = 0;
    virtual HResult ToolProjectSaveAs(const QString &bstrFilter, QString *pbstrToolFile,
                                      std::int32_t *plCurSel, std::int32_t *pbCancelled) = 0;
    virtual HResult PrepareToolShutdown() = 0;
    virtual HResult GetFormattedString(HLVMessage lMessageId, const StringArray *pArgs,
                                       QString *pbstrMessage) = 0;
    virtual HResult VGetFormattedString(HLVMessage lMessageId, const Variant &vArgs,
                                        QString *pbstrMessage) = 0;
    virtual HResult SetLanguage(std::int32_t nLanguageId) = 0;

protected:
    ~IHLVClientObject() = default;
};

// The library's entry points, resolved by name.
extern "C" {
// A new object of the class, handed out through the asked interface with one reference.
using CreateInstanceFunction = HResult (*)(const char *classId, const char *iid, void **object);
// S_OK when no object is alive, so that the library may be unloaded; S_FALSE otherwise.
using CanUnloadNowFunction = HResult (*)();
// Writes (or removes) the class's registration entries in the settings store.
using RegisterServerFunction = HResult (*)();
using UnregisterServerFunction = HResult (*)();
// Hands out the calling thread's error information and clears it; S_FALSE when there is none.
using GetErrorInfoFunction = HResult (*)(ErrorInfo *info);
}
inline constexpr const char *CreateInstanceName = "HLV_CreateInstance";
inline constexpr const char *CanUnloadNowName = "HLV_CanUnloadNow";
inline constexpr const char *RegisterServerName = "HLV_RegisterServer";
inline constexpr const char *UnregisterServerName = "HLV_UnregisterServer";
inline constexpr const char *GetErrorInfoName = "HLV_GetErrorInfo";

} // namespace hlv
