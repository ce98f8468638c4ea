#pragma once

#include "suitebridge/BridgeMessages.h"
#include "suitebridge/HLVClientInterface.h"
#include "suitebridge/StartupRecord.h"

#include <atomic>

namespace hlv {

// The bridge object: reads the suite's start-up file when asked for the start-up action, hands
// out copies of what it read, formats its messages in its current language, and forgets the
// start-up values when told that the program's project closes. One object serves one start-up.
class HLVClientObject final : public IHLVClientObject, public ISupportErrorInfo
{
public:
    // `folder`: the library's own folder, where language modules are looked for.
    explicit HLVClientObject(QString folder);
    HLVClientObject(const HLVClientObject &) = delete;
    HLVClientObject &operator=(const HLVClientObject &) = delete;

    // The objects alive in this library.
    static int liveObjects();

    HResult QueryInterface(const QString &iid, void **object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    HResult InterfaceSupportsErrorInfo(const QString &iid) override;

    HResult ParseCmdLine(const Variant &vArgs, std::int32_t *pbHVIStartup, QString *bstrCFGFile,
                         std::int32_t *pbOnline) override;
    HResult ProcessStartup(const QString &bstrClientName, const QString &bstrCFGFile,
                           HVIAction *pAction, std::int32_t *pbLinkedToHVK) override;
    HResult ProcessStartupStandAlone(const QString &bstrClientName, const QString &bstrToolFile,
                                     std::int32_t *pbLinkedToHVK) override;
    HResult GetProjectInfo(QString *ProjectName, QString *HVKFileName, QString *BasePath,
                           QString *HVKKey, QString *TargetKey, QString *ToolBasePath,
                           QString *ToolFileName, QString *FileType) override;
    HResult GetRelayDeviceInfo(QString *Name, QString *Config) override;
    HResult GetTargetDeviceInfo(QString *Name, QString *Config) override;
    HResult GetSIOUDeviceInfo(QString *Key, QString *Name, QString *ModelName,
                              std::int32_t *lUnitNumber) override;
    HResult ToolProjectSaveAs(const QString &bstrFilter, QString *pbstrToolFile,
                              std::int32_t *plCurSel, std::int32_t *pbCancelled) override;
    HResult PrepareToolShutdown() override;
    HResult GetFormattedString(HLVMessage lMessageId, const StringArray *pArgs,
                               QString *pbstrMessage) override;
    HResult VGetFormattedString(HLVMessage lMessageId, const Variant &vArgs,
                                QString *pbstrMessage) override;
    HResult SetLanguage(std::int32_t nLanguageId) override;

    // Sets the thread's error information for a suite code; returns the code unchanged.
    HResult ReportSuiteError(HResult code) const;

private:
    ~HLVClientObject();

    static std::atomic<int> s_liveObjects;

    QString m_folder;
    StartupRecord m_record;
    std::int32_t m_linked = 0; // this bridge keeps no link to a suite project
    QString m_onlineSwitch;
    QString m_startupFile;
    QString m_clientName;
    MessageSource m_messages;
    std::uint32_t m_references = 0;
};

// The calling thread's error information, set by ReportSuiteError.
void setThreadErrorInfo(const ErrorInfo &info);
// Hands it out and clears it; nothing when none is set.
std::optional<ErrorInfo> takeThreadErrorInfo();

} // namespace hlv
