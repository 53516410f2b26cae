/*
 * Decodes Ogg Vorbis with the integer Vorbis decoder, reading from an owned AudioByteSource
 * through callbacks. Before the real open, each later link of a chained stream is opened alone
 * from its own offset, and any link that fails refuses the whole stream. The stream is then opened
 * with seeking, and the open flag stays set until ov_clear runs. channels, samplesPerSecond,
 * totalFrames, read and seekFrame give 0, -1 or failure while the flag is clear.
 */
#include "platform/OggDecoder.h"

#include "platform/OggPages.h"

#include <climits>
#include <cstdio>
#include <tremor/ivorbisfile.h>

namespace platform
{

struct OggDecoder::State
{
    OggVorbis_File file{};
    bool open = false;
    std::unique_ptr<AudioByteSource> source;
};

namespace
{

size_t oggReadCallback(void* out, size_t size, size_t count, void* data)
{
    // A request whose size times count would overflow reads nothing. Dividing by size returns
    // whole items only, which is how the decoder counts them.
    if (size == 0 || count > SIZE_MAX / size)
        return 0;
    return static_cast<AudioByteSource*>(data)->read(out, size * count) / size;
}

int oggSeekCallback(void* data, ogg_int64_t offset, int whence)
{
    // The decoder takes 0 as success and -1 as failure.
    return static_cast<AudioByteSource*>(data)->seek(offset, whence) ? 0 : -1;
}

// The source is owned by the decoder and released with it.
int oggCloseCallback(void*)
{
    return 0;
}

long oggTellCallback(void* data)
{
    return long(static_cast<AudioByteSource*>(data)->tell());
}

// Opens the link that starts at `offset` as a stream of its own that cannot seek.
bool linkOpens(AudioByteSource& source, int64_t offset)
{
    if (!source.seek(offset, SEEK_SET))
        return false;
    OggVorbis_File file{};
    // Without seek and tell callbacks the link is opened as an unseekable stream, starting its
    // reading at the offset just sought.
    const ov_callbacks callbacks{oggReadCallback, nullptr, oggCloseCallback, nullptr};
    const bool opened = ov_open_callbacks(&source, &file, nullptr, 0, callbacks) >= 0;
    if (opened)
        ov_clear(&file);
    // The seek back to the start is evaluated first, so it happens whether or not the link opened.
    return source.seek(0, SEEK_SET) && opened;
}

const char* openErrorText(int code)
{
    switch (code)
    {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not Ogg Vorbis data";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "invalid Vorbis header";
    default:
        return "damaged Ogg Vorbis stream";
    }
}

} // namespace

OggDecoder::OggDecoder() : mState(std::make_unique<State>()) {}

OggDecoder::~OggDecoder()
{
    if (mState->open)
        ov_clear(&mState->file);
}

bool OggDecoder::open(std::unique_ptr<AudioByteSource> source, std::string& error)
{
    if (mState->open)
    {
        ov_clear(&mState->file);
        mState->open = false;
    }
    mState->source = std::move(source);
    // Opening a chained stream whose later link has damaged headers makes the
    // decoder lose a little memory, so each later link is first opened on its
    // own, where a failure leaves nothing behind, and a damaged one refuses the stream.
    for (const int64_t link : laterOggLinks(*mState->source))
    {
        if (!linkOpens(*mState->source, link))
        {
            error = openErrorText(OV_EBADHEADER);
            mState->source.reset();
            return false;
        }
    }
    const ov_callbacks callbacks{oggReadCallback, oggSeekCallback, oggCloseCallback, oggTellCallback};
    const int result = ov_open_callbacks(mState->source.get(), &mState->file, nullptr, 0, callbacks);
    if (result < 0)
    {
        error = openErrorText(result);
        mState->source.reset();
        return false;
    }
    mState->open = true;
    // open is set first because channels reads the stream information only while it is set.
    const int count = channels();
    if (count != 1 && count != 2)
    {
        error = "unsupported channel count " + std::to_string(count);
        ov_clear(&mState->file);
        mState->open = false;
        return false;
    }
    return true;
}

bool OggDecoder::isOpen() const
{
    return mState->open;
}

int OggDecoder::channels() const
{
    // An index of -1 asks for the current link's information.
    vorbis_info* info = mState->open ? ov_info(&mState->file, -1) : nullptr;
    return info ? info->channels : 0;
}

uint32_t OggDecoder::samplesPerSecond() const
{
    vorbis_info* info = mState->open ? ov_info(&mState->file, -1) : nullptr;
    return info && info->rate > 0 ? uint32_t(info->rate) : 0;
}

int64_t OggDecoder::totalFrames()
{
    // An index of -1 totals every link. The decoder gives a negative code when the stream cannot
    // seek.
    return mState->open ? ov_pcm_total(&mState->file, -1) : -1;
}

long OggDecoder::read(void* out, int bytes)
{
    if (!mState->open)
        return -1;
    int link = 0;
    // Returns the bytes written, 0 at the end of the stream, or a negative code on error. The link
    // number is not used.
    return ov_read(&mState->file, static_cast<char*>(out), bytes, &link);
}

bool OggDecoder::seekFrame(int64_t frame)
{
    return mState->open && ov_pcm_seek(&mState->file, frame) == 0;
}

} // namespace platform
