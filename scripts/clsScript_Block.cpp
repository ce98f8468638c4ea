/*
 * Writes the script as a tagged text block inside the project file and reads it back. Saving puts
 * out a header, then each job with its programs and position table, and ends with "Eosc"; the
 * documents' own blocks are left to DocumentBlocks. Reading goes the other way: LoadFile skips to
 * the start line, readBlock takes the header and hands further lines to ParseLine, and the first
 * job line passes control to readJobSections, which pulls the rest from the same LineSource. Since
 * that source is shared and only moves forward, a line read too far has to be carried over by
 * hand.
 */
#include "scripts/clsScript.h"

#include "core/EventLog.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/LineSource.h"
#include "scripts/ProjectHost.h"

namespace velumo {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Tags are written as "Eojb" and compared as "EOJB", so their case does not matter on reading.
QString first4Upper(const QString &line)
{
    return line.left(4).toUpper();
}

void warn(const QString &text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

// Without a tree node the number is padded to five digits, 42 giving "00042", which is the width
// jobNumberFromLine cuts from the end of the line.
QString jobNodeText(const clsJobs &job)
{
    return treeNodes()
            .text(QStringLiteral("SJ%1#JOB").arg(job.JobID))
            .value_or(QStringLiteral("%1").arg(int(job.JobNumber), 5, 10, QLatin1Char('0')));
}

// Reads on up to a line that `stop` accepts, or the end; the lines read come back in order.
template<typename Stop>
Result<QStringList> readUntil(LineSource &lines, Stop stop)
{
    // The accepted line is part of the result. When the lines run out first, the result ends with
    // some other line or is empty, so callers must test last() before relying on it.
    QStringList read;
    while (!lines.atEnd()) {
        auto line = lines.next();
        if (!line)
            return line.error();
        read << *line;
        if (stop(*line))
            break;
    }
    return read;
}

void stepProgress(const clsScript::ItemCounts &counts)
{
    // The default counts are zero, so a load without them leaves the progress bar alone.
    if (counts.items > 0 && counts.programs > 0)
        stepProjectProgress(counts.items);
}

} // namespace

Result<void> clsScript::SaveFile(bool blIsSavingProject, TextFileWriter &out,
                                 const QString &projectFile)
{
    // This error has no message and returns before the log call below.
    if (sFilename.isEmpty())
        return Error{0, {}};
    auto saved = SaveData(blIsSavingProject, out, projectFile);
    if (!saved)
        Trnx::LogEvent(QStringLiteral("clsScript.SaveData ") + saved.error().message);
    return saved;
}

Result<void> clsScript::SaveData(bool blIsSavingProject, TextFileWriter &out,
                                 const QString &projectFile)
{
    (void)blIsSavingProject;
    BusyCursor busy;
    sFilename = projectFile;
    const QStringList description = sComment.split(crlf);
    // readHeader ends the description at a line reading "Edsc", so text that would be taken for an
    // end tag is refused. The check stands before the first writeLine, so a refusal puts nothing
    // into the file.
    if (DocumentBlocks::endsBlockEarly(description, QStringLiteral("EDSC"), false)
        || DocumentBlocks::endsBlockEarly(description, QStringLiteral("EOSC"), true))
        return Error{0, sTitle + LoadResString(1853)};

    // readHeader depends on this order: three lines it skips, the description up to "Edsc", then
    // the title behind a four-character tag.
    out.writeLine(QStringLiteral("Scrp") + projectFile);
    out.writeLine(QStringLiteral("IdntMCS"));
    out.writeLine(QStringLiteral("Desc"));
    for (const QString &line : description)
        out.writeLine(line);
    out.writeLine(QStringLiteral("Edsc"));
    out.writeLine(QStringLiteral("Titl") + sTitle.trimmed());
    out.writeLine(QStringLiteral("Interval: ") + QString::number(Interval));
    out.writeLine(treeNodes().text(QStringLiteral("S#JBS")).value_or(LoadResString(1302)));
    for (const auto &job : colJobs) {
        out.writeLine(QStringLiteral("Job: ") + jobNodeText(*job));
        for (const auto &program : job->colMCPrograms) {
            // Edits still in an open editor are taken into the program before its block is
            // written.
            if (program->IsMyFormShown())
                program->UpdateMyGCodeClass();
            out.writeLine(QStringLiteral("Prog: "));
            if (auto written = DocumentBlocks::write(*program, out, DocumentBlocks::Place::Job);
                !written)
                return written;
        }
        if (job->obMCPositionData) {
            // Edits still in the table's editor window belong in the file; a cancelled question
            // about them stops the save.
            if (job->obMCPositionData->IsMyFormShown()
                && !job->obMCPositionData->UpdateMyPositionClass())
                return DocumentBlocks::cancelledByUser();
            out.writeLine(QStringLiteral("Pos: ")
                          + DocumentBlocks::fileName(*job->obMCPositionData));
            if (auto written
                = DocumentBlocks::write(*job->obMCPositionData, out, DocumentBlocks::Place::Job);
                !written)
                return written;
        }
        out.writeLine(QStringLiteral("Eojb"));
    }
    out.writeLine(QStringLiteral("Eosc"));
    // Write errors are looked up once, after the last line. The changed mark is cleared only past
    // this point, so a script whose save failed still counts as changed.
    if (out.failed())
        return out.error();
    clearDirty();
    return {};
}

void clsScript::LoadFile(const QString &sFName, std::optional<int> lFilePosition, ItemCounts counts)
{
    auto fail = [](const Error &error) {
        warn(LoadResString(986) + QLatin1Char('\n') + error.message);
        Trnx::LogEvent(QStringLiteral("clsScript.LoadFile ") + error.message);
    };
    if (!lFilePosition) {
        fail(Error{0, {}});
        return;
    }
    ProjectLineReader reader(sFName, projectCodePage());
    if (auto opened = reader.open(); !opened) {
        fail(opened.error());
        return;
    }
    FileLineSource lines(reader);
    // The position is the number of lines before the block: with 12, twelve lines are dropped and
    // the thirteenth is the start line that readHeader expects.
    for (int skipped = 0; skipped < *lFilePosition; ++skipped) {
        if (auto line = lines.next(); !line) {
            fail(line.error());
            return;
        }
    }
    readBlock(lines, sFName, counts);
}

Result<void> clsScript::readHeader(LineSource &lines)
{
    // The start line, "IdntMCS" and "Desc" are taken as they stand.
    for (int i = 0; i < 3; ++i) {
        if (auto line = lines.next(); !line)
            return line.error();
    }
    for (;;) {
        auto line = lines.next();
        if (!line)
            return line.error();
        // The whole line must match, so a description line such as "Edsc notes" remains text.
        if (line->toUpper() == QLatin1String("EDSC"))
            break;
        sComment += (sComment.isEmpty() ? QString() : crlf) + *line;
    }
    auto title = lines.next();
    if (!title)
        return title.error();
    // The tag itself needs four characters; a bare "Titl" passes and gives an empty title.
    if (title->size() < 4)
        return Error{5, QStringLiteral("Invalid title line")};
    sTitle = title->mid(4);
    return {};
}

void clsScript::readBlock(LineSource &lines, const QString &sFName, ItemCounts counts)
{
    BusyCursor busy;
    sFilename = sFName;
    if (auto header = readHeader(lines); !header) {
        warn(LoadResString(986) + QLatin1Char('\n') + header.error().message);
        Trnx::LogEvent(QStringLiteral("clsScript.LoadFile ") + header.error().message);
        return;
    }
    while (!lines.atEnd()) {
        auto line = lines.next();
        if (!line)
            return;
        // A job line makes ParseLine consume many more lines from the same source, so the loop
        // goes on from wherever that call stopped.
        ParseLine(*line, lines, sFName, counts);
    }
}

QString clsScript::extract(const QString &text)
{
    QString result;
    bool taken = false;
    // Characters before the number are skipped and the first other character after it ends the
    // run: "Interval: 15 s" gives "15", "Interval: -5" gives "-5", while "3-4" gives an empty
    // text.
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('-')) {
            if (!result.isEmpty())
                break;
            continue;
        }
        if (c == QLatin1Char('-') && taken)
            return {};
        result += c;
        taken = true;
    }
    return result;
}

QString clsScript::Parse(const QString &text)
{
    return LoadResString(1291) + extract(text);
}

int clsScript::ParseLine(const QString &sLine, LineSource &lines, const QString &sFName,
                         ItemCounts counts)
{
    if (sLine.startsWith(QLatin1String("Project: ")))
        return 128;
    if (sLine.startsWith(QLatin1String("Interval: "))) {
        bool number = false;
        const int value = extract(sLine).toInt(&number);
        // A line without a usable number leaves the interval as it was.
        if (number)
            Interval = value;
        return 64;
    }
    if (sLine.startsWith(QLatin1String("Jobs: ")))
        return 32;
    // From here the job sections are read in one go, including the jobs that follow this one.
    if (sLine.startsWith(QLatin1String("Job: ")))
        return readJobSections(sLine, lines, sFName, counts);
    return 0;
}

int clsScript::jobNumberFromLine(const QString &jobLine, int jobId) const
{
    bool number = false;
    // The number must fill the last five characters, blanks aside: "Job: 00042" gives 42. A number
    // out of range or already used by another job is replaced by the next free one.
    const int t = jobLine.right(5).trimmed().toInt(&number);
    if (number && t >= 1 && t <= 10000 && fCheckUniqueJobNumber(t, jobId))
        return t;
    // With every number taken MaxJobNumber gives -1, so the result is 0, which endJob treats as no
    // job to keep.
    return MaxJobNumber() + 1;
}

int clsScript::readJobSections(const QString &jobLine, LineSource &lines, const QString &sFName,
                               ItemCounts counts)
{
    std::shared_ptr<clsJobs> job;
    // The job stays outside colJobs until its end line, so the id is the place it will get, and
    // the uniqueness check sees only the jobs finished before it.
    auto startJob = [&](const QString &line) {
        job = std::make_shared<clsJobs>();
        job->JobID = qint16(colJobs.Count() + 1);
        job->JobNumber = qint16(jobNumberFromLine(line, job->JobID));
    };
    auto endJob = [&]() {
        if (job && job->JobNumber > 0)
            colJobs.Add(job, QString::number(job->JobID));
        job.reset();
    };
    auto isTag = [](const QString &tag) {
        return [tag](const QString &line) { return first4Upper(line) == tag; };
    };
    startJob(jobLine);

    // A job end that closes a section whose block is missing is handled as a job end.
    auto endsAtJobEnd = [](const Result<QStringList> &read) {
        return read && !read->isEmpty() && first4Upper(read->last()) == QLatin1String("EOJB");
    };
    QString current = jobLine;
    // When set, current already holds an unhandled line, and the next pass must work on it instead
    // of reading another.
    bool reuse = false;
    for (;;) {
        if (!reuse) {
            if (lines.atEnd())
                break;
            auto read = lines.next();
            if (!read)
                break;
            current = *read;
        }
        reuse = false;
        if (current.startsWith(QLatin1String("Prog: "))) {
            const QString announced = current.mid(6);
            auto upTo = readUntil(lines, [](const QString &line) {
                const QString tag = first4Upper(line);
                return tag == QLatin1String("FILP") || tag == QLatin1String("EOJB");
            });
            // No program block begins before the job's end or the end of the lines: the user is
            // told which program is missing and reading goes on.
            if (!upTo || upTo->isEmpty() || first4Upper(upTo->last()) != QLatin1String("FILP")) {
                if (job) {
                    msgBox(announced + LoadResString(1854) + QString::number(job->JobNumber),
                           MsgButtons::Ok, MsgIcon::Information);
                }
                if (endsAtJobEnd(upTo)) {
                    // The job end was consumed by the search, so it is handed to the next pass;
                    // otherwise endJob would not run and the job would be lost.
                    current = upTo->last();
                    reuse = true;
                }
                continue;
            }
            const int start = lines.position() - 1;
            const bool memory = projectHost().enoughMemoryForNewItem();
            // The block is read even when memory is short, because the source has to move past it
            // to reach the next section.
            auto block = readUntil(lines, isTag(QStringLiteral("FEOP")));
            if (!block)
                break;
            // The start line was taken by the earlier search and goes back in front, so that the
            // block's first line is the one start refers to.
            block->prepend(upTo->last());
            if (!memory) {
                // job is null between a job's end and the next start line, hence the test before
                // anything is added.
                warn(LoadResString(1911));
            } else if (job) {
                const int id = job->colMCPrograms.Count() + 1;
                job->colMCPrograms.Add(DocumentBlocks::loadProgram({sFName, start, *block}, id),
                                       QString::number(id));
            }
            current = block->last();
            stepProgress(counts);
        } else if (current.startsWith(QLatin1String("Pos: "))) {
            auto upTo = readUntil(lines, [](const QString &line) {
                const QString tag = first4Upper(line);
                return tag == QLatin1String("FILA") || tag == QLatin1String("EOJB");
            });
            if (!upTo || upTo->isEmpty() || first4Upper(upTo->last()) != QLatin1String("FILA")) {
                warn(LoadResString(1922));
                if (endsAtJobEnd(upTo)) {
                    current = upTo->last();
                    reuse = true;
                }
                continue;
            }
            const int start = lines.position() - 1;
            const bool memory = projectHost().enoughMemoryForNewItem();
            // Unlike a program block, this one also stops at a job end, so a table without its
            // "Feoa" line cannot swallow the jobs behind it.
            auto block = readUntil(lines, [](const QString &line) {
                return line.toUpper() == QLatin1String("FEOA")
                       || first4Upper(line) == QLatin1String("EOJB");
            });
            if (!block)
                break;
            block->prepend(upTo->last());
            const bool cutShort = first4Upper(block->last()) == QLatin1String("EOJB");
            if (!memory) {
                warn(LoadResString(1911));
            } else if (auto positions
                       = cutShort ? nullptr
                                  : DocumentBlocks::loadPositions({sFName, start, *block})) {
                if (job)
                    job->obMCPositionData = positions;
            } else {
                warn(LoadResString(1922));
            }
            current = block->last();
            // The job end that cut the table short still has to close the job on the next pass.
            reuse = cutShort;
            stepProgress(counts);
        } else if (first4Upper(current) == QLatin1String("EOJB")) {
            // The finished job is stored first, since startJob replaces the pointer. The scan then
            // runs to the next job line; after the last job it passes "Eosc" and uses up the
            // source.
            endJob();
            auto skipped = readUntil(lines, [](const QString &line) {
                return line.left(5).toUpper() == QLatin1String("JOB: ");
            });
            if (!skipped || skipped->isEmpty())
                break;
            current = skipped->last();
            if (current.startsWith(QLatin1String("Job: ")))
                startJob(current);
        }
        // Testing current here also catches an end tag that was the last line of a scan or block
        // above.
        if (first4Upper(current) == QLatin1String("EOSC"))
            break;
    }
    // 0 means that lines remain, as after a script end in mid-source or a failed read.
    return lines.atEnd() ? 16 : 0;
}

} // namespace velumo
