#pragma once

class QWidget;

// Switching the language of every open window at once.
namespace velumo::WindowTexts {

// Asks every loaded window (top-level windows and the main window's child windows) by name to
// run its LoadRes; a window without one is passed over. Answers how many ran.
int LoadResOnEveryWindow();

// Whether a window offers LoadRes.
bool hasLoadRes(const QWidget *window);

} // namespace velumo::WindowTexts
