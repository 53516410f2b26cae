#include "framework/app/PlaybackDialog.h"

#include "framework/graphics/SysFont.h"

namespace Quib
{

namespace
{

// The dialog's picture: its box starts 12 pixels in, a pixel of outline,
// and the shadow takes the last 12 on the right and at the bottom.
constexpr int kBoxInset = 13;
constexpr int kSideMargin = 2;
constexpr int kCaptionPadding = 4;
// Where the templates put both dialogs on the screen, in dialog units.
constexpr int kTemplateX = 10;
constexpr int kTemplateY = 10;

std::unique_ptr<Font> TemplateFont(std::unique_ptr<Font> font)
{
    if (font != nullptr)
        return font;
    return std::make_unique<SysFont>("Tahoma", nullptr, 8, 0);
}

} // namespace

DialogUnits DialogUnitsOf(Font& font)
{
    const int width = font.GetStringWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(width / 26 + 1) / 2, font.GetHeight()};
}

PlaybackDialog::PlaybackDialog(int id, const std::string& caption, int buttonMode, std::unique_ptr<Font> font,
                               int clientWidthUnits, int clientHeightUnits)
    : Dialog(id, true, caption, "", "", buttonMode), mFont(TemplateFont(std::move(font))),
      mUnits(DialogUnitsOf(*mFont)), mClientWidthUnits(clientWidthUnits),
      mClientHeightUnits(clientHeightUnits)
{
    SetHeaderFont(mFont.get());
    SetLinesFont(mFont.get());
    SetButtonFont(mFont.get());
    mBackgroundInsets = {kBoxInset + kSideMargin, kBoxInset + kCaptionPadding, kBoxInset + kSideMargin,
                         kBoxInset + kSideMargin};
    mContentInsets = {};
    mSpaceAfterHeader = 0;
}

Rect PlaybackDialog::CaptionRect() const
{
    return Rect(mX + kBoxInset, mY + kBoxInset, mWidth - 2 * kBoxInset,
                mFont->GetHeight() + 2 * kCaptionPadding);
}

Rect PlaybackDialog::ClientRect() const
{
    const Rect caption = CaptionRect();
    return Rect(mX + kBoxInset + kSideMargin, caption.mY + caption.mHeight, mUnits.X(mClientWidthUnits),
                mUnits.Y(mClientHeightUnits));
}

void PlaybackDialog::Place()
{
    const int width = mUnits.X(mClientWidthUnits) + 2 * (kBoxInset + kSideMargin);
    const int height = kBoxInset + mFont->GetHeight() + 2 * kCaptionPadding + mUnits.Y(mClientHeightUnits) +
                       kSideMargin + kBoxInset;
    // The box, not the shadowed margin around it, stands at the template's place.
    Resize(mUnits.X(kTemplateX) - kBoxInset, mUnits.Y(kTemplateY) - kBoxInset, width, height);
}

} // namespace Quib
