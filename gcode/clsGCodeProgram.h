#pragma once

#include "core/DocumentFile.h"
#include "gcode/CheckerTexts.h"
#include "gcode/ProgramHost.h"
#include "gcode/ProgramPanes.h"
#include "gcode/RuleNameIndex.h"
#include "gcode/RuleSlots.h"
#include "gcode/RuleTables.h"
#include "gcode/TypeChecks.h"
#include "platform/Result.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace velumo {

class DocumentByteLines;
class DocumentLines;
class PrintSurface;
class ProgramHost;
class ProgressLabel;
class RuleSource;
struct LoadedRules;
class TextFileWriter;

// A G-code program: its source lines and, in each program object, its own copy of the rule
// checker that checks, compiles, numbers and colours it against the rule tables of its unit
// model. The checker is driven by the rule data alone. Its editor panes are reached through
// ProgramPanes, so the whole checker also runs without a window. The document side (files,
// transfer, the editor window) builds on this class.
class clsGCodeProgram : public std::enable_shared_from_this<clsGCodeProgram>
{
public:
    clsGCodeProgram();
    virtual ~clsGCodeProgram();
    clsGCodeProgram(const clsGCodeProgram &) = delete;
    clsGCodeProgram &operator=(const clsGCodeProgram &) = delete;

    // --- The document side the checker uses ---
    QStringList sGCodeTextLine{QString()}; // source lines, index 0 upward
    QString sFilename;
    // Read from a file of its own and held by no unit: no project keeps its file's name.
    bool OpenedFromOwnFile = false;
    qint16 nProgNo = -1;
    QString sMCType = QStringLiteral("T310K-MV281");
    QString TempMCType;
    QString DBName; // the rule database, copied from the program-wide path when created
    qint16 DBLoaded = 0;

    // The editor window's panes (null or not shown: no editor window) and the host services.
    void setPanes(ProgramPanes *panes) { m_panes = panes; }
    ProgramPanes *panes() const { return m_panes; }
    void setHost(ProgramHost *host) { m_host = host; }
    // The host the unit-type check asks: the editor's, else the one of programs without a window.
    ProgramHost *checkHost() const { return m_host ? m_host : windowlessProgramHost(); }
    ProgramHost *host() const { return m_host; }
    bool IsMyFormShown() const { return m_panes && m_panes->isShown(); }
    void GetDecimal();
    QString sDecimal = QStringLiteral(".");
    void ResetCaptions();
    static qint16 iMax(qint16 i, qint16 j) { return i >= j ? i : j; }
    QString CompiledProgramLine(int n) const;

    // --- The document: title, description, identity, changed flag (files and transfers in
    // clsGCodeProgram_File*.cpp, _Verify.cpp, _Download.cpp and _Upload.cpp) ---
    QString sTitle;
    QString sComment;
    qint16 SearchFlag = 0;
    bool fDirty = false;
    QString sMyParentsNodeKey;
    qint16 GCodeProgramId = 0;
    QString GCodeNodeKey;
    QString GCodeNodeName;
    QString MyPLCNumber;
    QString MyMCNumber;
    QString MyJobNumber;
    qint16 iFileVersion = 2;
    // Each writes its member and marks the program changed only when the text differs.
    void Title(const QString &text);
    void Description(const QString &text);
    void MCType(const QString &text);
    // True also raises the project-changed flag; False never lowers it.
    void Dirty(bool value);
    bool QuerySave();
    bool UpdateMyGCodeClass();
    void StripRichTextCRLFintoArray(const QString &sRichText, const QString &sParser);
    // The editor window's text, taken as the source lines at every change the user makes, so
    // that whatever reads or writes the program (a save, an export, a print, a transfer, a
    // copy) has what the window shows. A text that gives the lines the program holds changes
    // nothing; the window filled from the program's own lines changes nothing either.
    void takeEditorText(const QString &editorText);
    // The source lines that the editor's text (CR LF line ends) becomes in the program: what a
    // download compiles, and so what the editor's own check compiles.
    static QStringList sourceLinesOf(const QString &editorText);
    std::unique_ptr<clsGCodeProgram> CopyMe() const;
    static QString LeftJustify(const QString &text);

    // Program files: 6 saved, 2 not saved, 0 export cancelled.
    qint16 SaveFile(bool blIsSavingProject = false);
    qint16 SaveFileAs();
    qint16 ExportToFile(const QString &sDefaultDirectory = {});
    bool SaveData(bool blIsSavingProject = false);
    bool ExportData();
    // Appends the program's block to the project file being written; a failure is logged and
    // left to the project's save to tell (writeErrorInProject says it).
    bool WriteProjectBlock(TextFileWriter &project);
    Error writeErrorInProject(const TextFileWriter &project, int blockLine) const
    {
        return placedWriteError(project, blockLine + 1);
    }
    // Reads the program's own file, or (with a line count) the block whose "FilP" line
    // follows that many lines of the named file. False when the reading stopped early.
    bool LoadFile(const QString &sFName, std::optional<int> lFilePosition = std::nullopt);
    // Reads a block from a project being read, its "FilP" line already taken.
    bool LoadBlock(DocumentLines &lines);
    // The same from the block's bytes as a Windows-1252 project file holds them.
    bool LoadBlock(DocumentByteLines &lines);
    bool Loadf(const QString &fileName);
    bool SaveDataV1();
    bool ExportDataV1();
    bool LoadFileV1IntoMemory(const QString &fileName);
    // The same from the file's lines, already read.
    bool LoadFileV1IntoMemory(DocumentLines lines);

    // Reading a program file line by line against a unit's program.
    QString VerifyTitle(const QString &fileName);
    // The same from the named file's bytes, already read.
    QString VerifyTitle(const QString &fileName, QByteArrayView bytes);
    QString VerifyLine();
    void CloseFile();

    // Transfers to and from the current unit's program memory.
    bool Dload(const QString &sParam);
    bool ULoadToMemory(const QString &progname);
    // The same upload shown in a new editor window on this program (which must be held by a
    // shared pointer): the program holds the lines the window shows; its file name is kept.
    bool ULoad(const QString &progname);
    void CmdLink(bool cancel) { m_cancel = cancel; }
    void ProgressInd(ProgressLabel *label) { m_progress = label; }
    void ProgressLen(qint16 width) { m_progressLen = width; }

    // --- The editor window's side (the window is reached through its panes) ---
    // Fills the source pane from the source lines (coloured when colouring is on).
    void LoadProg(int unused = 0);
    // Fills the source pane from the older-format file sFilename, its two heading lines left out.
    bool LoadProgV1();
    // Fills the source pane with the title as its only line.
    void LoadProg2();
    // Opens an older-format file in the editor window whose panes are set: title, number and
    // the import note from the file, the source from its program lines.
    bool LoadFileV1(const QString &fileName);
    // The same from the named file's lines, already read.
    bool LoadFileV1(const QString &fileName, DocumentLines lines);
    // Closes the editor window; its close hands the text back to the program.
    void CloseMyForm();
    // Turns the source pane's overwrite mode off.
    void ForceInsertMode();
    // Help on one source line: its instruction and parameters, or the form it must have.
    QString ContextHelp(const QString &line);
    void SynchCuecard(const QString &code);
    // Prints the listing on the program's printer, or on the given surface from the given
    // source text; a job that fails is withdrawn.
    Result<void> FilePrint2();
    Result<void> FilePrint2(PrintSurface &printer, const QString &sourceText);
    void PrintHeader(PrintSurface &printer, int n) const;
    void PrintComment(PrintSurface &printer, int n) const;

    // --- Rule tables and their loading ---
    void ReadRules();
    // False also when the rule tables the checker needs could not be read (see rulesProblem).
    bool ReadRulesSilent();
    void ReadRulesDB(bool silent);
    void InitSystem(bool silent);
    // Why the last read of the rules left the checker unable to check (no database, a rule table
    // missing, no rules), as shown to the user; empty when the rules were read.
    QString rulesProblem() const { return m_rulesProblem; }
    qint16 NameToNumber(const QString &name) const;
    // Takes one general rule into the next slot, and its named member when it has one.
    void AddGeneralRule(const QVariant &rule, const QVariant &value);
    void SetTerm(int termno, const QVariant &text, const QVariant &iiMin, const QVariant &iiMax,
                 int phraseno);
    void CompileRules();
    void SetCommonRules();

    QString sDBTag;
    RuleSlots<DataTypeRecord, MaxDataTypes + 1> DataTypes;
    qint16 NoDataTypes = 0;
    QString sAxisLetters;
    RuleSlots<GenRuleRecord, MaxGenRules + 1> GenRules;
    qint16 NoGenRules = 0;
    RuleSlots<MnemRecord, MaxMnems + 1> Mnems;
    qint16 NoMnems = 0;
    RuleSlots<RuleRecord, MaxRules + 1> Rules;
    qint16 NoRules = 0;

    qint16 CommentTokens = 0;
    qint16 CommentLength = 0;
    qint16 LineNoTokens = 0;
    qint16 NextLineRow = 0;
    qint16 ORG_NEXT_LINE = 0;
    qint16 NoLines = 0;
    qint16 ProgNoRow = 0;
    qint16 MinMain = 0;
    qint16 MaxMain = 0;
    qint16 MinSub = 0;
    qint16 MaxSub = 0;

    qint16 FirstLineRule = 0;
    qint16 AxisRule = 0;
    qint16 LineNoRule = 0;
    qint16 LineStartRule = 0;
    qint16 CommentStartRule = 0;
    qint16 LastLineRule = 0;
    qint16 JumpersRule = 0;
    qint16 NativeRule = 0;
    qint16 Native1Rule = 0;

    // --- Rule listing ---
    void ShowPhrases();
    QString PhraseListing() const;

    // --- Tokenizer and error collection ---
    void GetTokens();
    void InitParse();
    void EatWhite();
    QString GetText();
    void MakeTokens(QStringView ttext);
    // The next word of the line (up to a blank), as GetText reads it, without a copy.
    QStringView nextWord();
    // Cuts a word into the next token slots, capitals of plain ASCII letters made on the way.
    void appendWordTokens(QStringView word);
    void ErrHandler(const QString &eText);
    void AddErr(const QString &eText);

    QString sCurLine;
    qint16 nCharPos = 1;
    bool fEndOfLine = false;
    std::array<QString, MaxTokens + 2> sToken{};    // slots 1 to 100 (101 stays empty)
    std::array<qint16, MaxTokens + 2> nTokenType{}; // 1 letter, 2 number, 3 other
    qint16 nNextToken = 1;
    QString sDroppedToken; // the first token a too long line lost
    qint16 CriticalFailure = 0;
    bool fSilent = false;
    bool fDebug = false;
    qint16 nDebugLevel = 0;
    QString sDebugText;
    const QString &token(int n) const
    {
        static const QString none;
        return n >= 1 && n <= MaxTokens ? sToken[size_t(n)] : none;
    }

    // --- Line compiler ---
    QString ProcessLine(const QString &line);
    QString processLine(QStringView line);
    void CompileLine();
    void MakeReturn();
    void CopyLine();
    static QString FudgeComment(const QString &code);
    qint16 HasLineNo(const QString &line);
    qint16 LookForTwoMatch();
    qint16 LookForOneMatch();
    qint16 FilterMnemonic();
    // Whether the tokens from the first on spell the word, capitals or not; nullopt when that
    // needs more than a plain ASCII comparison.
    std::optional<bool> tokensSpell(int first, const QString &word) const;

    QString sCompiledLine;
    QString sErrLine;
    qint16 nthLine = 0;

    // --- Compile pass ---
    void Compile();
    bool CompileWork(bool silent, bool fCheckType, const QString &sMC);
    bool CompileSilent();
    void ResetFirstLine();
    void ResetAxes();
    bool CheckLastLine(const QString &line);
    void CheckJumps();
    void TrimErrors();
    qint16 GetProgNo(bool vDontSetErrRefObject = false);
    // The line at which the last pass failed, as the program holds it; empty when the pass
    // did not fail at a line (it succeeded, its rules could not be read, or a jump failed).
    const QString &failedLine() const { return m_failedLine; }

    QString sCode;
    QStringList vCompiledLines;
    bool fCompiling = false;
    bool fDontSetErrRef = false;
    qint16 nJumps = 0;
    std::array<qint16, MaxJumps + 1> nJumpFrom{};
    std::array<qint16, MaxJumps + 1> nJumpTo{};
    qint16 nLines = 0;
    // Rows 1 and 2 of the line-number table: old and new numbers, columns 1 to NoLines + 100.
    std::vector<qint16> nLineNumbers[3];
    int lineNumberColumns() const { return int(nLineNumbers[1].size()) - 1; }

    // --- Program model check ---
    bool CheckType();
    bool ShowTypes(int nTypes);
    // The last pass asked which model to compile for and got no answer, so it did not run.
    bool fTypeRefused = false;
    std::array<QString, MaxUnitTypes + 1> sUnitTypes{};
    qint16 nUnitTypes = 0;

    // --- Rule evaluation engine ---
    qint16 ObeysRule(int ruleno, int where, int tokenno, int comp, int level);
    qint16 TermMatches(int ruleno, int termno, int tokenno, int comp, int level);
    qint16 Logic(int ruleno) const;
    qint16 ObeysRuleName(const QString &name, int where, int start);
    qint16 InitResult(int ruleno) const { return Logic(ruleno); }
    QString sRuleError;
    qint16 nRuleDepth = 0;
    static constexpr int MaxRuleDepth = 64;

    // --- Semantic actions ---
    void NextLine(int n);
    void progno(int s);
    void TerminateMain();
    void TerminateSub();
    void JumpTarget(int s);
    void StashAxes();
    void RestoreAxes();
    void UseAxis(int t);
    void CheckNeg();
    void HaveStopOver(int t);
    void StopOverCheck(int t);
    void SaveSpeed(int t);
    void CheckSpeed();
    void Relcentre(int t);
    void Radius(int t);
    void ClearCentre();
    void HashRanges();
    void ClearMSD();
    void ResetSpeed();

    bool fCentreI = false, fCentreJ = false, fCentreK = false, fCentreH = false;
    bool fRadius = false;
    bool fStopD = false, fStopM = false, fStopSlash = false;
    bool fStopOver = false;
    double nFirstSpeed = 0, nSecondSpeed = 0;
    bool fFirstSpeed = false, fSecondSpeed = false;
    QString sStashedAxes;
    qint16 nSeenLines = 0;
    // The distinct line numbers of the pass in order (from slot 1); grows with the program.
    std::vector<qint16> nSeenLineNo{0};

    // --- Line numbering and renumbering ---
    void ReNumber();
    QString RenumberLine(const QString &line);
    QString RenumberJump(const QString &line);
    void NumberLine();
    void MakeNewNumber(int Comment);
    void SetNumber(int Comment);
    void InsertNumber(int Comment);
    void NumberJump();
    qint16 LineNo = 0;

    // --- Colouring ---
    void HighlightLine(const QString &line);
    ColouredLine ColourPatch(const QString &line) const;
    void ColourProgram(const QString &text);
    qint16 GreyStart = -1, GreyLen = -1, BlueStart = -1, BlueLen = -1, BlackStart = -1,
           BlackLen = -1, GreenStart = -1, GreenLen = -1, RedStart = -1, RedLen = -1;

private:
    struct SourceText
    {
        QStringList lines;
        QString code; // the lines taken from between separators, each ended by NUL
    };
    static SourceText splitSourceText(const QString &sRichText, const QString &sParser);
    void ReadDataTypesDB(RuleSource &source);
    void ReadAxesLettersDB(RuleSource &source);
    void ReadGenRulesDB(RuleSource &source);
    void ReadRuleTextsDB(RuleSource &source);
    void ReadMnemonicsDB(RuleSource &source);
    void readTables(RuleSource &source, bool silent);
    void buildTables(RuleSource &source);
    std::shared_ptr<const LoadedRules> shareTables();
    void useTables(const LoadedRules &loaded);
    // Sets the member a general rule names, when it names one.
    void applyGeneralRule(int n);
    QString findRulesProblem(RuleSource &source) const;
    void reportRulesProblem(bool silent);
    void makeLineNumberTable();
    QString m_rulesProblem;
    void setAxisText(const QString &letters);
    const QString &axisText() const;
    QString m_axisWork; // the letters left after an axis word, kept for its buffer
    void setGenValue(int row, double value);
    double genValue(int row) const;
    // One evaluation of a rule against the tokens from `tokenno`: which term and phase it is at
    // and how many tokens its terms have taken so far.
    struct RuleAttempt
    {
        int ruleno;
        const RuleRecord &rule;
        int tokenno;
        int comp;
        int level;
        int terms;
        int term = 0;
        int phase = 1;
        int covered = 0;
    };
    bool mayEnterRule(int ruleno);
    // One try of the current term; a value when it decides the rule's result.
    std::optional<qint16> matchTermOnce(RuleAttempt &at);
    std::optional<qint16> orTermResult(const RuleAttempt &at, int m);
    std::optional<qint16> reportPendingError(const RuleAttempt &at);
    qint16 finishRule(const RuleAttempt &at);
    void runAction(const RuleRecord &rule, int tokenno);
    // One term against the token; what TermMatches does once it has found the term.
    qint16 matchTerm(const RuleTerm &term, int tokenno, int comp, int level);
    const TypeCheck &typeCheck(int n);
    TypeChecks m_typeChecks;
    std::uint64_t m_typeChecksAt = ~std::uint64_t(0);
    void trace(int detail, const QString &line);
    // The pending rule error, written and emptied in place.
    void setRuleError(std::initializer_list<QStringView> parts);
    void clearRuleError();
    CheckerTexts m_texts;
    QString m_keptRuleError;
    QString m_lineWork; // the line being rewritten, kept for its buffer
    // Where each rule name key is first found, worked out again whenever the rule table may
    // have changed.
    mutable RuleNameIndex m_ruleNames;
    mutable std::uint64_t m_ruleNamesAt = ~std::uint64_t(0);
    mutable int m_ruleNamesCount = -1;
    void reportActionError(const QString &text);
    QString lineRangeError() const;
    qint16 lookForMatch(const QString &ruleName);
    const QString &ruleNameOf(std::initializer_list<QStringView> tokens);
    QString m_ruleName;
    QString m_failedLine;
    // Where a compile pass reads its lines. The editor's text: lines end at CR or LF, each
    // compiled line is followed by CR LF, and a too wide comment is shown in the errors pane.
    // The stored program: lines end at NUL (a CR or LF within is dropped), each compiled line is
    // NUL-ended, and nothing is shown.
    enum class CompileFrom { Editor, StoredLines };
    // Compiles the non-empty lines of `text` into `compiled` and the compiled line table, then
    // checks the last line and the jumps; the result is the last line's check.
    bool compileText(const QString &text, CompileFrom from, QString &compiled);
    bool ReNumberWork();
    QString splitPass(const QString &text, bool first, bool &complete);
    // Lets the window breathe during a pass, told how many characters were read since.
    void pumpEvents(quint32 characters = 1);

    QString contextHelpText(const QString &line);
    void restoreOwnType();
    QString termHelp(const RuleTerm &term) const;
    void fillSource(const QStringList &lines);
    // The document side's own steps.
    bool ReadFileV2(const QString &fileName);
    bool ReadFileV1(const QString &fileName);
    // The readers behind the file-taking steps, given the file's lines or why they could not
    // be read.
    bool loadFileV1(const QString &fileName, const Result<DocumentLines> &opened);
    bool loadFileV1IntoMemory(const Result<DocumentLines> &opened);
    bool showProgV1(const Result<DocumentLines> &opened);
    // The verify reader for a file of the given type, its lines got from openLines.
    template<typename OpenLines>
    QString verifyTitle(const QString &fileName, int fileType, OpenLines openLines);
    QString VerifyTitle2(const QString &fileName, const Result<DocumentLines> &opened);
    QString V1VerifyTitle(const QString &fileName, const Result<DocumentLines> &opened);
    template<typename Lines>
    // A file of its own that ends before its head is complete is told (`tellEarlyEnd`); a
    // project's block that does keeps what it held without a word, as the project load expects.
    bool readBlockBody(Lines &lines, const QString &routine, bool tellEarlyEnd = false);
    template<typename Lines>
    void storeSourceLines(Lines &lines, QString current);
    bool writeCurrent(TextFileWriter &out, const std::function<void(int)> &beforeLine = {});
    // Why the writer stopped: a character of the program's text is placed by its line in the
    // editor, one of the head by its line in what was written from `headFirstLine` on.
    Error placedWriteError(const TextFileWriter &out, int headFirstLine) const;
    int m_textFirstLine = 0; // the writer's line of the first source line last written
    bool writeV1(const QString &routine, bool silent);
    qint16 nextLineValue() const { return qint16(genValue(NextLineRow)); }
    void ShowProgress(int percent) const;
    bool cancelRequested() const;
    std::shared_ptr<DocumentLines> m_verifyFile;
    // The source pane is being filled from what the program holds (a load, not an edit).
    bool m_fillingPanes = false;
    // Where a plain save may write without asking, and what that file was when last seen.
    DocumentFile m_file;
    bool m_cancel = false;
    ProgressLabel *m_progress = nullptr;
    qint16 m_progressLen = 0;

    std::bitset<65536> m_seen; // the numbers in nSeenLineNo, for a lookup in constant time
    ProgramPanes *m_panes = nullptr;
    ProgramHost *m_host = nullptr;
    QElapsedTimer m_pumpTimer;
    quint32 m_pumpCalls = 0;
};

} // namespace velumo
