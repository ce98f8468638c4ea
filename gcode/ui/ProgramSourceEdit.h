#pragma once

#include "gcode/ProgramPanes.h"

#include <QPlainTextEdit>

#include <functional>

class QMimeData;

namespace velumo {

// The program editor's source pane. Its text and positions are offered as the editor's
// commands see them (line breaks CR LF, two characters each). Lines are coloured by a colourer
// only when they come into view, so a program of any length opens and scrolls at once; a line
// being typed stays plain until it is ended or the pane is filled again.
class ProgramSourceEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    using Colourer = std::function<std::optional<ColouredLine>(const QString &line)>;

    explicit ProgramSourceEdit(QWidget *parent = nullptr);

    // Colours a line; nothing when it cannot be coloured now (it is tried again later).
    void setColourer(Colourer colourer) { m_colourer = std::move(colourer); }

    QString crlfText() const;
    // Replaces the whole text (any of CR LF, CR, LF ends a line); coloured: every line is
    // coloured as it comes into view, else all is plain. A fill starts the pane's undo history
    // afresh, unless it is part of an edit (below).
    void setCrlfText(const QString &text, bool coloured);
    // While an edit is open, the fills of the whole text are changes the user can undo, all of
    // them together in one step (a renumbering rewrites the text more than once).
    void beginEdit();
    void endEdit();
    // Colours the line again when it comes into view.
    void recolourLine(int lineNumber);
    void recolourAll();

    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    QString selectedCrlfText() const;
    // Replaces the selection by plain text (CR LF ends a line), as a change of its own in the
    // pane's undo history: typing that follows is undone apart from it.
    void replaceSelection(const QString &text);
    // Inserts at the caret as part of the change just made, so that one undo takes both back
    // (the number the editor adds after a typed Enter).
    void insertWithLastChange(const QString &text);

    // The positions of the CR LF text and of the document.
    int crlfPosition(int documentPosition) const;
    int documentPosition(int crlfPosition) const;

    // Lines coloured so far, for a look at what the pane did.
    int colouredLineCount() const { return m_coloured; }

    // The text a drop inserts: a caption's part before its first blank (a reference-card
    // label "G01  LIN" gives "G01").
    static QString droppedText(const QString &caption);
    // A drop of a control of this program: the text goes where the caret is, replacing the
    // selection. False (nothing done) for the project tree's nodes, drops from other programs
    // and drops without text.
    bool dropFrom(const QObject *source, const QMimeData *data);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A paste from the keyboard or the pane's own menu is a change of its own, as above.
    void insertFromMimeData(const QMimeData *source) override;
    // A drop replaces the selection (at the caret when none); a project-tree node dropped here
    // changes nothing.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum LineState { Plain = 0, Pending = 1, Coloured = 2 };
    void onContentsChange(int from, int removed, int added);
    void colourVisibleLines();
    void applyColours(QTextBlock block, const ColouredLine &line);
    static QString fromCrlf(const QString &text);

    Colourer m_colourer;
    int m_openEdits = 0;
    bool m_colourAfterEdit = false;
    bool m_applying = false;
    int m_coloured = 0;
};

} // namespace velumo
