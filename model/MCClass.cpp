/*
 * Keeps an MC unit's model data, its documents' windows and the program-wide current unit in step.
 * Writing a model name looks up its index, which picks a capability row, and the I/O groups are
 * then sized from that row. Windows are found by handle in the shell's form list, and edited
 * positions and program text are taken back before their windows close. The current unit sits in
 * one static slot, and copyToProgramValues passes a unit's settings to the core only while that
 * slot holds it.
 */
#include "model/MCClass.h"

#include "model/ProgramSelection.h"
#include "model/ProjectTreeNodes.h"

#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

namespace velumo {

namespace {

// The enumerators double as indexes into motionControllerModels() and capabilityTable, so all
// three must keep the same order.
enum Model { RN700_MV481, RN700_MV281, T310K_MV281, LQ5W_MV281, LQ5W_MV481 };

// The table fills these fields by position. Its second row, {4, 4, 2, 2, false, true, true}, gives
// RN700-MV281 two axes, two tasks, an error log and network addresses, but no flash memory.
struct Capabilities
{
    int generalInputs, generalOutputs, axes, tasks;
    bool flash, errorLog, networkAddresses;
};

// By model, in the order of motionControllerModels(). The two-axis RN700 keeps four outputs.
constexpr std::array<Capabilities, 5> capabilityTable{{
        {4, 4, 4, 4, false, true, true},
        {4, 4, 2, 2, false, true, true},
        {4, 2, 2, 2, true, false, false},
        {4, 2, 2, 2, true, false, true},
        {4, 4, 4, 4, true, false, true},
}};

// The first form with the handle wins, and the result is null when there is none, so callers must
// test it.
FormEntry *findForm(int handle)
{
    for (FormEntry *form : shell().forms()) {
        if (form && form->handle() == handle)
            return form;
    }
    return nullptr;
}

void setFormCaption(int handle, const QString &caption)
{
    // The loop goes on after a match, so each form with this handle that can take a caption gets
    // it.
    for (FormEntry *form : shell().forms()) {
        if (!form || form->handle() != handle)
            continue;
        if (auto *captioned = dynamic_cast<CaptionedForm *>(form))
            captioned->setCaption(caption);
    }
}

std::shared_ptr<MCClass> &currentUnitSlot()
{
    // A function-local static is created at first use, so the slot does not depend on the order in
    // which other statics are initialised.
    static std::shared_ptr<MCClass> unit;
    return unit;
}

} // namespace

const QStringList &motionControllerModels()
{
    static const QStringList models{QStringLiteral("RN700-MV481"), QStringLiteral("RN700-MV281"),
                                    QStringLiteral("T310K-MV281"), QStringLiteral("LQ5W-MV281"),
                                    QStringLiteral("LQ5W-MV481")};
    return models;
}

int motionControllerIndex(const QString &model)
{
    const QStringList &models = motionControllerModels();
    for (int i = 0; i < models.size(); ++i) {
        if (models[i].compare(model, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MCClass::MCClass()
    : MotionControllers(motionControllerModels())
    , m_axisLetters{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                    QStringLiteral("U"), QString()}
{
    SetGroups();
    const Trnx::ProgramValues &program = Trnx::values();
    // A copy, because setDatabase rewrites its argument and the program's own path must stay as it
    // is.
    QString database = program.sDatabasePath;
    setDatabase(database);
    m_database = program.sDatabasePath; // kept exactly as the program holds it
    if (!program.sLanguageCode.isEmpty())
        m_language = program.sLanguageCode;
}

MCClass::~MCClass()
{
    // The windows are closed while the documents and handles still exist; the documents are
    // released after that.
    ClearErrorLog();
    if (m_positions)
        CloseMyPositionClass();
    if (m_parameters)
        CloseMyParameterClass();
    m_positions.reset();
    // The setter is used instead of a plain reset so that KillParameterSubClasses runs before the
    // set is let go.
    setObMCParameter(nullptr);
    colMCPrograms.clear();
}

void MCClass::setObMCPositionData(std::shared_ptr<IPositionData> positions)
{
    m_positions = std::move(positions);
}

void MCClass::setObMCParameter(std::shared_ptr<IParameterSet> parameters)
{
    // Must come before the assignment, which drops the unit's pointer to the old set. Replacing
    // one set with another skips this call.
    if (!parameters && m_parameters)
        m_parameters->KillParameterSubClasses();
    m_parameters = std::move(parameters);
}

int MCClass::SetProgramId()
{
    // The first id handed out is 1. ReOrganiseGCodeCollection renumbers the programs without
    // changing this counter.
    return ++m_programCounter;
}

bool MCClass::setName(const QString &model)
{
    // The lookup comes before any change, so a refused name leaves the unit as it was.
    const int index = motionControllerIndex(model);
    if (index < 0) {
        msgBox(model + LoadResString(693), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    m_name = model;
    // Capabilities come first because buildIOGroups takes its sizes from them.
    deriveCapabilities(index);
    buildIOGroups();
    copyToProgramValues();
    return true;
}

void MCClass::deriveCapabilities(int model)
{
    // Writing the same model again also empties the log, which is why ModelState carries a copy of
    // it.
    ClearErrorLog();
    const Capabilities &c = capabilityTable[size_t(model)];
    NumberOfGeneralInputs = c.generalInputs;
    NumberOfGeneralOutputs = c.generalOutputs;
    NumberOfAxis = c.axes;
    tasks = c.tasks;
    FlashMemory = c.flash;
    HasErrorLog = c.errorLog;
    SupportsNetworkAddresses = c.networkAddresses;
}

void MCClass::buildIOGroups()
{
    // New group objects are made instead of resizing the old ones, so a ModelState that shares the
    // old groups still holds them unchanged.
    auto fill = [](IOGroups &list, std::initializer_list<int> ids, int points) {
        list.clear();
        for (int id : ids) {
            auto group = std::make_shared<IOStatusClass>();
            group->name = LoadResString(id);
            // The count is the highest index: with 4 axes a group has indexes 0 to 4, five
            // entries.
            group->setCount(points);
            list.push_back(std::move(group));
        }
    };
    fill(GeneralInputs, {698}, NumberOfGeneralInputs);
    fill(AxisInputs, {699, 700, 701, 702, 703}, NumberOfAxis);
    fill(GeneralOutputs, {704}, NumberOfGeneralOutputs);
    fill(TaskOutputs, {705, 706}, tasks);
    fill(AxisOutputs, {707, 708, 709}, NumberOfAxis);
}

MCClass::ModelState MCClass::modelState() const
{
    // The values follow the member order of ModelState. Neighbouring numbers and flags share a
    // type, so a swapped pair would compile unnoticed.
    return ModelState{m_name,
                      NumberOfAxis,
                      tasks,
                      NumberOfGeneralInputs,
                      NumberOfGeneralOutputs,
                      FlashMemory,
                      HasErrorLog,
                      SupportsNetworkAddresses,
                      GeneralInputs,
                      AxisInputs,
                      GeneralOutputs,
                      TaskOutputs,
                      AxisOutputs,
                      ErrorLog};
}

void MCClass::restoreModelState(const ModelState &state)
{
    // The fields are assigned directly because setName would clear the log, build new groups and
    // refuse an empty name, which a unit has until its first model is set.
    m_name = state.name;
    NumberOfAxis = state.NumberOfAxis;
    tasks = state.tasks;
    NumberOfGeneralInputs = state.NumberOfGeneralInputs;
    NumberOfGeneralOutputs = state.NumberOfGeneralOutputs;
    FlashMemory = state.FlashMemory;
    HasErrorLog = state.HasErrorLog;
    SupportsNetworkAddresses = state.SupportsNetworkAddresses;
    GeneralInputs = state.GeneralInputs;
    AxisInputs = state.AxisInputs;
    GeneralOutputs = state.GeneralOutputs;
    TaskOutputs = state.TaskOutputs;
    AxisOutputs = state.AxisOutputs;
    ErrorLog = state.ErrorLog;
}

void MCClass::SetGroups()
{
    // Group 3 shows the reference coordinate again, in pulses.
    constexpr std::array<std::pair<int, int>, 5> groups{
            {{694, 328}, {695, 328}, {694, 331}, {696, 331}, {697, 328}}};
    // Entry i goes to index i + 1, so {695, 328} becomes group 2. Index 0 is not written here and
    // its name and units stay empty.
    for (size_t i = 0; i < groups.size(); ++i) {
        m_groupNames[i + 1] = LoadResString(groups[i].first);
        m_groupUnits[i + 1] = LoadResString(groups[i].second);
    }
}

QString MCClass::GroupName(int index) const
{
    return index >= 0 && index < 6 ? m_groupNames[size_t(index)] : QString();
}

QString MCClass::GroupUnits(int index) const
{
    return index >= 0 && index < 6 ? m_groupUnits[size_t(index)] : QString();
}

QString MCClass::Axis(int index) const
{
    return index >= 0 && index < 5 ? m_axisLetters[size_t(index)] : QString();
}

void MCClass::setLanguage(const QString &code)
{
    m_language = code;
    copyToProgramValues();
}

void MCClass::setDatabase(QString &path)
{
    // An ending in any case is removed first, so "plant.MDB" and "plant" both become "plant.mdb",
    // without a doubled ending.
    if (path.right(4).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0)
        path.chop(4);
    path += QLatin1String(".mdb");
    m_database = path;
    copyToProgramValues();
}

bool MCClass::setNameSCR(const QString &model)
{
    const int index = motionControllerIndex(model);
    // An RN700 or T310K model is known but still refused here, with the same message as an unknown
    // text.
    if (index != LQ5W_MV281 && index != LQ5W_MV481) {
        msgBox(model + LoadResString(693), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    m_nameSCR = model;
    return true;
}

void MCClass::copyToProgramValues() const
{
    // Without this test a unit in the background would overwrite the current unit's values in the
    // core. MCName, ResponseTime and COMport are plain fields, so a new value in them reaches the
    // core at the next call of this method.
    if (!isCurrentMC(this))
        return;
    Trnx::values().currentUnitLanguage = m_language;
    Trnx::values().currentUnitDatabase = m_database;
    Trnx::values().currentUnitModel = m_name;
    Trnx::values().currentUnitMCName = MCName;
    Trnx::values().currentUnitResponseTime = ResponseTime;
    Trnx::values().currentUnitCOMport = COMport;
}

void MCClass::CloseMyPositionClass()
{
    if (!m_positions || !m_positions->IsMyFormShown())
        return;
    FormEntry *form = findForm(MyPositionsFormHandle);
    if (!form)
        return;
    // The window's table is the one the user edited: the unit keeps it.
    if (auto *positions = dynamic_cast<PositionsForm *>(form)) {
        // A window without a table leaves the unit with the data it already holds.
        if (auto table = positions->pdData())
            m_positions = std::move(table);
    }
    form->close();
}

void MCClass::CloseMyParameterClass()
{
    if (!m_parameters || !m_parameters->IsMyFormShown())
        return;
    // DeleteSet takes no argument and works on the coordinator's current set, so this set is shown
    // first to become the current one.
    m_parameters->ShowMyForm();
    // Showing a set whose windows are all gone clears its flag and leaves the coordinator's
    // current set as it was: deleting then would close another unit's set.
    if (!m_parameters->IsMyFormShown())
        return;
    if (IParamsMaster *coordinator = obParamsMaster())
        coordinator->DeleteSet();
}

void MCClass::CLoseObjectsForms()
{
    if (m_positions)
        CloseMyPositionClass();
    if (m_parameters)
        CloseMyParameterClass();
    for (const auto &program : colMCPrograms) {
        if (!program->IsMyFormShown())
            continue;
        FormEntry *form = findForm(program->MyGCodesFormHandle());
        if (!form)
            return; // stops quietly at the first failure
        // The text below is read from the shell's active form, not from the form found by handle,
        // so this window has to be active first.
        form->activate();
        // The active child's editor text goes into its program, then into the unit's.
        if (auto *editor = dynamic_cast<GCodeProgramForm *>(shell().activeForm())) {
            if (IGCodeProgram *shown = editor->gcpData()) {
                shown->UpdateMyGCodeClass();
                program->setSCode(shown->sCode());
            }
        }
        program->CloseMyForm();
    }
}

void MCClass::ReOrganiseGCodeCollection()
{
    // A second collection avoids key clashes and keeps the order. With "2" removed from "1", "2",
    // "3", the remaining programs become "1" and "2".
    KeyedCollection<IGCodeProgram> renumbered;
    int id = 0;
    for (const auto &program : colMCPrograms) {
        program->setGCodeProgramId(++id);
        renumbered.Add(program, QString::number(id));
    }
    colMCPrograms = std::move(renumbered);
    GCodeCount = colMCPrograms.Count();
}

void MCClass::UpDateMyObjectsCaptions()
{
    if (m_parameters && m_parameters->IsMyFormShown())
        m_parameters->ResetCaptions();
    // A node missing from the tree gives an empty text, and the captions then start with ": ".
    const QString nodeText = treeNodes().text(MCNodeKey).value_or(QString());
    if (m_positions && m_positions->IsMyFormShown())
        setFormCaption(MyPositionsFormHandle,
                       nodeText + QLatin1String(": ") + m_positions->sTitle());
    for (const auto &program : colMCPrograms) {
        if (program->IsMyFormShown())
            setFormCaption(program->MyGCodesFormHandle(),
                           nodeText + QLatin1String(": ") + program->sTitle());
    }
}

void MCClass::UpdateObjectsForms()
{
    if (m_positions)
        UpdateMyPositionsForm();
    if (m_parameters)
        m_parameters->ResetCaptions();
    for (const auto &program : colMCPrograms) {
        if (program->IsMyFormShown())
            program->ResetCaptions();
    }
}

void MCClass::UpdateMyPositionsForm()
{
    if (!m_positions || !m_positions->IsMyFormShown())
        return;
    for (FormEntry *form : shell().forms()) {
        if (!form || form->handle() != MyPositionsFormHandle)
            continue;
        // The caption uses the unit's stored MCNodeName, whereas UpDateMyObjectsCaptions reads the
        // text from the tree.
        if (auto *captioned = dynamic_cast<CaptionedForm *>(form))
            captioned->setCaption(MCNodeName + QLatin1String(": ")
                                  + m_positions->PosDataNodeName());
        // The search ends at the first form with the handle, whether or not it could take a
        // caption.
        return;
    }
}

std::shared_ptr<MCClass> obCurrentMC()
{
    std::shared_ptr<MCClass> &slot = currentUnitSlot();
    // Going through setObCurrentMC also copies the new unit's values to the core. The slot is a
    // reference, so the return below sees the new unit.
    if (!slot)
        setObCurrentMC(std::make_shared<MCClass>());
    return slot;
}

void setObCurrentMC(std::shared_ptr<MCClass> unit)
{
    // The slot is filled before the copy because copyToProgramValues does nothing for a unit that
    // is not current. A null unit empties the slot and leaves the core's values as they were.
    currentUnitSlot() = std::move(unit);
    if (const auto &current = currentUnitSlot())
        current->copyToProgramValues();
}

void clearObCurrentMC()
{
    // Taken out of the slot first, so that its end of life never sees itself current.
    std::shared_ptr<MCClass> gone = std::move(currentUnitSlot());
    currentUnitSlot().reset();
}

bool isCurrentMC(const MCClass *unit)
{
    // Without the null test, a null unit would count as current whenever the slot is empty.
    return unit && currentUnitSlot().get() == unit;
}

bool MCClass::SelectPrograms(QStringList &SelectedPrograms, bool SingleSelect,
                             const QString &FunctionMessage, const QString &DefaultProgram, int ct)
{
    (void)DefaultProgram; // the dialog accepts it and keeps nothing
    // With no names to offer, the list is returned unchanged.
    if (ct < 1) {
        msgBox(LoadResString(681), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    ProgramSelectionDialog::Request request;
    request.singleSelect = SingleSelect;
    request.okCaption = FunctionMessage;
    // Element 0 is not offered: from {"x", "A", "B", "C"} with ct 2 the dialog gets "A" and "B".
    request.names = SelectedPrograms.mid(1, ct);
    ProgramSelectionDialog *dialog = programSelectionDialog();
    // A missing dialog counts as no choice, just like an empty result from choose().
    const std::optional<QStringList> chosen = dialog ? dialog->choose(request) : std::nullopt;
    const QString first = SelectedPrograms.value(0);
    // The list is cut back to element 0 even when nothing was chosen, so the caller loses the
    // offered names. An empty list gets an empty element 0.
    SelectedPrograms = QStringList{first};
    if (chosen)
        SelectedPrograms << *chosen;
    return SelectedPrograms.size() > 1;
}

} // namespace velumo
