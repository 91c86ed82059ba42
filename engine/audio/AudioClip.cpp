#include "AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>
#include <cstring>
#include <string>
#include <fstream>
#include <iterator>

#include "AudioFormat.h"
#include "VorbisDecoder.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

bool StartsWith(std::span<const uint8_t> bytes, const char* magic) {
    const size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// SDL frees the WAV buffer it allocates; this keeps that on every path.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// SDL sizes its buffer from the chunk headers: a 110-byte file that claims a gigabyte of samples
// made it allocate and clear a gigabyte. Every chunk must fit inside the bytes there are.
bool WavChunksFit(std::span<const uint8_t> bytes, std::string& why) {
    auto read32 = [&bytes](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    if (bytes.size() < 12) {
        why = "shorter than a RIFF header";
        return false;
    }
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = read32(at + 4);
        if (size > bytes.size() - at - 8) {
            why = "a chunk claims " + std::to_string(size) + " bytes past the end of the file";
            return false;
        }
        at += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to an even size
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Debug::LogError("{0}: cannot open the audio file", fullPath);
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, fullPath);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& sourceName) {
    auto clip = std::make_shared<AudioClip>();
    if (StartsWith(bytes, "RIFF")) {
        if (std::string why; !WavChunksFit(bytes, why)) {
            Debug::LogError("{0}: not a readable WAV file ({1})", sourceName, why);
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_AudioSpec wavFormat{};
        WavBuffer wav;
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &wav.data, &wav.length)) {
            Debug::LogError("{0}: not a readable WAV file ({1})", sourceName, SDL_GetError());
            return nullptr;
        }
        if (!clip->Convert(wavFormat.format, wavFormat.channels, wavFormat.freq, wav.data, wav.length, sourceName))
            return nullptr;
    } else if (StartsWith(bytes, "OggS")) {
        std::vector<int16_t> pcm;
        int channels = 0;
        int frequency = 0;
        if (!VorbisDecoder::Decode(bytes, pcm, channels, frequency)) {
            Debug::LogError("{0}: not a readable Ogg Vorbis file", sourceName);
            return nullptr;
        }
        if (!clip->Convert(AUDIO_S16SYS, channels, frequency, pcm.data(), pcm.size() * sizeof(int16_t), sourceName))
            return nullptr;
    } else {
        Debug::LogError("{0}: not a WAV or Ogg Vorbis file", sourceName);
        return nullptr;
    }
    clip->path = sourceName;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> interleaved, int channels, int frequency,
                                                  const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    if (!clip->Convert(AUDIO_F32SYS, channels, frequency, interleaved.data(), interleaved.size_bytes(), name))
        return nullptr;
    clip->path = name;
    return clip;
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(AudioFormat::kFrequency); }

int AudioClip::frequency() const { return AudioFormat::kFrequency; }

float AudioClip::sample(size_t index) const { return AudioFormat::FromSample(samples_[index]); }

bool AudioClip::Convert(uint16_t sdlFormat, int channels, int frequency, const void* data, size_t bytes,
                        const std::string& sourceName) {
    const size_t frameBytes =
        static_cast<size_t>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * static_cast<size_t>(std::max(channels, 0));
    // Beyond 384 kHz SDL's resampler works out a negative buffer length (a file claiming 1.9 GHz
    // asked calloc for -23206 elements); no real recording goes that high or below 1 kHz.
    if (channels < 1 || channels > 8 || frequency < 1000 || frequency > 384000 || frameBytes == 0 ||
        bytes < frameBytes || bytes > INT32_MAX) {
        Debug::LogError("{0}: no audio data ({1} channels, {2} Hz, {3} bytes)", sourceName, channels, frequency, bytes);
        return false;
    }
    channels_ = channels == 1 ? 1 : 2;
    const size_t usable = bytes - bytes % frameBytes;
    if (sdlFormat == AUDIO_F32SYS && channels == channels_ && frequency == AudioFormat::kFrequency) {
        const float* src = static_cast<const float*>(data);  // already at the mix rate: only quantised
        samples_.resize(usable / sizeof(float));
        std::transform(src, src + samples_.size(), samples_.begin(), AudioFormat::ToSample);
        return true;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(static_cast<SDL_AudioFormat>(sdlFormat), static_cast<Uint8>(channels), frequency,
                           AUDIO_F32SYS, static_cast<Uint8>(channels_), AudioFormat::kFrequency);
    // SDL 2.26's flush keeps the resampler's last block back: feed 0.1 s of silence after the
    // data and cut the output to the exact resampled length (the start is not delayed).
    const std::vector<uint8_t> silence(frameBytes * static_cast<size_t>(frequency / 10 + 1),
                                       SDL_AUDIO_ISSIGNED(sdlFormat) ? 0 : 0x80);
    const int64_t inFrames = static_cast<int64_t>(usable / frameBytes);
    const size_t outFrames = static_cast<size_t>((inFrames * AudioFormat::kFrequency + frequency / 2) / frequency);
    // Fed and drained a slice at a time: a whole minute of music put in at once would have SDL
    // hold its converted copy in buffers of its own (more than the clip itself) until the end.
    const size_t outSamples = outFrames * static_cast<size_t>(channels_);
    samples_.clear();
    samples_.reserve(outSamples);
    // Each slice a whole number of the rates' common period, so that it converts to a whole number
    // of output frames: SDL's resampler rounds its position at the end of every put, and slices of
    // any other length drift the pitch's phase a little further at each joint.
    const auto period = static_cast<size_t>(frequency / std::gcd(frequency, AudioFormat::kFrequency));
    const size_t kSliceFrames = std::max<size_t>(1, 16384 / period) * period;
    std::vector<float> drained;
    auto drain = [&]() {
        for (int available = SDL_AudioStreamAvailable(stream); available > 0;
             available = SDL_AudioStreamAvailable(stream)) {
            drained.resize(static_cast<size_t>(available) / sizeof(float));
            const int got = SDL_AudioStreamGet(stream, drained.data(), available);
            if (got < 0) return false;
            const size_t take = std::min(static_cast<size_t>(got) / sizeof(float), outSamples - samples_.size());
            std::transform(drained.begin(), drained.begin() + static_cast<ptrdiff_t>(take), std::back_inserter(samples_),
                           AudioFormat::ToSample);
            if (got == 0) break;
        }
        return true;
    };
    bool ok = stream != nullptr;
    const auto* bytesIn = static_cast<const uint8_t*>(data);
    for (size_t at = 0; ok && at < usable; at += kSliceFrames * frameBytes) {
        const size_t slice = std::min(kSliceFrames * frameBytes, usable - at);
        ok = SDL_AudioStreamPut(stream, bytesIn + at, static_cast<int>(slice)) == 0 && drain();
    }
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
         SDL_AudioStreamFlush(stream) == 0 && drain();
    if (!ok) samples_.clear();
    samples_.shrink_to_fit();
    SDL_FreeAudioStream(stream);
    if (!ok || samples_.empty()) {
        Debug::LogError("{0}: cannot convert the audio data ({1})", sourceName, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
