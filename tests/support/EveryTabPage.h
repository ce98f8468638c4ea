#pragma once

#include <QStringList>
#include <functional>

class QWidget;

namespace velumo::test {

// What `look` finds in the window as it shows now and with every other page of its shown tab
// widgets chosen in turn, each finding once; the page shown before is chosen again.
QStringList onEveryTabPage(QWidget &window, const std::function<QStringList()> &look);

} // namespace velumo::test
