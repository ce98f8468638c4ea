// Going from a node's key or tag to the model's object, and putting an object back into the
// place its own ids name.
#include "project/TreeClass.h"

#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

#include <optional>

namespace velumo {

namespace {

// The id of one level, or nothing.
std::optional<QString> idOf(const char *type, const QString &tag)
{
    // The extraction writes the id into its argument, so it works on a copy and the caller's tag
    // stays whole for the next level.
    QString copy = tag;
    if (!TreeNodeKeys::fExtractObjectID(QString::fromLatin1(type), copy))
        return std::nullopt;
    return copy;
}

// The entry whose id text is the given one; ids compare as their decimal texts.
template<typename T, typename Id>
std::shared_ptr<T> findById(const KeyedCollection<T> &items, const QString &id, Id idOf)
{
    // The search goes by the id inside each object, not by its key in the collection. The first
    // match wins, and "01" does not match id 1.
    for (const auto &item : items) {
        if (QString::number(idOf(*item)) == id)
            return item;
    }
    return nullptr;
}

bool inScriptBranch(const QString &tag)
{
    // An 'S' in the id part of a tag marks a node under the script; without it the node belongs to
    // a unit of a PLC.
    return TreeNodeKeys::idPart(tag).contains(QLatin1Char('S'));
}

// A number text as the lookups compare it with an id; nothing when it is not a number.
std::optional<int> numberOf(const QString &text)
{
    bool ok = false;
    // Spaces around the number and leading zeros are accepted: " 03 " gives 3, which the callers
    // turn back into "3" before comparing. A text such as "3a" gives nothing.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Replaces the entry under the object's id and puts the object at position id again (the
// object with id n stands at position n). Everything is checked before anything changes.
template<typename T>
bool putBack(KeyedCollection<T> &items, std::shared_ptr<T> &object, int id)
{
    const QString key = QString::number(id);
    // With three entries, id 3 passes as position 2, while id 4 fails because 3 is greater than 2.
    // The key must be there already, so this replaces an entry and does not add a new one.
    if (items.indexOf(key) < 0 || id - 1 > items.Count() - 1)
        return false;
    items.Remove(key);
    if (!items.Insert(id - 1, object, key))
        return false;
    // Success empties the caller's pointer, leaving the collection's hold on the object; on false
    // the caller still has it.
    object.reset();
    return true;
}

} // namespace

bool TreeClass::fExtractObjectID(const QString &sObjectType, QString &sTag)
{
    return TreeNodeKeys::fExtractObjectID(sObjectType, sTag);
}

std::shared_ptr<clsPLC> TreeClass::plcOfNumber(const QString &plcNumber) const
{
    const auto id = numberOf(plcNumber);
    if (!id)
        return nullptr;
    return findById(m_colPLCs, QString::number(*id), [](const clsPLC &p) { return p.PLCid; });
}

// Unit ids start again at 1 in each PLC, so a unit number means something only together with its
// PLC number.
std::shared_ptr<MCClass> TreeClass::unitOfNumbers(const QString &plcNumber,
                                                  const QString &mcNumber) const
{
    const auto plc = plcOfNumber(plcNumber);
    const auto id = numberOf(mcNumber);
    if (!plc || !id)
        return nullptr;
    return findById(plc->colMCunit, QString::number(*id), [](const MCClass &u) { return u.MCid; });
}

std::shared_ptr<clsJobs> TreeClass::jobOfNumber(const QString &jobNumber) const
{
    const auto id = numberOf(jobNumber);
    // Without a script there are no jobs, which gives the same null result as an unknown number.
    if (!m_script || !id)
        return nullptr;
    return findById(m_script->colJobs, QString::number(*id),
                    [](const clsJobs &j) { return j.JobID; });
}

// The type of the pointer passed in chooses the overload and so the kind of object looked for.
// When the id is missing or unknown, the caller's pointer is left as it was.
bool TreeClass::fExtractObjectType(std::shared_ptr<clsPLC> &ob, const QString &sTag) const
{
    const auto id = idOf("clsPLC", sTag);
    if (!id)
        return false;
    auto plc = findById(m_colPLCs, *id, [](const clsPLC &p) { return p.PLCid; });
    if (!plc)
        return false;
    // The id found in the object must also be its key in the collection, since this second lookup
    // goes by key.
    ob = m_colPLCs.item(*id);
    return ob != nullptr;
}

bool TreeClass::fExtractObjectType(std::shared_ptr<MCClass> &ob, const QString &sTag) const
{
    std::shared_ptr<clsPLC> plc;
    const auto id = idOf("MCClass", sTag);
    // The same tag also names the PLC, which has to be found first because the unit is searched
    // for only inside it.
    if (!id || !fExtractObjectType(plc, sTag))
        return false;
    if (!findById(plc->colMCunit, *id, [](const MCClass &u) { return u.MCid; }))
        return false;
    ob = plc->colMCunit.item(*id);
    return ob != nullptr;
}

bool TreeClass::fExtractObjectType(std::shared_ptr<IParameterSet> &ob, const QString &sTag) const
{
    std::shared_ptr<MCClass> unit;
    if (!fExtractObjectType(unit, sTag))
        return false;
    // True says that the unit was found, not that it holds a set: the pointer can still be null,
    // and callers must test it.
    ob = unit->obMCParameter();
    return true;
}

bool TreeClass::fExtractObjectType(std::shared_ptr<IPositionData> &ob, const QString &sTag) const
{
    // A tag without '#' names no position data, so it is turned down before the branch is looked
    // at.
    if (!sTag.contains(QLatin1Char('#')))
        return false;
    if (inScriptBranch(sTag)) {
        std::shared_ptr<clsJobs> job;
        if (!fExtractObjectType(job, sTag))
            return false;
        // As with parameter sets, true means only that the owner was found; the job's pointer is
        // handed over as it is.
        ob = job->obMCPositionData;
        return true;
    }
    std::shared_ptr<MCClass> unit;
    if (!fExtractObjectType(unit, sTag))
        return false;
    ob = unit->obMCPositionData();
    return true;
}

bool TreeClass::fExtractObjectType(std::shared_ptr<IGCodeProgram> &ob, const QString &sTag) const
{
    if (!sTag.contains(QLatin1Char('#')))
        return false;
    const auto id = idOf("clsGCodeProgram", sTag);
    if (!id)
        return false;
    const KeyedCollection<IGCodeProgram> *programs = nullptr;
    // Both owners are declared outside the branches so that the one found stays alive while the
    // plain pointer to its programs is in use.
    std::shared_ptr<clsJobs> job;
    std::shared_ptr<MCClass> unit;
    if (inScriptBranch(sTag)) {
        if (!fExtractObjectType(job, sTag))
            return false;
        programs = &job->colMCPrograms;
    } else {
        if (!fExtractObjectType(unit, sTag))
            return false;
        programs = &unit->colMCPrograms;
    }
    if (!findById(*programs, *id, [](const IGCodeProgram &g) { return g.GCodeProgramId(); }))
        return false;
    ob = programs->item(*id);
    return ob != nullptr;
}

bool TreeClass::fExtractObjectType(std::shared_ptr<clsJobs> &ob, const QString &sTag) const
{
    const auto id = idOf("clsJobs", sTag);
    if (!id || !m_script)
        return false;
    if (!findById(m_script->colJobs, *id, [](const clsJobs &j) { return j.JobID; }))
        return false;
    ob = m_script->colJobs.item(*id);
    return ob != nullptr;
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<clsPLC> &ob)
{
    // Nothing to put back counts as success: a null pointer or an id below 1 returns true and
    // changes nothing.
    if (!ob || ob->PLCid <= 0)
        return true;
    return putBack(m_colPLCs, ob, ob->PLCid);
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<MCClass> &ob)
{
    if (!ob || ob->MCid <= 0)
        return true;
    const auto plc = plcOfNumber(ob->MCsPLCnumber);
    return plc && putBack(plc->colMCunit, ob, ob->MCid);
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<IParameterSet> &ob)
{
    if (!ob)
        return true;
    // The set itself carries the numbers of its PLC and unit, and these alone decide where it
    // goes, not a node key.
    const auto unit = unitOfNumbers(ob->MyPLCNumber, ob->MyMCNumber);
    if (!unit)
        return false;
    // Clearing the unit's set lets go of its groups: never do that to the set coming back.
    if (unit->obMCParameter() != ob)
        unit->setObMCParameter(nullptr);
    unit->setObMCParameter(ob);
    ob.reset();
    return true;
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<IPositionData> &ob)
{
    // A node key without '#' gives no place to return to, so the object stays with the caller and
    // the call still succeeds.
    if (!ob || !ob->PosDataNodeKey.contains(QLatin1Char('#')))
        return true;
    if (inScriptBranch(ob->PosDataNodeKey)) {
        // A job's table carries no job number, so its place is not known; it stays in its job.
        return false;
    }
    const auto unit = unitOfNumbers(ob->MyPLCNumber, ob->MyMCNumber);
    if (!unit)
        return false;
    // The caller's pointer still holds the table while the unit is cleared, so the table survives
    // even when it is the one the unit already had.
    unit->setObMCPositionData(nullptr);
    unit->setObMCPositionData(ob);
    ob.reset();
    return true;
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<IGCodeProgram> &ob)
{
    if (!ob || !ob->GCodeNodeKey.contains(QLatin1Char('#')))
        return true;
    const int id = ob->GCodeProgramId();
    if (inScriptBranch(ob->GCodeNodeKey)) {
        // A program of the script branch with no script left is treated as nothing to do, whereas
        // a job in the same case is reported as a failure.
        if (!m_script)
            return true;
        const auto job = jobOfNumber(ob->MyJobNumber);
        return job && putBack(job->colMCPrograms, ob, id);
    }
    if (id <= 0)
        return true;
    // Programs are numbered within their unit, so PLC and unit must both be found before the id
    // can name a position.
    const auto unit = unitOfNumbers(ob->MyPLCNumber, ob->MyMCNumber);
    return unit && putBack(unit->colMCPrograms, ob, id);
}

bool TreeClass::fReturnObjectToCollection(std::shared_ptr<clsJobs> &ob)
{
    if (!ob || ob->JobID <= 0)
        return true;
    if (!m_script)
        return false;
    // The job must be found by its own id here and by its key in putBack, so a job the script no
    // longer holds is refused and stays with the caller.
    if (!findById(m_script->colJobs, QString::number(ob->JobID),
                  [](const clsJobs &j) { return j.JobID; }))
        return false;
    return putBack(m_script->colJobs, ob, ob->JobID);
}

} // namespace velumo
