#pragma once

// What the Tools menu asks of the program editor window: its document renumbered or checked.
// The editor window implements it; the Tools commands reach it through the active child, with
// the editor's commands switched off while it runs.
class ProgramEditorCommands
{
public:
    virtual ~ProgramEditorCommands() = default;
    virtual void ReNumber() = 0;
    virtual void Compile() = 0;
};
