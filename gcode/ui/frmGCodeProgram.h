#pragma once

#include "gcode/ProgramPanes.h"
#include "gcode/ui/ProgramEditorCommands.h"
#include "model/UnitDocuments.h"
#include "platform/DocumentWindow.h"
#include "platform/Seams.h"
#include "platform/Shell.h"
#include "platform/ui/ChildWindowEvents.h"

#include <QSize>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTextEdit;
class QTimer;

namespace velumo {

class clsGCodeProgram;
class ProgramSourceEdit;

// The editor window of one G-code program: the source pane with the errors pane below it on
// the Source page, the compiled code on the Compiled page, and the fly-by help box. The program
// reaches the window through its panes; the main window's commands reach the program through
// the window.
class frmGCodeProgram : public QWidget,
                        public ProgramPanes,
                        public FormEntry,
                        public DocumentWindow,
                        public GCodeProgramForm,
                        public CaptionedForm,
                        public ProgramEditorCommands
{
    Q_OBJECT

public:
    // The window shows `document` until it closes; `item` is the project's entry for it (null
    // for a program that has none), which is told when the window closes.
    frmGCodeProgram(std::shared_ptr<clsGCodeProgram> document,
                    std::shared_ptr<IGCodeProgram> item = nullptr, QWidget *parent = nullptr);
    ~frmGCodeProgram() override;

    clsGCodeProgram &program() const { return *m_document; }
    // The window shows a program opened from its own file, which nothing else keeps: its
    // close asks about unsaved changes.
    void setOpenedFromOwnFile() { m_ownFile = true; }

    // Caption: the text of the node `parentText`, ": " and the name; the name alone when that
    // text is empty.
    void DefaultName(const QString &name, const QString &parentText);
    void RePaint();
    Q_INVOKABLE void LoadRes() override;
    void ShowCompiled() { showCompiled(); }
    void SetCueCard();
    void Housekeeping();
    void Form_QueryUnload();
    static int iMin(int a, int b) { return a <= b ? a : b; }
    static int iMax(int a, int b) { return a >= b ? a : b; }
    QString GetCurrLine();
    void DoCR();
    void FixCR();

    // The fly-by help box.
    void ShowFlyBy2();
    void ShowFlyBy();
    void HideFlyBy();
    // Shows the fly-by box at that place in the window, with the current line's help.
    void showFlyByAt(QPoint at);
    bool fFlyByShown = false;
    // A window just opened waits for the user's first key or click in the source before the box
    // shows: opening a program is no pause in typing.
    qint16 fFlyByDone = 1;
    int nMouseX = 0; // twips
    int nMouseY = 0;

    // Editing commands on the source pane, and the File commands on the program.
    void Cut() override;
    void copy();
    void paste();
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void Undo() override;
    // Takes back the last undo of the source pane's own history.
    void Redo();
    // Edit > Undo has something to take back in the source pane's history.
    bool canUndo() const;
    void Clear() override;
    void SelectAll() override;
    void OpenFind() override;
    void OpenProperties() override;
    bool SaveFile() override;
    bool SaveFileAs() override;
    bool QueryClose() override;
    // The program takes every change as it is made; this takes the text once more.
    void commitPendingEdit() override { takeShownText(); }
    void FilePrint() override { FilePrint2(); }
    void Compile() override;
    void ReNumber() override;
    void FilePrint2();

    // Controls, named as the window's layout names them.
    ProgramSourceEdit *rtfSource = nullptr;
    QTextEdit *rtfErrors = nullptr;
    QPlainTextEdit *txtCompiled = nullptr;
    QTabBar *tabSelector = nullptr;
    QLabel *FlyByHelp = nullptr;
    QTimer *kTimer = nullptr;
    // Lies behind every other control; only its focus is used.
    QLineEdit *TxtDummy = nullptr;
    // Raised at load: the first focus of TxtDummy only lowers it.
    bool fSkipDummyFocus = false;

    // ProgramPanes
    bool isShown() const override { return m_open; }
    int windowHandle() const override { return m_handle; }
    QString sourceText() const override;
    void setSourceText(const QString &text) override;
    void setSourceLines(const QList<ColouredLine> &lines) override;
    void setColouredSource(const QString &text) override;
    void setSourceCaret(int position) override;
    void closeWindow() override { close(); }
    void forceInsertMode() override;
    QString compiledText() const override;
    void setCompiledText(const QString &text) override;
    void setCompiledCaret(int position) override;
    void showCompiled() override;
    QString errorsText() const override;
    void setErrorsText(const QString &text) override;
    void colourErrors(quint32 bgr) override;
    QVariant saveErrors() const override;
    void restoreErrors(const QVariant &content) override;

    // FormEntry
    QString name() const override { return QStringLiteral("frmGCodeProgram"); }
    QString tag() const override { return m_tag; }
    QString caption() const override { return windowTitle(); }
    int handle() const override { return m_handle; }
    void *document() const override { return m_document.get(); }
    QString documentFileName() const override;
    void activate() override;
    void close() override { velumo::ChildWindowEvents::closeWithFrame(*this); }

    // GCodeProgramForm, CaptionedForm
    IGCodeProgram *gcpData() const override { return m_item.get(); }
    void setCaption(const QString &caption) override;

signals:
    // The window has closed and handed its text back.
    void unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window's design size: a frame in the window area opens at it (the panes are placed by
    // hand, so without it the frame would open as a bare title bar).
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The fly-by box's size where the window has the room, in twips.
    static constexpr QSize FlyBySize{5895, 855};
    void tabChanged(int index);
    void sourceKeyReleased(int key, Qt::KeyboardModifiers modifiers);
    // A key pressed in the source pane and not yet released there: the release of a key pressed
    // elsewhere (the Enter that opened the window from the tree or confirmed a dialog) is no
    // typing and starts no fly-by pause.
    bool m_keyDownInSource = false;
    void sourceGotFocus();
    void flyByRestart();
    void flyByTick();
    void handBack();
    // Gives the program the text the source pane shows, when it differs from the text given
    // last (a pane's colouring reports changes of its own that change no text).
    void takeShownText();
    QString m_shownText;
    void setUndoTool();
    bool undoKey(const QKeyEvent &key);
    bool closeKey(const QKeyEvent &key);
    void setTextOf(QTextEdit *pane, const QString &text);
    void applyFontsAndColours();

    std::shared_ptr<clsGCodeProgram> m_document;
    std::shared_ptr<IGCodeProgram> m_item;
    // The program draws on this window's panes and asks the program around it through the host
    // that the editor's maker gives it: both are in place for as long as the window lives.
    SeamDeclaration m_panesSeam;
    SeamDeclaration m_hostSeam;
    QString m_tag;
    int m_handle = 0;
    bool m_open = true;
    bool m_handedBack = false;
    bool m_ownFile = false;
    // Renumber or Compile runs: the menus stay as the Tools command set them until it returns.
    bool m_toolRunning = false;
    int m_sourceHeight = 0;
    int m_compiledHeight = 0;
};

} // namespace velumo
