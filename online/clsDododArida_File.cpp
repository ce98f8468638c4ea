// The trace document's file members: a load that changes the trace only when the whole file was
// read, and saves that replace the file only when the new one is complete.
#include "online/ServoTraceFile.h"
#include "online/clsDododArida.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace velumo {

bool clsDododArida::LoadFile()
{
    Result<ServoTraceFile::Content> content = [this]() -> Result<ServoTraceFile::Content> {
        const auto bytes = TextFile::readBytes(sFilename);
        if (!bytes)
            return bytes.error();
        return ServoTraceFile::parse(*bytes);
    }();
    if (!content) {
        const QString description = content.error().message;
        msgBox(LoadResString(986) + QStringLiteral("\r\n") + description, MsgButtons::Ok,
               MsgIcon::Exclamation, QStringLiteral("Velumo"));
        Trnx::LogEvent(QStringLiteral("clsDododArida.LoadFile ") + description);
        return false;
    }
    m_sampling = content->sampling;
    m_mode = content->mode;
    m_trigger = content->trigger;
    m_data = content->samples;
    return true;
}

bool clsDododArida::SaveData()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + u','
                          + locale.toString(now.time(), QLocale::LongFormat);
    const auto saved = TextFile::saveLines(sFilename, ServoTraceFile::lines(*this, stamp),
                                           CodePage::Windows1252);
    if (saved)
        return true;
    const QString description = saved.error().message;
    msgBox(LoadResString(968) + QStringLiteral("\r\n") + description, MsgButtons::Ok,
           MsgIcon::Exclamation);
    Trnx::LogEvent(QStringLiteral("clsDododArida.SaveData ") + description);
    return false;
}

void clsDododArida::SaveFile()
{
    if (!sFilename.isEmpty())
        SaveData();
    else
        SaveFileAs();
}

void clsDododArida::SaveFileAs()
{
    FileRequest request;
    request.title = LoadResString(1710);
    request.fileName
            = sFilename.isEmpty() ? LoadResString(1428) + u'1' : QFileInfo(sFilename).fileName();
    request.folder = Trnx::values().LastUsedPath;
    request.filter = LoadResString(1711);
    request.confirmOverwrite = true;
    request.mustExist = false;
    request.defaultExtension = QStringLiteral("mcv");
    const FileAnswer answer = askSaveFile(request);
    if (answer.fileName.isEmpty())
        return;
    // Whichever filter was chosen, the trace goes where the user said: a save that silently
    // did nothing would leave the user believing the trace kept.
    const QString chosen = answer.fileName;
    const QString previous = sFilename;
    sFilename = chosen;
    if (!SaveData()) {
        sFilename = previous;
        return;
    }
    Trnx::values().LastUsedPath = QFileInfo(chosen).absolutePath() + u'/';
}

} // namespace velumo
