// The program file readers on any file: whatever the file holds, a reader stops with a result
// and never reads outside what it was given.
#include "core/DocumentLines.h"
#include "core/ProgramValues.h"
#include "gcode/EditorText.h"
#include "gcode/clsGCodeProgram.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_program_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    Trnx::values().bShowMessages = false; // no message box in a fuzz run
    const QByteArrayView data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    velumo::DocumentLines lines(velumo::DocumentLines::split(
            velumo::TextFile::decode(data, velumo::CodePage::Windows1252)));
    velumo::clsGCodeProgram block;
    block.LoadBlock(lines);

    const QString path = folder.filePath(QStringLiteral("fuzz.mcp"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(data.data(), data.size());
        file.close();
        velumo::clsGCodeProgram older;
        older.LoadFileV1IntoMemory(path);
        // The older file opened in an editor: then the caret line and its help at every
        // place of the shown text.
        velumo::MemoryPanes panes;
        velumo::clsGCodeProgram edited;
        edited.DBLoaded = 1;
        edited.setPanes(&panes);
        edited.LoadFileV1(path);
        for (int caret = 0; caret <= panes.source.size(); caret += 7) {
            const velumo::EditorText::CaretLine line
                    = velumo::EditorText::currentLine(panes.source, caret);
            edited.nthLine = line.nthLine.value_or(0);
            edited.ContextHelp(line.text);
            velumo::EditorText::endedLine(panes.source, caret);
        }
        velumo::clsGCodeProgram verify;
        verify.DBLoaded = 1; // the rule tables stay empty: only the reading is explored
        verify.VerifyTitle(path);
        verify.CloseFile();
    }
    return 0;
}
