// The parameter file reader on any bytes: whatever a file holds, the reader never reads or
// writes outside its buffers, and a file it refuses leaves the set as it was.
#include "core/ProgramValues.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Answers every question as a user who backs out would, without showing anything.
class SilentPrompts final : public velumo::Prompts
{
public:
    velumo::MsgAnswer message(const velumo::MessageRequest &) override
    {
        return velumo::MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    velumo::FileAnswer openFile(const velumo::FileRequest &) override { return {}; }
    velumo::FileAnswer saveFile(const velumo::FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> colour(quint32) override { return std::nullopt; }
    bool printerSetup() override { return false; }
    void setBusy(bool) override {}
};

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
    static SilentPrompts prompts;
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
    set.LoadfData(text, position);
    return 0;
}
