/*
 * Converts a parity between its letter, the English word of the configuration string and the
 * user's word, all from one constant table. word() and portWord() look a row up by letter, while
 * letterOf() goes back from a letter or a word, and shown() chains letterOf() and word(). A letter
 * or text that matches no row gives an empty or absent result, not an error.
 */
#include "platform/ParityWords.h"

#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>

namespace velumo::ParityWords {

namespace {

struct Parity
{
    char letter;
    int textId;
    const char *portWord;
};

constexpr std::array<Parity, 5> kParities{{{'N', 1857, "None"},
                                           {'E', 565, "Even"},
                                           {'O', 1858, "Odd"},
                                           {'M', 1859, "Mark"},
                                           {'S', 1860, "Space"}}};
// The offsets of the languages whose words a project file may hold.
constexpr std::array<int, 5> kLanguageOffsets{0, 2000, 4000, 6000, 8000};

const Parity *find(char letter)
{
    // The cast matters: toupper() is undefined for a negative char, which a Latin-1 letter above
    // 127 can be.
    const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
    const auto found = std::find_if(kParities.begin(), kParities.end(),
                                    [upper](const Parity &p) { return p.letter == upper; });
    return found == kParities.end() ? nullptr : &*found;
}

bool namedBy(const Parity &parity, const QString &text)
{
    if (text.compare(QLatin1String(parity.portWord), Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(kLanguageOffsets.begin(), kLanguageOffsets.end(), [&](int offset) {
        // A word's id in another language is its base id plus the offset, so "Even" is looked up
        // at 565, 2565, 4565 and so on. An id the table lacks just doesn't match.
        const auto word = StringTable::builtIn().find(parity.textId + offset);
        return word && text.compare(*word, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString word(char letter)
{
    const Parity *parity = find(letter);
    return parity ? LoadResString(parity->textId) : QString();
}

QByteArray portWord(char letter)
{
    const Parity *parity = find(letter);
    return parity ? QByteArray(parity->portWord) : QByteArray();
}

std::optional<char> letterOf(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.size() == 1) {
        // A single character is settled here and never compared with the words; "e" gives 'E'.
        if (const Parity *parity = find(text.at(0).toLatin1()))
            return parity->letter;
        return std::nullopt;
    }
    for (const Parity &parity : kParities) {
        if (namedBy(parity, text))
            return parity.letter;
    }
    return std::nullopt;
}

QString shown(const QString &stored)
{
    const auto letter = letterOf(stored);
    return letter ? word(*letter) : stored;
}

} // namespace velumo::ParityWords
