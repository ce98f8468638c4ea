#pragma once

#include "core/PendingFlashAreas.h"
#include "model/ErrorLogClass.h"
#include "model/IOStatusClass.h"
#include "model/KeyedCollection.h"
#include "model/UnitDocuments.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace velumo {

// One MC unit of a PLC: its identity and link settings as the project file holds them (tagged
// values keep their four-character tag in front), its documents, and what its model can do.
// The model's capabilities are derived whenever `name` is written.
class MCClass
{
public:
    using IOGroups = std::vector<std::shared_ptr<IOStatusClass>>;

    MCClass();
    ~MCClass();
    MCClass(const MCClass &) = delete;
    MCClass &operator=(const MCClass &) = delete;

    // The model's capabilities, derived from `name`.
    int NumberOfAxis = 0;
    int tasks = 0;
    std::vector<ErrorLogClass> ErrorLog; // at most 200 entries
    IOGroups GeneralInputs;
    IOGroups AxisInputs;
    IOGroups GeneralOutputs;
    IOGroups TaskOutputs;
    IOGroups AxisOutputs;
    int NumberOfGeneralInputs = 0;
    int NumberOfGeneralOutputs = 0;
    int Task = 0; // the task chosen in the task monitor
    bool FlashMemory = false;
    bool HasErrorLog = false;
    bool SupportsNetworkAddresses = false;
    bool bHalvon = false;  // the suite project's target unit
    bool bProtect = false; // protected by the suite project
    QStringList MotionControllers;
    int CurrentGroup = 0; // the monitor coordinate group shown, 0 to 5

    // Link settings, tree place and documents.
    int ResponseTime = 10; // seconds
    QString COMport = QStringLiteral("COM1");
    int MyPositionsFormHandle = 0;
    int MCImage() const { return bHalvon ? 14 : 3; }
    bool fJustAdded = false;
    int GCodeCount = 0;
    QString MCsPLCnumber;
    QString MCNodeName;
    QString MCNodeKey;
    std::shared_ptr<IPositionData> obMCPositionData() const { return m_positions; }
    void setObMCPositionData(std::shared_ptr<IPositionData> positions);
    std::shared_ptr<IParameterSet> obMCParameter() const { return m_parameters; }
    // Clearing a held set first lets go of its parameter groups.
    void setObMCParameter(std::shared_ptr<IParameterSet> parameters);
    int MCid = 0;
    int SetProgramId();
    // The areas downloaded into this unit and not yet written to its flash memory.
    PendingFlashAreas pendingFlash;
    KeyedCollection<IGCodeProgram> colMCPrograms;
    QString MCPositions;
    QString MCParameters;
    QString MCResp;       // "Resp" & seconds
    QString MCUnitNumber; // "McUn" & unit number
    QString MCTitle;      // "McTi" & the user's name of the unit
    QString MCno;         // "McNo" & node number
    QString MCNe;         // "McNe" & network number
    QString MCName;       // "McNa" & model

    // The model. Writing an unknown name tells the user and changes nothing (false).
    QString name() const { return m_name; }
    bool setName(const QString &model);
    // Everything writing `name` changes, so that a dialog can put a unit back as it found it.
    struct ModelState
    {
        QString name;
        int NumberOfAxis, tasks, NumberOfGeneralInputs, NumberOfGeneralOutputs;
        bool FlashMemory, HasErrorLog, SupportsNetworkAddresses;
        IOGroups GeneralInputs, AxisInputs, GeneralOutputs, TaskOutputs, AxisOutputs;
        std::vector<ErrorLogClass> ErrorLog;
    };
    ModelState modelState() const;
    void restoreModelState(const ModelState &state);
    // Sets the monitor coordinate groups' names and units in the current language.
    void SetGroups();
    // Empty for an index outside 0 to 5 (0 to 4 for Axis).
    QString GroupName(int index) const;
    QString GroupUnits(int index) const;
    QString Axis(int index) const;
    void NextCurrentGroup() { CurrentGroup = (CurrentGroup + 1) % 6; }
    void ClearErrorLog() { ErrorLog.clear(); }

    // The language code and database path that the program reads through the current unit.
    QString Language() const { return m_language; }
    void setLanguage(const QString &code);
    QString Database() const { return m_database; }
    // Ends the path in ".mdb" (small letters) and hands the stored text back in `path`.
    void setDatabase(QString &path);
    QString Offset;
    // The LQ5 model a running download script serves; other texts are refused (false).
    QString NameSCR() const { return m_nameSCR; }
    bool setNameSCR(const QString &model);

    // Export of the unit's documents to stand-alone files. An empty folder asks whether all
    // go into one chosen folder; the marker folder (exportFolderMarker) has every file named
    // by the user. True when every document was written or there was nothing to write.
    // When it stops at a document it could not write, that document and the ones after it are
    // added to `notExported` (see NotExported).
    bool ExportMC(const QString &folder = {}, QStringList *notExported = nullptr);
    bool ExportParameters(const QString &folder = {});
    bool ExportPositions(const QString &folder = {});
    bool ExportPrograms(const QString &folder = {});
    // The program at that position (from 1), given as text; false when it is not a number.
    bool ExportProgram(const QString &programNumber, const QString &folder = {});
    // The program of the project tree's selected node, into a file the user names.
    bool ExportSelectedProgram();

    // Lets the user choose among program names: `SelectedPrograms` holds them from index 1 to
    // `ct` and, on return, only its element 0 followed by the chosen names. One name for a
    // verify (`SingleSelect`), several for an upload; `FunctionMessage` is the OK button's
    // caption. True when a name was chosen.
    bool SelectPrograms(QStringList &SelectedPrograms, bool SingleSelect,
                        const QString &FunctionMessage, const QString &DefaultProgram, int ct);

    // Closing the documents' windows, taking back what they hold first.
    void CloseMyPositionClass();
    void CloseMyParameterClass();
    void CLoseObjectsForms();
    void ReOrganiseGCodeCollection();
    void UpDateMyObjectsCaptions();
    void UpdateObjectsForms();
    void UpdateMyPositionsForm();

    // Hands the unit's language code, database path, model, response time and port to the core
    // while it is current (the communications layer reads them there).
    void copyToProgramValues() const;

private:
    void deriveCapabilities(int model);
    void buildIOGroups();

    QString m_name;
    QString m_language;
    QString m_database;
    QString m_nameSCR;
    int m_programCounter = 0;
    std::shared_ptr<IPositionData> m_positions;
    std::shared_ptr<IParameterSet> m_parameters;
    std::array<QString, 5> m_axisLetters;
    std::array<QString, 6> m_groupNames;
    std::array<QString, 6> m_groupUnits;
};

// The folder text that stands for "no common folder": every exported file is named by the user.
const QString &exportFolderMarker();

// The five unit models in their fixed order.
const QStringList &motionControllerModels();
// The position of a model in that list (case-insensitive), or -1.
int motionControllerIndex(const QString &model);

// The program-wide current unit. Reading it while empty makes a new unit and keeps it. Setting
// it also sets the core's copies of the unit's language code and database path.
std::shared_ptr<MCClass> obCurrentMC();
void setObCurrentMC(std::shared_ptr<MCClass> unit);
// Empties it (a unit removed or a new unit abandoned).
void clearObCurrentMC();
bool isCurrentMC(const MCClass *unit);

} // namespace velumo
