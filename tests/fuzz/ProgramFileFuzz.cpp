// The program file readers on any file: whatever the file holds, a reader stops with a result
// and never reads outside what it was given.
#include "SilentPrompts.h"
#include "core/DocumentLines.h"
#include "core/ProgramValues.h"
#include "gcode/EditorText.h"
#include "gcode/clsGCodeProgram.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_program_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // A refused file is told without writing a line to the log for every input.
    static velumo::fuzzing::SilentPrompts prompts;
    velumo::setPrompts(&prompts);
    Trnx::values().bShowMessages = false; // no message box in a fuzz run
    const QByteArrayView data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // The lines as the program's single-byte code page reads them; each reader below takes its
    // own copy.
    const velumo::DocumentLines read = velumo::DocumentLines::read(data);
    velumo::DocumentLines lines = read;
    velumo::clsGCodeProgram block;
    block.LoadBlock(lines);
    // The same bytes as a project block of a single-byte project is read. Where the bytes are
    // such a block (each line ended by CR LF, the last by nothing; no mark in front), both
    // readings agree.
    velumo::DocumentByteLines byteLines(data);
    velumo::clsGCodeProgram byteBlock;
    byteBlock.LoadBlock(byteLines);
    bool blockShaped = !data.isEmpty() && !data.endsWith("\r\n")
                       && !velumo::TextFile::hasByteOrderMark(data);
    for (qsizetype i = 0; blockShaped && i < data.size(); ++i) {
        blockShaped = (data[i] != '\r' || (i + 1 < data.size() && data[i + 1] == '\n'))
                      && (data[i] != '\n' || (i > 0 && data[i - 1] == '\r'));
    }
    if (blockShaped
        && (byteBlock.sGCodeTextLine != block.sGCodeTextLine || byteBlock.sCode != block.sCode
            || byteBlock.sTitle != block.sTitle || byteBlock.sComment != block.sComment
            || byteBlock.sMCType != block.sMCType || byteBlock.nProgNo != block.nProgNo))
        std::abort();

    // The same bytes as a file of its own, of either format.
    const QString path = QStringLiteral("fuzz.mcp");
    velumo::clsGCodeProgram older;
    older.LoadFileV1IntoMemory(read);
    // The older file opened in an editor: then the caret line and its help at every
    // place of the shown text. The help is a matter of the line and its number alone: it is
    // asked again only where the caret reached another line.
    velumo::MemoryPanes panes;
    velumo::clsGCodeProgram edited;
    edited.DBLoaded = 1;
    edited.setPanes(&panes);
    edited.LoadFileV1(path, read);
    std::optional<velumo::EditorText::CaretLine> helped;
    for (int caret = 0; caret <= panes.source.size(); caret += 7) {
        const velumo::EditorText::CaretLine line
                = velumo::EditorText::currentLine(panes.source, caret);
        if (!helped || helped->text != line.text || helped->nthLine != line.nthLine) {
            edited.nthLine = line.nthLine.value_or(0);
            edited.ContextHelp(line.text);
            helped = line;
        }
        velumo::EditorText::endedLine(panes.source, caret);
    }
    velumo::clsGCodeProgram verify;
    verify.DBLoaded = 1; // the rule tables stay empty: only the reading is explored
    verify.VerifyTitle(path, data);
    verify.CloseFile();
    return 0;
}
