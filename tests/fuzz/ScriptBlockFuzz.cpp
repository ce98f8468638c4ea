// The script block reader on any lines: it reads what it can and never reads or writes outside
// what it holds.
#include "SilentPrompts.h"
#include "platform/TextFile.h"
#include "scripts/LineSource.h"
#include "scripts/clsScript.h"

#include <QCoreApplication>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_script_block";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    velumo::setPrompts(&prompts);
    const QString text = velumo::TextFile::decode(
            QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)),
            velumo::CodePage::Windows1252);
    const QStringList lines = velumo::TextFile::splitLines(text, velumo::LineEnds::CrOrCrLf);
    velumo::clsScript script;
    velumo::ListLineSource source(lines, 0);
    script.readBlock(source, QStringLiteral("/fuzz.mci"), {int(size % 7), int(size % 3)});
    script.MaxJobNumber();
    return 0;
}
