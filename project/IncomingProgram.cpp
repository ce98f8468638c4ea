#include "project/IncomingProgram.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/CurrentProgram.h"
#include "project/ProjectWindows.h"

namespace velumo::IncomingProgram {

namespace {

std::shared_ptr<IGCodeProgram> holderOf(const KeyedCollection<IGCodeProgram> &programs, int number)
{
    for (const std::shared_ptr<IGCodeProgram> &program : programs) {
        if (numberOf(*program) == number)
            return program;
    }
    return nullptr;
}

bool userOverwrites(int number)
{
    const QString question = LoadResString(1927).replace(
            u'*', QStringLiteral("'P%1'").arg(number, 3, 10, QChar(u'0')));
    return msgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

} // namespace

std::optional<int> numberOf(IGCodeProgram &program)
{
    clsGCodeProgram *code = program.document();
    if (!code)
        return std::nullopt;
    const bool shown = code->IsMyFormShown();
    if (!shown && code->sGCodeTextLine.value(0).trimmed().isEmpty())
        return std::nullopt;
    const qint16 stored = code->nProgNo;
    const qint16 number = code->GetProgNo(!shown);
    code->nProgNo = stored;
    return number < 0 ? std::nullopt : std::optional<int>(number);
}

Outcome place(KeyedCollection<IGCodeProgram> &programs,
              const std::shared_ptr<IGCodeProgram> &incoming)
{
    const std::optional<int> number = numberOf(*incoming);
    const std::shared_ptr<IGCodeProgram> holder = number ? holderOf(programs, *number) : nullptr;
    if (!holder) {
        incoming->setGCodeProgramId(programs.Count() + 1);
        programs.Add(incoming, QString::number(incoming->GCodeProgramId()));
        return Outcome::Added;
    }
    if (!userOverwrites(*number))
        return Outcome::Declined;
    ProjectWindows::closeProgram(*holder);
    if (obCurrentProgram() == holder)
        setObCurrentProgram(nullptr);
    const QString key = QString::number(holder->GCodeProgramId());
    const int at = programs.indexOf(key);
    programs.Remove(key);
    incoming->setGCodeProgramId(holder->GCodeProgramId());
    incoming->GCodeNodeKey = holder->GCodeNodeKey;
    programs.Insert(at, incoming, key);
    return Outcome::Replaced;
}

} // namespace velumo::IncomingProgram
