#pragma once

class QWidget;

// Switching the language of every open window at once.
namespace velumo::WindowTexts {

// Asks every loaded window (top-level windows and the main window's child windows) to run its
// LoadRes: a document window through its form interface, any other by name; a window without
// one is passed over. Answers how many ran.
int LoadResOnEveryWindow();

// Whether a window offers LoadRes.
bool hasLoadRes(const QWidget *window);

} // namespace velumo::WindowTexts
