#pragma once

#include "platform/SuiteBridgeLibrary.h"

#include <QString>
#include <optional>

// What the tool suite says of the device the open project stands for, as the transfers check
// it: whether the project is linked, the target PLC's name, the target MC unit's name, model
// and unit number.
struct SuiteTargetData
{
    bool linked = false;
    QString plcName;
    QString unitName;
    QString modelName;
    qint32 unitNumber = 0;
};

// The unit model of a suite model name: the name up to and with "MV281" (or else "MV481"),
// found without regard to case and written in capitals; a name without either stays.
QString suiteUnitModel(const QString &modelName);
// A unit number as the suite's unit is given it: two digits below 10.
QString suiteUnitNumberText(qint32 number);
// The PLC configuration with a time-out entry of 10000 ms in place of its own, or put before
// its "FRAME:" entry; nothing when it has neither (or "FRAME:" stands in its first two
// characters).
std::optional<QString> withUnitTimeout(const QString &config);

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
    // The target device as the transfers check it.
    SuiteTargetData targetData(bool linked) const;

private:
    velumo::SuiteBridgeLibrary m_library;
    velumo::SuiteBridgeLibrary::Object m_object;
    hlv::HResult m_lastError = 0;
    QString m_lastErrorText;
};
