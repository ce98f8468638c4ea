#pragma once

#include "model/UnitDocuments.h"

#include <functional>
#include <memory>

namespace velumo {

// The unit and job document interfaces over the documents themselves. A program or position
// table shows in an editor window through its own panes or grid, so these adapters serve the
// windowed program as well; a parameter set's windows are reached through the coordinator,
// which the windowed program's own adapter does (see DocumentBlocks::setParameterSetMaker).

// A parameter set without windows.
class WindowlessParameterSet final : public IParameterSet
{
public:
    explicit WindowlessParameterSet(std::unique_ptr<clsParameters> set);
    ~WindowlessParameterSet() override;

    int KillParameterSubClasses() override;
    bool IsMyFormShown() const override { return false; }
    void ShowMyForm() override {}
    void ResetCaptions() override {}
    QString Title() const override;
    bool Dirty() const override;
    clsParameters *document() const override { return m_set.get(); }

private:
    std::unique_ptr<clsParameters> m_set;
};

class PositionDocument final : public IPositionData
{
public:
    explicit PositionDocument(std::unique_ptr<clsPosData> table);
    ~PositionDocument() override;

    bool IsMyFormShown() const override;
    QString sTitle() const override;
    QString PosDataNodeName() const override;
    void setPosDataNodeName(const QString &name) override;
    std::shared_ptr<IPositionData> CopyMe() const override;
    // Takes what the table's own editor grid shows; true when no grid is open.
    bool UpdateMyPositionClass() override;
    clsPosData *document() const override { return m_table.get(); }

private:
    std::unique_ptr<clsPosData> m_table;
};

class ProgramDocument final : public IGCodeProgram
{
public:
    explicit ProgramDocument(std::unique_ptr<clsGCodeProgram> program);
    ~ProgramDocument() override;

    bool IsMyFormShown() const override;
    // The program's editor window, however it was opened; 0 when none is open.
    int MyGCodesFormHandle() const override;
    QString sTitle() const override;
    QString sCode() const override;
    void setSCode(const QString &code) override;
    int GCodeProgramId() const override;
    void setGCodeProgramId(int id) override;
    void UpdateMyGCodeClass() override;
    // The editor window closes through the closer its window installed, else through the
    // program's own panes (the window that shows it).
    void CloseMyForm() override;
    void setFormCloser(std::function<void()> closer) { m_closer = std::move(closer); }
    void ResetCaptions() override;
    QString sMCType() const override;
    void setSMCType(const QString &model) override;
    std::shared_ptr<IGCodeProgram> CopyMe() const override;
    clsGCodeProgram *document() const override { return m_program.get(); }

private:
    std::unique_ptr<clsGCodeProgram> m_program;
    std::function<void()> m_closer;
};

} // namespace velumo
