#pragma once

#include "model/UnitDocuments.h"

#include <QString>
#include <QStringList>

namespace velumo {

// A document block of a project file kept as the lines that were read, start and end lines
// included, for a document kind whose own reader is not part of the program: it is written back
// exactly as it was read, so a load followed by a save loses nothing.
class HeldBlock
{
public:
    explicit HeldBlock(QStringList lines)
        : m_lines(std::move(lines))
    {}
    const QStringList &lines() const { return m_lines; }
    // The file name of the start line (the line after its four-character tag).
    QString fileName() const { return m_lines.isEmpty() ? QString() : m_lines.first().mid(4); }
    // The title line of the block ("Titl" and the title), or the file name.
    QString title() const;

private:
    QStringList m_lines;
};

class HeldParameterSet final : public IParameterSet, public HeldBlock
{
public:
    using HeldBlock::HeldBlock;
    int KillParameterSubClasses() override { return 0; }
    bool IsMyFormShown() const override { return false; }
    void ShowMyForm() override {}
    void ResetCaptions() override {}
};

class HeldPositionData final : public IPositionData, public HeldBlock
{
public:
    using HeldBlock::HeldBlock;
    bool IsMyFormShown() const override { return false; }
    QString sTitle() const override { return title(); }
    QString PosDataNodeName() const override { return title(); }
};

class HeldProgram final : public IGCodeProgram, public HeldBlock
{
public:
    HeldProgram(QStringList lines, int id)
        : HeldBlock(std::move(lines))
        , m_id(id)
    {}
    bool IsMyFormShown() const override { return false; }
    int MyGCodesFormHandle() const override { return 0; }
    QString sTitle() const override { return title(); }
    QString sCode() const override { return m_code; }
    void setSCode(const QString &code) override { m_code = code; }
    int GCodeProgramId() const override { return m_id; }
    void setGCodeProgramId(int id) override { m_id = id; }
    void UpdateMyGCodeClass() override {}
    void CloseMyForm() override {}
    void ResetCaptions() override {}

private:
    int m_id;
    QString m_code;
};

} // namespace velumo
