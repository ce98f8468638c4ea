/*
 * Loads a project file of the older layout, in which the first four characters of a line are its
 * tag, into PLC and unit objects. SetProjectArraysV1 runs two passes: countDataLines counts the
 * items that drive the progress display, then OlderProjectReader builds the objects. The reader
 * holds one current PLC and one current unit, and puts each into its collection only when the next
 * one begins or the file ends. A failure travels back as a Failure value, is reported in one place
 * and makes the load return false.
 */
#include "project/TreeClass.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/middleware/RlxApi.h"
#include "project/ResponseSeconds.h"
#include "project/UnitOldFiles.h"
#include "scripts/ProjectHost.h"
#include "scripts/ProjectLineReader.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace velumo {

namespace {

bool openOlderDataFile(MCClass &unit, const QString &fileName)
{
    QString name = fileName;
    return UnitOldFiles::bOpenOldFile(unit, name);
}

// One loader serves the whole process. It is returned by reference so that setOlderDataFileLoader
// can replace it in place.
TreeClass::OlderDataFileLoader &olderDataFileLoader()
{
    static TreeClass::OlderDataFileLoader loader = &openOlderDataFile;
    return loader;
}

struct Failure
{
    // Error report (the description, a line break, string 986) or string 986 alone.
    bool report = true;
    QString description;
    // Whoever failed has told the user already.
    bool silent = false;
};

// The words match in any letter case but without surrounding blanks, while numbers are trimmed
// first: "true" and " -1 " give true, "0" gives false, and "yes" gives no value, which handle
// turns into a failure.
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

// A name read from the file, resolved beside the project file: the process's current folder is
// never changed for it.
QString besideProject(const QString &projectFolder, QString name)
{
    // Backslashes are turned first, so "data\a.txt" is found in the folder "data" on platforms
    // that separate with "/" only. An empty name stays empty, which handle takes as nothing to
    // load.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(projectFolder).filePath(name);
}

class OlderProjectReader
{
public:
    OlderProjectReader(TreeClass &project, ProjectLineReader &file, int items)
        : m_project(project)
        , m_file(file)
        , m_items(items)
    {}
    std::optional<Failure> run();

private:
    std::optional<Failure> handle(const QString &line);
    std::optional<Failure> completeT310();
    void closeUnit();
    void closePlc();

    TreeClass &m_project;
    ProjectLineReader &m_file;
    double m_items;
    std::shared_ptr<clsPLC> m_plc;
    std::shared_ptr<MCClass> m_unit;
    bool m_memoryOk = true;
};

// Running out of memory ends the loop without a failure, so what was read up to then is kept and
// the load counts as successful. A file that yields neither PLC nor unit is a failure.
std::optional<Failure> OlderProjectReader::run()
{
    while (m_memoryOk && !m_file.atEnd()) {
        auto line = m_file.next();
        if (!line)
            return Failure{true, line.error().message};
        if (auto failure = handle(*line))
            return failure;
    }
    if (!m_plc && !m_unit)
        return Failure{false, {}};
    closePlc();
    return std::nullopt;
}

void OlderProjectReader::closeUnit()
{
    // m_unit is not cleared when a new PLC begins, so it may still be a unit of the PLC before.
    // With PLC 2 current and no unit read for it, the unit still says "PLCn1" and is not added a
    // second time under PLC 2.
    if (m_plc && m_unit && m_plc->colMCunit.indexOf(QString::number(m_unit->MCid)) < 0
        && m_unit->MCsPLCnumber == QStringLiteral("PLCn") + QString::number(m_plc->PLCid))
        m_plc->colMCunit.Add(m_unit, QString::number(m_unit->MCid));
}

void OlderProjectReader::closePlc()
{
    if (!m_plc)
        return;
    // The last unit has no following McNa line to close it, so it is added before its PLC goes
    // into the project.
    closeUnit();
    m_project.colPLCs().Add(m_plc, QString::number(m_plc->PLCid));
}

// Derives device and CPU from the PLC name and writes them into the link text. "PLCnT310-20(path"
// has its dash at 8 and its bracket at 11, giving device "T310" and CPU "20".
std::optional<Failure> OlderProjectReader::completeT310()
{
    const QString name = m_plc->PLCname;
    if (name.mid(4, 4) != QLatin1String("T310"))
        return std::nullopt;
    const qsizetype dash = name.indexOf(QLatin1Char('-'), 5);
    if (dash < 0)
        return Failure{true, LoadResString(1850)};
    qsizetype bracket = name.indexOf(QLatin1Char('('), 5);
    // The project path follows the bracket, so a dash that occurs only in the path lies behind it
    // and does not count as the separator.
    if (bracket < dash)
        return Failure{true, LoadResString(1850)};
    const QString device = name.mid(4, dash - 4);
    const QString cpu = name.mid(dash + 1, bracket - dash - 1);
    QByteArray config = m_plc->PLCCorvaneInfo.toLatin1();
    // The text is padded with zero bytes to 4096 so that entries can be set within the buffer, and
    // is cut at the first zero byte afterwards. The max keeps the padding from going negative for
    // a longer text.
    config.append(QByteArray(std::max<qsizetype>(0, 4096 - config.size()), '\0'));
    RLXSetConfigEntry(config, "DEV", "DEV", device.toLatin1());
    RLXSetConfigEntry(config, "DEV", "CPU", cpu.toLatin1());
    QString text = QString::fromLatin1(
            config.left(config.indexOf('\0') < 0 ? config.size() : config.indexOf('\0')));
    if (!text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    m_plc->PLCCorvaneInfo = text;
    // The table cell and the PLC object hold the same text and must be changed together, as the
    // Crvi branch also does.
    m_project.PLCCorvane.setCell(m_plc->PLCid, 3, text);
    return std::nullopt;
}

// Takes one line and returns a failure or nothing. Lines are checked against what has been read so
// far: a setting without its PLC or unit ends the load, and so does an unknown tag.
std::optional<Failure> OlderProjectReader::handle(const QString &line)
{
    if (line.isEmpty())
        return std::nullopt;
    const QString tag = line.left(4);
    const QString value = line.mid(4);
    const Failure misplaced{false, {}};
    if (tag == QLatin1String("Idnt") || tag == QLatin1String("Titl"))
        return std::nullopt;
    // The description is skipped up to its EDSC line, so free text that happens to begin with a
    // tag is not taken for data. A read error inside it ends the load.
    if (tag == QLatin1String("Desc")) {
        for (;;) {
            auto skipped = m_file.next();
            if (!skipped)
                return Failure{true, skipped.error().message};
            if (skipped->left(4).toUpper() == QLatin1String("EDSC"))
                return std::nullopt;
        }
    }
    if (tag == QLatin1String("PLCn")) {
        if (m_project.PLCCount == std::numeric_limits<qint16>::max())
            return Failure{true, QStringLiteral("Overflow")};
        stepProjectProgress(m_items);
        // The previous PLC must be closed before m_plc is replaced, or it would never reach the
        // collection. For the first PLCn line there is nothing to close.
        closePlc();
        m_plc = std::make_shared<clsPLC>();
        m_project.PLCCount += 1;
        m_plc->PLCid = m_project.PLCCount;
        // completeT310 relies on this bracket to find where the name ends.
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
            if (!m_plc)
                return misplaced;
            (*m_plc).*field.field = line;
            // SBit starts the T310 step, which builds on any Crvi text read before it.
            return tag == QLatin1String("SBit") ? completeT310() : std::nullopt;
        }
    }
    if (tag == QLatin1String("Crvi")) {
        if (!m_plc)
            return misplaced;
        m_plc->PLCCorvaneInfo = value;
        m_project.PLCCorvane.setCell(m_plc->PLCid, 3, value);
        return std::nullopt;
    }
    if (tag == QLatin1String("HLVP") || tag == QLatin1String("HLVM")) {
        const bool forPlc = tag == QLatin1String("HLVP");
        const auto truth = truthValue(value);
        if (!truth || (forPlc ? !m_plc : !m_unit))
            return Failure{true, LoadResString(1850)};
        (forPlc ? m_plc->PLCHalvon : m_unit->bHalvon) = *truth;
        return std::nullopt;
    }
    if (tag == QLatin1String("McNa")) {
        if (!m_plc)
            return Failure{true, LoadResString(1850)};
        if (m_project.MCCount == std::numeric_limits<qint16>::max())
            return Failure{true, QStringLiteral("Overflow")};
        // Closing the previous unit first makes Count() include it, so units are numbered 1, 2, 3
        // within their PLC. In the other order the second unit would also get 1, and closeUnit
        // would drop it as already present.
        closeUnit();
        m_unit = std::make_shared<MCClass>();
        m_project.MCCount += 1;
        m_unit->MCid = m_plc->colMCunit.Count() + 1;
        m_unit->MCName = line;
        m_unit->setName(value);
        // Table rows count units over all PLCs, while MCid starts again for each PLC: after a PLC
        // with two units, the next PLC's first unit has MCid 1 but row 3.
        m_project.MCArray.resizeRows(m_project.MCCount);
        m_project.MCProgArray.resizeRows(m_project.MCCount);
        m_unit->MCsPLCnumber = QStringLiteral("PLCn") + QString::number(m_plc->PLCid);
        return std::nullopt;
    }
    struct UnitField
    {
        const char *tag;
        QString MCClass::*field;
    };
    static const UnitField unitFields[] = {{"McNe", &MCClass::MCNe},
                                           {"McNo", &MCClass::MCno},
                                           {"McUn", &MCClass::MCUnitNumber},
                                           {"McTi", &MCClass::MCTitle},
                                           {"Resp", &MCClass::MCResp}};
    for (const auto &field : unitFields) {
        if (tag == QLatin1String(field.tag)) {
            if (!m_plc || !m_unit)
                return misplaced;
            (*m_unit).*field.field = line;
            // The seconds go with the line: the current project file writes the unit's
            // response time from them, so an upgraded project keeps the user's value.
            if (tag == QLatin1String("Resp")) {
                // Text that gives no seconds leaves ResponseTime as it was; the line itself is
                // stored either way.
                if (const std::optional<int> seconds = responseSeconds(value))
                    m_unit->ResponseTime = *seconds;
            }
            return std::nullopt;
        }
    }
    if (tag == QLatin1String("FilQ") || tag == QLatin1String("FilA")
        || tag == QLatin1String("FilP")) {
        if (!m_plc || !m_unit)
            return misplaced;
        // Memory is checked before the file is loaded, and the flag makes run stop after this
        // line.
        m_memoryOk = projectHost().enoughMemoryForNewItem();
        if (!m_memoryOk) {
            msgBox(LoadResString(1911), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
            return std::nullopt;
        }
        const QString file = besideProject(m_project.ProjDir, value);
        const auto &loader = olderDataFileLoader();
        const bool loaded = !file.isEmpty() && loader && loader(*m_unit, file);
        // Only a failed FilQ file ends the load; a FilA or FilP file that cannot be loaded is
        // passed over. Clearing both pointers drops the unfinished PLC, while PLCs closed earlier
        // stay in the collection.
        if (tag == QLatin1String("FilQ") && !file.isEmpty() && loader && !loaded) {
            m_plc.reset();
            m_unit.reset();
            return Failure{false, {}, true};
        }
        stepProjectProgress(m_items);
        return std::nullopt;
    }
    // End marks are only checked for their place. The closing itself waits for the next McNa or
    // PLCn line or the end of the file.
    if (tag == QLatin1String("Eomc") || tag == QLatin1String("Eopl")) {
        if (!m_plc || (tag == QLatin1String("Eomc") && !m_unit))
            return misplaced;
        return std::nullopt;
    }
    return Failure{true, LoadResString(1850)};
}

Result<int> countDataLines(const QString &path)
{
    ProjectLineReader file(path, projectCodePage());
    if (auto opened = file.open(); !opened)
        return opened.error();
    int items = 0;
    while (!file.atEnd()) {
        auto line = file.next();
        if (!line)
            return line.error();
        const QStringView tag = QStringView(*line).left(4);
        // These are the same tags at which handle steps the progress, so the total and the steps
        // agree.
        if (tag == u"PLCn" || tag == u"FilQ" || tag == u"FilA" || tag == u"FilP") {
            if (++items > std::numeric_limits<qint16>::max())
                return Error{6, QStringLiteral("Overflow")};
        }
    }
    return items;
}

void reportFailure(const Failure &failure)
{
    if (failure.silent)
        return;
    const QString text = failure.report
                                 ? failure.description + QLatin1Char('\n') + LoadResString(986)
                                 : LoadResString(986);
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

} // namespace

// An empty loader brings back the default one.
void TreeClass::setOlderDataFileLoader(OlderDataFileLoader loader)
{
    olderDataFileLoader() = loader ? std::move(loader) : &openOlderDataFile;
}

// The folder and both counters are set before reading starts: file names are resolved against
// ProjDir, and the reader raises the counters from 0 to number PLCs and table rows.
bool TreeClass::SetProjectArraysV1(const QString &sInd)
{
    (void)sInd;
    ProjDir = QFileInfo(ProjFile).absolutePath();
    MCCount = 0;
    PLCCount = 0;
    setWorkingFileName(QFileInfo(ProjFile).fileName());
    const auto items = countDataLines(ProjFile);
    if (!items) {
        reportFailure(Failure{true, items.error().message});
        return false;
    }
    ProjectHost &host = projectHost();
    host.setProgressVisible(true);
    host.setProgressValue(0);
    ProjectLineReader file(ProjFile, projectCodePage());
    if (auto opened = file.open(); !opened) {
        reportFailure(Failure{true, opened.error().message});
        return false;
    }
    host.processEvents();
    OlderProjectReader reader(*this, file, *items);
    if (const auto failure = reader.run()) {
        reportFailure(*failure);
        return false;
    }
    return true;
}

} // namespace velumo
