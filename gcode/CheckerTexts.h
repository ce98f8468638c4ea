#pragma once

#include <QString>

#include <array>

namespace velumo {

// The rule checker's own messages, read from the string table once per language instead of at
// every term that fails (most such messages are dropped again when another term matches).
class CheckerTexts
{
public:
    static constexpr int First = 1013;
    static constexpr int Last = 1029;

    // The text of an id from First to Last in the current language.
    const QString &text(int id);

private:
    int m_offset = -1;
    std::array<QString, Last - First + 1> m_texts;
};

} // namespace velumo
