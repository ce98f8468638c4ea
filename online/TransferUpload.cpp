// The upload half of the transfer: the unit's program directory, then each chosen document read
// into a new object that replaces the project's document of its kind or joins the unit's
// programs.
#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "comms/ProgramDirectory.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "gcode/clsGCodeProgram.h"
#include "online/TransferSession.h"
#include "online/UnitTitles.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"

#include <algorithm>

namespace online {

namespace {

using CorvaneInterface::data;
using velumo::LoadResString;
using velumo::MsgAnswer;
using velumo::MsgButtons;
using velumo::MsgIcon;

// One directory entry takes eight characters, so entry k starts at k * 8 and 24 characters hold
// three programs. The first four characters are the part shown to the user; the whole entry is the
// key that UploadFile gets.
constexpr int EntryLength = 8;

} // namespace

// Settles first what is to be uploaded, then reads the items in the order parameters, positions,
// programs, and ends at the first one that fails or is declined. `stopped` means that no item is
// to be read, `result` is the outcome of the last step; the upload counts as complete only when
// both allow it.
void TransferSession::uploadCurrentMC()
{
    bUploadComplete() = false;
    m_view.setProcess(LoadResString(403));
    bool parameters = false;
    bool positions = false;
    bool programs = false;
    bool confirmed = false;
    bool replaceAll = false;
    bool stopped = false;
    if (m_choice.what == TransferChoice::AllFiles) {
        // A unit without documents needs no question. With a parameter set, a position table and
        // three programs, held is 5 and one box asks for all of them; its OK sets `confirmed` and
        // `replaceAll`, so the single uploads do not ask again.
        const int held = (m_unit.parameters ? 1 : 0) + (m_unit.positions ? 1 : 0)
                         + int(m_unit.programs.size());
        bool agreed = false;
        if (!m_cancel)
            agreed = held == 0
                     || velumo::msgBox(LoadResString(1940), MsgButtons::OkCancel,
                                       MsgIcon::Information)
                                == MsgAnswer::Ok;
        if (agreed)
            parameters = positions = programs = confirmed = replaceAll = true;
        else
            stopped = true;
    } else {
        parameters = m_choice.what == TransferChoice::Parameters;
        programs = m_choice.what == TransferChoice::Programs;
        positions = m_choice.what == TransferChoice::Positions;
    }

    QString directory;
    if (programs) {
        // Stays set until the messages about the directory are answered, not just for the read
        // itself.
        m_readingProgList = true;
        const ProgramDirectoryScan scan = GetProgs();
        bool told = false;
        if (scan.failedTask != 0) {
            // A directory read the unit refused: the entries are not the unit's programs, and
            // nothing of the unit has been replaced yet, so nothing is.
            if (!m_cancel)
                velumo::msgBox(LoadResString(1875).arg(scan.failedTask), MsgButtons::Ok,
                               MsgIcon::Exclamation);
            told = true;
            stopped = true;
        } else {
            directory = scan.entries;
        }
        // An empty directory ends the action only when programs alone were chosen. With All Files
        // the parameters and positions are still uploaded, followed by no program.
        if (!told && directory.isEmpty() && m_choice.what == TransferChoice::Programs) {
            if (!m_cancel)
                velumo::msgBox(LoadResString(681), MsgButtons::Ok, MsgIcon::Information);
            told = true;
            stopped = true;
        }
        m_readingProgList = false;
        if (!m_choice.allPrograms && m_choice.what == TransferChoice::Programs && !stopped) {
            QString key;
            for (const auto &program : m_unit.programs) {
                // The number is padded to three digits: program 7 is looked for as "P007". When
                // the selected id belongs to no program of the unit the key stays empty, and the
                // search below counts as not found.
                if (program->GCodeProgramId == m_choice.selectedProgramId)
                    key = QStringLiteral("P%1").arg(program->nProgNo, 3, 10, QChar(u'0'));
            }
            const qsizetype at = key.isEmpty() ? -1 : directory.indexOf(key.toUpper());
            if (at >= 0) {
                // Cut down to the one entry, so that the common item list below gets a single
                // program.
                directory = directory.mid(at, EntryLength);
            } else {
                if (!m_cancel)
                    velumo::msgBox(LoadResString(488), MsgButtons::Ok, MsgIcon::Information);
                directory.clear();
                stopped = true;
            }
        }
    }
    // Whole entries only: 24 characters give 3 programs, and a rest shorter than one entry is
    // dropped.
    const int programCount = directory.size() > 3 ? int(directory.size() / EntryLength) : 0;
    // The items in their order: key, name shown, and whether it replaces the unit's programs.
    struct Item
    {
        QString key;
        QString name;
        bool replaceAll;
    };
    std::vector<Item> items;
    if (parameters)
        items.push_back({QStringLiteral("1Par"), LoadResString(404), false});
    if (positions)
        items.push_back({QStringLiteral("2Pos"), LoadResString(526), false});
    for (int k = 0; k < programCount; ++k) {
        const QString entry = directory.mid(k * EntryLength, EntryLength);
        // Only the first program carries the replacing mark: it clears the unit's old programs,
        // and the later ones join it. With the mark on each item, every program would throw out
        // the one uploaded just before it.
        items.push_back({entry, LoadResString(407) + entry.left(4), replaceAll && k == 0});
    }
    m_filesTotal = int(items.size());
    m_filesDone = 0;
    bool result = true;
    for (size_t i = 0; i < items.size() && !stopped; ++i) {
        m_view.setFileName(items[i].name);
        showFileCounter();
        ++m_filesDone;
        // Cleared for each item, because an upload that the user declines returns without touching
        // it and must not be reported as a failed read.
        m_itemReadFailed = false;
        result = UploadFile(items[i].key, items[i].replaceAll, confirmed);
        // A cancel during a program gives the access right back here and ends the loop; the result
        // is then that of the release, no longer that of the program.
        if (items[i].key.startsWith(u'P') && m_cancel) {
            result = releaseRight();
            break;
        }
        // A declined or cancelled item ends the loop without a message. After a failed read the
        // names from the failed item onwards are reported: a failure at the second of four items
        // lists the second, third and fourth.
        if (!result) {
            if (m_itemReadFailed && !m_cancel) {
                QStringList left;
                for (size_t j = i; j < items.size(); ++j)
                    left << items[j].name;
                reportFailedItem(left);
            }
            break;
        }
    }
    // Reached on every path, so the view is told even when the upload stopped before its first
    // item.
    m_view.documentsReplaced(m_unit);
    if (result && !stopped) {
        bUploadComplete() = true;
        velumo::shell().SetlblColor(0);
        if (!m_cancel)
            velumo::msgBox(LoadResString(1920), MsgButtons::Ok, MsgIcon::Information);
    }
    if (!m_cancelTwice)
        m_view.progressBar().setWidth(20);
}

// Goes through tasks 1 to 4. An LQ5 hands over its entries task by task; another unit is first
// asked for the program count of each task, and one list read then fetches the entries from these
// counts. A cancel leaves the loop without setting failedTask.
TransferSession::ProgramDirectoryScan TransferSession::GetProgs()
{
    const bool lq5 = isLq5();
    ProgramDirectoryScan scan;
    int total = 0;
    qint16 counts[4] = {0, 0, 0, 0};
    const QString areas = QStringLiteral("8011802180418081");
    // An LQ5 task without programs answers 1104, a task area another unit does not have 2300;
    // any other end code is a read the unit refused.
    const QLatin1String areaEnd(lq5 ? "1104" : "2300");
    for (int t = 1; t <= 4; ++t) {
        bool ok = false;
        if (lq5) {
            const QString entries = CorvaneInterface::CrvReadProgramList(qint16(t));
            total += int(entries.size() / EntryLength);
            scan.entries += entries;
            ok = true;
        } else {
            // Four characters of `areas` belong to each task: task 2 takes those from position 4,
            // "8021", and sends "802100000003".
            ok = CorvaneInterface::Crv0201(areas.mid((t - 1) * 4, 4) + QStringLiteral("00000003"));
        }
        velumo::shell().processEvents();
        const QString endCode = data().EndCode;
        if (endCode != u"0000" && endCode != areaEnd) {
            Trnx::LogEvent(QStringLiteral("FrmTransfer1 -GetProgs Crv0201"));
            ok = false;
        }
        if (m_cancel)
            break;
        // The first missing task area ends the loop, and the counts of the tasks after it stay 0.
        // On an LQ5 the matching code only means an empty task, so the loop goes on to the next
        // one.
        if (!lq5 && endCode == areaEnd)
            break;
        // The count is taken from bytes 6 and 7, so a reply shorter than eight is handled as a
        // failed read.
        if (!ok || (!lq5 && data().ReplyText.size() < 8)) {
            scan.failedTask = t;
            break;
        }
        if (!lq5) {
            // High byte first: the bytes 1 and 2 give 1 * 256 + 2 = 258 programs.
            counts[t - 1] = qint16(data().ReplyBuffer[6] * 256 + data().ReplyBuffer[7]);
            total += counts[t - 1];
        }
    }
    // Without a program there is no list to fetch. failedTask may be set here, for instance when
    // task 1 was refused, and the caller looks at it before the entries.
    if (total == 0)
        return scan;
    if (lq5) {
        CorvaneInterface::CrvAbort();
        return scan;
    }
    if (scan.failedTask != 0)
        return scan;
    scan.entries
            = CorvaneInterface::CrvReadTaskProgramList(counts[0], counts[1], counts[2], counts[3]);
    // The list reads stop at the first one refused: the task whose entries fell short.
    int listed = int(scan.entries.size() / EntryLength);
    // Takes each task's count off the entries received until they run out. With counts 3, 2, 0, 0
    // and four entries, task 1 leaves 1 and task 2 leaves -1, so task 2 is reported. A negative
    // count is taken as 0.
    for (int t = 1; t <= 4; ++t) {
        listed -= std::max<int>(counts[t - 1], 0);
        if (listed < 0) {
            Trnx::LogEvent(QStringLiteral("FrmTransfer1 -GetProgs CrvReadTaskProgramList"));
            scan.failedTask = t;
            break;
        }
    }
    return scan;
}

// The first name is the failed item itself and fills the first place of the text; the joined list
// in the second place names it again with the items after it.
void TransferSession::reportFailedItem(const QStringList &itemsLeft)
{
    velumo::msgBox(
            LoadResString(1876).arg(itemsLeft.value(0), itemsLeft.join(QStringLiteral(", "))),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

// Picks the upload by the key: the two fixed keys, or a directory entry starting with P. Any other
// key gives false without a message, as m_itemReadFailed stays clear.
bool TransferSession::UploadFile(const QString &key, bool replaceAll, bool confirmed)
{
    m_transferBusy = true;
    m_view.progressBar().setWidth(20);
    bool result = false;
    if (key == u"1Par")
        result = uploadParameters(confirmed);
    else if (key == u"2Pos")
        result = uploadPositions(confirmed);
    else if (key.startsWith(u'P'))
        result = uploadProgram(key, replaceAll);
    if (result)
        Trnx::values().bProjectChanged = true;
    m_view.setProcess({});
    m_transferBusy = false;
    return result;
}

// Reads into a new set and replaces the project's set last, so a refusal or a failed read leaves
// m_unit.parameters as it was. `confirmed` skips the question that the All Files box has already
// covered.
bool TransferSession::uploadParameters(bool confirmed)
{
    if (m_unit.parameters && !m_cancel) {
        if (!confirmed
            && velumo::msgBox(LoadResString(1901), MsgButtons::YesNo, MsgIcon::Question)
                       != MsgAnswer::Yes)
            return false;
        // The windows close before the read starts, so they are gone even when the read then
        // fails.
        if (m_unit.parameters->IsMyFormShown) {
            m_view.closeParameterWindows(m_unit);
            bUploadClosedWindows() = true;
        }
    }
    m_transferType = 4;
    auto owned = std::make_unique<clsParameters>();
    clsParameters *set = owned.get();
    // Seen by Cancel while it is filled; owned here until the project takes it.
    m_xferParams = std::shared_ptr<clsParameters>(set, [](clsParameters *) {});
    set->sMyMCsNodeKey = m_unit.nodeKey;
    set->setFileName(QStringLiteral("NewParams"));
    if (!m_cancel)
        set->setMCType(m_unit.model);
    m_transferBusy = true;
    set->CmdLink(m_cancel);
    velumo::ProgressLabel &bar = m_view.progressBar();
    set->ProgressInd([&bar](int width) { bar.setWidth(width); });
    set->ProgressLen(m_view.progressLength());
    bool result = false;
    if (!m_cancel) {
        m_view.setProcess(LoadResString(400));
        result = set->NewParameters() && set->ULoad();
        set->setDirty(false);
        // A failed read is put down to the unit only when no cancel is pending; otherwise the stop
        // itself may be the cause.
        m_itemReadFailed = !result && !m_cancel;
    }
    m_transferBusy = false;
    // The callback refers to the dialog's bar, while the set can live on in the project, so it is
    // taken away once the read is over.
    set->ProgressInd({});
    m_xferParams.reset();
    if (!result)
        return false;
    set->setCaption(set->Title());
    // The title comes from the unit: as a file name it must not choose a folder.
    set->setFileName(fileNameFromUnitTitle(set->Title(), QStringLiteral("NewParams")));
    set->setDirty(false);
    // When a cancel came in during the read, the project keeps its own set and the new one is
    // freed with `owned`.
    if (!m_cancel) {
        m_unit.parameters = m_view.adoptParameters(std::move(owned));
        m_view.documentsReplaced(m_unit);
    }
    return true;
}

// Replaces the table last, as the parameter upload does, but can ask twice: whether to replace the
// table, and a second box when the labels are not to be kept. `confirmed` skips both.
bool TransferSession::uploadPositions(bool confirmed)
{
    if (m_unit.positions) {
        if (!confirmed) {
            bool agreed
                    = !m_cancel
                      && velumo::msgBox(LoadResString(1900), MsgButtons::YesNo, MsgIcon::Question)
                                 == MsgAnswer::Yes;
            // Looked at again because a cancel may have come while the box was open.
            if (agreed && m_cancel)
                agreed = false;
            if (agreed && !m_choice.keepLabels)
                agreed = velumo::msgBox(LoadResString(1972), MsgButtons::OkCancel,
                                        MsgIcon::Information)
                         == MsgAnswer::Ok;
            if (!agreed)
                return false;
        }
        m_view.closePositionWindow(m_unit);
        bUploadClosedWindows() = true;
    }
    m_transferType = 6;
    auto owned = std::make_unique<velumo::clsPosData>();
    velumo::clsPosData *set = owned.get();
    // The empty deleter keeps this pointer from freeing the table that `owned` holds; with a
    // normal one it would be deleted twice.
    m_xferPositions = std::shared_ptr<velumo::clsPosData>(set, [](velumo::clsPosData *) {});
    set->sMyParentsNodeKey = m_unit.nodeKey;
    m_transferBusy = true;
    set->CmdLink(m_cancel);
    set->ProgressInd(&m_view.progressBar());
    set->ProgressLen(qint16(m_view.progressLength()));
    bool result = false;
    if (!m_cancel) {
        m_view.setProcess(LoadResString(400));
        result = set->ULoadToMemory();
        m_itemReadFailed = !result && !m_cancel;
    }
    m_transferBusy = false;
    set->ProgressInd(nullptr);
    m_xferPositions.reset();
    // The value returned here is always false, so a table read completely before a cancel arrived
    // is not taken over either.
    if (m_cancel || !result)
        return result && !m_cancel;
    set->sFilename = fileNameFromUnitTitle(set->sTitle, QStringLiteral("NewPositions"));
    set->Dirty(false);
    // The unit holds the title and the values only: the description, and the labels when the
    // user keeps them, stay those of the project's table.
    if (m_unit.positions) {
        // Copied before the new table is adopted, because m_unit.positions no longer points to the
        // old one afterwards.
        set->sComment = m_unit.positions->sComment;
        if (m_choice.keepLabels) {
            for (int n = 0; n < velumo::clsPosData::Positions; ++n)
                set->setPosLabelValue(n, m_unit.positions->PosLabelValue(n));
        }
    }
    // `set` is used once more after `owned` has been moved away, so the adopter must keep this
    // very object alive.
    m_unit.positions = m_view.adoptPositions(std::move(owned));
    set->Dirty(false);
    m_view.documentsReplaced(m_unit);
    return true;
}

// The id of a new program: above every id the unit's programs use, so that no program of the
// project is ever replaced by an uploaded one.
int TransferSession::nextProgramId() const
{
    // Starts from the number of programs: an empty unit gives 1, and two programs with the ids 2
    // and 7 give 8.
    int highest = int(m_unit.programs.size());
    for (const auto &program : m_unit.programs)
        highest = std::max(highest, int(program->GCodeProgramId));
    return highest + 1;
}

// The program is read completely before any old one is removed, so a failed or cancelled first
// program leaves the unit's programs in place.
bool TransferSession::uploadProgram(const QString &key, bool replaceAll)
{
    m_transferType = 5;
    auto owned = std::make_unique<velumo::clsGCodeProgram>();
    velumo::clsGCodeProgram *program = owned.get();
    m_xferProgram
            = std::shared_ptr<velumo::clsGCodeProgram>(program, [](velumo::clsGCodeProgram *) {});
    program->MCType(m_unit.model);
    program->sMyParentsNodeKey = m_unit.nodeKey;
    m_transferBusy = true;
    program->CmdLink(m_cancel);
    program->ProgressInd(&m_view.progressBar());
    program->ProgressLen(qint16(m_view.progressLength()));
    bool result = false;
    if (!m_cancel) {
        m_view.setProcess(LoadResString(400));
        result = program->ULoadToMemory(key);
        m_itemReadFailed = !result && !m_cancel;
    }
    m_transferBusy = false;
    program->ProgressInd(nullptr);
    m_xferProgram.reset();
    if (m_cancel || !result)
        return result && !m_cancel;
    if (replaceAll && !m_unit.programs.empty()) {
        // The order matters: the window is closed and the view told while the reference is still
        // valid, and only then is the entry dropped, which may free the program.
        while (!m_unit.programs.empty()) {
            m_view.closeProgramWindow(*m_unit.programs.back());
            bUploadClosedWindows() = true;
            m_view.programRemoved(*m_unit.programs.back());
            m_unit.programs.pop_back();
        }
        m_view.documentsReplaced(m_unit);
    }
    // Worked out after the old programs are gone, so a replacing upload numbers its programs from
    // 1 again, and each later one gets the next id.
    program->GCodeProgramId = qint16(nextProgramId());
    program->Dirty(false);
    m_unit.programs.push_back(m_view.adoptProgram(std::move(owned)));
    m_view.documentsReplaced(m_unit);
    return true;
}

} // namespace online
