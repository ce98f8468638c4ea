/*
 * Takes a newcomer into a keyed list of programs so that it never shares a program number with
 * another unasked. The number is worked out afresh from each program's code, then compared with
 * the programs already listed. Without a match the newcomer goes to the end; with one, the user's
 * answer decides between an exchange in place and no change.
 */
#include "project/IncomingProgram.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/CurrentProgram.h"
#include "project/ProjectWindows.h"

namespace velumo::IncomingProgram {

namespace {

// The position of the program whose first line gives the number, or -1.
int holderOf(const KeyedCollection<IGCodeProgram> &programs, int number)
{
    // A program without a number yields an empty optional, which equals no int, so it is passed
    // over. The first match wins.
    for (int at = 0; at < programs.Count(); ++at) {
        if (numberOf(*programs.at(at)) == number)
            return at;
    }
    return -1;
}

bool userOverwrites(int number)
{
    // Padded to three digits: number 7 is asked about as 'P007'.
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
    // GetProgNo may change the stored number, so it is put back afterwards: asking must leave the
    // program as it was.
    const qint16 stored = code->nProgNo;
    const qint16 number = code->GetProgNo(!shown);
    code->nProgNo = stored;
    return number < 0 ? std::nullopt : std::optional<int>(number);
}

Outcome place(KeyedCollection<IGCodeProgram> &programs,
              const std::shared_ptr<IGCodeProgram> &incoming)
{
    const std::optional<int> number = numberOf(*incoming);
    const int at = number ? holderOf(programs, *number) : -1;
    if (at < 0) {
        // With three programs listed, the newcomer gets id 4 and key "4".
        incoming->setGCodeProgramId(programs.Count() + 1);
        programs.Add(incoming, QString::number(incoming->GCodeProgramId()));
        return Outcome::Added;
    }
    if (!userOverwrites(*number))
        return Outcome::Declined;
    // The newcomer takes the replaced program's place, key and id, so nothing else moves.
    const std::shared_ptr<IGCodeProgram> holder = programs.at(at);
    // Key and position are read before the removal, and the holder pointer keeps the old program
    // alive until its id and node key are copied.
    const QString key = programs.keyAt(at);
    ProjectWindows::closeProgram(*holder);
    if (obCurrentProgram() == holder)
        setObCurrentProgram(nullptr);
    programs.Remove(key);
    incoming->setGCodeProgramId(holder->GCodeProgramId());
    incoming->GCodeNodeKey = holder->GCodeNodeKey;
    programs.Insert(at, incoming, key);
    return Outcome::Replaced;
}

} // namespace velumo::IncomingProgram
