#pragma once

class QWidget;

// Makes room for captions that are longer in some languages than the layout's twips allow:
// buttons of one row widen and move apart, a label widens into free room or wraps, and the
// frames, pages and window holding them grow as far as needed. Nothing ever shrinks.
namespace CaptionFit {

void fitCaptions(QWidget *window);

} // namespace CaptionFit
