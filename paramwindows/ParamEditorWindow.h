#pragma once

#include "platform/DocumentWindow.h"
#include "platform/Shell.h"

#include <QWidget>

class QGroupBox;
class QKeyEvent;
class QLabel;
class clsParameters;

// What every parameter editor window shares: its set (pdData) and window id, the status line
// with the limits of the field under the mouse, the axis picture of a per-axis window, focus
// tracking through the coordinator, the keys seen before the fields, the right-click Edit menu,
// and the close that never asks and tells the set and the coordinator. A window loads when the
// set's window side calls Load after giving it the set.
class ParamEditorWindow : public QWidget, public velumo::FormEntry, public velumo::DocumentWindow
{
    Q_OBJECT

public:
    ParamEditorWindow(int windowId, const QString &className);
    ~ParamEditorWindow() override;

    clsParameters *pdData = nullptr;

    int windowId() const { return m_windowId; }
    bool perAxis() const
    {
        return m_windowId == 1 || m_windowId == 2 || m_windowId == 4 || m_windowId == 5;
    }
    // The load steps: tag, texts, layout for the model, first display.
    void Load();
    virtual void refreshDisplay() = 0;
    // Brings the tab page that holds a parameter to the front (windows with pages).
    virtual void DisplayControl(const QString &mnemonic) { (void)mnemonic; }
    // Asks the set whether the window may close (never refused) and records that it closes.
    bool Form_QueryUnload();
    bool isUnloaded() const { return m_unloaded; }

    QLabel *lblStatus() const { return m_lblStatus; }
    void ShowLimits(double vMin, double vMax, double vCalcMax);
    void ShowLimits(double vMin, double vMax);
    void ClearStatus();
    void showAxisPicture();
    // A field committed a value: every open window of the set shows the new state.
    void refreshSet();
    // A control of this window took the focus.
    void reportFocus();

    // The window frame the user sees (the sub-window in the main window's area, else itself).
    QWidget *frame() const;
    void focusWindow();
    bool isMinimisedState() const;
    void setWindowStateNormal(bool normal);

    // The window that holds a widget, if any.
    static ParamEditorWindow *containing(QWidget *widget);
    // A key that a text field of a parameter window keeps for itself, ahead of the shortcuts:
    // its paste (Ctrl+V, Shift+Insert). The Edit menu's Paste, which Ctrl+V fires elsewhere,
    // has nothing to paste into a parameter window, and Shift+Insert is no insert-mode toggle.
    static bool fieldKeepsKey(QObject *receiver, const QKeyEvent &key);

    // FormEntry
    QString name() const override { return objectName(); }
    QString tag() const override { return m_tag; }
    QString caption() const override { return windowTitle(); }
    int handle() const override { return m_handle; }
    void activate() override { focusWindow(); }
    // LoadRes gives the unit labels their layout text; the set's display units come back with
    // the redisplay, and the caption is named again from the set in the new language.
    void languageChanged() override;
    void close() override;
    void *document() const override { return pdData; }
    // The set's file, so that opening that file again brings this set forward.
    QString documentFileName() const override;
    QString parameterSetTitle() const override;
    int parameterSetFirstTag() const override;

    // DocumentWindow (ParamEditorDocument.cpp): the set's file, printout and properties; Undo
    // is the coordinator's one level; the clipboard commands have their own tools here.
    bool SaveFile() override;
    bool SaveFileAs() override;
    void FilePrint() override;
    void OpenProperties() override;
    void Undo() override;
    void commitPendingEdit() override;
    void RefreshAllWindows() override;

protected:
    virtual void InitParamKeys() {}
    // Moving the mouse onto the status line clears it (else it keeps the limits shown).
    virtual bool statusLineClears() const { return false; }
    // Ctrl+F4 closes the window (the windows with pages).
    virtual bool closesOnCtrlF4() const { return false; }
    virtual void SetModelLayout() {}
    // The model of the set begins "LQ".
    bool isLQ() const;
    int nAxisCount = 2;
    bool fRefreshing = false;

    // A value in its plain text form, or with an MSU format ("0.00"; plain when empty), in the
    // user's locale.
    static QString plainText(double v);
    static QString formatted(double v, const QString &format);
    // A frame, a label and a field at twips places.
    QGroupBox *addFrame(QWidget *parent, const QString &name, int left, int top, int width,
                        int height);
    QLabel *addLabel(QWidget *parent, const QString &name, int left, int top, int width,
                     int height);

    // Makes the status line and (per-axis windows) the axis picture at these twips places.
    void makeStatusLine(int left, int top, int width, int height);
    void makeAxisPicture(int left, int top);
    QLabel *picAxis() const { return m_picAxis; }
    // Makes room for the captions of the current language (the window and its frames only
    // grow), the status line widening with the window.
    void fitToCaptions();
    // Tracks focus, keys and the mouse of every control; run after the controls are made.
    void watchControls();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The keys: Ctrl+letter to the Edit tools, Insert toggles the insert mode, other keys to
    // the menu bar. True when the key was used.
    bool keyPreview(int key, Qt::KeyboardModifiers modifiers);
    void Form_Unload();
    static bool isReadOnlyField(const QWidget *widget);

    int m_windowId;
    int m_handle;
    QString m_tag;
    bool m_unloaded = false;
    QLabel *m_lblStatus = nullptr;
    QLabel *m_picAxis = nullptr;
};
