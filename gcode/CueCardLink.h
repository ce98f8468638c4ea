#pragma once

#include <QString>

namespace velumo {

// The G-code reference card as the program documents see it: the card registers itself while
// it is shown, and the context help points it at the code of the caret line.
class CueCardLink
{
public:
    virtual ~CueCardLink() = default;
    // The model whose codes the card lists.
    virtual QString shownModel() const = 0;
    // Lists the codes of another model.
    virtual void showModel(const QString &model) = 0;
    // Selects the code (such as "G01") when the card lists it.
    virtual void Sync(const QString &code) = 0;
};

// The card that is shown, or null.
CueCardLink *cueCard();
void setCueCard(CueCardLink *card);

} // namespace velumo
