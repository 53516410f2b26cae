#pragma once

#include "framework/foundation/Rect.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/Dialog.h"

#include <memory>
#include <string>

namespace Quib
{

// Dialog units of a font, in which dialog templates measure: a quarter of
// its average character width across and an eighth of its height down.
struct DialogUnits
{
    int mBaseX = 0;
    int mBaseY = 0;

    int X(int units) const { return (units * mBaseX + 2) / 4; }
    int Y(int units) const { return (units * mBaseY + 4) / 8; }
};
DialogUnits DialogUnitsOf(Font& font);

// The frame the demo playback dialogs share: a caption above a client area
// whose size and place on the screen the dialog's template gives in dialog
// units of the dialog's font; the controls are laid out in the client area
// in the same units.
class PlaybackDialog : public Dialog
{
public:
    // Without a font the dialog makes the templates' own (8 points).
    PlaybackDialog(int id, const std::string& caption, int buttonMode, std::unique_ptr<Font> font,
                   int clientWidthUnits, int clientHeightUnits);

    Rect CaptionRect() const;
    Rect ClientRect() const;
    const DialogUnits& Units() const { return mUnits; }
    Font* DialogFont() const { return mFont.get(); }

protected:
    // Sizes the dialog around its client area at the template's place; the
    // derived dialog calls it once its controls exist.
    void Place();

    std::unique_ptr<Font> mFont;
    DialogUnits mUnits;

private:
    int mClientWidthUnits;
    int mClientHeightUnits;
};

} // namespace Quib
