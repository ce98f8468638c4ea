#pragma once

#include <QString>

#include <cstdint>

namespace hlv {

// The values of a suite start-up file (.cfg) that the bridge hands out: the suite project, the
// relay PLC, the target component (the PLC to work on) and the target unit. A new record holds
// empty texts and unit number 0; reading a file changes only the values the file gives.
class StartupRecord
{
public:
    // [Project]
    QString projectName;
    QString hvkFileName; // the project name followed by ".hvk"
    QString basePath;    // always ends in "\"
    QString projectKey;
    QString targetKey;
    QString toolBasePath; // always ends in "\"
    QString toolFileName;
    QString fileType;
    // [RelayPLC]
    QString relayName;
    QString relayConfig;
    // [TargetCompo]
    QString targetName;
    QString targetConfig;
    // [TargetSIOU], with the model name shared with [TargetCompo]
    QString unitName;
    QString modelName;
    std::int32_t unitNumber = 0;

    // Reads the named file (double quotes around the path are dropped). False when the file
    // cannot be opened or a read fails part-way (values already taken stay).
    bool ReadStartupConfig(const QString &path);
    // Reads the text of a start-up file line by line.
    void readText(const QByteArray &content);
    // The text after a line's first double quote up to the next one; empty without two quotes.
    static QString ExtractQuotedValue(const QString &line);
    bool HasTargetComponent() const { return !targetName.isEmpty() && !targetConfig.isEmpty(); }
    // Empties the project's values and the relay PLC's and target component's name and
    // configuration; the target unit's name, the model name and the unit number stay.
    void ClearValues();

private:
    enum class Section { None, RelayPlc, TargetComponent, Project, TargetUnit };
    void readLine(const QString &line, Section &section);
    void readProjectLine(const QString &line, const QString &value);
    void readDeviceLine(const QString &line, const QString &value, QString &name, QString &config,
                        bool takesModel);
};

} // namespace hlv
