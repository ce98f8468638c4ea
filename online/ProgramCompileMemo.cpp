/*
 * Answers a silent compile from results kept by earlier ones. compile builds a key from the
 * program, the model and the shared settings, then either copies a stored result back into the
 * program or runs CompileWork and stores what it left there. The list order is the record of use:
 * a hit moves to the front, and the tail goes when the list outgrows Capacity.
 */
#include "online/ProgramCompileMemo.h"

#include "core/ProgramValues.h"
#include "gcode/ProgramPanes.h"
#include "gcode/RuleSource.h"
#include "gcode/RuleTables.h"
#include "gcode/clsGCodeProgram.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace online {

ProgramCompileMemo::Key ProgramCompileMemo::keyOf(const velumo::clsGCodeProgram &program,
                                                  const QString &model)
{
    const Trnx::ProgramValues &values = Trnx::values();
    Key key;
    key.lines = program.sGCodeTextLine;
    key.number = program.nProgNo;
    key.model = model;
    key.rulesPath = program.DBName;
    // The file's state is part of the key, so a rule file changed under the same path no longer
    // matches older entries.
    key.rulesState = velumo::RuleSource::fileState(program.DBName);
    key.decimal = program.sDecimal;
    key.languageCode = values.sLanguageCode;
    key.unitLanguage = values.currentUnitLanguage;
    key.debug = program.fDebug;
    key.debugLevel = program.nDebugLevel;
    return key;
}

bool ProgramCompileMemo::compile(velumo::clsGCodeProgram &program, const QString &model)
{
    // A pass already running refuses a second one; an unknown model is told on every compile;
    // a missing rule file has no state to check against.
    const bool keepable = !program.fCompiling && !velumo::DBTagOf(model).isEmpty();
    // Taken before CompileWork runs, so the key holds the number the program came with;
    // Entry::number holds the one the compile left.
    Key key = keyOf(program, model);
    if (!keepable || key.rulesState.isEmpty())
        return program.CompileWork(true, false, model);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&key](const Entry &entry) { return entry.key == key; });
    if (found != m_entries.end()) {
        // splice relinks the node without copying its lines, and the entry found is then the front
        // one.
        m_entries.splice(m_entries.begin(), m_entries, found);
        ++m_hits;
        const Entry &entry = m_entries.front();
        program.vCompiledLines = entry.compiledLines;
        program.sCode = entry.code;
        program.nProgNo = entry.number;
        // As a silent compile that succeeds, it leaves no errors shown.
        if (program.IsMyFormShown())
            program.panes()->setErrorsText(QString());
        return true;
    }
    if (!program.CompileWork(true, false, model))
        return false;
    m_entries.push_front(
            Entry{std::move(key), program.vCompiledLines, program.sCode, program.nProgNo});
    // A call adds at most one entry, so dropping one is enough: the 33rd pushes out the last.
    if (size() > Capacity)
        m_entries.pop_back();
    return true;
}

bool compileForUnit(velumo::clsGCodeProgram &program, const QString &model,
                    ProgramCompileMemo *memo)
{
    return memo ? memo->compile(program, model) : program.CompileWork(true, false, model);
}

void reportUncompiled(const velumo::clsGCodeProgram &program)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = velumo::LoadResString(670) + crlf;
    text += program.GCodeNodeName.isEmpty() ? program.sTitle : program.GCodeNodeName;
    if (!program.failedLine().isEmpty())
        text += crlf + program.failedLine();
    velumo::msgBox(text, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

} // namespace online
