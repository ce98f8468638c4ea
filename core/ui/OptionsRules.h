#pragma once

#include <QLocale>
#include <QString>
#include <array>

// The rules of the Options dialog that need no window: the status-colour palette with its
// on/off choice, and the fly-by help delay.
namespace velumo::OptionsRules {

// The status palette by box index 1 to 3 (BGR): red, yellow, green.
inline constexpr std::array<quint32, 4> kPalette{0, 0x0000FF, 0x00FFFF, 0x008000};

// The palette index of a colour, 0 when it is not in the palette.
int paletteIndex(quint32 bgr);

// The on and off rows of the status colours: which box of each row is marked (0 none).
struct StatusColourChoice
{
    int nOnColour = 0;
    int nOffColour = 0;

    // Choosing a box that the other row holds swaps the rows.
    void chooseOn(int index);
    void chooseOff(int index);
    // The colours to store: a row without a mark keeps the colour it had.
    quint32 onColour(quint32 previous) const;
    quint32 offColour(quint32 previous) const;
};

// The delay box's text when it is left: "1" for a text that is no number, else the number kept
// within 1 to 30 seconds (shown in the same number format it was read in).
QString boundedDelayText(const QString &text, const QLocale &locale);
// The delay box's text for a stored delay in milliseconds ("1" for 0).
QString delayText(qint16 helpDelay, const QLocale &locale);
// The stored delay for the box's text: whole milliseconds; a result of 0 is stored as 25. The
// text is read in the format it is shown in, so a delay that is not a whole second survives an
// OK unchanged.
qint16 helpDelayFromText(const QString &text, const QLocale &locale);

} // namespace velumo::OptionsRules
