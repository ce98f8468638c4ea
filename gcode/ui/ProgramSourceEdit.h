#pragma once

#include "gcode/ProgramPanes.h"

#include <QPlainTextEdit>

#include <functional>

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
    // coloured as it comes into view, else all is plain.
    void setCrlfText(const QString &text, bool coloured);
    // Colours the line again when it comes into view.
    void recolourLine(int lineNumber);
    void recolourAll();

    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    QString selectedCrlfText() const;
    // Replaces the selection by plain text (CR LF ends a line).
    void replaceSelection(const QString &text);

    // The positions of the CR LF text and of the document.
    int crlfPosition(int documentPosition) const;
    int documentPosition(int crlfPosition) const;

    // Lines coloured so far, for a look at what the pane did.
    int colouredLineCount() const { return m_coloured; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum LineState { Plain = 0, Pending = 1, Coloured = 2 };
    void onContentsChange(int from, int removed, int added);
    void colourVisibleLines();
    void applyColours(QTextBlock block, const ColouredLine &line);
    static QString fromCrlf(const QString &text);

    Colourer m_colourer;
    bool m_applying = false;
    int m_coloured = 0;
};

} // namespace velumo
