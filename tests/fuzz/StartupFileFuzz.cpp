// The suite start-up file reader on any bytes, and the message formatter on any format text:
// nothing may crash, and the values read stay within what the file held.
#include "suitebridge/BridgeMessages.h"
#include "suitebridge/StartupRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    hlv::StartupRecord record;
    record.readText(bytes);
    if (!record.basePath.isEmpty() && !record.basePath.endsWith(u'\\'))
        std::abort();
    if (record.hvkFileName.size() != (record.projectName.isEmpty() && record.hvkFileName.isEmpty()
                                              ? 0
                                              : record.projectName.size() + 4))
        std::abort();
    const QString text = QString::fromUtf8(bytes);
    if (hlv::formatMessage(text, {QStringLiteral("a"), QStringLiteral("b")}).size() > 999)
        std::abort();
    return 0;
}
