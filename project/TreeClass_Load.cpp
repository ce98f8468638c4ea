#include "project/TreeClass.h"

#include "params/ParamModelCache.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/ResponseSeconds.h"
#include "scripts/DocumentBlocks.h"
#include "scripts/LineSource.h"
#include "scripts/ProjectHost.h"
#include "scripts/ProjectLineReader.h"
#include "scripts/clsScript.h"

#include <QFileInfo>
#include <cstring>
#include <limits>
#include <optional>

namespace velumo {

namespace {

// How a load ends early: a line out of place (titled warning), any other fault (plain box), or
// a document that has told the user itself.
enum class LoadFault { Misplaced, General, Reported };

struct Stop
{
    LoadFault fault;
};

// A truth value as the files hold it: "True" or "False" in any case, or a number.
std::optional<bool> truthValue(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return value != 0;
}

class ProjectReader
{
public:
    ProjectReader(TreeClass &project, ProjectLineReader &file)
        : m_project(project)
        , m_file(file)
        , m_lines(file)
    {}

    // True when read to the end or to a failed memory check.
    std::optional<Stop> run();
    bool memoryOk() const { return m_memoryOk; }
    // The PLCs the file begins but never ends before the next PLC or the file's end, and the
    // units (with their documents) that a PLC left out held or that never end: they cannot be
    // kept, and the user is told their names.
    const QStringList &leftOutPlcs() const { return m_leftOutPlcs; }
    const QStringList &leftOutUnits() const { return m_leftOutUnits; }

private:
    void leaveOutOpenPlc();
    void leaveOutUnit(const MCClass &unit, const QString &plcName);
    std::optional<Stop> handle(const QString &line, int index);
    std::optional<Stop> readBlock(const QString &startLine, int index);
    Result<QStringList> collect(const QString &startLine, const QString &endTag, bool startOnly);
    Result<QByteArray> collectBytes(const QString &startLine, QLatin1String endTag);

    TreeClass &m_project;
    ProjectLineReader &m_file;
    FileLineSource m_lines;
    std::shared_ptr<clsPLC> m_plc;
    std::shared_ptr<MCClass> m_unit;
    // Each model's parameter set is built once per load and copied for every set of it.
    ParamModelCache m_parameterModels;
    bool m_memoryOk = true;
    QStringList m_leftOutPlcs;
    QStringList m_leftOutUnits;
    // The name of the PLC the open unit began in.
    QString m_unitPlcName;
};

// A PLC named as the tree shows it: its title, else its model.
QString shownName(const clsPLC &plc)
{
    const QString title = plc.PLCtitle.mid(4).trimmed();
    return u'"' + (title.isEmpty() ? plc.PLCname.mid(4).section(u'(', 0, 0) : title) + u'"';
}

// A unit as the tree shows it, and the titles of the documents it holds.
QString unitWithDocuments(const MCClass &unit)
{
    const QString title = unit.MCTitle.mid(4).trimmed();
    QString shown = u'"' + (title.isEmpty() ? unit.name() : title) + u'"';
    QStringList documents;
    if (const auto set = unit.obMCParameter())
        documents << u'"' + set->Title() + u'"';
    if (const auto positions = unit.obMCPositionData())
        documents << u'"' + positions->sTitle() + u'"';
    for (const auto &program : unit.colMCPrograms)
        documents << u'"' + program->sTitle() + u'"';
    return documents.isEmpty()
                   ? shown
                   : shown + QStringLiteral(": ") + documents.join(QStringLiteral(", "));
}

std::optional<Stop> ProjectReader::run()
{
    while (m_memoryOk && !m_file.atEnd()) {
        const int index = m_file.position();
        auto line = m_file.next();
        if (!line)
            return Stop{LoadFault::General};
        if (auto stop = handle(*line, index))
            return stop;
    }
    if (m_memoryOk) {
        if (m_unit)
            leaveOutUnit(*m_unit, m_unitPlcName);
        m_unit.reset();
        leaveOutOpenPlc();
    }
    return std::nullopt;
}

void ProjectReader::leaveOutOpenPlc()
{
    if (!m_plc)
        return;
    const QString name = shownName(*m_plc);
    m_leftOutPlcs << name;
    for (const auto &unit : m_plc->colMCunit)
        leaveOutUnit(*unit, name);
    m_plc.reset();
}

void ProjectReader::leaveOutUnit(const MCClass &unit, const QString &plcName)
{
    m_leftOutUnits << LoadResString(1737).arg(unitWithDocuments(unit), plcName);
}

Result<QStringList> ProjectReader::collect(const QString &startLine, const QString &endTag,
                                           bool startOnly)
{
    QStringList block{startLine};
    for (;;) {
        auto line = m_file.next();
        if (!line)
            return line.error();
        block << *line;
        // Only a line of the tag's length can be the whole-line end tag.
        if (!startOnly && line->size() != endTag.size())
            continue;
        const QString upper = startOnly ? line->left(4).toUpper() : line->toUpper();
        if (upper == endTag)
            return block;
    }
}

// The same block as the file's Windows-1252 bytes, its lines joined by CR LF: the end tag is
// plain letters, so it is found in the bytes as the texts would find it.
Result<QByteArray> ProjectReader::collectBytes(const QString &startLine, QLatin1String endTag)
{
    auto start = TextFile::encode(startLine, CodePage::Windows1252);
    if (!start)
        return start.error();
    QByteArray block = std::move(*start);
    if (auto read = m_file.appendLinesThrough(block, QByteArrayView(endTag)); !read)
        return read.error();
    return block;
}

std::optional<Stop> ProjectReader::readBlock(const QString &startLine, int index)
{
    const QString tag = startLine.left(4);
    if (tag == QLatin1String("Scrp")) {
        auto script = std::make_shared<clsScript>();
        m_project.setObScript(script);
        m_memoryOk = projectHost().enoughMemoryForNewItem();
        if (!m_memoryOk)
            msgBox(LoadResString(1911), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
        auto block = collect(startLine, QStringLiteral("EOSC"), true);
        if (!block)
            return Stop{LoadFault::General};
        if (m_memoryOk) {
            ListLineSource lines(*block, index);
            script->readBlock(lines, m_project.ProjFile, {m_project.iNumItems, m_project.iNumProg});
        }
        return std::nullopt;
    }

    if (!m_plc || !m_unit)
        return Stop{LoadFault::Misplaced};
    m_memoryOk = projectHost().enoughMemoryForNewItem();
    if (!m_memoryOk)
        msgBox(LoadResString(1911), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
    const QLatin1String endTag = tag == QLatin1String("FilQ")   ? QLatin1String("FEOQ")
                                 : tag == QLatin1String("FilA") ? QLatin1String("FEOA")
                                                                : QLatin1String("FEOP");
    // The document blocks of a single-byte file are read from its bytes: most of a project's
    // lines are theirs, and they need no text of every line, or only the one they keep.
    const bool asBytes = m_file.codePage() == CodePage::Windows1252;
    DocumentBlocks::Block block{m_project.ProjFile, index, {}};
    DocumentBlocks::ByteBlock bytes;
    if (asBytes) {
        auto collected = collectBytes(startLine, endTag);
        if (!collected)
            return Stop{LoadFault::General};
        bytes.bytes = std::move(*collected);
    } else {
        auto lines = collect(startLine, QString(endTag), false);
        if (!lines)
            return Stop{LoadFault::General};
        block.lines = std::move(*lines);
    }
    const double items = m_project.iNumItems;
    if (!m_memoryOk) {
        stepProjectProgress(items);
        return std::nullopt;
    }
    if (tag == QLatin1String("FilQ")) {
        const QString model = m_unit->MCName.mid(4);
        const auto loaded
                = asBytes ? DocumentBlocks::loadParameters(bytes, model, m_parameterModels)
                          : DocumentBlocks::loadParameters(block, model, m_parameterModels);
        if (loaded.stopLoad) {
            m_unit.reset();
            m_plc.reset();
            return Stop{LoadFault::Reported};
        }
        if (!loaded.set)
            msgBox(LoadResString(1924), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
        m_unit->setObMCParameter(loaded.set);
    } else if (tag == QLatin1String("FilA")) {
        const auto positions = asBytes ? DocumentBlocks::loadPositions(bytes)
                                       : DocumentBlocks::loadPositions(block);
        if (!positions)
            msgBox(LoadResString(1922), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
        m_unit->setObMCPositionData(positions);
    } else {
        const int id = m_unit->colMCPrograms.Count() + 1;
        m_unit->colMCPrograms.Add(asBytes ? DocumentBlocks::loadProgram(bytes, id)
                                          : DocumentBlocks::loadProgram(block, id),
                                  QString::number(id));
    }
    stepProjectProgress(items);
    return std::nullopt;
}

std::optional<Stop> ProjectReader::handle(const QString &line, int index)
{
    if (line.isEmpty())
        return std::nullopt;
    if (line.size() < 4)
        return Stop{LoadFault::General};
    const QString tag = line.left(4);
    const QString value = line.mid(4);
    auto needPlc
            = [&]() { return m_plc ? std::nullopt : std::optional(Stop{LoadFault::Misplaced}); };
    auto needUnit = [&]() {
        return m_plc && m_unit ? std::nullopt : std::optional(Stop{LoadFault::Misplaced});
    };

    if (tag == QLatin1String("PLCn")) {
        if (m_project.PLCCount == std::numeric_limits<qint16>::max())
            return Stop{LoadFault::General};
        stepProjectProgress(m_project.iNumItems);
        leaveOutOpenPlc();
        m_plc = std::make_shared<clsPLC>();
        m_project.PLCCount += 1;
        m_plc->PLCid = m_project.PLCCount;
        m_plc->PLCname = line + QLatin1Char('(') + m_project.ProjFile;
        m_project.PLCCorvane.resizeRows(m_project.PLCCount);
        return std::nullopt;
    }
    struct PlcField
    {
        const char *tag;
        QString clsPLC::*field;
    };
    static const PlcField plcFields[] = {
            {"PLCu", &clsPLC::PLCunit}, {"PLCt", &clsPLC::PLCtitle}, {"Pcol", &clsPLC::PLCcol},
            {"Port", &clsPLC::PLCport}, {"Baud", &clsPLC::PLCbaud},  {"DBit", &clsPLC::PLCdbit},
            {"Prty", &clsPLC::PLCprty}, {"SBit", &clsPLC::PLCsbit},
    };
    for (const auto &field : plcFields) {
        if (tag == QLatin1String(field.tag)) {
            if (auto stop = needPlc())
                return stop;
            (*m_plc).*field.field = line;
            return std::nullopt;
        }
    }
    if (tag == QLatin1String("Crvi")) {
        if (auto stop = needPlc())
            return stop;
        m_plc->PLCCorvaneInfo = value;
        m_project.PLCCorvane.setCell(m_project.PLCCount, 3, value);
        return std::nullopt;
    }
    if (tag == QLatin1String("HLVP") || tag == QLatin1String("HLVM")) {
        const auto truth = truthValue(value);
        const bool forPlc = tag == QLatin1String("HLVP");
        if (!truth || (forPlc ? !m_plc : !m_unit))
            return Stop{LoadFault::General};
        (forPlc ? m_plc->PLCHalvon : m_unit->bHalvon) = *truth;
        return std::nullopt;
    }
    if (tag == QLatin1String("McNa")) {
        if (auto stop = needPlc())
            return stop;
        // A unit the file begins but never ends before the next one cannot be kept either.
        if (m_unit)
            leaveOutUnit(*m_unit, m_unitPlcName);
        m_unitPlcName = shownName(*m_plc);
        m_unit = std::make_shared<MCClass>();
        m_unit->MCid = m_plc->colMCunit.Count() + 1;
        m_unit->MCName = line;
        m_unit->setName(value);
        m_unit->MCsPLCnumber = QStringLiteral("PLCn") + QString::number(m_plc->PLCid);
        return std::nullopt;
    }
    struct UnitField
    {
        const char *tag;
        QString MCClass::*field;
    };
    static const UnitField unitFields[]
            = {{"McNe", &MCClass::MCNe}, {"McNo", &MCClass::MCno}, {"McTi", &MCClass::MCTitle}};
    for (const auto &field : unitFields) {
        if (tag == QLatin1String(field.tag)) {
            if (auto stop = needUnit())
                return stop;
            (*m_unit).*field.field = line;
            return std::nullopt;
        }
    }
    if (tag == QLatin1String("McUn")) {
        if (auto stop = needUnit())
            return stop;
        m_unit->MCUnitNumber = line.left(6);
        if (line.size() > 6)
            m_unit->COMport = line.mid(6);
        return std::nullopt;
    }
    if (tag == QLatin1String("Resp")) {
        if (auto stop = needUnit())
            return stop;
        const auto seconds = responseSeconds(value);
        if (!seconds)
            return Stop{LoadFault::General};
        m_unit->MCResp = line;
        m_unit->ResponseTime = *seconds;
        return std::nullopt;
    }
    if (tag == QLatin1String("FilQ") || tag == QLatin1String("FilA") || tag == QLatin1String("FilP")
        || tag == QLatin1String("Scrp"))
        return readBlock(line, index);
    if (tag == QLatin1String("Idnt") || tag == QLatin1String("Titl"))
        return std::nullopt;
    if (tag == QLatin1String("Desc")) {
        for (;;) {
            auto skipped = m_file.next();
            if (!skipped)
                return Stop{LoadFault::General};
            if (skipped->left(4).toUpper() == QLatin1String("EDSC"))
                return std::nullopt;
        }
    }
    if (tag == QLatin1String("Eomc")) {
        if (!m_unit)
            return Stop{LoadFault::Misplaced};
        if (!m_plc)
            return Stop{LoadFault::General};
        // A unit whose end line comes only after the next PLC has begun joins that PLC: it
        // takes the next id there, or it would sit on another unit's id and out of its place.
        m_unit->MCid = m_plc->colMCunit.Count() + 1;
        m_unit->MCsPLCnumber = QStringLiteral("PLCn") + QString::number(m_plc->PLCid);
        if (!m_plc->colMCunit.Add(m_unit, QString::number(m_unit->MCid)))
            return Stop{LoadFault::General};
        m_unit.reset();
        return std::nullopt;
    }
    if (tag == QLatin1String("Eopl")) {
        if (auto stop = needPlc())
            return stop;
        m_project.colPLCs().Add(m_plc, QString::number(m_plc->PLCid));
        m_plc.reset();
        return std::nullopt;
    }
    return Stop{LoadFault::General};
}

// Counts what the file holds, so that the progress bar moves in equal steps.
Result<void> countItems(TreeClass &project)
{
    ProjectLineReader file(project.ProjFile, projectCodePage());
    if (auto opened = file.open(); !opened)
        return opened;
    project.iNumPLCs = project.iNumPars = project.iNumPos = project.iNumProg = 0;
    project.iNumItems = 0;
    while (!file.atEnd()) {
        // Only the tags count here: the bytes are enough (the tags are plain letters in every
        // code page).
        auto line = file.nextBytes();
        if (!line)
            return line.error();
        if (line->size() < 4)
            continue;
        // Four bytes compared in place: this runs for every line of the file.
        const char *tag = line->data();
        const auto is = [tag](const char(&name)[5]) { return std::memcmp(tag, name, 4) == 0; };
        qint16 *count = is("PLCn")   ? &project.iNumPLCs
                        : is("FilQ") ? &project.iNumPars
                        : is("FilA") ? &project.iNumPos
                        : is("FilP") ? &project.iNumProg
                                     : nullptr;
        if (count && project.iNumItems < std::numeric_limits<qint16>::max()) {
            ++*count;
            ++project.iNumItems;
        }
    }
    return {};
}

// One message names every PLC, unit and document the file could not keep, and says that the
// next save makes the loss final.
void tellWhatWasLeftOut(const ProjectReader &reader)
{
    if (reader.leftOutPlcs().isEmpty() && reader.leftOutUnits().isEmpty())
        return;
    const QString paragraph = QStringLiteral("\r\n\r\n");
    QString text;
    if (!reader.leftOutPlcs().isEmpty())
        text = LoadResString(1811).arg(reader.leftOutPlcs().join(QStringLiteral(", "))) + paragraph;
    if (!reader.leftOutUnits().isEmpty())
        text += LoadResString(1735).arg(reader.leftOutUnits().join(QStringLiteral("\r\n")))
                + paragraph;
    text += LoadResString(1736);
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

void reportLoadFault(LoadFault fault)
{
    if (fault == LoadFault::Reported)
        return;
    if (fault == LoadFault::Misplaced)
        msgBox(LoadResString(986), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
    else
        msgBox(LoadResString(986));
}

} // namespace

bool TreeClass::SetProjectArrays(const QString &sInd)
{
    (void)sInd;
    PLCCount = 0;
    MCCount = 0;
    setWorkingFileName(QFileInfo(ProjFile).fileName());
    if (auto counted = countItems(*this); !counted) {
        reportLoadFault(LoadFault::General);
        return false;
    }
    ProjectHost &host = projectHost();
    host.setProgressVisible(true);
    host.setProgressValue(0);
    ProjectLineReader file(ProjFile, projectCodePage());
    if (auto opened = file.open(); !opened) {
        reportLoadFault(LoadFault::General);
        return false;
    }
    host.processEvents();
    ProjectReader reader(*this, file);
    if (const auto stop = reader.run()) {
        reportLoadFault(stop->fault);
        return false;
    }
    if (!reader.memoryOk())
        host.setProjectNeedsSaveAs(true);
    tellWhatWasLeftOut(reader);
    return true;
}

} // namespace velumo
