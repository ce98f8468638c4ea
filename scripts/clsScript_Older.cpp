/*
 * Loads a line-based script document into a clsScript and its jobs. V1LoadFile takes two lead
 * lines, a comment block closed by EDSC and a title, then hands each remaining line to V1ParseLine
 * and acts on the code it gets. A job is built up in a local pointer and enters colJobs only when
 * the next job line, a read error or the end of the file closes it. Program and position names go
 * through clsJobs::bAddOldFile, which sorts them by document type. Read problems are shown and
 * logged, yet the call returns true; false is kept for a file of another type.
 */
#include "scripts/clsScript.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/DocumentFileType.h"
#include "scripts/DocumentFiles.h"
#include "scripts/LineSource.h"
#include "scripts/ProjectLineReader.h"

#include <QDir>
#include <QFileInfo>

namespace velumo {

namespace {

const QString crlf = QStringLiteral("\r\n");

void warn(const QString &text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

// A name read from the script, resolved beside it: the process's current folder is never
// changed for it.
QString besideScript(const QString &folder, QString name)
{
    // Backslashes are turned first so that the absolute-path test and filePath see one separator.
    // With folder /data/s, the name sub\a becomes /data/s/sub/a; an empty name stays empty instead
    // of turning into the folder.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(folder).filePath(name);
}

// The first line of the list that is not part of it, to be named once the file is read. Blank
// lines count only when a list line follows them: blank lines at the end belong to no list.
class OutOfListLines
{
public:
    void read(int number, const QString &line, bool listLine)
    {
        if (line.trimmed().isEmpty()) {
            if (m_blankSince == 0)
                m_blankSince = number;
            return;
        }
        if (m_blankSince != 0)
            note(m_blankSince, QString());
        m_blankSince = 0;
        if (!listLine)
            note(number, line);
    }
    // Empty when every line but blank ones at the end belongs to the list.
    QString description() const
    {
        if (m_number == 0)
            return {};
        // Only a blank run is noted with empty text, so an empty m_line selects the message that
        // has no line text to quote.
        if (m_line.isEmpty())
            return LoadResString(1739).arg(m_number);
        return LoadResString(1738).arg(QString::number(m_number), m_line);
    }

private:
    void note(int number, const QString &line)
    {
        // The first finding wins; later ones are dropped.
        if (m_number != 0)
            return;
        m_number = number;
        m_line = line;
    }

    // Zero means "none" for both numbers.
    int m_blankSince = 0;
    int m_number = 0;
    QString m_line;
};

} // namespace

int clsScript::V1ParseLine(const QString &sLine)
{
    struct Kind
    {
        const char *start;
        int code;
    };
    // Matching is case-sensitive and anchored at the line's start. No entry is a prefix of
    // another, so their order does not affect the result.
    static const Kind kinds[] = {{"Project: ", 128}, {"Interval", 64}, {"Jobs: ", 32},
                                 {"Job: ", 16},      {"Prog: ", 8},    {"Pos: ", 4}};
    for (const auto &kind : kinds) {
        if (sLine.startsWith(QLatin1String(kind.start)))
            return kind.code;
    }
    return -1;
}

bool clsScript::V1LoadFile(const QString &fileName)
{
    BusyCursor busy;
    sFilename = fileName;
    if (documentFileType(fileName) != 5) {
        warn(LoadResString(1855));
        return false;
    }
    const QString folder = QFileInfo(fileName).absolutePath();
    auto report = [](const QString &description) {
        warn(LoadResString(986) + QLatin1Char('\n') + description);
        Trnx::LogEvent(QStringLiteral("clsScript.V1LoadFile ") + description);
    };
    ProjectLineReader reader(fileName, projectCodePage());
    if (auto opened = reader.open(); !opened) {
        report(opened.error().message);
        return true;
    }
    FileLineSource lines(reader);
    auto next = [&]() { return lines.next(); };
    // The identification and "Desc" lines are taken as they stand.
    for (int i = 0; i < 2; ++i) {
        // Both lines must be readable, but their content is not checked.
        if (auto line = next(); !line) {
            report(line.error().message);
            return true;
        }
    }
    for (;;) {
        auto line = next();
        if (!line) {
            report(line.error().message);
            return true;
        }
        // The marker must be the whole line, in either case. Only it or a failed read ends this
        // loop.
        if (line->toUpper() == QLatin1String("EDSC"))
            break;
        // Lines are joined with CR LF between them and none at the end: "a" and "b" give "a\r\nb".
        sComment += (sComment.isEmpty() ? QString() : crlf) + *line;
    }
    auto title = next();
    // Four characters are the least that mid(4) needs for its prefix; a line of exactly four gives
    // an empty title.
    if (!title || title->size() < 4) {
        report(title ? QStringLiteral("Invalid title line") : title.error().message);
        return true;
    }
    sTitle = title->mid(4);

    const bool japanese = Trnx::values().sLanguageCode == QLatin1String("JP");
    std::shared_ptr<clsJobs> job;
    // A job without a positive number is discarded. The reset leaves no current job, so closing
    // twice adds nothing twice.
    auto closeJob = [&]() {
        if (job && job->JobNumber > 0)
            colJobs.Add(job, QString::number(job->JobID));
        job.reset();
    };
    OutOfListLines outOfList;
    while (!lines.atEnd()) {
        auto read = next();
        if (!read) {
            report(read.error().message);
            // The job in progress is kept with whatever files it had received before the error.
            closeJob();
            return true;
        }
        const QString &line = *read;
        const int code = V1ParseLine(line);
        // Codes 128 and 32 have no case below, but being non-negative they still count as list
        // lines here.
        outOfList.read(lines.position(), line, code >= 0);
        switch (code) {
        case 64: {
            bool number = false;
            const int value = extract(line).toInt(&number);
            // An unreadable value leaves Interval as it was.
            if (number)
                Interval = value;
            break;
        }
        case 16: {
            // The previous job must be in colJobs before the new ID is taken from the count: with
            // two jobs stored, the new one gets ID 3.
            closeJob();
            job = std::make_shared<clsJobs>();
            job->JobID = qint16(colJobs.Count() + 1);
            const QString text = (japanese ? line.mid(5) : line.right(5)).trimmed();
            bool number = false;
            const int t = text.toInt(&number);
            // A number that does not parse, lies outside 1 to 10000 or fails the uniqueness check
            // is replaced by one above the highest. The upper limit also keeps the cast to qint16
            // exact.
            if (number && t >= 1 && t <= 10000 && fCheckUniqueJobNumber(t, job->JobID))
                job->JobNumber = qint16(t);
            else
                job->JobNumber = qint16(std::max(MaxJobNumber() + 1, 0));
            break;
        }
        case 8:
        case 4:
            // File lines ahead of the first job line have no owner and are skipped. The result of
            // bAddOldFile is not used, so a file that is not added does not stop the list.
            if (job) {
                QString name = besideScript(folder,
                                            line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed());
                job->bAddOldFile(name);
            }
            break;
        default:
            break;
        }
    }
    closeJob();
    // Stray lines are reported after loading, once, and do not undo the jobs already added.
    if (const QString said = outOfList.description(); !said.isEmpty())
        report(said);
    return true;
}

// The name is passed by reference: the caller gets back the trimmed name, or the one locate found.
bool clsJobs::bAddOldFile(QString &fileName)
{
    const bool projectSelected = treeNodes().selectedKey().startsWith(QLatin1String("1#"));
    if (!projectSelected)
        msgBox(LoadResString(1856));
    fileName = fileName.trimmed();
    int type = documentFileType(fileName);
    if (type == -53 || type == -76) {
        fileName = DocumentFiles::locate(fileName);
        if (fileName.isEmpty())
            return false;
        // The located file may be of a different type, so the type is worked out again before
        // choosing a loader.
        type = documentFileType(fileName);
    }
    if (!projectSelected)
        return false;
    if (type == 2 || type == 12)
        return bAddOldProgramFile(fileName, type);
    if (type == 3 || type == 13)
        return bAddOldPositionFile(fileName, type);
    return true;
}

bool clsJobs::bAddOldProgramFile(const QString &fileName, int type)
{
    if (type != 2 && type != 12)
        return false;
    // The same number serves as the program's id and its collection key, so it is taken before Add
    // changes the count.
    const int id = colMCPrograms.Count() + 1;
    auto program = DocumentFiles::readProgram(fileName, type, id);
    program->MyJobNumber = QString::number(JobID);
    colMCPrograms.Add(std::move(program), QString::number(id));
    return true;
}

bool clsJobs::bAddOldPositionFile(const QString &fileName, int type)
{
    if (type != 3 && type != 13)
        return false;
    bool loaded = false;
    // A job holds a single position data object; a second position file replaces the first.
    obMCPositionData = DocumentFiles::readPositions(fileName, type, &loaded);
    return loaded;
}

} // namespace velumo
