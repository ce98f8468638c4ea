#pragma once

#include <QDialog>
#include <functional>
#include <memory>

// The mnemonics editor belongs to the rule checker's windows; the Options dialog reaches it
// through this hook, which that side registers when it is built in.
namespace velumo::MnemonicsDialog {

using Factory = std::function<std::unique_ptr<QDialog>(QWidget *owner)>;
void setFactory(Factory factory);
bool available();
// Creates a new editor over the owner, shows it modally and releases it when it closes.
void showModal(QWidget *owner);

} // namespace velumo::MnemonicsDialog
