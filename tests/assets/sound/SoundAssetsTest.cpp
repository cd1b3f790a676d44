// The shipped sounds: every clip the game asks for exists and decodes, none clips, the calls and
// effects sit at one loudness with the music under them, and the music loops meet without a seam.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Resources.h"

using namespace koikoi;

namespace {

constexpr int kRate = 44100;

enum class ClipKind { Effect, Voice, Music, Placeholder };

struct Clip {
    std::string path;  // resource path without extension
    ClipKind kind;
};

// Every clip the sound manager can load: the effects by lower-case name (and "decision3" for the OK
// button), the 17 yaku calls in Japanese and English, the two music tracks and the placeholder.
std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (const char* name :
         {"decision3", "pi",    "deal",  "slam1",   "slam2",   "slam3",   "info",     "shu3",
          "shu6",      "tan1",  "tan2",  "tan3",    "bell",    "don1",    "don2",     "don3",
          "gacha",     "open1", "open2", "shakin1", "shakin2", "shakin3", "decision5"}) {
        clips.push_back({std::string("Sounds/") + name, ClipKind::Effect});
    }
    for (const char* name :
         {"FHS1_007_Gokou", "FHS1_008_Shikou", "FHS1_009_Ameshikou", "FHS1_010_Sankou",
          "FHS1_011_Hanami de ippai", "FHS1_012_Tsukimi de ippai", "FHS1_016_Akatan", "FHS1_017_Aotan",
          "FHS1_018_Inoshikacho", "FHS1_019_Tane", "FHS1_020_Tan", "FHS1_021_Kasu", "FHS1_024_Teshi",
          "FHS1_025_Kuttuki", "FHS1_026_Koikoi", "FHS1_027_Agari", "FHS1_029_AkaAotan"}) {
        clips.push_back({std::string("Sounds/") + name, ClipKind::Voice});
        clips.push_back({std::string("Sounds/") + name + "_en", ClipKind::Voice});
    }
    clips.push_back({"Sounds/SolvaneMaterial_Sakuya3_loop", ClipKind::Music});
    clips.push_back({"Sounds/n72", ClipKind::Music});
    clips.push_back({"AssetBundle/DummySound", ClipKind::Placeholder});
    return clips;
}

// Decoded samples of one clip, interleaved stereo at kRate.
struct Decoded {
    std::vector<int16_t> samples;
    double Seconds() const { return samples.size() / 2.0 / kRate; }
};

class SoundAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, MIX_INIT_OGG) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static std::optional<Decoded> Decode(const std::filesystem::path& file) {
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.string().c_str()),
                                                                   Mix_FreeChunk);
        if (!chunk) return std::nullopt;
        Decoded d;
        const auto* p = reinterpret_cast<const int16_t*>(chunk->abuf);
        d.samples.assign(p, p + chunk->alen / 2);
        return d;
    }
};

// Loudness in dB of the loud part of a clip: the mean power of its 50 ms windows that lie within
// 30 dB of the loudest one (a plain, unweighted cousin of gated loudness).
double ActiveLoudnessDb(const Decoded& d) {
    const size_t window = kRate / 20 * 2;
    std::vector<double> powers;
    for (size_t start = 0; start + window <= std::max(d.samples.size(), window); start += window) {
        double sum = 0;
        const size_t end = std::min(d.samples.size(), start + window);
        for (size_t i = start; i < end; ++i) sum += double(d.samples[i]) * d.samples[i];
        powers.push_back(sum / double(end - start) / (32768.0 * 32768.0));
    }
    const double top = *std::max_element(powers.begin(), powers.end());
    double sum = 0;
    int count = 0;
    for (const double p : powers) {
        if (p > top * 1e-3) {
            sum += p;
            ++count;
        }
    }
    return 10 * std::log10(sum / count);
}

// Energy above 17.5 kHz in the 64-frame windows around the loop's seam, over the 99.9th percentile of
// that energy in the track's other windows. The loop is turned by half its length first, so that the
// seam lies in the middle and the filter runs into it as it does into any other moment.
double SeamTopBandRatio(const std::vector<int16_t>& s, size_t frames, int channel) {
    // Butterworth high-pass (RBJ), run twice: fourth order.
    const double w = 2 * 3.141592653589793 * 17500.0 / kRate, alpha = std::sin(w) / (2 * 0.7071),
                 cw = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, a1 = -2 * cw / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> x(frames);
    const size_t half = frames / 2;
    for (size_t f = 0; f < frames; ++f) x[f] = s[2 * ((f + half) % frames) + channel] / 32768.0;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            v = y;
        }
    }
    constexpr size_t window = 64;
    const size_t seamWindow = (frames - half) / window;
    double seam = 0;
    std::vector<double> others;
    for (size_t k = 0; (k + 1) * window <= frames; ++k) {
        double e = 0;
        for (size_t i = k * window; i < (k + 1) * window; ++i) e += x[i] * x[i];
        if (k + 1 >= seamWindow && k <= seamWindow + 1)
            seam = std::max(seam, e);
        else if (k + 2 < seamWindow || k > seamWindow + 2)
            others.push_back(e);
    }
    std::nth_element(others.begin(), others.begin() + others.size() * 999 / 1000, others.end());
    return seam / others[others.size() * 999 / 1000];
}

}  // namespace

TEST_F(SoundAssets, EveryClipExistsDecodesAndStaysInRange) {
    std::vector<double> loudness;
    for (const auto& clip : AllClips()) {
        const auto file = Resources::Resolve(clip.path, {".ogg", ".wav"});
        ASSERT_TRUE(file.has_value()) << clip.path << " is missing";
        const auto decoded = Decode(*file);
        ASSERT_TRUE(decoded.has_value()) << clip.path << ": " << Mix_GetError();

        const double seconds = decoded->Seconds();
        switch (clip.kind) {
            case ClipKind::Effect:
                EXPECT_GE(seconds, 0.03) << clip.path;
                EXPECT_LE(seconds, 3.0) << clip.path;
                break;
            case ClipKind::Voice:
                EXPECT_GE(seconds, 0.25) << clip.path;
                EXPECT_LE(seconds, 2.5) << clip.path;
                break;
            case ClipKind::Music:
                EXPECT_GE(seconds, 60.0) << clip.path;
                EXPECT_LE(seconds, 120.0) << clip.path;
                break;
            case ClipKind::Placeholder:
                EXPECT_GE(seconds, 0.5) << clip.path;
                break;
        }
        const auto [lo, hi] = std::minmax_element(decoded->samples.begin(), decoded->samples.end());
        EXPECT_GT(*lo, -32768) << clip.path << " clips";
        EXPECT_LT(*hi, 32767) << clip.path << " clips";
        EXPECT_GT(std::max(-int(*lo), int(*hi)), 32768 / 4) << clip.path << " is nearly silent";
        loudness.push_back(ActiveLoudnessDb(*decoded));
    }
    // The calls and effects sit at one loudness; the music plays under them.
    std::vector<double> foreground;
    const auto clips = AllClips();
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].kind != ClipKind::Music) foreground.push_back(loudness[i]);
    std::sort(foreground.begin(), foreground.end());
    const double median = foreground[foreground.size() / 2];
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].kind == ClipKind::Music) {
            // 8 dB under by integrated loudness; this plain measure weighs the music's bass more.
            EXPECT_GT(median - loudness[i], 6.0) << clips[i].path << " is not under the calls and effects";
            EXPECT_LT(median - loudness[i], 14.0) << clips[i].path << " is buried";
        } else {
            EXPECT_NEAR(loudness[i], median, 4.0) << clips[i].path << " is far from the common loudness";
        }
    }
}

TEST_F(SoundAssets, MusicLoopsWithoutASeam) {
    for (const char* path : {"Sounds/SolvaneMaterial_Sakuya3_loop", "Sounds/n72"}) {
        const auto file = Resources::Resolve(path, {".ogg"});
        ASSERT_TRUE(file.has_value()) << path;
        const auto decoded = Decode(*file);
        ASSERT_TRUE(decoded.has_value()) << path;
        const auto& s = decoded->samples;
        const size_t frames = s.size() / 2;
        ASSERT_GT(frames, size_t(kRate));

        // The loop length the player is told matches the decoded length.
        std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(Mix_LoadMUS(file->string().c_str()),
                                                                   Mix_FreeMusic);
        ASSERT_TRUE(music) << Mix_GetError();
        EXPECT_NEAR(Mix_MusicDuration(music.get()), decoded->Seconds(), 0.01) << path;
        EXPECT_NEAR(Mix_GetMusicLoopStartTime(music.get()), 0.0, 1e-6) << path;
        EXPECT_NEAR(Mix_GetMusicLoopLengthTime(music.get()), decoded->Seconds(), 0.01) << path;

        // Across the seam (last frame to first) the signal moves no more than it usually does from one
        // frame to the next.
        std::vector<int> steps;
        for (size_t f = 1; f < frames; ++f) {
            for (int c = 0; c < 2; ++c) steps.push_back(std::abs(s[2 * f + c] - s[2 * (f - 1) + c]));
        }
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int typical = steps[steps.size() * 999 / 1000];
        for (int c = 0; c < 2; ++c) {
            const int seam = std::abs(s[c] - s[2 * (frames - 1) + c]);
            EXPECT_LE(seam, typical) << path << " channel " << c << ": seam step " << seam << ", usual "
                                     << typical;
            // A click is broadband: at the seam the top of the spectrum is no brighter than at the
            // brightest of the track's own note onsets.
            const double seamTop = SeamTopBandRatio(s, frames, c);
            EXPECT_LE(seamTop, 1.0) << path << " channel " << c << ": energy above 17.5 kHz at the seam is "
                                    << seamTop << " times that of the brightest onsets";
        }
    }
}
