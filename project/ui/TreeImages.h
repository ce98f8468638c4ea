#pragma once

#include <QCursor>
#include <QIcon>

namespace velumo::TreeImages {

// The picture of node image n (1 to 14; any other number gives an empty icon).
QIcon icon(int image);
// The drag cursor made from image 7 (drop allowed) or 8 (drop refused).
QCursor dragCursor(int image);

} // namespace velumo::TreeImages
