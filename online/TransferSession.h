#pragma once

#include "comms/CommsErrorsLoggedOnly.h"
#include "core/DocumentHost.h"
#include "core/PendingFlashAreas.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class clsParameters;

namespace velumo {
class clsGCodeProgram;
class clsPosData;
} // namespace velumo

// The transfer of a unit's documents between the project and the unit, in both directions:
// the Transfer action's frame (confirmation, link, access right, the common ending that always
// gives the right back), the download in its fixed order with its questions and flash writes,
// and the upload that replaces or joins the unit's documents. Headless: the dialog is reached
// through TransferView.
namespace online {

class ProgramCompileMemo;

// A document a download is to send, and what the unit holds of it once the download ends.
struct PlannedDocument
{
    enum class Outcome { NotSent, InPart, Confirmed };
    const void *document = nullptr;
    velumo::clsGCodeProgram *program = nullptr; // named by its number when set
    int nameId = 0;                             // else named by this string
    Outcome outcome = Outcome::NotSent;
    int number = -1; // a program's number, once its compile in this download gave it
};

// The documents of the current unit, as the project holds them. The upload replaces these
// members and then tells the view, which stores them into the project.
struct TransferUnit
{
    QString model;   // "LQ5W-MV481"
    QString nodeKey; // the unit's tree node key
    std::shared_ptr<clsParameters> parameters;
    std::shared_ptr<velumo::clsPosData> positions;
    std::vector<std::shared_ptr<velumo::clsGCodeProgram>> programs; // in collection order
    // The compiles kept by whoever runs the transfers; none compiles every program afresh.
    ProgramCompileMemo *compileMemo = nullptr;
    // The unit's own record of the areas a download changed and no flash write has stored yet.
    velumo::PendingFlashAreas *pendingFlash = nullptr;
};

// What the user chose in the dialog.
struct TransferChoice
{
    enum What { Nothing, AllFiles, Parameters, Programs, Positions };
    What what = Nothing;
    bool allPrograms = true;     // "All" rather than "Single"
    int selectedProgramId = -1;  // the program of the selected tree node, for "Single"
    bool keepAbsEncValue = true; // download: keep the unit's absolute-encoder values
    bool flashWrite = false;     // download: write the unit's flash memory afterwards
    bool keepLabels = false;     // upload: keep the project's position labels
};

// The overwrite box's answers, as the standard message box numbers Yes, No and Cancel.
enum OverwriteAnswer { YesToAll = 999, Yes = 6, No = 7, Cancel = 2 };

class TransferView
{
public:
    virtual ~TransferView() = default;
    // The progress area (bar, scale, labels) shown or hidden and emptied.
    virtual void showProgressArea(bool shown) = 0;
    virtual void setBarColour(quint32 bgr) = 0;
    virtual velumo::ProgressLabel &progressBar() = 0;
    // The full length of the bar in twips.
    virtual int progressLength() const = 0;
    virtual void setFileCounter(const QString &text) = 0;
    virtual void setFileName(const QString &text) = 0;
    virtual void setProcess(const QString &text) = 0;
    // The choices, the flash frame, Transfer and Help are disabled while an action runs.
    virtual void setIdle(bool idle) = 0;
    // The four-button question (Yes To All, Yes, No, Cancel).
    virtual int askOverwrite(const QString &question) = 0;
    // The unit's documents changed in the project (an upload): store them and rebuild the tree.
    virtual void documentsReplaced(TransferUnit &unit) { (void)unit; }
    // The editor windows of a document about to be replaced are closed.
    virtual void closeParameterWindows(TransferUnit &unit) { (void)unit; }
    virtual void closePositionWindow(TransferUnit &unit) { (void)unit; }
    virtual void closeProgramWindow(velumo::clsGCodeProgram &program) { (void)program; }
    // An uploaded document taken into the project: the project owns it from here on, and the
    // answer is the document as the transfer goes on seeing it.
    virtual std::shared_ptr<clsParameters> adoptParameters(std::unique_ptr<clsParameters> set);
    virtual std::shared_ptr<velumo::clsPosData>
    adoptPositions(std::unique_ptr<velumo::clsPosData> table);
    virtual std::shared_ptr<velumo::clsGCodeProgram>
    adoptProgram(std::unique_ptr<velumo::clsGCodeProgram> program);
    // A program the upload takes out of the unit's programs (its window already closed).
    virtual void programRemoved(velumo::clsGCodeProgram &program) { (void)program; }
};

// Program-wide marks of the last upload: it completed (the reply callback then keeps the lamp
// off-line), and it closed editor windows (the On-line menu then focuses the tree).
bool &bUploadComplete();
bool &bUploadClosedWindows();

class TransferSession
{
public:
    static inline const QString Caller = QStringLiteral("FrmTransfer1");
    static constexpr quint32 UploadColour = 0x004BC226;
    static constexpr quint32 DownloadColour = 0x001200FF;

    TransferSession(TransferUnit &unit, TransferView &view, bool download);

    // The Transfer button. True when the dialog is to close afterwards (a second stop came).
    bool transfer(const TransferChoice &choice);

    // The Cancel button: true when the dialog closes now (no action runs).
    bool cancelClicked();
    // Any other close: true when it may close now.
    bool closeRequested();

    bool running() const { return m_actionRunning; }
    // The download went through with every flash write asked for, and the user was told so.
    bool downloadCompleteShown() const { return m_downloadCompleteShown; }
    bool cancelRequested() const { return m_cancel; }

private:
    bool acquireAccessRight();
    void requestStop();
    void passStopToDocument();
    void showFileCounter();
    // Gives the access right back; true when the unit confirmed or nothing was held.
    bool releaseRight();
    void commonEnding();
    bool isLq5() const;

    // Download (TransferDownload.cpp).
    bool downloadBranch(bool linkResult);
    bool downloadAll();
    bool downloadParameters();
    bool powerCycleQuery();
    bool downloadPositions();
    bool downloadPrograms();
    bool deleteBeforeDownload(int programNumber);
    // A flash write of one area after its download; a failure is kept for the last word.
    bool flashWrite(velumo::FlashArea area);
    bool releaseAndAcquire();
    // A step that talks to the unit: a failure not asked for by a stop is the unit's.
    bool unitStep(bool ok);
    // The download stopped here (the unit failed a step, or the user stopped it): what the
    // unit does not answer from now on is logged, not shown, and the summary that follows is
    // the transfer's last word.
    void downloadStopped();
    // A document that could not be saved first is not sent, and the download stops there. When
    // nothing went to the unit yet, the text `notStartedText` says the download did not start;
    // otherwise the stopped download's summary names what the unit took.
    void stopUnsaved(int notStartedText);
    // What a download that stops has and has not sent, so the user knows what the unit now
    // holds (some documents new, the others as they were).
    void planDownload();
    // What the unit now holds of a document whose download ended: all of it when it was
    // confirmed; perhaps a part when any of its writes may have been carried out (`writesBefore`
    // is the count of such writes when it began).
    void noteOutcome(const void *document, bool confirmed, quint32 writesBefore);
    // A download that may have changed an area of the unit's memory (any of its writes may
    // have been carried out since `writesBefore`) leaves that area waiting for a flash write.
    void noteUnitMemory(velumo::FlashArea area, quint32 writesBefore);
    // The number a program takes in the unit: the one its compile in this download took, else
    // the one its first line gives; -1 when it gives none.
    int programNumber(const PlannedDocument &planned) const;
    // A planned document as the download's messages name it.
    QString plannedName(const PlannedDocument &planned) const;
    void reportCompleteDownload();
    void reportStoppedDownload();
    // What the unit holds beyond the summary: a parameter set waiting for a power cycle, areas
    // that a flash write did not store.
    QStringList unitMemoryNotes() const;
    // The download's last word: "Download Complete" (with what was left out, and the areas a
    // flash write did not store), or the summary of a download that stopped, which waits until
    // the access right is given back.
    void tellDownloadResult(bool stepOk);

    // Upload (TransferUpload.cpp).
    // The unit's program directory, or the task whose directory read the unit did not answer
    // with success (then the entries are not the unit's whole directory).
    struct ProgramDirectoryScan
    {
        QString entries;
        int failedTask = 0;
    };
    void uploadCurrentMC();
    ProgramDirectoryScan GetProgs();
    void reportFailedItem(const QStringList &itemsLeft);
    bool UploadFile(const QString &key, bool replaceAll, bool confirmed);
    bool uploadParameters(bool confirmed);
    bool uploadPositions(bool confirmed);
    bool uploadProgram(const QString &key, bool replaceAll);
    int nextProgramId() const;

    TransferUnit &m_unit;
    TransferView &m_view;
    const bool m_download;
    TransferChoice m_choice;

    bool m_actionRunning = false;
    bool m_transferBusy = false;
    bool m_cancel = false;
    bool m_cancelTwice = false;
    bool m_readingProgList = false;
    // The unit did not give the document being uploaded (rather than the user declining it or
    // stopping the transfer).
    bool m_itemReadFailed = false;
    int m_transferType = 0;
    int m_filesTotal = 0;
    int m_filesDone = 0;
    bool m_downloadCompleteShown = false;
    // The documents the download is to send, in order, and what the unit holds of each.
    std::vector<PlannedDocument> m_planned;
    bool m_unitFailed = false;
    // The user stopped the download at one of its questions.
    bool m_stoppedByUser = false;
    // A document could not be saved first, after something had gone to the unit.
    bool m_stoppedUnsaved = false;
    // A program was declined at its overwrite question or could not be compiled: the download
    // goes on without it, or ends there when it was the last.
    bool m_programsLeftOut = false;
    // The user stopped at the power-cycle question, after the parameter set went down.
    bool m_powerCycleDeclined = false;
    // The areas whose flash write after this download failed.
    QStringList m_flashNotWritten;
    // The summary of the stopped download, said when the transfer has ended.
    bool m_summaryOwed = false;
    // Held from the point the download stopped until the transfer ends.
    std::optional<CorvaneInterface::CommsErrorsLoggedOnly> m_errorsLoggedAfterStop;
    std::shared_ptr<clsParameters> m_xferParams;
    std::shared_ptr<velumo::clsGCodeProgram> m_xferProgram;
    std::shared_ptr<velumo::clsPosData> m_xferPositions;
};

} // namespace online
