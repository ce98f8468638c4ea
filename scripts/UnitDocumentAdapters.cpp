/*
 * Puts the unit and job document interfaces in front of the concrete parameter, position and
 * program classes. An adapter takes sole ownership of its document through a unique_ptr, holds it
 * for its whole life and forwards calls straight to it, so document() hands out a borrowed pointer
 * that dies with the adapter. What the adapters add is small: guards for an editor that is not
 * open, a replaceable way to close a program's window, and wrapping of copies.
 */
#include "scripts/UnitDocumentAdapters.h"

#include "gcode/clsGCodeProgram.h"
#include "params/clsParameters.h"
#include "positions/clsPosData.h"

namespace velumo {

WindowlessParameterSet::WindowlessParameterSet(std::unique_ptr<clsParameters> set)
    : m_set(std::move(set))
{}

WindowlessParameterSet::~WindowlessParameterSet() = default;

int WindowlessParameterSet::KillParameterSubClasses()
{
    m_set->KillParameterSubClasses();
    return 0;
}

QString WindowlessParameterSet::Title() const
{
    return m_set->Title();
}

bool WindowlessParameterSet::Dirty() const
{
    return m_set->Dirty();
}

PositionDocument::PositionDocument(std::unique_ptr<clsPosData> table)
    : m_table(std::move(table))
{}

PositionDocument::~PositionDocument() = default;

bool PositionDocument::IsMyFormShown() const
{
    return m_table->IsMyFormShown;
}

QString PositionDocument::sTitle() const
{
    return m_table->sTitle;
}

QString PositionDocument::PosDataNodeName() const
{
    return m_table->PosDataNodeName;
}

void PositionDocument::setPosDataNodeName(const QString &name)
{
    m_table->PosDataNodeName = name;
}

// The document makes the copy and a new adapter takes it over, so the two share no table. A null
// result from the document stays null rather than becoming an adapter around nothing.
std::shared_ptr<IPositionData> PositionDocument::CopyMe() const
{
    auto copy = m_table->CopyMe();
    return copy ? std::make_shared<PositionDocument>(std::move(copy)) : nullptr;
}

bool PositionDocument::UpdateMyPositionClass()
{
    // Each table takes from its own grid, whichever editor window is the active one.
    if (!m_table->grid())
        return true;
    return m_table->UpdateMyPositionClass();
}

ProgramDocument::ProgramDocument(std::unique_ptr<clsGCodeProgram> program)
    : m_program(std::move(program))
{}

ProgramDocument::~ProgramDocument() = default;

bool ProgramDocument::IsMyFormShown() const
{
    return m_program->IsMyFormShown();
}

int ProgramDocument::MyGCodesFormHandle() const
{
    // The panes are asked for a handle only while the form is shown.
    return IsMyFormShown() ? m_program->panes()->windowHandle() : 0;
}

QString ProgramDocument::sTitle() const
{
    return m_program->sTitle;
}

QString ProgramDocument::sCode() const
{
    return m_program->sCode;
}

void ProgramDocument::setSCode(const QString &code)
{
    m_program->sCode = code;
}

int ProgramDocument::GCodeProgramId() const
{
    return m_program->GCodeProgramId;
}

void ProgramDocument::setGCodeProgramId(int id)
{
    // The document keeps the id in 16 bits, so ids must stay within 32767.
    m_program->GCodeProgramId = qint16(id);
}

void ProgramDocument::UpdateMyGCodeClass()
{
    m_program->UpdateMyGCodeClass();
}

void ProgramDocument::CloseMyForm()
{
    if (!IsMyFormShown())
        return;
    if (m_closer)
        m_closer();
    else
        m_program->CloseMyForm();
}

void ProgramDocument::ResetCaptions()
{
    // Node keys and numbers are set on the adapter, so they are copied into the document first;
    // its ResetCaptions then runs with current values.
    m_program->GCodeNodeKey = GCodeNodeKey;
    m_program->GCodeNodeName = GCodeNodeName;
    m_program->MyPLCNumber = MyPLCNumber;
    m_program->MyMCNumber = MyMCNumber;
    m_program->MyJobNumber = MyJobNumber;
    m_program->sMyParentsNodeKey = sMyParentsNodeKey;
    m_program->ResetCaptions();
}

QString ProgramDocument::sMCType() const
{
    return m_program->sMCType;
}

void ProgramDocument::setSMCType(const QString &model)
{
    m_program->sMCType = model;
}

std::shared_ptr<IGCodeProgram> ProgramDocument::CopyMe() const
{
    // Only the document is copied: the new adapter starts without a closer, so closing its window
    // goes through the program itself.
    auto copy = m_program->CopyMe();
    return copy ? std::make_shared<ProgramDocument>(std::move(copy)) : nullptr;
}

} // namespace velumo
