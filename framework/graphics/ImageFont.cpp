/*
 * Draws and measures text with bitmap fonts whose glyph sheets, metrics and layers live in a
 * reference-counted FontData that copies of a font share. Each font picks an active list of layers
 * from its point size and tags, and rebuilds it lazily: setters only clear mActiveListValid, and
 * EnsureActiveLayers rebuilds it before the next measure or draw. A layer drawn at another size
 * gets its own owned MemoryImage atlas of stretched glyphs. A string draw queues one record per
 * glyph per layer in a static pool under gFontDrawLock, links the records into buckets by draw
 * order, then draws the buckets in ascending order. Widths take the widest advance over the active
 * layers.
 */
#include "framework/graphics/ImageFont.h"

#include "framework/foundation/Strings.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quib
{

// Guards the static record pool and order buckets, so string draws from different threads run one
// at a time.
CriticalSection gFontDrawLock;

namespace
{

// Layer values come from outside data and may be far out of range; a cast
// that saturates keeps every conversion defined.
int SaturatingTrunc(double value)
{
    // NaN is the only value unequal to itself, and it maps to 0.
    if (!(value == value))
        return 0;
    // The bounds are tested in double before the cast, because converting an out-of-range double
    // to int is undefined.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// Clamps a 64-bit sum of pen positions or advances into int range.
int Saturate(int64_t value)
{
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One glyph of one layer, queued for drawing. mColor is the already tinted RGBA, mDrawMode -1
// keeps the graphics' current mode, and mNext links the records of one order bucket.
struct FontDrawRecord
{
    Image* mImage = nullptr;
    int mX = 0;
    int mY = 0;
    Rect mSrcRect;
    int mDrawMode = -1;
    int mColor[4] = {};
    FontDrawRecord* mNext = nullptr;
};

// Only touched under gFontDrawLock: a string draw allocates nothing, and sorting
// by order is one pass over the buckets.
FontDrawRecord gFontDrawRecords[ImageFont::MAX_DRAW_RECORDS];
// There are 256 buckets, indexed by order plus 128. The tail pointers make each append
// constant-time and keep insertion order within a bucket.
FontDrawRecord* gOrderBucketHeads[256];
FontDrawRecord* gOrderBucketTails[256];

// The cast to unsigned byte keeps characters above 127 from indexing below the map.
uint8_t MapChar(const FontData* data, char c)
{
    return data->mCharMap[uint8_t(c)];
}

} // namespace

// A borrowed atlas pointer is shared between copies, but an owned one is deep-copied so that each
// copy deletes only its own.
ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseFontLayer(other.mBaseFontLayer), mScaledImage(other.mScaledImage), mOwnsImage(other.mOwnsImage)
{
    std::copy(std::begin(other.mScaledCharImageRects), std::end(other.mScaledCharImageRects),
              std::begin(mScaledCharImageRects));
    if (mOwnsImage && mScaledImage)
        mScaledImage = new MemoryImage(*static_cast<MemoryImage*>(other.mScaledImage));
}

// Only scaled atlases are owned. Unscaled layers point at the FontLayer's own image.
ActiveFontLayer::~ActiveFontLayer()
{
    if (mOwnsImage)
        delete mScaledImage;
}

// Loads the description, starts at its default point size and builds the active list at once.
ImageFont::ImageFont(FontHost* app, const std::string& fontDescFileName) : mFontData(new FontData())
{
    mFontData->AddReference();
    mFontData->Load(app, fontDescFileName);
    mPointSize = mFontData->mDefaultPointSize;
    RebuildActiveLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(Image* fontImage, const std::string& widthsFileName) : mFontData(new FontData())
{
    mFontData->AddReference();
    mFontData->LoadFromWidthsFile(fontImage, widthsFileName);
    mPointSize = mFontData->mDefaultPointSize;
    RebuildActiveLayers();
    mActiveListValid = true;
}

// Shares the FontData and takes another reference to it. Active layers are copied only when valid,
// and otherwise the first use rebuilds them.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTagVector(other.mTagVector),
      mActiveListValid(other.mActiveListValid), mScale(other.mScale)
{
    mFontData->AddReference();
    if (mActiveListValid)
        for (const ActiveFontLayer& active : other.mActiveLayerList)
            mActiveLayerList.push_back(active);
}

// Active layers, whose base pointers lead into the FontData's layer list, are cleared before that
// data's reference is released.
ImageFont::~ImageFont()
{
    mActiveLayerList.clear();
    mFontData->Release();
}

Font* ImageFont::Clone()
{
    return new ImageFont(*this);
}

void ImageFont::BuildScaledLayer(ActiveFontLayer& active, double scaledPointSize)
{
    const FontLayer* layer = active.mBaseFontLayer;
    // Scales by scaledPointSize over the layer's point size, or by mScale alone for a layer
    // without one; negative results become 0. Example: layer size 20, scaled size 30, a 10x14
    // glyph becomes 15x21.
    auto scaled = [&](int value)
    {
        const int result = layer->mPointSize != 0
                               ? SaturatingTrunc(scaledPointSize * value / layer->mPointSize)
                               : SaturatingTrunc(mScale * value);
        return std::max(result, 0);
    };

    // A 64-bit total keeps the sum of 256 widths from overflowing before the size check.
    int64_t totalWidth = 0;
    int maxHeight = 0;
    for (int i = 0; i < 256; ++i)
    {
        const Rect& source = layer->mCharData[i].mImageRect;
        const int width = scaled(source.mWidth);
        const int height = scaled(source.mHeight);
        // Glyphs sit side by side in one row at the running total: widths 15, 0, 8 give x 0, 15,
        // 15.
        active.mScaledCharImageRects[i] = Rect(Saturate(totalWidth), 0, width, height);
        totalWidth += width;
        maxHeight = std::max(maxHeight, height);
    }

    // The image is attached and owned before the size check, so even an oversized layer has an
    // empty image, never a null one.
    auto* image = new MemoryImage();
    active.mScaledImage = image;
    active.mOwnsImage = true;
    if (totalWidth * maxHeight > MAX_SCALED_LAYER_PIXELS)
    {
        // Zeroed rectangles make every glyph of an oversized layer draw nothing and report 0x0.
        std::fill(std::begin(active.mScaledCharImageRects), std::end(active.mScaledCharImageRects), Rect());
        return;
    }
    image->Create(int(totalWidth), maxHeight);

    // A layer without a sheet leaves the atlas as Create made it.
    if (Image* source = layer->mImage.GetImage())
    {
        Graphics g(image);
        for (int i = 0; i < 256; ++i)
        {
            const Rect& dest = active.mScaledCharImageRects[i];
            if (dest.mWidth > 0 && dest.mHeight > 0)
                g.DrawImageStretched(source, dest, layer->mCharData[i].mImageRect);
        }
    }
    // Stores the atlas as palette and indices when it fits; with more than 256 colours it stays
    // 32-bit.
    image->ConvertToPalette();
}

void ImageFont::RebuildActiveLayers()
{
    // Uninitialized data leaves the previous list and metrics untouched.
    if (!mFontData->mInitialized)
        return;
    mActiveLayerList.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;

    bool first = true;
    for (FontLayer& layer : mFontData->mFontLayerList)
    {
        // A layer takes part when mPointSize lies in its [min, max] range, where a max of -1 means
        // no upper bound.
        if (mPointSize < layer.mMinPointSize ||
            (mPointSize > layer.mMaxPointSize && layer.mMaxPointSize != -1))
            continue;
        const auto hasTag = [this](const std::string& tag)
        { return std::find(mTagVector.begin(), mTagVector.end(), tag) != mTagVector.end(); };
        if (!std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), hasTag))
            continue;
        if (std::any_of(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), hasTag))
            continue;

        ActiveFontLayer& active = mActiveLayerList.emplace_back();
        active.mBaseFontLayer = &layer;
        double factor = 1.0;
        // The layer's own sheet is reused only when nothing scales: mScale is 1 and the layer is
        // unsized or already at this size.
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize))
        {
            active.mScaledImage = layer.mImage.GetImage();
            for (int i = 0; i < 256; ++i)
                active.mScaledCharImageRects[i] = layer.mCharData[i].mImageRect;
        }
        else
        {
            const double scaledPointSize = mPointSize * mScale;
            // Example: point size 12, scale 1.5, layer size 24 gives 18 / 24 = 0.75.
            factor = layer.mPointSize != 0 ? scaledPointSize / layer.mPointSize : mScale;
            BuildScaledLayer(active, scaledPointSize);
        }

        // A zero height falls back to the layer's default height.
        const int height = layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight;
        const int ascent = SaturatingTrunc(layer.mAscent * factor);
        const int layerHeight = SaturatingTrunc(height * factor);
        const int padding = SaturatingTrunc(layer.mAscentPadding * factor);
        const int spacingOffset = SaturatingTrunc(layer.mLineSpacingOffset * factor);
        // The first layer seeds the metrics. Ascent, height and line-spacing offset then keep the
        // largest value over the layers, and padding keeps the smallest.
        mAscent = std::max(mAscent, ascent);
        mHeight = std::max(mHeight, layerHeight);
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? spacingOffset : std::max(mLineSpacingOffset, spacingOffset);
        first = false;
    }
}

void ImageFont::EnsureActiveLayers()
{
    if (mActiveListValid)
        return;
    RebuildActiveLayers();
    mActiveListValid = true;
}

// Each layer's advance is its scaled width plus its scaled kerning from prev to c plus its
// spacing, and the widest layer wins; with no active layers the result is 0. Example: width 10,
// kern -2, spacing 1, layer size 20, point 30, scale 1 gives trunc(15) + trunc(-1.5) = 14.
int ImageFont::GetKernedCharWidth(char c, char prev)
{
    EnsureActiveLayers();
    const uint8_t code = MapChar(mFontData, c);
    // A zero prev means no kerning and no spacing, as for a string's first character.
    const bool hasPrev = prev != 0;
    const uint8_t prevCode = hasPrev ? MapChar(mFontData, prev) : 0;
    int widest = 0;
    bool any = false;
    for (const ActiveFontLayer& active : mActiveLayerList)
    {
        const FontLayer& layer = *active.mBaseFontLayer;
        const int64_t kern = int64_t(layer.mCharData[prevCode].mKerningOffsets[code]) + layer.mSpacing;
        const int width = layer.mCharData[code].mWidth;
        int64_t advance = 0;
        if (layer.mPointSize != 0)
        {
            const double h = mPointSize * mScale;
            advance = SaturatingTrunc(width * h / layer.mPointSize);
            if (hasPrev)
                advance += SaturatingTrunc(h * double(kern) / layer.mPointSize);
        }
        else
        {
            advance = SaturatingTrunc(width * mScale);
            if (hasPrev)
                advance += SaturatingTrunc(double(kern) * mScale);
        }
        widest = any ? std::max(widest, Saturate(advance)) : Saturate(advance);
        any = true;
    }
    return widest;
}

int ImageFont::GetCharWidth(char c)
{
    return GetKernedCharWidth(c, 0);
}

// Each character is kerned against the one before it; the sum is done in 64 bits and then
// saturated.
int ImageFont::GetStringWidth(const std::string& text)
{
    int64_t width = 0;
    char prev = 0;
    for (char c : text)
    {
        width += GetKernedCharWidth(c, prev);
        prev = c;
    }
    return Saturate(width);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clipRect)
{
    DrawStringWithRects(g, x, y, text, color, clipRect, nullptr, nullptr);
}

void ImageFont::DrawStringWithRects(Graphics* g, int x, int y, const std::string& text, const Color& color,
                                    const Rect&, std::vector<Rect>* rects, int* width)
{
    // The lock is held for the whole draw, since the pool and buckets are shared by every font.
    CriticalSectionGuard lock(gFontDrawLock);
    std::fill(std::begin(gOrderBucketHeads), std::end(gOrderBucketHeads), nullptr);
    std::fill(std::begin(gOrderBucketTails), std::end(gOrderBucketTails), nullptr);
    if (rects)
        rects->clear();

    // Rects have already been cleared, so an uninitialized font reports no rectangles and a width
    // of 0.
    if (!mFontData->mInitialized)
    {
        if (width)
            *width = 0;
        return;
    }

    EnsureActiveLayers();
    const bool oldTint = g->GetTintImages();
    // Tinting makes the SetColor below colour each glyph image. The old setting is restored at the
    // end.
    g->SetTintImages(true);

    int used = 0;
    int64_t pen = x;
    bool cut = false;
    const int colorIn[4] = {color.mRed, color.mGreen, color.mBlue, color.mAlpha};
    // A full pool stops the loop. The character that filled it is only partly queued, and the pen
    // does not pass it.
    for (size_t i = 0; i < text.size() && !cut; ++i)
    {
        const uint8_t code = MapChar(mFontData, text[i]);
        // Drawing kerns each character against the next one. A following NUL counts as no next
        // character.
        const bool hasNext = i + 1 < text.size() && text[i + 1] != 0;
        const uint8_t nextCode = hasNext ? MapChar(mFontData, text[i + 1]) : 0;
        int64_t advanceEnd = pen;
        for (ActiveFontLayer& active : mActiveLayerList)
        {
            if (used == MAX_DRAW_RECORDS)
            {
                cut = true;
                break;
            }
            const FontLayer& layer = *active.mBaseFontLayer;
            const FontGlyph& glyph = layer.mCharData[code];
            const int64_t kernSum = int64_t(glyph.mKerningOffsets[nextCode]) + layer.mSpacing;
            // At a factor of exactly 1 the integer path below adds offsets without any rounding.
            const double f = layer.mPointSize != 0 ? mScale * mPointSize / layer.mPointSize : mScale;
            int64_t glyphX, glyphY, advance, kern;
            if (f != 1.0)
            {
                glyphX = pen + SaturatingTrunc(f * (double(glyph.mOffsetX) + layer.mOffsetX));
                // y is the baseline: the glyph's top sits the scaled ascent above it, shifted by
                // the glyph and layer offsets.
                glyphY =
                    y -
                    int64_t(SaturatingTrunc(f * (double(layer.mAscent) - glyph.mOffsetY - layer.mOffsetY)));
                advance = SaturatingTrunc(f * glyph.mWidth);
                kern = hasNext ? SaturatingTrunc(f * double(kernSum)) : 0;
            }
            else
            {
                glyphX = pen + glyph.mOffsetX + layer.mOffsetX;
                glyphY = int64_t(y) - layer.mAscent + glyph.mOffsetY + layer.mOffsetY;
                advance = glyph.mWidth;
                kern = hasNext ? kernSum : 0;
            }

            FontDrawRecord& record = gFontDrawRecords[used++];
            record.mImage = active.mScaledImage;
            record.mX = Saturate(glyphX);
            record.mY = Saturate(glyphY);
            record.mSrcRect = active.mScaledCharImageRects[code];
            record.mDrawMode = layer.mDrawMode;
            const int mult[4] = {layer.mColorMult.mRed, layer.mColorMult.mGreen, layer.mColorMult.mBlue,
                                 layer.mColorMult.mAlpha};
            const int add[4] = {layer.mColorAdd.mRed, layer.mColorAdd.mGreen, layer.mColorAdd.mBlue,
                                layer.mColorAdd.mAlpha};
            for (int k = 0; k < 4; ++k)
                record.mColor[k] = std::min(255, mult[k] * colorIn[k] / 255 + add[k]);
            record.mNext = nullptr;

            // Example: glyph order -1 on base 0 lands in bucket 127 and is drawn before bucket
            // 128. Orders beyond plus or minus 128 share the end buckets.
            const int bucket =
                int(std::clamp<int64_t>(int64_t(glyph.mOrder) + layer.mBaseOrder + 128, 0, 255));
            if (gOrderBucketTails[bucket])
                gOrderBucketTails[bucket]->mNext = &record;
            else
                gOrderBucketHeads[bucket] = &record;
            gOrderBucketTails[bucket] = &record;

            if (rects)
                rects->push_back(Rect(record.mX, record.mY, record.mSrcRect.mWidth, record.mSrcRect.mHeight));
            // The pen moves to the farthest end reached by any layer.
            advanceEnd = std::max(advanceEnd, pen + advance + kern);
        }
        if (!cut)
            pen = advanceEnd;
    }

    if (width)
        *width = Saturate(pen - x);

    const Color oldColor = g->GetColor();
    // Buckets are drawn lowest first, and within one bucket in the order they were queued:
    // character, then layer.
    for (FontDrawRecord* head : gOrderBucketHeads)
    {
        for (FontDrawRecord* record = head; record; record = record->mNext)
        {
            // The mode is restored after every record, so records holding -1 draw in the caller's
            // mode.
            const int oldMode = g->GetDrawMode();
            if (record->mDrawMode != -1)
                g->SetDrawMode(record->mDrawMode);
            g->SetColor(Color(record->mColor[0], record->mColor[1], record->mColor[2], record->mColor[3]));
            // A record without an image is skipped here but still has its rectangle reported.
            if (record->mImage)
                g->DrawImage(record->mImage, record->mX, record->mY, record->mSrcRect);
            g->SetDrawMode(oldMode);
        }
    }
    g->SetColor(oldColor);
    g->SetTintImages(oldTint);
}

// Only invalidates the list; the rebuild waits for the next measure or draw.
void ImageFont::SetPointSize(int pointSize)
{
    mPointSize = pointSize;
    mActiveListValid = false;
}

int ImageFont::GetPointSize()
{
    return mPointSize;
}

void ImageFont::SetScale(double scale)
{
    mScale = scale;
    mActiveListValid = false;
}

int ImageFont::GetDefaultPointSize()
{
    return mFontData->mDefaultPointSize;
}

// Tags are stored in upper case, and HasTag upper-cases the lookup, so a tag that differs only in
// case counts as a duplicate and returns false.
bool ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag))
        return false;
    mTagVector.push_back(ToUpperCopy(tag));
    mActiveListValid = false;
    return true;
}

// Removes one matching tag, compared in upper case, and returns false when there is none.
bool ImageFont::RemoveTag(const std::string& tag)
{
    auto it = std::find(mTagVector.begin(), mTagVector.end(), ToUpperCopy(tag));
    if (it == mTagVector.end())
        return false;
    mTagVector.erase(it);
    mActiveListValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag)
{
    return std::find(mTagVector.begin(), mTagVector.end(), ToUpperCopy(tag)) != mTagVector.end();
}

// Returns an empty string when the name has no define.
std::string ImageFont::GetDefineValue(const std::string& name)
{
    DataElement* value = mFontData->FindDefine(name);
    return value ? DescParser::ElementToText(value) : std::string();
}

} // namespace Quib
