#pragma once

#include "platform/Shell.h"

namespace velumo {

// The File and Edit commands that act on the document shown in the active child window. An
// editor window (program, positions, script, servo trace chart, parameter windows) implements it
// beside FormEntry; the main window's menu handlers find it through documentWindowOf and never
// know the editor classes. The commands have a harmless default, so a window implements only the
// commands its document has; the menu state decides which of them the user can reach. Taking
// an edit in progress into the document has none: a window that could leave one uncommitted
// would let a command save or send what the window no longer shows.
class DocumentWindow
{
public:
    virtual ~DocumentWindow() = default;

    // File > Save File and Save File As: true only when the document was written.
    virtual bool SaveFile() { return false; }
    virtual bool SaveFileAs() { return false; }
    // File > Print. Program and parameter windows print after the main window's printer dialog
    // was accepted; the position editor brings its own range dialog.
    virtual void FilePrint() {}
    // File > Properties: the document's own properties dialog.
    virtual void OpenProperties() {}

    // Edit menu commands on the document.
    virtual void Undo() {}
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Clear() {}
    virtual void SelectAll() {}
    virtual void OpenFind() {}
    // Edit > Add File in the script window.
    virtual void AddFile() {}

    // Ends a cell or field edit in progress so that its value is in the document before a menu
    // command reads or saves it.
    virtual void commitPendingEdit() = 0;
    // Redisplays every window of the document (the parameter set's editor windows and their
    // valid or invalid state).
    virtual void RefreshAllWindows() {}

    // The window's own close query, asked before it closes and by the exit check of every
    // window before any of them closes: false keeps it open. It leaves the window on its
    // document, since a close refused or abandoned later keeps the window working.
    virtual bool QueryClose() { return true; }
};

// The document side of a loaded window; null when the window shows no document (or for null).
inline DocumentWindow *documentWindowOf(FormEntry *form)
{
    return dynamic_cast<DocumentWindow *>(form);
}

} // namespace velumo
