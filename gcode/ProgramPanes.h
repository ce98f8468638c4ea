#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace velumo {

// A coloured stretch of one line: start (0-based), length and colour (BGR number).
struct ColourRun
{
    int start = 0;
    int length = 0;
    quint32 bgr = 0;
    bool operator==(const ColourRun &) const = default;
};

// One line of program text with its colours; text outside every run keeps the pane's colour.
struct ColouredLine
{
    QString text;
    QList<ColourRun> runs;
};

// The panes of a program's editor window that the checker reads and writes: the source, the
// compiled code and the errors. The editor window implements it; headless runs use
// MemoryPanes. Line breaks are CR LF as the checker writes them.
class ProgramPanes
{
public:
    virtual ~ProgramPanes() = default;

    // True while the editor window is open; the checker writes to no pane otherwise.
    virtual bool isShown() const = 0;
    // The handle by which the main window knows the editor window; 0 for panes of no window.
    virtual int windowHandle() const = 0;

    virtual QString sourceText() const = 0;
    // Replaces the source with plain text in black.
    virtual void setSourceText(const QString &text) = 0;
    // Replaces the source with the lines, each followed by CR LF, in their colours.
    virtual void setSourceLines(const QList<ColouredLine> &lines) = 0;
    virtual void setSourceCaret(int position) = 0;
    // Replaces the source with the text, each line in the colours the program's rules give it.
    // Panes that cannot colour by themselves take it as plain text.
    virtual void setColouredSource(const QString &text) { setSourceText(text); }
    // Closes the editor window (which hands its text back to the program).
    virtual void closeWindow() {}
    // Typing inserts rather than overwrites.
    virtual void forceInsertMode() {}

    virtual QString compiledText() const = 0;
    virtual void setCompiledText(const QString &text) = 0;
    virtual void setCompiledCaret(int position) = 0;
    // Brings the compiled code's page to the front.
    virtual void showCompiled() = 0;

    virtual QString errorsText() const = 0;
    virtual void setErrorsText(const QString &text) = 0;
    // Colours the whole of the errors text (0 black, 255 red).
    virtual void colourErrors(quint32 bgr) = 0;
    // The errors pane's formatted content, to be put back later as it was.
    virtual QVariant saveErrors() const = 0;
    virtual void restoreErrors(const QVariant &content) = 0;
};

// Panes held in memory: the program's panes when it runs without a window, and a way to see
// what the checker wrote.
class MemoryPanes : public ProgramPanes
{
public:
    bool shown = true;
    QString source;
    QList<ColouredLine> sourceLines; // the last coloured source, line by line
    int sourceCaret = 0;
    int colouredFills = 0; // fills whose lines the pane colours itself
    QString compiled;
    int compiledCaret = 0;
    int showCompiledCount = 0;
    QString errors;
    quint32 errorsColour = 0;

    bool isShown() const override { return shown; }
    int windowHandle() const override { return 0; }
    QString sourceText() const override { return source; }
    void setSourceText(const QString &text) override;
    void setSourceLines(const QList<ColouredLine> &lines) override;
    void setSourceCaret(int position) override { sourceCaret = position; }
    void setColouredSource(const QString &text) override
    {
        source = text;
        ++colouredFills;
    }
    void closeWindow() override { shown = false; }
    QString compiledText() const override { return compiled; }
    void setCompiledText(const QString &text) override { compiled = text; }
    void setCompiledCaret(int position) override { compiledCaret = position; }
    void showCompiled() override { ++showCompiledCount; }
    QString errorsText() const override { return errors; }
    void setErrorsText(const QString &text) override { errors = text; }
    void colourErrors(quint32 bgr) override { errorsColour = bgr; }
    QVariant saveErrors() const override;
    void restoreErrors(const QVariant &content) override;
};

} // namespace velumo
