/*
 * Moves AudioSource play heads by stepping an Engine by hand, and checks what counts as playing,
 * how loud it is and what the generated clips contain. Sources come from a fixture helper that
 * keeps them silent until a test plays them. Most playback tests run one frame before calling
 * Play, so that the source's start is already over when timing begins. Mixer and listener levels
 * are reached through static calls and are not owned by the fixture's engine, which is why global
 * settings are reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GlobalSettings.h"
#include "platform/Log.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

AudioClipPtr Clip(double seconds) {
    return std::make_shared<AudioClip>(synth::Tone("beep", 440, seconds));
}

struct AudioTest : ::testing::Test {
    Engine engine;
    AudioTest() { ResetGlobalSettings(); }
    // The destructor body runs before members are destroyed, so the engine still exists during
    // this reset.
    ~AudioTest() override { ResetGlobalSettings(); }
    void Seconds(double s) {
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) engine.Step(kFrame);
    }
    AudioSource* Source(AudioClipPtr clip, bool loop = false, const std::string& name = "speaker") {
        auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
        // Turned off before the first step, so that a source plays only when a test asks. The test
        // for disabled sources turns it back on.
        src->playOnAwake = false;
        src->clip = std::move(clip);
        src->loop = loop;
        return src;
    }
};

TEST_F(AudioTest, ClipTimeAdvancesWithPitchAndStopsOrWrapsAtTheEnd) {
    // The expected time is pitch times elapsed time, then wrapped for a loop or set back to 0 once
    // a plain clip ends. Pitch 0.5 for 2.5 s gives 1.25, which wraps to 0.25 in the 1 s clip.
    // Pitch 2 for 0.55 s gives 1.1, past the end, so it has stopped at 0. Pitch 0 never reaches
    // the end and keeps playing.
    const struct {
        float pitch;
        bool loop;
        double after;
        bool playing;
        double time;
    } cases[] = {
        {1.0f, false, 0.5, true, 0.5},   {1.0f, false, 1.1, false, 0.0}, {2.0f, false, 0.25, true, 0.5},
        {2.0f, false, 0.55, false, 0.0}, {1.0f, true, 1.25, true, 0.25}, {0.5f, true, 2.5, true, 0.25},
        {0.0f, false, 5.0, true, 0.0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after);
        AudioSource* src = Source(Clip(1.0), c.loop);
        src->pitch = c.pitch;
        engine.Step(kFrame);  // the source's first frame runs its start
        src->Play();
        Seconds(c.after);
        EXPECT_EQ(src->isPlaying(), c.playing);
        EXPECT_NEAR(src->time(), c.time, 1e-6);
        GameObject::Destroy(src->gameObject());
        engine.Step(kFrame);
    }
}

TEST_F(AudioTest, ListenerPauseFreezesSourcesButTimeScaleZeroDoesNot) {
    AudioSource* music = Source(Clip(10.0), true, "music");
    AudioSource* ui = Source(Clip(10.0), false, "ui");
    // Only this source keeps running through the listener's pause, so it ends with 1 + 2 = 3 s
    // while the music stays at 1 s.
    ui->ignoreListenerPause = true;
    engine.Step(kFrame);
    music->Play();
    ui->Play();
    engine.SetTimeScale(0);  // a frozen game still plays its celebration music
    Seconds(1.0);
    EXPECT_NEAR(music->time(), 1.0, 1e-6);
    AudioListener::SetPause(true);
    Seconds(2.0);
    EXPECT_NEAR(music->time(), 1.0, 1e-6);
    EXPECT_TRUE(music->isPlaying());  // paused globally, not stopped
    EXPECT_NEAR(ui->time(), 3.0, 1e-6);
    AudioListener::SetPause(false);
    // The time scale is still 0 here, so the music resumes on the listener's pause alone and goes
    // from 1.0 to 1.5 s.
    Seconds(0.5);
    EXPECT_NEAR(music->time(), 1.5, 1e-6);
}

TEST_F(AudioTest, PauseUnPauseStopAndPlayFromTheStart) {
    AudioSource* src = Source(Clip(5.0));
    engine.Step(kFrame);
    src->Play();
    Seconds(1.0);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // The paused second must not count: 1.0 s before it and 0.5 s after it make 1.5 s.
    Seconds(1.0);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    Seconds(0.5);
    EXPECT_NEAR(src->time(), 1.5, 1e-6);
    src->Play();  // playing again starts over
    EXPECT_DOUBLE_EQ(src->time(), 0.0);
    Seconds(0.5);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.0);
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(src->time(), 0.0);
}

TEST_F(AudioTest, OneShotsSoundOverTheClipAndCountAsPlaying) {
    AudioSource* shouts = Source(nullptr);
    engine.Step(kFrame);
    shouts->PlayOneShot(Clip(0.5));
    EXPECT_TRUE(shouts->isPlaying());  // a second shout checks this and stays silent
    // The first shout lasts from 0 to 0.5 s and the second from 0.3 to 0.8 s. That leaves two at
    // 0.3 s, one at 0.6 s and none at 0.9 s.
    Seconds(0.3);
    shouts->PlayOneShot(Clip(0.5), 0.5f);
    EXPECT_EQ(shouts->oneShotCount(), 2);
    Seconds(0.3);
    EXPECT_EQ(shouts->oneShotCount(), 1);
    EXPECT_TRUE(shouts->isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(shouts->isPlaying());

    AudioSource* door = Source(Clip(3.0), false, "door");
    engine.Step(kFrame);
    door->Play();
    Seconds(1.0);
    door->PlayOneShot(Clip(0.5));
    EXPECT_NEAR(door->time(), 1.0, 1e-6);  // the clip's play head is not touched
    std::vector<AudioVoice> voices;
    door->CollectVoices(voices);
    // One voice is the clip and the other the one-shot. The clip's own voice must come first, as
    // the next check indexes it.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, door->clip);
    EXPECT_EQ(AudioSource::CollectAll().size(), 2u);  // the shouts have ended; the door sounds twice
    // Stop ends one-shots as well as the clip; this one still had its full 0.5 s left.
    door->Stop();
    EXPECT_EQ(door->oneShotCount(), 0);
}

TEST_F(AudioTest, DisabledSourcesCannotPlayAndDisablingStops) {
    LogCapture log;
    AudioSource* src = Source(Clip(5.0));
    src->playOnAwake = true;
    engine.Step(kFrame);
    src->Play();
    Seconds(1.0);
    src->gameObject()->SetActive(false);
    // No frame is stepped between the switch and this check, so the stop must happen inside
    // SetActive. The restart further down is immediate in the same way.
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    src->PlayOneShot(Clip(1.0));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));
    src->gameObject()->SetActive(true);  // play on awake: starts again from the beginning
    EXPECT_TRUE(src->isPlaying());
    EXPECT_DOUBLE_EQ(src->time(), 0.0);

    AudioSource* empty = Source(nullptr, false, "empty");
    engine.Step(kFrame);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
}

TEST_F(AudioTest, MixerTakesDecibelsAndGivesLinearGainPerGroup) {
    AudioMixer& mixer = AudioMixer::Main();
    // Slider positions through the game's 20 x log10(value) rule.
    const struct {
        // Gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. A slider at 0 makes
        // log10 return minus infinity, which SetFloat must accept and hold as -80 dB.
        float slider, db, gain;
    } levels[] = {{1.0f, 0.0f, 1.0f}, {0.1f, -20.0f, 0.1f}, {0.5f, -6.0206f, 0.5f}, {0.0f, -80.0f, 0.0f}};
    for (auto l : levels) {
        SCOPED_TRACE(l.slider);
        ASSERT_TRUE(mixer.SetFloat("MusicVol", 20.0f * std::log10(l.slider)));
        // Starts at a value that none of the rows expects, so a GetFloat that wrote nothing would
        // be noticed.
        float db = 1;
        ASSERT_TRUE(mixer.GetFloat("MusicVol", db));
        EXPECT_NEAR(db, l.db, 1e-3);
        // GeneralVol multiplies the group's gain, so these numbers hold only while it is at 0 dB.
        EXPECT_NEAR(mixer.GroupGain("MusicVol"), l.gain, 1e-4);
    }

    mixer.SetFloat("GeneralVol", -20.0f);
    mixer.SetFloat("SfxVol", -6.0206f);
    mixer.SetFloat("MusicVol", 0.0f);
    // -20 dB and -6.0206 dB are gains of 0.1 and 0.5, whose product is 0.05.
    EXPECT_NEAR(mixer.GroupGain("SfxVol"), 0.05f, 1e-4);  // general times group
    EXPECT_NEAR(mixer.GroupGain(""), 0.1f, 1e-4);         // no group: general only
    EXPECT_NEAR(mixer.GroupGain("Unknown"), 0.1f, 1e-4);

    EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0.0f));  // not exposed
    float db = 0;
    EXPECT_FALSE(mixer.GetFloat("MasterVolume", db));
    // NaN is refused and the old level kept, unlike an out-of-range number such as the 60 dB
    // below, which is accepted and limited.
    EXPECT_FALSE(mixer.SetFloat("SfxVol", NAN));
    mixer.GetFloat("SfxVol", db);
    EXPECT_NEAR(db, -6.0206f, 1e-4);  // unchanged
    mixer.SetFloat("SfxVol", 60.0f);
    mixer.GetFloat("SfxVol", db);
    EXPECT_FLOAT_EQ(db, AudioMixer::kMaxDb);
}

TEST_F(AudioTest, EffectiveGainCombinesVolumeMixerListenerAndMute) {
    AudioSource* engineNote = Source(AudioLibrary::Get("engine"), true);
    engineNote->outputGroup = "DrivingVol";
    engineNote->volume = 0.8f;
    AudioMixer::Main().SetFloat("DrivingVol", -20.0f);
    AudioListener::SetVolume(0.5f);
    // 0.8 x 0.1 x 0.5 = 0.04. The gain is worked out from the current settings, without the source
    // playing or a frame being run.
    EXPECT_NEAR(engineNote->EffectiveGain(), 0.8f * 0.1f * 0.5f, 1e-5);
    engineNote->mute = true;
    EXPECT_FLOAT_EQ(engineNote->EffectiveGain(), 0.0f);
    // A listener volume above 1 is limited to 1.
    AudioListener::SetVolume(4.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, LibraryClipsAreMadeOnceAudibleAndInRange) {
    for (const std::string& name : AudioLibrary::Names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioLibrary::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        // Handed out unmade, with the length the made clip will have (headless timing depends on it).
        const double promised = clip->length();
        const int before = AudioLibrary::SynthesisedCount();
        // An earlier test may already have made this clip, so the count is expected to rise by one
        // only if it was still unmade.
        const bool wasMade = clip->synthesised();
        EXPECT_DOUBLE_EQ(clip->Data().length(), promised);
        EXPECT_TRUE(clip->synthesised());
        EXPECT_EQ(AudioLibrary::SynthesisedCount(), before + (wasMade ? 0 : 1));
        clip->Data();
        EXPECT_EQ(AudioLibrary::SynthesisedCount(), before + (wasMade ? 0 : 1));  // once
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), 30.0);
        // The lower bound catches a clip that is nearly silent, the upper one samples beyond full
        // scale.
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_EQ(AudioLibrary::Get(name), clip);  // shared, not rebuilt
    }
    EXPECT_EQ(AudioLibrary::Get("nope"), nullptr);
    for (const char* loop : {"music_menu", "music_drive", "engine"}) {
        SCOPED_TRACE(loop);
        const auto& s = AudioLibrary::Get(loop)->Data().samples;
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.02f);  // no click where the loop joins
    }
    EXPECT_GT(AudioLibrary::Get("music_menu")->length(), 4.0);  // long enough to loop under a menu
}

TEST_F(AudioTest, SynthesisHasTheAskedPitchAndLoopsJoinSeamlessly) {
    AudioClip tone = synth::Tone("a", 440, 1.0, 0.5f, Waveform::Sine, 44100);
    int crossings = 0;
    for (size_t i = 1; i < tone.samples.size(); ++i)
        if ((tone.samples[i - 1] < 0) != (tone.samples[i] < 0)) ++crossings;
    // A sine changes sign twice a cycle, so 440 Hz over one second gives 880 changes. The margin
    // of 3 allows for the ends of the clip.
    EXPECT_NEAR(crossings, 880, 3);

    AudioClip glide = synth::Sweep("s", 200, 800, 1.0);
    auto crossingsIn = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            if ((glide.samples[i - 1] < 0) != (glide.samples[i] < 0)) ++n;
        return n;
    };
    const size_t tenth = glide.samples.size() / 10;
    // The pitch rises fourfold from 200 to 800, but each tenth averages over part of the rise, so
    // the ratio of sign changes falls a little short of 4. More than 3 is asked for.
    EXPECT_GT(crossingsIn(9 * tenth, 10 * tenth), 3 * crossingsIn(0, tenth));

    AudioClip loop = synth::EngineLoop("e", 37.0f, 1.0);
    float steepest = 0;  // the loop point must be no steeper than the waveform itself
    for (size_t i = 1; i < loop.samples.size(); ++i)
        steepest = std::max(steepest, std::fabs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(std::fabs(loop.samples.front() - loop.samples.back()), steepest);
    // Past the end, a looping read wraps round to the start, while a plain read gives silence.
    EXPECT_NEAR(loop.SampleAt(loop.length() + 0.01, true), loop.SampleAt(0.01, true), 1e-5);
    EXPECT_FLOAT_EQ(loop.SampleAt(loop.length() + 0.01, false), 0.0f);

    AudioClip a = synth::Noise("n", 0.2, 0.3f, 7), b = synth::Noise("n", 0.2, 0.3f, 7);
    // Noise made twice from the same arguments must match sample for sample, hence the exact
    // comparison.
    EXPECT_EQ(a.samples, b.samples);
}

}  // namespace
