// The rule checker on any program text, against the shipped rule tables of every unit model:
// each line is cut into tokens and checked, the pass ends with a result and never reads
// outside a line, a token slot or a table.
#include "SilentPrompts.h"

#include "core/ProgramValues.h"
#include "gcode/EditorText.h"
#include "gcode/RuleTables.h"
#include "gcode/clsGCodeProgram.h"
#include "platform/Prompts.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// One program per unit model and decimal point, its rules read once.
velumo::clsGCodeProgram &checker(int model, bool comma, velumo::MemoryPanes &panes)
{
    static velumo::clsGCodeProgram programs[5][2];
    static bool read[5][2] = {};
    velumo::clsGCodeProgram &program = programs[model][comma ? 1 : 0];
    program.setPanes(&panes);
    if (!read[model][comma ? 1 : 0]) {
        // The program's database: VELUMO_DATABASE, or the one the build put into the program
        // folder beside the fuzzers' folder.
        const char *database = std::getenv("VELUMO_DATABASE");
        program.DBName = database ? QString::fromLocal8Bit(database)
                                  : QCoreApplication::applicationDirPath()
                                            + QStringLiteral("/../bin/VLMOGB.mdb");
        program.sMCType = velumo::knownModels().at(model);
        program.sDecimal = comma ? QStringLiteral(",") : QStringLiteral(".");
        program.ReadRules();
        read[model][comma ? 1 : 0] = true;
    }
    return program;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_program_compile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    static const bool ready = [] {
        velumo::setPrompts(&prompts);
        Trnx::values().bShowMessages = false;
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    // The first byte picks the unit model and the decimal point; the rest is the program.
    const uint8_t choice = bytes[0];
    const int model = (choice & 0x7f) % 5;
    const QString text = velumo::TextFile::decode(
            QByteArrayView(reinterpret_cast<const char *>(bytes + 1), qsizetype(size - 1)),
            velumo::CodePage::Windows1252);
    velumo::MemoryPanes panes;
    velumo::clsGCodeProgram &program = checker(model, choice & 0x80, panes);

    // The editor's pass over the shown text, then the stored lines' silent pass.
    panes.source = text;
    program.CompileWork(false, false, program.sMCType);
    program.sGCodeTextLine = text.split(QStringLiteral("\r\n"));
    program.CompileWork(true, false, program.sMCType);
    // Help on each line and its line number, as the editor asks while the caret moves: once
    // for each line the caret reaches, both being a matter of the line and its number alone.
    std::optional<velumo::EditorText::CaretLine> asked;
    for (int caret = 0; caret <= text.size(); caret += 11) {
        const velumo::EditorText::CaretLine line = velumo::EditorText::currentLine(text, caret);
        if (asked && asked->text == line.text && asked->nthLine == line.nthLine)
            continue;
        program.nthLine = line.nthLine.value_or(0);
        program.ContextHelp(line.text);
        program.HasLineNo(line.text);
        asked = line;
    }
    program.setPanes(nullptr);
    return 0;
}
