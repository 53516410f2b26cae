#include "tools/contentgen/AlphaJpeg.h"

#include "framework/resources/ImageLib.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace contentgen
{

namespace
{

// Every coefficient is quantised in steps of 2: the finest that keeps a block
// aimed beyond the range within what a baseline file can code. Coarser steps
// cannot hold a soft edge within the tolerance, and an alpha picture, mostly
// flat, costs little more for it.
constexpr int kQuantisationStep = 2;
// Where the coefficients start: fully transparent and fully opaque pixels are
// aimed this far beyond the range, so that the decoder clamps the ringing
// around an edge away.
constexpr double kTransparentAim = -48, kOpaqueAim = 303;
// While a block is refined, such a pixel may come back toward the range up to
// kNearBeyond and go out no further than kFarBeyond.
constexpr double kNearBeyond = 16, kFarBeyond = 112;
// What a block must reach in exact arithmetic, leaving room for the decoder's
// integer transform, which strays from it by about one.
constexpr double kDecoderSlack = 1;
constexpr int kRefinements = 40, kDescentSweeps = 200;
// Beyond this a sample would wrap round in the decoder's clamping table.
constexpr double kWrapSafe = 360;
constexpr int kLargestCoefficient = 1023;

using Block = std::array<double, 64>;

// basis[x][u]: the weight of frequency u at sample x of the orthonormal 8-point transform.
using Basis = std::array<std::array<double, 8>, 8>;

const Basis& transformBasis()
{
    static const Basis basis = []
    {
        Basis b{};
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u)
                b[x][u] =
                    (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * std::numbers::pi / 16);
        return b;
    }();
    return basis;
}

// The separable transform of a block held row by row: forward from samples
// to coefficients (the vertical frequency as the row, as a JPEG block holds
// them), else back.
Block transform(const Block& in, bool forward)
{
    const Basis& b = transformBasis();
    auto weight = [&](int from, int to)
    { return forward ? b[size_t(from)][size_t(to)] : b[size_t(to)][size_t(from)]; };
    Block rows{}, out{};
    for (int r = 0; r < 8; ++r)
        for (int to = 0; to < 8; ++to)
            for (int from = 0; from < 8; ++from)
                rows[size_t(r * 8 + to)] += weight(from, to) * in[size_t(r * 8 + from)];
    for (int to = 0; to < 8; ++to)
        for (int c = 0; c < 8; ++c)
            for (int from = 0; from < 8; ++from)
                out[size_t(to * 8 + c)] += weight(from, to) * rows[size_t(from * 8 + c)];
    return out;
}

// What a sample of a block may be before the decoder clamps it: where the
// refinement puts it back, and what it must be to decode as meant.
struct SampleRange
{
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    double acceptLow = low, acceptHigh = high;
    double aim = 0;

    double miss(double value) const
    {
        return value < acceptLow ? acceptLow - value : value > acceptHigh ? value - acceptHigh : 0;
    }
};

SampleRange rangeOf(int alpha)
{
    if (alpha == 0)
        return {-kFarBeyond, -kNearBeyond, -kWrapSafe, -0.5 - kDecoderSlack, kTransparentAim};
    if (alpha == 255)
        return {255 + kNearBeyond, 255 + kFarBeyond, 255.5 + kDecoderSlack, 255 + kWrapSafe, kOpaqueAim};
    const double a = alpha, slack = kAlphaEdgeTolerance - 0.5 - kDecoderSlack;
    return {a, a, a - slack, a + slack, a};
}

using BlockRanges = std::array<SampleRange, 64>;
using Coefficients = std::array<JCOEF, 64>;

double missOf(const BlockRanges& ranges, const Block& decoded)
{
    double miss = 0;
    for (size_t i = 0; i < 64; ++i)
    {
        const double m = ranges[i].miss(decoded[i]);
        miss += m * m;
    }
    return miss;
}

// Moves single quantised coefficients a step at a time while that brings the
// block's samples nearer their ranges: what alternating projections leave
// where a sharp corner needs its coefficients rounded against the nearest.
bool descend(const BlockRanges& ranges, Coefficients& out)
{
    const Basis& b = transformBasis();
    std::array<Block, 64> patterns;
    for (size_t k = 0; k < 64; ++k)
        for (size_t i = 0; i < 64; ++i)
            patterns[k][i] = kQuantisationStep * b[i % 8][k % 8] * b[i / 8][k / 8];
    Block decoded;
    decoded.fill(128);
    for (size_t k = 0; k < 64; ++k)
        for (size_t i = 0; i < 64; ++i)
            decoded[i] += out[k] * patterns[k][i];
    double miss = missOf(ranges, decoded);
    for (int sweep = 0; sweep < kDescentSweeps && miss > 0; ++sweep)
    {
        bool moved = false;
        for (size_t k = 0; k < 64; ++k)
            for (int step : {1, -1})
            {
                if (std::abs(out[k] + step) > kLargestCoefficient)
                    continue;
                Block tried = decoded;
                for (size_t i = 0; i < 64; ++i)
                    tried[i] += step * patterns[k][i];
                const double triedMiss = missOf(ranges, tried);
                if (triedMiss < miss)
                {
                    decoded = tried;
                    miss = triedMiss;
                    out[k] = JCOEF(out[k] + step);
                    moved = true;
                }
            }
        if (!moved)
            break;
    }
    return miss == 0;
}

// The quantised coefficients of one block whose samples decode within their
// ranges; false when neither the refinement nor the descent finds them.
// Samples outside the picture have the widest range.
bool codeBlock(const BlockRanges& ranges, Coefficients& out)
{
    Block samples{};
    for (size_t i = 0; i < 64; ++i)
        samples[i] = ranges[i].aim - 128;
    for (int round = 0; round < kRefinements; ++round)
    {
        Block coefficients = transform(samples, true);
        for (size_t k = 0; k < 64; ++k)
        {
            const long q = std::clamp(std::lround(coefficients[k] / kQuantisationStep),
                                      -long(kLargestCoefficient), long(kLargestCoefficient));
            out[k] = JCOEF(q);
            coefficients[k] = double(q) * kQuantisationStep;
        }
        const Block decoded = transform(coefficients, false);
        bool within = true;
        for (size_t i = 0; i < 64; ++i)
        {
            const double value = decoded[i] + 128;
            within = within && ranges[i].miss(value) == 0;
            samples[i] = std::clamp(value, ranges[i].low, ranges[i].high) - 128;
        }
        if (within)
            return true;
    }
    return descend(ranges, out);
}

struct AlphaJpegError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void alphaJpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<AlphaJpegError*>(info->err)->jump, 1);
}

// Everything the encoder can jump out of lives here, so a jump skips no destructor.
struct AlphaJpegState
{
    jpeg_compress_struct info{};
    AlphaJpegError error{};
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<Coefficients> blocks;
    bool coded = false;

    ~AlphaJpegState()
    {
        jpeg_destroy_compress(&info);
        std::free(bytes);
    }
};

int blocksAcross(int size)
{
    return (size + 7) / 8;
}

// Codes every block; false when one cannot be.
bool codeBlocks(AlphaJpegState& state)
{
    const int across = blocksAcross(state.width), down = blocksAcross(state.height);
    state.blocks.assign(size_t(across) * size_t(down), {});
    BlockRanges ranges;
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx)
        {
            for (int i = 0; i < 64; ++i)
            {
                // Outside the picture a sample continues its edge, which costs the fewest bits.
                const int x = bx * 8 + i % 8, y = by * 8 + i / 8;
                const int cx = std::min(x, state.width - 1), cy = std::min(y, state.height - 1);
                ranges[size_t(i)] = rangeOf(state.alpha[size_t(cy) * size_t(state.width) + size_t(cx)]);
                if (x != cx || y != cy)
                    ranges[size_t(i)] = SampleRange{.aim = ranges[size_t(i)].aim};
            }
            if (!codeBlock(ranges, state.blocks[size_t(by) * size_t(across) + size_t(bx)]))
                return false;
        }
    return true;
}

bool encode(AlphaJpegState& state)
{
    j_compress_ptr info = &state.info;
    if (setjmp(state.error.jump))
        return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &state.bytes, &state.size);
    info->image_width = JDIMENSION(state.width);
    info->image_height = JDIMENSION(state.height);
    info->input_components = 1;
    info->in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(info);
    static const std::array<unsigned, 64> steps = []
    {
        std::array<unsigned, 64> flat;
        flat.fill(unsigned(kQuantisationStep));
        return flat;
    }();
    jpeg_add_quant_table(info, 0, steps.data(), 100, TRUE);
    info->optimize_coding = TRUE;
    state.coded = codeBlocks(state);
    if (!state.coded)
        return false;
    const auto across = JDIMENSION(blocksAcross(state.width)), down = JDIMENSION(blocksAcross(state.height));
    jvirt_barray_ptr arrays[1] = {info->mem->request_virt_barray(reinterpret_cast<j_common_ptr>(info),
                                                                 JPOOL_IMAGE, TRUE, across, down, 1)};
    jpeg_write_coefficients(info, arrays);
    for (JDIMENSION by = 0; by < down; ++by)
    {
        JBLOCKARRAY row =
            info->mem->access_virt_barray(reinterpret_cast<j_common_ptr>(info), arrays[0], by, 1, TRUE);
        for (JDIMENSION bx = 0; bx < across; ++bx)
            std::copy_n(state.blocks[size_t(by) * across + bx].data(), 64, row[0][bx]);
    }
    jpeg_finish_compress(info);
    return true;
}

// The first pixel the game reads back otherwise than meant, as a message; empty when none.
std::string readBackFault(const std::string& path, int width, int height, const std::vector<uint8_t>& alpha)
{
    std::unique_ptr<ImageLib::Image> image = ImageLib::ReadJpegImage(path);
    if (!image || image->mWidth != width || image->mHeight != height)
        return "does not read back";
    for (size_t i = 0; i < alpha.size(); ++i)
    {
        const int meant = alpha[i], read = int(image->mBits[i] & 0xFF);
        const bool edge = meant != 0 && meant != 255;
        const bool fits = edge ? std::abs(read - meant) <= kAlphaEdgeTolerance : read == meant;
        if (!fits)
            return "reads back " + std::to_string(read) + " for " + std::to_string(meant) + " at (" +
                   std::to_string(i % size_t(width)) + ", " + std::to_string(i / size_t(width)) + ")";
    }
    return {};
}

} // namespace

bool writeAlphaJpeg(const Canvas& picture, const std::string& path, std::string& error)
{
    if (picture.width() <= 0 || picture.height() <= 0)
    {
        error = path + ": an empty picture";
        return false;
    }
    AlphaJpegState state;
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = alphaJpegErrorExit;
    state.width = picture.width();
    state.height = picture.height();
    state.alpha.resize(size_t(state.width) * size_t(state.height));
    for (size_t i = 0; i < state.alpha.size(); ++i)
        state.alpha[i] = uint8_t(picture.pixels()[i] >> 24);
    if (!encode(state))
    {
        error =
            path + (state.coded ? ": the alpha cannot be encoded" : ": a block of the alpha cannot be coded");
        return false;
    }
    if (!platform::writeFile(platform::slashPath(path), state.bytes, state.size))
    {
        error = "cannot write " + path;
        return false;
    }
    const std::string fault = readBackFault(path, state.width, state.height, state.alpha);
    if (!fault.empty())
        error = path + ": the alpha " + fault;
    return fault.empty();
}

} // namespace contentgen
