/*
 * Keeps the document in plain LF form and translates text and positions to CR LF form at its
 * edges. Fills and edits go through the document, whose change signal strips the colours of the
 * lines touched. Recolouring only marks lines as Pending in their block state; the next paint runs
 * the colourer over the marked lines in view. Fills between beginEdit and endEdit gather in one
 * undo step, so the two calls must be paired. Pastes and accepted drops both end in
 * replaceSelection.
 */
#include "gcode/ui/ProgramSourceEdit.h"

#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QAbstractUndoItem>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

namespace velumo {

namespace {

// Closes a change in the pane's undo history: typing that follows joins it no more, so one
// undo takes back the change alone and the typing stays for an undo of its own.
class ChangeEnd final : public QAbstractUndoItem
{
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

ProgramSourceEdit::ProgramSourceEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("rtfSource"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(document(), &QTextDocument::contentsChange, this, &ProgramSourceEdit::onContentsChange);
}

QString ProgramSourceEdit::fromCrlf(const QString &text)
{
    QString out = text;
    // CR LF must go first: "a\r\nb" becomes "a\nb", while replacing lone CRs first would turn the
    // one break into two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QString ProgramSourceEdit::crlfText() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void ProgramSourceEdit::setCrlfText(const QString &text, bool coloured)
{
    // setPlainText throws the undo history away, so inside an open edit the text is replaced
    // through a cursor instead.
    if (m_openEdits > 0) {
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.insertText(fromCrlf(text));
        // The document reports the change when the edit ends, which would leave it plain.
        m_colourAfterEdit = coloured;
    } else {
        setPlainText(fromCrlf(text));
    }
    if (coloured)
        recolourAll();
}

void ProgramSourceEdit::beginEdit()
{
    // Edits nest by count, and only the outermost one opens a block in the document.
    if (m_openEdits++ == 0)
        QTextCursor(document()).beginEditBlock();
}

void ProgramSourceEdit::endEdit()
{
    // An end without a begin is ignored, and an inner end only counts down.
    if (m_openEdits == 0 || --m_openEdits > 0)
        return;
    // Added before the block closes, so that it belongs to the same undo step as the change.
    document()->appendUndoItem(new ChangeEnd);
    QTextCursor(document()).endEditBlock();
    // Colouring waits until the block is closed, because the change signal sent at that point sets
    // the lines to Plain.
    if (std::exchange(m_colourAfterEdit, false))
        recolourAll();
}

void ProgramSourceEdit::recolourLine(int lineNumber)
{
    // Lines count from 0; a number outside the document is ignored.
    QTextBlock block = document()->findBlockByNumber(lineNumber);
    if (!block.isValid())
        return;
    block.setUserState(Pending);
    viewport()->update();
}

void ProgramSourceEdit::recolourAll()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.setUserState(Pending);
    viewport()->update();
}

void ProgramSourceEdit::onContentsChange(int from, int removed, int added)
{
    (void)removed;
    // Setting or clearing formats is the pane's own work and must not be taken for typing, which
    // would strip the colours again.
    if (m_applying)
        return;
    // Changed lines lose their colours until they are ended or the pane is filled again.
    QTextBlock block = document()->findBlock(from);
    // After a typed Enter, from lies in the ended line and from + added in the new one, so both
    // are visited. If the end falls past the document, this block is invalid and the loop runs to
    // the last line.
    const QTextBlock last = document()->findBlock(from + added);
    while (block.isValid()) {
        if (block.userState() != Plain) {
            block.setUserState(Plain);
            if (QTextLayout *layout = block.layout(); layout && !layout->formats().isEmpty()) {
                m_applying = true;
                layout->clearFormats();
                m_applying = false;
            }
        }
        if (block == last)
            break;
        block = block.next();
    }
}

void ProgramSourceEdit::paintEvent(QPaintEvent *event)
{
    // Colours are set before the base class paints, so they show in this same paint.
    colourVisibleLines();
    QPlainTextEdit::paintEvent(event);
}

void ProgramSourceEdit::colourVisibleLines()
{
    if (!m_colourer)
        return;
    const int bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > bottom)
            break;
        if (block.userState() != Pending)
            continue;
        const std::optional<ColouredLine> line = m_colourer(block.text());
        if (!line)
            continue;
        applyColours(block, *line);
    }
}

// The colours live in the line's layout and not in the text, so they add nothing to the undo
// history. The layout is told that the line is dirty so that it takes up the new formats.
void ProgramSourceEdit::applyColours(QTextBlock block, const ColouredLine &line)
{
    QList<QTextLayout::FormatRange> ranges;
    for (const ColourRun &run : line.runs) {
        QTextLayout::FormatRange range;
        range.start = run.start;
        range.length = run.length;
        range.format.setForeground(Twips::colourFromBgr(run.bgr));
        ranges.append(range);
    }
    m_applying = true;
    block.layout()->setFormats(ranges);
    document()->markContentsDirty(block.position(), block.length());
    m_applying = false;
    block.setUserState(Coloured);
    ++m_coloured;
}

// Adds one character for each line break before the position, which is the block's number. In
// "AB", "C" the C is at 3 in the document and at 4 in the CR LF text.
int ProgramSourceEdit::crlfPosition(int documentPosition) const
{
    const QTextBlock block = document()->findBlock(documentPosition);
    return documentPosition + qMax(0, block.blockNumber());
}

int ProgramSourceEdit::documentPosition(int crlfPosition) const
{
    if (crlfPosition <= 0)
        return 0;
    // The last line whose CR LF start is at or before the position.
    int low = 0;
    int high = document()->blockCount() - 1;
    while (low < high) {
        // Rounded up, so that low moves on when only two lines are left; rounded down, mid would
        // stay at low and the loop would not end.
        const int mid = (low + high + 1) / 2;
        if (document()->findBlockByNumber(mid).position() + mid <= crlfPosition)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = document()->findBlockByNumber(low);
    const int offset = crlfPosition - (block.position() + low);
    const int lineLength = block.length() - 1;
    // Inside a line break: the break is taken whole.
    const int position = block.position() + qMin(offset, lineLength + 1);
    // The count includes the document's closing separator, so the last place for a caret is one
    // less.
    return qMin(position, document()->characterCount() - 1);
}

int ProgramSourceEdit::selStart() const
{
    return crlfPosition(textCursor().selectionStart());
}

int ProgramSourceEdit::selLength() const
{
    const QTextCursor cursor = textCursor();
    // Both ends are converted apart, so each line break inside the selection counts two.
    return crlfPosition(cursor.selectionEnd()) - crlfPosition(cursor.selectionStart());
}

void ProgramSourceEdit::setSelection(int start, int length)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(documentPosition(start));
    // The end is converted from the CR LF text as well; adding length to a document position would
    // overshoot by one for each break. A negative length selects nothing.
    cursor.setPosition(documentPosition(start + qMax(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString ProgramSourceEdit::selectedCrlfText() const
{
    QString text = textCursor().selectedText();
    // Qt gives the line breaks of a selection as paragraph separators, not as LF.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

void ProgramSourceEdit::replaceSelection(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(fromCrlf(text));
    document()->appendUndoItem(new ChangeEnd);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void ProgramSourceEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        replaceSelection(source->text());
}

void ProgramSourceEdit::insertWithLastChange(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.joinPreviousEditBlock();
    cursor.insertText(fromCrlf(text));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QString ProgramSourceEdit::droppedText(const QString &caption)
{
    // A caption that begins with a blank gives an empty text.
    const qsizetype blank = caption.indexOf(u' ');
    return blank < 0 ? caption : caption.left(blank);
}

namespace {

// Only this program's own controls drop text here, never the project tree's nodes; a drop from
// another program goes on to the main window (which opens dropped files).
bool takesDrop(const QObject *source, const QMimeData *data)
{
    // Qt gives no source for a drag from another program, and every item view is turned away, not
    // just the tree.
    return source && !qobject_cast<const QAbstractItemView *>(source) && data && data->hasText();
}

bool takesDrop(const QDropEvent *event)
{
    return takesDrop(event->source(), event->mimeData());
}

} // namespace

bool ProgramSourceEdit::dropFrom(const QObject *source, const QMimeData *data)
{
    if (!takesDrop(source, data))
        return false;
    // The drop point does not move the caret: the text goes where the caret is.
    replaceSelection(droppedText(data->text()));
    return true;
}

void ProgramSourceEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event); // an entering drag is answered as a moving one
}

void ProgramSourceEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!takesDrop(event)) {
        event->ignore();
        return;
    }
    // Always a copy, whatever was proposed, so the source has no reason to remove what was
    // dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ProgramSourceEdit::dropEvent(QDropEvent *event)
{
    if (!dropFrom(event->source(), event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velumo
