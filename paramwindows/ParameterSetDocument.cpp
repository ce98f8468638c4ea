/*
 * Owns one parameter set and forwards the project tree's calls either to the set or, for anything
 * with a window, to the coordinator's window side of it. Without a coordinator the window calls do
 * nothing and Edit returns false.
 */
#include "paramwindows/ParameterSetDocument.h"

#include "params/clsParameters.h"
#include "paramwindows/ParamSetWindows.h"
#include "paramwindows/clsParamsMaster.h"

ParameterSetDocument::ParameterSetDocument(std::unique_ptr<clsParameters> set)
    : m_set(std::move(set))
{}

// m_set is still alive while this body runs, so DeleteSet can read its dirty state and unload its
// windows. A set that is not registered makes DeleteSet return at once.
ParameterSetDocument::~ParameterSetDocument()
{
    // The set's windows must not outlive it.
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->DeleteSet(m_set.get());
}

void ParameterSetDocument::takeNodeKeys()
{
    m_set->sMyMCsNodeKey = sMyMCsNodeKey;
    m_set->ParametersNodeKey = ParametersNodeKey;
    m_set->ParametersNodename = ParametersNodename;
    m_set->MyPLCNumber = MyPLCNumber;
    m_set->MyMCNumber = MyMCNumber;
}

int ParameterSetDocument::KillParameterSubClasses()
{
    m_set->KillParameterSubClasses();
    return 0;
}

bool ParameterSetDocument::IsMyFormShown() const
{
    return m_set->IsMyFormShown;
}

void ParameterSetDocument::setIsMyFormShown(bool shown)
{
    m_set->IsMyFormShown = shown;
}

void ParameterSetDocument::ShowMyForm()
{
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->windowsOf(*m_set).ShowMyForm();
}

void ParameterSetDocument::ResetCaptions()
{
    takeNodeKeys();
    if (clsParamsMaster *master = clsParamsMaster::instance())
        master->windowsOf(*m_set).ResetCaptions();
}

QString ParameterSetDocument::Title() const
{
    return m_set->Title();
}

bool ParameterSetDocument::Dirty() const
{
    return m_set->Dirty();
}

bool ParameterSetDocument::Edit()
{
    clsParamsMaster *master = clsParamsMaster::instance();
    if (!master)
        return false;
    takeNodeKeys();
    if (!master->windowsOf(*m_set).Edit())
        return false;
    // Registering makes the set current, so CurrentSet() read straight afterwards is this set's
    // own number: with two sets already open, the key becomes 3.
    master->Register(m_set.get());
    m_set->IsMyFormShown = true;
    iParamClassKey = master->CurrentSet();
    m_set->iParamClassKey = iParamClassKey;
    return true;
}
