#pragma once

#include <QString>
#include <memory>

class clsParameters;

// What a unit needs of its documents and of their editor windows. The parameter set, the
// position table and the programs implement these (directly or through a small adapter), and
// their windows implement the window sides, so the unit reaches them without knowing a
// widget or a concrete document class.
namespace velumo {

class clsGCodeProgram;
class clsPosData;

// A unit's parameter set.
class IParameterSet
{
public:
    virtual ~IParameterSet() = default;
    // Lets go of the set's parameter groups before the unit drops the set.
    virtual int KillParameterSubClasses() = 0;
    // Whether any of the set's editor windows is open.
    virtual bool IsMyFormShown() const = 0;
    // Activates the first open editor window and makes the set the coordinator's current set.
    virtual void ShowMyForm() = 0;
    // Sets the captions of the set's open editor windows again.
    virtual void ResetCaptions() = 0;

    // The tree's side of the set: its title, whether it has unsaved changes, and opening its
    // windows (false when the user backed out of the model choice).
    virtual QString Title() const { return {}; }
    virtual bool Dirty() const { return false; }
    virtual void setIsMyFormShown(bool shown) { (void)shown; }
    virtual bool Edit() { return false; }
    // Writes the set to its own file (asking for a name when it has none); true when written.
    virtual bool Save();
    // Writes the set to a stand-alone file: into the folder under its default name (which
    // starts with the unit's node text), or through the save dialog when the folder is empty.
    // A stand-in without a set tells the user that it cannot be exported.
    virtual bool ExportToFile(const QString &folder, const QString &unitNodeText);
    // The set itself; null for a stand-in that holds no set.
    virtual clsParameters *document() const { return nullptr; }

    // Where the set hangs in the project tree, written by the tree build.
    QString ParametersNodeKey;
    QString ParametersNodename;
    QString MyPLCNumber;
    QString MyMCNumber;
    QString sMyMCsNodeKey;
    // The set's place in the parameter-window coordinator's list while its windows are open.
    qint16 iParamClassKey = 0;
};

// A unit's position table.
class IPositionData
{
public:
    virtual ~IPositionData() = default;
    virtual bool IsMyFormShown() const = 0;
    virtual QString sTitle() const = 0;
    virtual QString PosDataNodeName() const { return m_posDataNodeName; }
    virtual void setPosDataNodeName(const QString &name) { m_posDataNodeName = name; }

    // A copy that belongs to no unit or job and shows in no window; null when the table
    // cannot be copied.
    virtual std::shared_ptr<IPositionData> CopyMe() const { return nullptr; }
    // Takes what the open window shows into the table; false when the user cancelled.
    virtual bool UpdateMyPositionClass() { return true; }
    // Takes the open window's pending edits into the table before it is written elsewhere.
    virtual bool QuerySave();
    // Writes the table to a stand-alone file, as the parameter set does.
    virtual bool ExportToFile(const QString &folder);
    // The table itself; null for a stand-in that holds no table.
    virtual clsPosData *document() const { return nullptr; }

    // Where the table hangs in the project tree, written by the tree build.
    QString PosDataNodeKey;
    QString MyPLCNumber;
    QString MyMCNumber;
    QString sMyParentsNodeKey;

private:
    QString m_posDataNodeName;
};

// One motion program of a unit.
class IGCodeProgram
{
public:
    virtual ~IGCodeProgram() = default;
    virtual bool IsMyFormShown() const = 0;
    virtual int MyGCodesFormHandle() const = 0;
    virtual QString sTitle() const = 0;
    virtual QString sCode() const = 0;
    virtual void setSCode(const QString &code) = 0;
    virtual int GCodeProgramId() const = 0;
    virtual void setGCodeProgramId(int id) = 0;
    // Copies the editor window's text into the program.
    virtual void UpdateMyGCodeClass() = 0;
    // Unloads the program's editor window when it is open.
    virtual void CloseMyForm() = 0;
    // Hands node key, node name and ids to the open window and sets its caption.
    virtual void ResetCaptions() = 0;

    // The model the program is written for.
    virtual QString sMCType() const { return m_sMCType; }
    virtual void setSMCType(const QString &model) { m_sMCType = model; }
    // A copy with the same file name, title, description, text and model that belongs to no
    // unit or job and shows in no window; null when the program cannot be copied.
    virtual std::shared_ptr<IGCodeProgram> CopyMe() const { return nullptr; }
    // Takes the open editor's text into the program before it is written elsewhere.
    virtual void QuerySave();
    // Writes the program to a stand-alone file: 0 when the user chose no file, else non-zero
    // (a failed write is told by the program itself).
    virtual int ExportToFile(const QString &folder);
    // The program itself; null for a stand-in that holds no program.
    virtual clsGCodeProgram *document() const { return nullptr; }

    // Where the program hangs in the project tree, written by the tree build.
    QString GCodeNodeKey;
    QString GCodeNodeName;
    QString MyPLCNumber;
    QString MyMCNumber;
    QString MyJobNumber;
    QString sMyParentsNodeKey;

private:
    QString m_sMCType;
};

// The parameter-window coordinator, as far as a unit uses it.
class IParamsMaster
{
public:
    virtual ~IParamsMaster() = default;
    // Closes the six windows of the current set and deregisters it; the set object stays.
    virtual void DeleteSet() = 0;
};

// The program's one parameter-window coordinator; null until the windowed program sets it.
IParamsMaster *obParamsMaster();
void setParamsMaster(IParamsMaster *coordinator);

// The window sides. A loaded window (a velumo::FormEntry) that shows a unit document also
// implements the matching interface here, so the unit can take back what the window holds.
class PositionsForm
{
public:
    virtual ~PositionsForm() = default;
    // The table the window edits.
    virtual std::shared_ptr<IPositionData> pdData() const = 0;
};

class GCodeProgramForm
{
public:
    virtual ~GCodeProgramForm() = default;
    // The program the window edits.
    virtual IGCodeProgram *gcpData() const = 0;
};

// A window whose caption the model sets.
class CaptionedForm
{
public:
    virtual ~CaptionedForm() = default;
    virtual void setCaption(const QString &caption) = 0;
};

} // namespace velumo
