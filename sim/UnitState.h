#pragma once

#include "sim/Command.h"
#include "sim/ProgramMemory.h"
#include "sim/RunState.h"
#include "sim/ServoTrace.h"
#include "sim/SimClock.h"
#include "sim/UnitImage.h"
#include "sim/UnitModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velumo::sim {

// One answer of the tool to a job request of the download script, with what the unit held then.
struct JobRecord
{
    quint16 job = 0;
    quint16 reply = 0; // the command word: 0105 downloaded, 0106 not found
    QList<quint16> programs;
    bool positionsWritten = false;
};

// One simulated MC unit: its memory in RAM and in flash, the access right, and the state that
// its commands change. Command families read and change it; they hold no unit state themselves.
class UnitState
{
public:
    // flashPath empty: the flash image lives only as long as the simulator runs. The clock is
    // the simulator's and outlives the unit.
    UnitState(const UnitModel &model, int number, QString flashPath, const SimClock &clock);

    const UnitModel &model() const { return m_model; }
    int number() const { return m_number; }
    quint16 address() const { return m_model.address(m_number); }

    UnitImage &ram() { return m_ram; }
    const UnitImage &ram() const { return m_ram; }
    const UnitImage &flash() const { return m_flash; }

    // The access right: one client at a time. Taking it again, or releasing it when nobody
    // holds it, succeeds; another client's right refuses both.
    bool takeAccess(const Peer &peer);
    bool releaseAccess(const Peer &peer);
    bool heldByOther(const Peer &peer) const { return m_holder && !(*m_holder == peer); }
    std::optional<Peer> accessHolder() const { return m_holder; }

    // A region of RAM changed. Every unit keeps its parameter area at once, RN700 units every
    // region; the others keep positions and programs only once written to flash. Parameter
    // changes take effect only after a power cycle, which the unit asks for until it comes.
    void noteWritten(FlashRegion region);
    bool powerCycleRequired() const { return m_powerCycleRequired; }
    void setPowerCycleRequired(bool required) { m_powerCycleRequired = required; }
    // Copies a region of RAM into flash and keeps it in the state folder. False when the
    // state file could not be written (the flash image in memory is updated all the same).
    bool writeFlash(FlashRegion region);
    // Power off and on: RAM is loaded from flash (so the parameters last written stay) and
    // every volatile state is cleared.
    void powerCycle();
    int abortCount() const { return m_abortCount; }
    void noteAbort() { ++m_abortCount; }
    // The last LQ command word written (area 7000 address), for tests and later handshakes.
    std::optional<quint16> lastCommandWord() const { return m_lastCommandWord; }
    void noteCommandWord(quint16 address) { m_lastCommandWord = address; }

    // The script's job request word (LQ area 5004), set by the control interface. The unit
    // takes it back once the tool has answered it, unless it is to be held.
    quint16 jobRequest() const { return m_jobRequest; }
    void setJobRequest(quint16 word, bool hold = false)
    {
        m_jobRequest = word;
        m_holdJobRequest = hold;
    }
    // The tool answered the job request with a command word (0105 downloaded, 0106 not found):
    // logged, and a downloaded job starts running.
    void noteJobReply(quint16 commandWord);
    const QList<JobRecord> &jobLog() const { return m_jobLog; }

    // Time as the unit sees it.
    qint64 now() const { return m_clock.nowMs(); }
    // The tasks, axes, FAL words and signals, brought up to now.
    RunState &run();
    // Starts a stored program in its task (or the task given); false when it is not stored.
    bool startProgram(quint16 number, int task = 0, int blockMs = RunState::DefaultBlockMs);
    // The servo trace, brought up to now (an Axis Run trace starts when its trigger holds).
    ServoTrace &trace();

    // The program coming in block by block, and the one going out.
    std::optional<ProgramTransfer> &download() { return m_download; }
    std::optional<ProgramTransfer> &upload() { return m_upload; }

    // The controller data text of 0501: its firmware version follows " v".
    QByteArray controllerData() const;
    void setFirmwareVersion(const QString &version) { m_firmware = version; }
    QString flashPath() const { return m_flashPath; }

    // The error log, oldest record first; each record is 10 bytes as 2102 sends it.
    QList<QByteArray> &errorLog() { return m_errorLog; }

private:
    const UnitModel &m_model;
    int m_number = 0;
    QString m_flashPath;
    UnitImage m_flash;
    UnitImage m_ram;
    std::optional<Peer> m_holder;
    bool m_powerCycleRequired = false;
    int m_abortCount = 0;
    std::optional<quint16> m_lastCommandWord;
    quint16 m_jobRequest = 0;
    std::optional<ProgramTransfer> m_download;
    std::optional<ProgramTransfer> m_upload;
    QString m_firmware = QStringLiteral("3.02");
    QList<QByteArray> m_errorLog;
    const SimClock &m_clock;
    RunState m_run;
    ServoTrace m_trace;
    bool m_holdJobRequest = false;
    bool m_positionsWritten = false;
    QList<JobRecord> m_jobLog;
};

} // namespace velumo::sim
