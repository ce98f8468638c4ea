// The parameter file reader on any bytes: whatever a file holds, the reader never reads or
// writes outside its buffers, and a file it refuses leaves the set as it was.
#include "SilentPrompts.h"
#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

clsParameters &fuzzedSet(bool lq5)
{
    static std::unique_ptr<clsParameters> sets[2];
    std::unique_ptr<clsParameters> &set = sets[lq5 ? 1 : 0];
    if (!set) {
        set = std::make_unique<clsParameters>();
        set->setMCType(QString::fromLatin1(lq5 ? "LQ5W-MV481" : "RN700-MV481"));
        if (!set->NewParameters())
            std::abort();
    }
    return *set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_param_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static velumo::fuzzing::SilentPrompts prompts;
    static const bool ready = [] {
        velumo::setPrompts(&prompts);
        // The sets are built from the program's database: VELUMO_DATABASE, or the one the
        // build put into the program folder beside the fuzzers' folder.
        const char *database = std::getenv("VELUMO_DATABASE");
        Trnx::values().currentUnitDatabase
                = database ? QString::fromLocal8Bit(database)
                           : QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/../bin/VLMOGB.mdb");
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    // The first byte picks the series and whether the text is read as a project block.
    const uint8_t choice = bytes[0];
    clsParameters &set = fuzzedSet(choice & 1);
    const QByteArray text(reinterpret_cast<const char *>(bytes + 1), qsizetype(size - 1));
    std::optional<qint32> position;
    if (choice & 2)
        position = qint32(choice >> 2);
    // Clones share a book's contents until it is written: a refused load must leave every book
    // with the very contents it had.
    std::vector<std::unique_ptr<velumo::Workbook>> before;
    before.push_back(set.UnitBook()->clone());
    for (int a = 0; a < clsParameters::kAxes; ++a)
        before.push_back(set.AxisBook(a)->clone());
    const QString title = set.Title();
    if (set.LoadfData(text, position))
        return 0;
    if (set.Title() != title || !set.UnitBook()->sharesContentsWith(*before[0]))
        std::abort();
    for (int a = 0; a < clsParameters::kAxes; ++a) {
        if (!set.AxisBook(a)->sharesContentsWith(*before[size_t(a) + 1]))
            std::abort();
    }
    return 0;
}
