#include "gcode/clsGCodeProgram.h"

#include "core/ProgramValues.h"
#include "gcode/CueCardLink.h"
#include "gcode/ProgramHost.h"
#include "platform/Shell.h"

#include <QLocale>

namespace velumo {

namespace {
// Long passes let window events through at most this often, not after every character.
constexpr int PumpIntervalMs = 50;
constexpr quint32 PumpClockEvery = 64;
} // namespace

clsGCodeProgram::clsGCodeProgram()
{
    const Trnx::ProgramValues &values = Trnx::values();
    DBName = values.currentUnitDatabase.isEmpty() ? values.sDatabasePath
                                                  : values.currentUnitDatabase;
    GetDecimal();
    m_pumpTimer.start();
}

clsGCodeProgram::~clsGCodeProgram() = default;

void clsGCodeProgram::GetDecimal()
{
    QString decimal = QLocale().decimalPoint();
    const int nul = decimal.indexOf(QChar(0));
    if (nul >= 0)
        decimal.truncate(nul);
    sDecimal = decimal.isEmpty() ? QStringLiteral(".") : decimal;
}

void clsGCodeProgram::ResetCaptions()
{
    if (!IsMyFormShown())
        return;
    if (m_host)
        m_host->resetCaptions(*this);
    // The program may now belong to a unit of another type: its rules are read again at once.
    DBLoaded = 0;
    ReadRules();
    m_panes->setErrorsText(QString());
    // A shown reference card lists the codes of the model it shows again.
    if (CueCardLink *card = cueCard(); card && Trnx::values().CueCardLoaded == 1)
        card->showModel(card->shownModel());
}

QString clsGCodeProgram::CompiledProgramLine(int n) const
{
    return n >= 0 && n < vCompiledLines.size() ? vCompiledLines[n] : QString();
}

void clsGCodeProgram::pumpEvents(quint32 characters)
{
    // Told of every character of a pass: the clock is read only now and then.
    const quint32 before = m_pumpCalls;
    m_pumpCalls += characters;
    if (before / PumpClockEvery == m_pumpCalls / PumpClockEvery
        || m_pumpTimer.elapsed() < PumpIntervalMs)
        return;
    shell().processEvents();
    m_pumpTimer.restart();
}

} // namespace velumo
