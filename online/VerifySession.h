#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class clsParameters;

namespace velumo {
class clsGCodeProgram;
class clsPosData;
} // namespace velumo

// The verify of one document of the current unit: the program, the parameter set or the
// position table in the project is held against what the unit stores. Headless: the dialog is
// reached through VerifyView.
namespace online {

class ProgramCompileMemo;

class VerifyView
{
public:
    virtual ~VerifyView() = default;
    virtual void setStage(const QString &text) = 0;
    virtual void setName(const QString &text) = 0;
    virtual void setBlocks(const QString &text) = 0;
    virtual void setResult(const QString &text) = 0;
    virtual void setIndicatorWidth(int twips) = 0;
    virtual void showProgressBar(bool shown) = 0;
    // The full length of the bar in twips.
    virtual int progressLength() const = 0;
};

// What is verified: the kind follows the selected tree node.
struct VerifyTarget
{
    enum Kind { None = -1, Program = 0, Parameters = 1, Positions = 2 };
    Kind kind = None;
    QString model;
    std::shared_ptr<velumo::clsGCodeProgram> program;
    std::shared_ptr<clsParameters> parameters;
    std::shared_ptr<velumo::clsPosData> positions;
    // The compiles kept by whoever runs the transfers; none compiles the program afresh.
    ProgramCompileMemo *compileMemo = nullptr;
};

class VerifySession
{
public:
    static inline const QString Caller = QStringLiteral("FrmVerify");

    VerifySession(VerifyTarget target, VerifyView &view);

    // The dialog's load: the link opened, the kind's name shown.
    void load();
    // The run, started once when the dialog is first shown.
    void RunVerify();
    // Cancel: true when the dialog closes now (no run is busy).
    bool cancelClicked();
    // The dialog's unload: the access right released, the link closed.
    void unload();

    bool busy() const { return m_busy; }
    // What the last upload read from the unit, one item per line or value.
    const QStringList &colVerify() const { return m_items; }
    // True when the last compare found the documents equal.
    bool matched() const { return m_matched; }

    // The parts of the run, public for the dialog's tests.
    void ShowStage(const QString &text);
    void ShowProgressPercent(double percent);
    void AddProgress(int n);

private:
    bool bCheckUnitLink();
    void runProgram();
    bool bUploadProgram();
    bool bCompareProgram();
    bool bUploadPositions();
    bool bComparePositions();
    bool bUploadParameters();
    bool bCompareParameters();
    bool readParameterArea(const QString &addressAndCount, QByteArray &area, int bytes);
    bool cancelled() const;
    // A read whose reply brought less than it asked for: the upload fails.
    bool shortReply();
    // An upload that ended without the unit's whole copy, not by the user's stop: the stage
    // says the verify ended, and a message says why (a short reply is said by nothing else).
    void reportUnfinishedUpload();
    // A verify that ended before it had the unit's copy: the stage says so, and a message
    // gives the reason (that string id).
    void reportUnfinished(int reasonId);

    VerifyTarget m_target;
    VerifyView &m_view;
    bool m_lq5 = false;
    bool m_busy = false;
    bool m_cancel = false;
    bool m_matched = false;
    bool m_shortReply = false;
    QString m_stage;
    QString m_progKey;
    QString m_blocksText;
    int m_verifyBlocks = 0;
    int m_progressTotal = 0;
    QStringList m_items;
};

} // namespace online
