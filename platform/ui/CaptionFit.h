#pragma once

class QWidget;

// Makes room for captions that are longer in some languages than the layout's twips allow:
// buttons of one row widen and move apart (a column of buttons keeping one width), a label widens
// into free room, moving what stands beside it aside where its holder has the room, or else
// wraps, a list box widens to its longest entry, and the frames, pages and window holding them
// grow as far as needed; a control placed past its frame's edge makes the frame grow the same
// way, and a field, option button or check box placed in its frame's title strip moves down into
// the frame. Nothing ever shrinks, so a window fitted again after its language changed fits both
// languages.
namespace CaptionFit {

// Whether controls that the window's layout hides (not those on a tab page not chosen) get room
// too: a dialog may show them later; a window whose layout hides them for good leaves them out,
// so that they widen nothing.
enum class Hidden { Fitted, LeftOut };

void fitCaptions(QWidget *window, Hidden hidden = Hidden::Fitted);

} // namespace CaptionFit
