#pragma once

#include "platform/SuiteBridgeLibrary.h"

#include <QString>
#include <optional>

// The program's tie to the tool suite that started it: the bridge library and the bridge
// object of the last start-up question, the suite project's values and its target devices.
// The bridge's calls never stop the program: a failing call leaves its out values empty, and
// the last failure's number and text stay for the report.
class SuiteLink
{
public:
    explicit SuiteLink(const QString &programFolder);

    // A new bridge object replaces the previous one; false when the library cannot be loaded.
    bool newObject();
    hlv::IHLVClientObject *object() const { return m_object.get(); }
    // Notes a call's result: a failure keeps its number and the bridge's text for it.
    hlv::HResult note(hlv::HResult result);
    // "Halvon: ERROR: number: text" of the last failed call (0 and no text when none failed).
    QString failureReport() const;

    // The suite project's values (GetProjectInfo's outputs).
    QString ProjectName, HVKFileName, BasePath, HVKKey, TargetKey, ToolBasePath, ToolFileName,
            FileType;
    // The target PLC and MC unit.
    QString sTargetDeviceName;
    QString sSIOUName;
    QString sSIOUModelName;
    qint32 lSIOUUnitNumber = 0;

    // The tool file the suite names: its folder and name joined by one separator.
    QString toolFile() const;

private:
    velumo::SuiteBridgeLibrary m_library;
    velumo::SuiteBridgeLibrary::Object m_object;
    hlv::HResult m_lastError = 0;
    QString m_lastErrorText;
};
