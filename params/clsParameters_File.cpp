/*
 * Loads a parameter set from a file of its own or from a block inside a larger file. The bytes are
 * decoded with the program language's code page and read line by line: first the header, in one of
 * two formats, then the sections, which go to the decoders of the unit group or of the current
 * axis. Where the caller asks for it, a snapshot taken before the first change brings the old set
 * back after a failure. After a good load the m_msu and m_du copies are refreshed and the set
 * counts as unchanged.
 */
#include "params/clsParameters.h"

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "params/NextFreeName.h"
#include "params/ParamFileText.h"
#include "params/ParamSectionHeader.h"
#include "params/ParamSetSnapshot.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

// Reading a parameter file: its header, then its sections in any order, each handed to the
// group it names.

namespace {

constexpr qint32 kTitleError = qint32(0x800403E8);
constexpr qint32 kFileTypeError = qint32(0x800403E9);
constexpr qint32 kDescriptionError = qint32(0x800403EA);
constexpr qint32 kSectionError = qint32(0x800403EC);
constexpr int kPastEndOfFile = 62;
constexpr int kCompleteSectionCount = 22;

velumo::Error pastEnd()
{
    return velumo::Error{kPastEndOfFile, QStringLiteral("Input past end of file")};
}

velumo::Error userError(qint32 number, int stringId)
{
    return velumo::Error{number, velumo::LoadResString(stringId)};
}

// The next whole line; reading past the last line is an error, as it was for the old reader.
std::optional<QString> nextLine(ParamFileReader &file)
{
    if (file.Eof())
        return std::nullopt;
    return file.LineInput();
}

// Leading and trailing blanks off (tabs stay, as the old trim kept them).
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString cutAtNull(const QString &text)
{
    // Only text that ends in a null is cut, and then at its first null: "AB" followed by two nulls
    // gives "AB". A null in the middle of text with another ending stays.
    if (!text.endsWith(QChar(0)))
        return text;
    return text.left(text.indexOf(QChar(0)));
}

velumo::CodePage fileCodePage()
{
    return velumo::TextFile::codePageFor(Trnx::values().sLanguageCode);
}

// The line's bytes as the file held them, for the byte-wise section header test.
QByteArray lineBytes(const QString &line)
{
    // Text that the code page cannot encode falls back to UTF-8, so the header test always has
    // bytes to look at.
    auto bytes = velumo::TextFile::encode(line, fileCodePage());
    return bytes ? *bytes : line.toUtf8();
}

} // namespace

bool clsParameters::Loadf(const QString &sFName, std::optional<qint32> lFilePosition)
{
    const velumo::BusyCursor busy;
    const auto bytes = velumo::TextFile::readBytes(sFName);
    if (!bytes)
        return loadFailed(bytes.error().message);
    // With a position the path is that of the surrounding file, not the set's own, so m_file is
    // told only about a load without one.
    if (!lFilePosition)
        m_file.read(sFName);
    return LoadfData(*bytes, lFilePosition);
}

bool clsParameters::LoadfData(const QByteArray &bytes, std::optional<qint32> lFilePosition)
{
    return loadData(bytes, lFilePosition, true);
}

// Takes no snapshot. After a failure the set may be partly filled, so this is for a set that the
// caller can throw away.
bool clsParameters::LoadfDataIntoNewSet(const QByteArray &bytes,
                                        std::optional<qint32> lFilePosition)
{
    return loadData(bytes, lFilePosition, false);
}

bool clsParameters::loadData(const QByteArray &bytes, std::optional<qint32> lFilePosition,
                             bool keepOnFailure)
{
    const velumo::BusyCursor busy;
    // Reading sets titles, descriptions and values, which must not make the project look edited.
    // The flag is kept here and put back on success and on failure.
    const bool projectChanged = Trnx::values().bProjectChanged;
    if (!hasGroups())
        return loadFailed(QStringLiteral("Parameter set not built"));
    ParamFileReader file(velumo::TextFile::decode(
            velumo::TextFile::readableBytes(bytes, fileCodePage()), fileCodePage()));
    // The loop runs one time more than the position: 10 skips eleven lines, and a negative
    // position counts as 0 and skips one. The 64-bit counter can pass the largest qint32, so the
    // loop ends for that value too. Nothing in the set has changed yet, so running out of lines
    // needs no restore.
    if (lFilePosition) {
        // The lines before the block and its "FilQ" line.
        for (qint64 k = 0; k <= qint64(std::max(*lFilePosition, 0)); ++k) {
            if (!nextLine(file))
                return loadFailed(pastEnd().message);
        }
    }

    // A set's whole state, copied only when a failed load must give it back.
    std::optional<ParamSetSnapshot> before;
    if (keepOnFailure)
        before.emplace(*this);
    const auto fail = [&](const QString &description) {
        if (before)
            before->restore();
        Trnx::values().bProjectChanged = projectChanged;
        return loadFailed(description);
    };
    const auto header = ReadFileHeader(file);
    Trnx::values().bProjectChanged = projectChanged;
    if (!header)
        return fail(header.error().message);
    int sections = 0;
    if (const auto read = ReadSections(file, sections); !read)
        return fail(read.error().message);

    // The sections may come in any order, so the machine values are complete only now.
    SetUpMSU_DU();
    setDirty(false);
    Trnx::values().bProjectChanged = projectChanged;
    // 22 is Unit and Memory plus five sections for each of four axes: 2 + 4 * 5, the number
    // writeFileLines produces. Another count brings a message, but the load still succeeds and
    // keeps what was read.
    if (sections != kCompleteSectionCount)
        velumo::msgBox(velumo::LoadResString(1662), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
    return true;
}

// Always returns false, so that a caller can report and leave in one statement.
bool clsParameters::loadFailed(const QString &description)
{
    velumo::msgBox(description, velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
    Trnx::LogEvent(QStringLiteral("Parameters Class Loadf ") + description);
    return false;
}

velumo::Result<void> clsParameters::ReadFileHeader(ParamFileReader &file)
{
    const auto first = nextLine(file);
    if (!first)
        return pastEnd();
    // The short header is the one written for version 1: a title after "#", then one line that is
    // skipped, and no description or model. A title of blanks only gets a free name, and the
    // description is made from a fixed text and the file name.
    if (first->startsWith(u'#')) {
        QString title = first->mid(1);
        if (trimBlanks(title).isEmpty()) {
            velumo::msgBox(velumo::LoadResString(1708), velumo::MsgButtons::Ok,
                           velumo::MsgIcon::Exclamation, QStringLiteral("Velumo"));
            title = NextFreeName(velumo::LoadResString(1587));
        }
        setTitle(title);
        setDescription(velumo::LoadResString(969) + QStringLiteral("\r\n") + m_fileName);
        if (!nextLine(file))
            return pastEnd();
        return {};
    }
    if (!first->startsWith(QLatin1String("Idntmcq")))
        return userError(kFileTypeError, 1665);

    const auto desc = nextLine(file);
    if (!desc)
        return pastEnd();
    if (!desc->startsWith(QLatin1String("Desc")))
        return userError(kDescriptionError, 1462);
    // The description keeps its lines apart, as the set holds them (CR LF between lines).
    QStringList lines;
    for (;;) {
        const auto line = nextLine(file);
        if (!line)
            return pastEnd();
        // The end tag is compared in upper case, since writeFileLines writes it as "EDsc". The
        // test looks at the raw line, before readDescriptionLine has worked on it.
        if (line->left(4).toUpper() == QLatin1String("EDSC"))
            break;
        lines.append(readDescriptionLine(*line));
    }
    setDescription(trimBlanks(lines.join(QStringLiteral("\r\n"))));

    const auto title = nextLine(file);
    if (!title)
        return pastEnd();
    if (!title->startsWith(QLatin1String("Titl")))
        return userError(kTitleError, 1463);
    setTitle(cutAtNull(title->mid(4)));
    m_caption = m_title;
    // The model line: the set keeps the model it was built for.
    if (!nextLine(file))
        return pastEnd();
    return {};
}

velumo::Result<void> clsParameters::ReadSections(ParamFileReader &file, int &sectionCount)
{
    // A decoder sets endTag when it meets the end of the set's block. The loop then stops there
    // and leaves the rest of a larger file unread.
    bool endTag = false;
    while (!file.Eof() && !endTag) {
        const QStringView line = file.nextLine();
        // An empty line (the one that ends each section) is no header.
        if (line.isEmpty())
            continue;
        const ParamSectionHeader header = ReadSectionHeader(lineBytes(line.toString()));
        if (!header.isHeader)
            continue;
        ++sectionCount;
        // A header without an axis keeps the axis of the last header that had one. After a header
        // for axis 2, such a section also belongs to axis 2.
        if (header.axis)
            m_currentAxis = qint16(*header.axis);
        // Lines that are no header are passed over, but a header with an unknown section stops the
        // load.
        if (!header.section) {
            return velumo::Error{kSectionError, velumo::LoadResString(1461) + QStringLiteral("\r\n")
                                                        + velumo::LoadResString(1662) + m_fileName};
        }
        const int a = m_currentAxis;
        // The groups are used without a test here because loadData has already required hasGroups.
        // Of the decoders, only the one for the Unit section hands back an error that ends the
        // load.
        switch (*header.section) {
        case ParamSection::Unit:
            if (auto read = m_unitGroup->decode(file, endTag); !read)
                return read.error();
            break;
        case ParamSection::Machine:
            MachineGroup(a)->decode(file, endTag);
            break;
        case ParamSection::Coordinate:
            CoordinateGroup(a)->decode(file, endTag);
            break;
        case ParamSection::FeedRate:
            FeedRateGroup(a)->decode(file, endTag);
            break;
        case ParamSection::Zone:
            ZoneGroup(a)->decode(file, endTag);
            break;
        case ParamSection::Servo:
            ServoGroup(a)->decode(file, endTag);
            break;
        case ParamSection::Memory:
            m_unitGroup->decodeM(file, endTag);
            break;
        }
    }
    return {};
}
