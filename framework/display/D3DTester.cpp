/*
 * Decides whether the render device can draw the game, and leaves either a failure reason or a
 * warning. RunTest calls Prepare, which checks the card, software rasterisers, video memory, a
 * cached verdict, the card lists and the texture formats, and then makes a 100x100 render target
 * and a 64x64 texture. When Prepare returns true, RunRenderTests draws test tiles, reads the
 * target back and compares pixels. A failure returns false through SetFailure and a warning
 * returns true through SetWarning, while a TestException thrown by ThrowOnDXError becomes a
 * failure. The verdict is kept in a settings store under mKeyPath, so a cached pass skips the
 * drawing.
 */
#include "framework/display/D3DTester.h"

#include "framework/display/DirectXErrorName.h"
#include "framework/display/DisplayHost.h"
#include "framework/display/TextureFormat.h"
#include "framework/foundation/Paths.h"
#include "framework/services/RegistrySettings.h"
#include "platform/Files.h"
#include "platform/Presenter.h"
#include "platform/RegistryStore.h"
#include "platform/Window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace Quib
{
namespace
{

constexpr int32_t kTargetSize = 100;
constexpr int32_t kTileSize = 64;
// Stored as "Version"; a stored verdict with any other number is ignored and the device is tested
// again.
constexpr uint32_t kCacheVersion = 2;
// The GL renderer names of the software rasterisers a desktop may fall back to.
constexpr const char* kSoftwareRasterizers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Text that is all blanks gives an empty string.
std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Whether a line of the card list file names the card: it occurs in the description, in any case.
std::optional<bool> ListsCard(const char* fileName, const std::string& description)
{
    // nullopt means the file couldn't be read, which callers treat differently from a file that
    // doesn't list the card; 1 << 24 (16 MiB) is the bound passed for the read.
    const auto bytes = platform::readFile(fileName, uint64_t(1) << 24);
    if (!bytes)
        return std::nullopt;
    const std::string lowered = Lower(description);
    std::string line;
    const auto matches = [&]
    {
        // Each line is cut to 4000 characters, trimmed and lowered, so files with "\r\n" and lines
        // padded with blanks still match; an empty line matches nothing. The line " Card X100 "
        // matches the description "Vendor: CARD X100/AGP".
        const std::string card = Lower(Trim(line.substr(0, 4000)));
        return !card.empty() && lowered.find(card) != std::string::npos;
    };
    for (uint8_t byte : *bytes)
    {
        if (byte == '\n')
        {
            if (matches())
                return true;
            line.clear();
        }
        else
            line.push_back(char(byte));
    }
    // The last line counts even when it has no final '\n'.
    return matches();
}

// The renderer names no device identity; one is made from what it does name.
std::array<uint8_t, 16> DeviceIdentity(const std::string& text)
{
    // Two 64-bit hashes over the same bytes, which differ only in their seed, fill the 16 bytes in
    // the machine's byte order. Equal text always gives an equal identity, and that is all the
    // cached verdict compares.
    std::array<uint8_t, 16> id{};
    uint64_t hashes[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
    for (uint64_t& hash : hashes)
        for (char c : text)
            hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
    std::memcpy(id.data(), hashes, id.size());
    return id;
}

// Squared distance over the red, green and blue bytes, with alpha ignored. The tests allow up to
// 768, which is every channel 16 off (3 * 16 * 16).
uint32_t Distance(uint32_t a, uint32_t b)
{
    const auto d = [&](int shift) { return int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF); };
    return uint32_t(d(16) * d(16) + d(8) * d(8) + d(0) * d(0));
}

// Reads at most 4096 bytes and stops at the first NUL, the one StoreVerdict writes after each
// string; a missing value reads as empty.
std::string StoredText(const std::optional<platform::RegistryStore::Value>& value)
{
    if (!value)
        return "";
    std::string text(value->data.begin(), value->data.begin() + std::min<size_t>(value->data.size(), 4096));
    if (const size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// Only a 4-byte REG_DWORD counts. Anything else gives nullopt, which compares unequal to every
// number in LoadCachedVerdict.
std::optional<uint32_t> StoredNumber(const std::optional<platform::RegistryStore::Value>& value)
{
    if (!value || value->type != REG_DWORD || value->data.size() != 4)
        return std::nullopt;
    uint32_t number = 0;
    std::memcpy(&number, value->data.data(), 4);
    return number;
}

} // namespace

// True for a renderer that says it isn't accelerated, or whose lowered device name contains one of
// kSoftwareRasterizers.
bool D3DTester::DrawsWithoutCard(const platform::RendererInfo& info)
{
    if (!info.accelerated)
        return true;
    // A software GL calls itself accelerated; only its name gives it away.
    const std::string device = Lower(info.device);
    return std::any_of(std::begin(kSoftwareRasterizers), std::end(kSoftwareRasterizers),
                       [&](const char* name) { return device.find(name) != std::string::npos; });
}

D3DTester::D3DTester() = default;

D3DTester::~D3DTester()
{
    ReleaseObjects();
}

void D3DTester::SetVideoMemoryLimits(uint32_t minimumMB, uint32_t recommendedMB)
{
    mMinVidMemory = minimumMB;
    mRecVidMemory = recommendedMB;
}

// Returns false so that a check can end with return SetFailure(...).
bool D3DTester::SetFailure(const std::string& text)
{
    mFailureReason = text;
    return false;
}

// Returns true so that a warning lets a check pass; a later warning replaces an earlier one.
bool D3DTester::SetWarning(const std::string& text)
{
    mWarning = text;
    return true;
}

// The message names the step and the device's last error text.
void D3DTester::ThrowOnDXError(const std::string& step, bool succeeded)
{
    if (!succeeded)
        throw TestException("DXError - " + step + ": " +
                            (mDevice != nullptr ? mDevice->lastError() : "no device"));
}

// Destroys both textures and unbinds the target before zeroing their handles. It also drops the
// settings store, so StoreVerdict has to run before this.
void D3DTester::ReleaseObjects()
{
    if (mDevice != nullptr)
    {
        mDevice->destroyTexture(mRenderTarget);
        mDevice->destroyTexture(mTexture);
        mDevice->setTarget(0);
    }
    mRenderTarget = 0;
    mTexture = 0;
    mRegistry.reset();
}

// While the host plays a demo nothing is drawn. In either case the three results go through the
// host's record-or-replay calls, in the same order each time.
void D3DTester::RunTest(platform::RenderDevice* device, DisplayHost* app, const std::string& registryKey)
{
    if (app == nullptr || !app->IsPlayingDemo())
    {
        mDevice = device;
        // Prepare sets this once it gets past the cache check.
        mShouldStoreResults = false;
        if (Prepare(registryKey))
            RunRenderTests();
        else if (mUseRegistry && !mShouldStoreResults)
        {
            // Prepare returned false before reaching the cache check, or the cache held a pass.
            // The verdict is stored in both cases, and it counts as changed only when there is no
            // store or no FailureReason was stored before.
            mResultsChanged = !mRegistry || !mRegistry->read(mKeyPath, "FailureReason").has_value();
            mShouldStoreResults = true;
        }
        // Storing comes before ReleaseObjects because that call drops the settings store.
        if (mShouldStoreResults)
            StoreVerdict();
        ReleaseObjects();
        mDevice = nullptr;
    }
    if (app != nullptr)
    {
        app->RecordOrReplayString(mFailureReason);
        app->RecordOrReplayString(mWarning);
        app->RecordOrReplayBool(mResultsChanged);
    }
}

bool D3DTester::Prepare(const std::string& registryKey)
{
    // Starts without the textures or store of an earlier run. mDriverYear stays 0 until the cache
    // check is past; CheckCardLists reads it.
    ReleaseObjects();
    mDriverYear = 0;
    try
    {
        // Without a key every settings access fails: the verdict is neither read nor kept.
        if (mUseRegistry && !registryKey.empty())
        {
            mKeyPath = "SOFTWARE\\" + StripPathSeparator(registryKey) + "\\Test3D";
            mRegistry =
                std::make_unique<platform::RegistryStore>(platform::RegistryStore::fileForKey(registryKey));
        }
        if (!mCardPresent && !mAcceptSoftwareRenderer)
            return SetFailure("DXError - CreateDevice: " + DirectXErrorName(DXResult::kNo3D));
        if (mDevice == nullptr)
            return SetFailure("No DirectDrawCreateEx");
        const platform::RendererInfo info = mDevice->info();
        mDriver = info.name;
        // The description ("name: device", or the name alone) is both hashed into the identity and
        // matched against the card lists, so a device with another description gets a fresh
        // verdict.
        mDescription = info.device.empty() ? info.name : info.name + ": " + info.device;
        mDisplayGUID = DeviceIdentity(mDescription);
        // Known from the names alone, before anything is drawn or a cached verdict
        // (perhaps written before the name was known) is believed.
        if (!mAcceptSoftwareRenderer && DrawsWithoutCard(info))
            return SetFailure("DXError - CreateDevice: " + DirectXErrorName(DXResult::kNo3D));

        std::string warning;
        if (info.videoMemoryBytes >= 0)
        {
            const platform::WindowRect desktop = platform::desktopBounds();
            // Memory counts the desktop's own bytes plus the free video memory: 1024x768 at 32
            // bits is 3 MiB, so 61 MiB free gives 64. The shift by 20 rounds down. A negative free
            // size means unknown and only warns.
            const uint64_t screenBytes = uint64_t(std::max(platform::desktopBitsPerPixel(), 0) / 8) *
                                         uint64_t(std::max(desktop.height, 0)) *
                                         uint64_t(std::max(desktop.width, 0));
            const uint32_t megabytes = uint32_t((screenBytes + uint64_t(info.videoMemoryBytes)) >> 20);
            if (megabytes < mMinVidMemory)
                return SetFailure("Not enough video memory.");
            if (megabytes < mRecVidMemory)
                warning = "Low video memory.";
        }
        else
            warning = "GetAvailableVidMem failed: " + DirectXErrorName(DXResult::kUnsupported);
        mWarning = warning;
        if (mUseRegistry)
        {
            if (LoadCachedVerdict())
                return false;
            // From here on the verdict is stored whatever Prepare returns.
            mShouldStoreResults = true;
        }
        // A cached failure loaded just above is dropped here, so the device is tested again;
        // mWarning goes back to the memory warning.
        mFailureReason.clear();
        mWarning = warning;
        mDriverYear = info.driverYear;
        // A card missing from the lists only warns, and drawing goes on.
        if (!CheckCardLists(mDescription))
            SetWarning("Unsupported video card: " + mDescription);

        mRenderTarget =
            mDevice->createTexture(kTargetSize, kTargetSize, platform::TexelFormat::Argb8888, true);
        ThrowOnDXError("CreateSurface (Primary)", mRenderTarget != 0);
        mImage.Allocate(kTargetSize, kTargetSize);
        // formats gathers the PixelFormatType bits of every listed format. Without A8R8G8B8, the
        // texture is made as A4R4G4B4 and a warning is left.
        uint32_t formats = 0;
        for (platform::TexelFormat format : info.formats)
            formats |= PixelFormatType(format);
        if (!(formats & TEXTURE_A8R8G8B8))
        {
            SetWarning("A8R8G8B8 texture format not supported.");
            if (!(formats & TEXTURE_A4R4G4B4))
                return SetFailure("A4R4G4B4 and A8R8G8B8 texture formats not supported.");
        }
        const platform::TexelFormat textureFormat =
            (formats & TEXTURE_A8R8G8B8) ? platform::TexelFormat::Argb8888 : platform::TexelFormat::Argb4444;
        mTexture = mDevice->createTexture(kTileSize, kTileSize, textureFormat, false);
        ThrowOnDXError("CreateSurface (TextureSurface1)", mTexture != 0);
        return true;
    }
    catch (const TestException& e)
    {
        return SetFailure(e.what());
    }
}

// Returns true only for a cached pass whose entries are all present and match the version, both
// memory limits and the 16-byte identity. mResultsChanged stays true unless a full verdict is
// read.
bool D3DTester::LoadCachedVerdict()
{
    mResultsChanged = true;
    if (!mRegistry)
        return false;
    if (StoredNumber(mRegistry->read(mKeyPath, "Version")) != kCacheVersion ||
        StoredNumber(mRegistry->read(mKeyPath, "MinVidMemory")) != mMinVidMemory ||
        StoredNumber(mRegistry->read(mKeyPath, "RecVidMemory")) != mRecVidMemory)
        return false;
    const auto guid = mRegistry->read(mKeyPath, "DisplayGUID");
    if (!guid || guid->data.size() != mDisplayGUID.size() ||
        !std::equal(guid->data.begin(), guid->data.end(), mDisplayGUID.begin()))
        return false;
    const auto failure = mRegistry->read(mKeyPath, "FailureReason");
    const auto warning = mRegistry->read(mKeyPath, "Warning");
    if (!failure || !warning)
        return false;
    mFailureReason = StoredText(failure);
    mWarning = StoredText(warning);
    mResultsChanged = false;
    // A cached failure is tested again: the driver may have been mended since.
    return mFailureReason.empty();
}

// Each number is written as a 4-byte REG_DWORD and each string with its NUL (size + 1), the forms
// that StoredNumber and StoredText expect.
void D3DTester::StoreVerdict()
{
    if (!mRegistry)
        return;
    const auto number = [&](const char* name, uint32_t value)
    { mRegistry->write(mKeyPath, name, REG_DWORD, &value, sizeof value); };
    number("Version", kCacheVersion);
    number("MinVidMemory", mMinVidMemory);
    number("RecVidMemory", mRecVidMemory);
    mRegistry->write(mKeyPath, "DisplayGUID", REG_BINARY, mDisplayGUID.data(), mDisplayGUID.size());
    mRegistry->write(mKeyPath, "FailureReason", REG_SZ, mFailureReason.c_str(), mFailureReason.size() + 1);
    mRegistry->write(mKeyPath, "Warning", REG_SZ, mWarning.c_str(), mWarning.size() + 1);
}

// A match in vhwb.dat marks the card unsupported even when vhw.dat lists it, and an unreadable
// vhwb.dat counts as no match. A readable vhw.dat decides alone; only when it can't be read do the
// driver year and the vendor names count.
bool D3DTester::CheckCardLists(const std::string& description)
{
    if (ListsCard("vhwb.dat", description).value_or(false))
        return false;
    if (const auto listed = ListsCard("vhw.dat", description))
        return *listed;
    // A driver of unknown age (year 0) passes only by its vendor's name.
    if (mDriverYear >= 2002)
        return true;
    const std::string lowered = Lower(description);
    return lowered.find("nvidia") != std::string::npos || lowered.find("radeon") != std::string::npos ||
           lowered.find("ati ") != std::string::npos;
}

void D3DTester::BeginScene()
{
    // Binds the target, drops any clip and clears the target to opaque black, the background every
    // test expects.
    ThrowOnDXError("SetRenderTarget", mDevice->setTarget(mRenderTarget));
    ThrowOnDXError("Clear", mDevice->setClip(nullptr) && mDevice->clear(0xFF000000));
}

void D3DTester::DrawTestImage(const D3DTestImage& image, int32_t x, int32_t y, uint32_t vertexColor,
                              platform::BlendFactors blend)
{
    const std::vector<platform::TexelFormat> formats = mDevice->info().formats;
    // Uploads 32-bit texels when the device lists Argb8888. Otherwise it uploads 16-bit ARGB4444
    // texels made of the top four bits of each channel, so 0x80FF0000 becomes 0x8F00.
    const bool wide =
        std::find(formats.begin(), formats.end(), platform::TexelFormat::Argb8888) != formats.end();
    // The image goes through the single 64x64 texture one tile at a time, and each tile is
    // uploaded and drawn before the next one overwrites it.
    for (int32_t top = 0; top < image.mHeight; top += kTileSize)
        for (int32_t left = 0; left < image.mWidth; left += kTileSize)
        {
            // Texels past the image's edge stay 0, transparent black, because the whole tile's
            // quad is always drawn.
            std::vector<uint16_t> narrow(size_t(kTileSize) * kTileSize, 0);
            std::vector<uint32_t> tile(size_t(kTileSize) * kTileSize, 0);
            for (int32_t j = 0; j < kTileSize && top + j < image.mHeight; ++j)
                for (int32_t i = 0; i < kTileSize && left + i < image.mWidth; ++i)
                {
                    const uint32_t argb =
                        image.mBits[size_t(top + j) * size_t(image.mWidth) + size_t(left + i)];
                    tile[size_t(j) * kTileSize + size_t(i)] = argb;
                    narrow[size_t(j) * kTileSize + size_t(i)] =
                        uint16_t(((argb >> 16) & 0xF000) | ((argb >> 12) & 0x0F00) | ((argb >> 8) & 0x00F0) |
                                 ((argb >> 4) & 0x000F));
                }
            ThrowOnDXError("Lock Texture",
                           wide ? mDevice->updateTexture(mTexture, tile.data(), kTileSize * 4)
                                : mDevice->updateTexture(mTexture, narrow.data(), kTileSize * 2));
            const float x0 = float(x + left), y0 = float(y + top);
            const float x1 = x0 + kTileSize, y1 = y0 + kTileSize;
            // Two triangles cover the tile's 64x64 square, with texture coordinates from 0 to 1.
            const platform::RenderVertex quad[6] = {{x0, y0, vertexColor, 0, 0}, {x0, y1, vertexColor, 0, 1},
                                                    {x1, y0, vertexColor, 1, 0}, {x1, y0, vertexColor, 1, 0},
                                                    {x0, y1, vertexColor, 0, 1}, {x1, y1, vertexColor, 1, 1}};
            ThrowOnDXError("DrawPrimitive", mDevice->drawTriangles(mTexture, false, blend, quad, 6));
        }
}

void D3DTester::CaptureRenderTarget()
{
    // Reads the whole 100x100 target with a pitch of four bytes per pixel, then forces alpha to
    // 0xFF so the uniformity checks compare colour only.
    ThrowOnDXError("CopyPrimary Lock", mDevice->readPixels({0, 0, mImage.mWidth, mImage.mHeight},
                                                           mImage.mBits.data(), mImage.mWidth * 4));
    for (uint32_t& pixel : mImage.mBits)
        pixel |= 0xFF000000u;
}

bool D3DTester::RunBlendTest(const BlendTest& test)
{
    try
    {
        BeginScene();
        D3DTestImage tile;
        tile.Allocate(kTileSize, kTileSize);
        tile.Fill(test.mFirstColor);
        DrawTestImage(tile, 0, 0, 0xFFFFFFFF, test.mBlend);
        tile.Fill(test.mSecondColor);
        DrawTestImage(tile, 0, 0, test.mSecondVertexColor, test.mBlend);
        CaptureRenderTarget();
    }
    catch (const TestException& e)
    {
        return SetFailure(e.what());
    }
    // Only the top-left 10x10 pixels are checked. Any pixel more than 768 from the expected colour
    // fails the test, while a spread within that limit only warns.
    bool uniform = true;
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
        {
            const uint32_t pixel = mImage.mBits[size_t(y) * size_t(mImage.mWidth) + size_t(x)];
            if (Distance(pixel, test.mExpected) > 768)
                return SetFailure(test.mFailure);
            uniform = uniform && pixel == mImage.mBits[0];
        }
    return uniform || SetWarning(test.mWarning);
}

// Half-alpha red drawn over opaque blue gives red of about 0x80 and blue of about 0x7F, within the
// tolerance of 0x7F007F.
bool D3DTester::CheckAlphaBlend()
{
    return RunBlendTest({{platform::BlendFactor::SourceAlpha, platform::BlendFactor::InverseSourceAlpha},
                         0xFF0000FF,
                         0x80FF0000,
                         0xFFFFFFFF,
                         0x7F007F,
                         "Alpha blend Not Supported",
                         "Alpha blend test not uniform."});
}

// Two 0x40 greys added together give 0x80 per channel, 0x808080.
bool D3DTester::CheckAdditiveBlend()
{
    return RunBlendTest({{platform::BlendFactor::One, platform::BlendFactor::One},
                         0xFF404040,
                         0xFF404040,
                         0xFFFFFFFF,
                         0x808080,
                         "Additive blend not supported.",
                         "Additive blend test not uniform."});
}

bool D3DTester::CheckAlphaAddBlend()
{
    // A 0x40 grey plus the 0x80 grey at about half alpha gives about 0x80 per channel.
    return RunBlendTest({{platform::BlendFactor::SourceAlpha, platform::BlendFactor::One},
                         0xFF404040,
                         0x80808080,
                         0xFFFFFFFF,
                         0x808080,
                         "AlphaAdd blend not supported.",
                         "AlphaAdd blend test not uniform."});
}

// Expects the same result as the alpha blend test, with the half alpha on the vertex colour rather
// than on the texel.
bool D3DTester::CheckAlphaModulatedBlend()
{
    return RunBlendTest({{platform::BlendFactor::SourceAlpha, platform::BlendFactor::InverseSourceAlpha},
                         0xFF0000FF,
                         0xFFFF0000,
                         0x80FFFFFF,
                         0x7F007F,
                         "AlphaModulated blend not supported.",
                         "AlphaModulated blend test not uniform."});
}

// The columns alternate black and white. Drawn at (-2, -2), target pixel x shows stripe column x +
// 2, which has the same parity, so the expected colour still follows x % 2 over the 62x62 pixels
// checked. A mismatch only warns, while a device error fails the test.
bool D3DTester::CheckClipping()
{
    try
    {
        BeginScene();
        D3DTestImage stripes;
        stripes.Allocate(kTileSize, kTileSize);
        for (int32_t y = 0; y < kTileSize; ++y)
            for (int32_t x = 0; x < kTileSize; ++x)
                stripes.mBits[size_t(y) * kTileSize + size_t(x)] = (x % 2 == 0) ? 0xFF000000u : 0xFFFFFFFFu;
        DrawTestImage(stripes, -2, -2, 0xFFFFFFFF,
                      {platform::BlendFactor::SourceAlpha, platform::BlendFactor::InverseSourceAlpha});
        CaptureRenderTarget();
    }
    catch (const TestException& e)
    {
        return SetFailure(e.what());
    }
    for (int32_t y = 0; y < kTileSize - 2; ++y)
        for (int32_t x = 0; x < kTileSize - 2; ++x)
        {
            const uint32_t expected = (x % 2 == 0) ? 0xFF000000u : 0xFFFFFFFFu;
            if (Distance(mImage.mBits[size_t(y) * size_t(mImage.mWidth) + size_t(x)], expected) > 768)
                return SetWarning("Clip problem detected.");
        }
    return true;
}

void D3DTester::RunRenderTests()
{
    // Runs the checks in this order and stops at the first failure. Warnings don't stop the run,
    // but each one replaces the warning before it.
    for (const auto check :
         {&D3DTester::CheckAlphaBlend, &D3DTester::CheckAdditiveBlend, &D3DTester::CheckAlphaAddBlend,
          &D3DTester::CheckAlphaModulatedBlend, &D3DTester::CheckClipping})
        if (!(this->*check)())
            return;
}

} // namespace Quib
