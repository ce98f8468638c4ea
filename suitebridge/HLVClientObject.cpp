/*
 * Implements the reference-counted object through which a program learns how it was started and
 * which project and devices it belongs to. ParseCmdLine checks the arguments and hands back the
 * configuration file's name; ProcessStartup reads that file into m_record, from which the
 * Get...Info methods then copy, so they come after it. PrepareToolShutdown empties the record
 * again. Messages come from m_messages, which SetLanguage replaces, and suite codes also leave a
 * description in the calling thread's error information.
 */
#include "suitebridge/HLVClientObject.h"

#include <optional>

namespace hlv {

namespace {

// One slot for each thread, so a description must be fetched on the thread whose call failed.
thread_local std::optional<ErrorInfo> threadErrorInfo;

bool sameId(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Lets a caller pass null for the values it does not want.
template<typename T>
void put(T *place, const T &value)
{
    if (place)
        *place = value;
}

} // namespace

void setThreadErrorInfo(const ErrorInfo &info)
{
    threadErrorInfo = info;
}

std::optional<ErrorInfo> takeThreadErrorInfo()
{
    std::optional<ErrorInfo> info;
    // The swap leaves the slot empty, so a second call without a new error gives nothing.
    info.swap(threadErrorInfo);
    return info;
}

std::atomic<int> HLVClientObject::s_liveObjects{0};

HLVClientObject::HLVClientObject(QString folder)
    : m_folder(std::move(folder))
{
    ++s_liveObjects;
}

HLVClientObject::~HLVClientObject()
{
    --s_liveObjects;
}

int HLVClientObject::liveObjects()
{
    return s_liveObjects.load();
}

HResult HLVClientObject::QueryInterface(const QString &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Both interfaces derive from IUnknown separately, so the object contains two of them. The
    // request for IUnknown is answered through IHLVClientObject each time, which keeps the pointer
    // the same for comparison. The casts matter, as a void pointer must hold the address of the
    // very interface asked for.
    if (sameId(iid, IID_IUnknown) || sameId(iid, IID_IHLVClientObject))
        *object = static_cast<IHLVClientObject *>(this);
    else if (sameId(iid, IID_ISupportErrorInfo))
        *object = static_cast<ISupportErrorInfo *>(this);
    else
        return 0x80004002; // no such interface
    // The caller owns this reference and has to give it back with Release.
    AddRef();
    return S_OK;
}

std::uint32_t HLVClientObject::AddRef()
{
    return ++m_references;
}

std::uint32_t HLVClientObject::Release()
{
    // The count is kept in a local because the member is gone after the delete. The object must
    // have been made with new, and nobody may touch it once 0 is returned.
    const std::uint32_t left = --m_references;
    if (left == 0) {
        PrepareToolShutdown();
        delete this;
    }
    return left;
}

HResult HLVClientObject::InterfaceSupportsErrorInfo(const QString &iid)
{
    return sameId(iid, IID_IHLVClientObject) ? S_OK : S_FALSE;
}

HResult HLVClientObject::ParseCmdLine(const Variant &vArgs, std::int32_t *pbHVIStartup,
                                      QString *bstrCFGFile, std::int32_t *pbOnline)
{
    if (!pbHVIStartup || !bstrCFGFile || !pbOnline)
        return E_INVALIDARG;
    *pbHVIStartup = m_linked;
    *pbOnline = 0;
    *bstrCFGFile = QString();
    if (vArgs.kind != Variant::Kind::StringArray || vArgs.array.dimensions != 1)
        return E_INVALIDARG;
    const QStringList &args = vArgs.array.elements;
    // The size is tested first, which makes the indexing valid. Arguments go by position: the
    // first is not looked at and those after the fourth are ignored. The switches must match
    // exactly, while the ending may be in any case, so "/n", "/off", "X.CFG" after the program
    // name pass.
    const bool valid = args.size() >= 4
                       && (args[1] == QLatin1String("/n") || args[1] == QLatin1String("/o"))
                       && (args[2] == QLatin1String("/off") || args[2] == QLatin1String("/on"))
                       && args[3].endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive);
    if (!valid)
        return E_FAIL;
    // Stored only after the whole check, so a refused command line leaves the earlier values
    // alone.
    m_onlineSwitch = args[2];
    m_startupFile = args[3];
    *pbOnline = args[2] == QLatin1String("/off") ? 1 : 0;
    *bstrCFGFile = args[3];
    return S_OK;
}

HResult HLVClientObject::ProcessStartup(const QString &bstrClientName, const QString &bstrCFGFile,
                                        HVIAction *pAction, std::int32_t *pbLinkedToHVK)
{
    m_clientName = bstrClientName;
    // Stays in force when pAction is null; the code still runs on to the end, so the linked state
    // is handed out and the result reported on every path.
    HResult result = E_INVALIDARG;
    if (pAction) {
        *pAction = hvi_None;
        // The target component is asked for only once the file has been read. The file type is
        // tested before the project name, so "Open" decides even when a name is present.
        if (!m_record.ReadStartupConfig(bstrCFGFile) || !m_record.HasTargetComponent()) {
            result = SuiteInvalidFile;
        } else if (m_record.fileType.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0) {
            *pAction = hvi_Open;
            m_linked = 0;
            result = S_OK;
        } else if (m_record.projectName.isEmpty()) {
            *pAction = hvi_New;
            m_linked = 0;
            result = S_OK;
        } else {
            result = E_FAIL;
        }
    }
    put(pbLinkedToHVK, m_linked);
    // SuiteInvalidFile, 0xC0040007, maps to id 115, "Quirn Error: Invalid file" in English. E_FAIL
    // and E_INVALIDARG are not suite codes and get no description.
    return ReportSuiteError(result);
}

HResult HLVClientObject::ProcessStartupStandAlone(const QString &, const QString &,
                                                  std::int32_t *)
{
    return E_NOTIMPL;
}

HResult HLVClientObject::GetProjectInfo(QString *ProjectName, QString *HVKFileName,
                                        QString *BasePath, QString *HVKKey, QString *TargetKey,
                                        QString *ToolBasePath, QString *ToolFileName,
                                        QString *FileType)
{
    // Refused only when no place at all is given; a single one is enough.
    if (!ProjectName && !HVKFileName && !BasePath && !HVKKey && !TargetKey && !ToolBasePath
        && !ToolFileName && !FileType)
        return E_INVALIDARG;
    put(ProjectName, m_record.projectName);
    put(HVKFileName, m_record.hvkFileName);
    put(BasePath, m_record.basePath);
    put(HVKKey, m_record.projectKey);
    put(TargetKey, m_record.targetKey);
    put(ToolBasePath, m_record.toolBasePath);
    put(ToolFileName, m_record.toolFileName);
    put(FileType, m_record.fileType);
    return S_OK;
}

HResult HLVClientObject::GetRelayDeviceInfo(QString *Name, QString *Config)
{
    if (!Name && !Config)
        return E_INVALIDARG;
    put(Name, m_record.relayName);
    put(Config, m_record.relayConfig);
    return S_OK;
}

HResult HLVClientObject::GetTargetDeviceInfo(QString *Name, QString *Config)
{
    if (!Name && !Config)
        return E_INVALIDARG;
    put(Name, m_record.targetName);
    put(Config, m_record.targetConfig);
    return S_OK;
}

HResult HLVClientObject::GetSIOUDeviceInfo(QString *Key, QString *Name, QString *ModelName,
                                           std::int32_t *lUnitNumber)
{
    // Unlike the other getters this one accepts a call with every place null and still answers
    // S_OK.
    put(Key, m_record.targetKey);
    put(Name, m_record.unitName);
    put(ModelName, m_record.modelName);
    put(lUnitNumber, m_record.unitNumber);
    return S_OK;
}

HResult HLVClientObject::ToolProjectSaveAs(const QString &, QString *, std::int32_t *,
                                           std::int32_t *)
{
    return E_NOTIMPL;
}

HResult HLVClientObject::PrepareToolShutdown()
{
    m_record.ClearValues();
    // S_FALSE does not count as a failure: failed() tests only the top bit. Release calls this
    // method too, just before the object is deleted.
    return S_FALSE;
}

HResult HLVClientObject::GetFormattedString(HLVMessage lMessageId, const StringArray *pArgs,
                                            QString *pbstrMessage)
{
    if (!pbstrMessage)
        return E_POINTER;
    const auto text = m_messages.text(lMessageId);
    if (!text)
        return E_INVALIDARG;
    // Without a one-dimensional array the text goes out raw, with its "%s" in place and without
    // the cut to 999 characters.
    if (!pArgs || pArgs->dimensions != 1) {
        *pbstrMessage = *text;
        return S_OK;
    }
    *pbstrMessage = formatMessage(*text, pArgs->elements);
    return S_OK;
}

HResult HLVClientObject::VGetFormattedString(HLVMessage lMessageId, const Variant &vArgs,
                                             QString *pbstrMessage)
{
    switch (vArgs.kind) {
    case Variant::Kind::Null:
        return GetFormattedString(lMessageId, nullptr, pbstrMessage);
    case Variant::Kind::StringArray:
        return GetFormattedString(lMessageId, &vArgs.array, pbstrMessage);
    // Empty variants and arrays by reference end up here too. As the kind is tested first, they
    // give E_INVALIDARG even when the message place is null.
    default:
        return E_INVALIDARG;
    }
}

HResult HLVClientObject::SetLanguage(std::int32_t nLanguageId)
{
    auto source = MessageSource::forLanguage(nLanguageId, m_folder);
    // On failure the current language stays in use.
    if (!source)
        return E_FAIL;
    m_messages = std::move(*source);
    return S_OK;
}

HResult HLVClientObject::ReportSuiteError(HResult code) const
{
    // Other codes leave the thread's error information as it was, so an older description may
    // still be waiting there. The code is returned unchanged, which lets callers return this call
    // directly.
    if (const auto description = describeSuiteError(m_messages, code))
        setThreadErrorInfo({QLatin1String(IID_IHLVClientObject), QLatin1String(ProgId),
                            *description});
    return code;
}

} // namespace hlv
