/*
 * Checks playback of AudioSource components on a headless engine, from the playhead of a single
 * source to the samples the mixer puts out. A test sets up a source, calls Play and steps the
 * engine by 0.02 s a frame, then reads the source's state or renders a few samples offline.
 * Sources also depend on shared state, namely the listener's volume and pause and the audio
 * system's suspension, and several tests change it to see which sources follow. The clips hold one
 * constant level, so an expected sample is simply that level times the volume, wherever the
 * playhead stands.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestWorld.h"
#include "platform/audio/AudioListener.h"

namespace {

// 0.1 s at 1000 Hz: each 0.02 s frame plays 20 samples.
const AudioClip tenth("tenth", 1000, std::vector<float>(100, 0.5f));
// Lasts 0.2 s. Its level differs from that of the other clip, so a rendered sample tells which of
// them is sounding.
const AudioClip fifth("fifth", 1000, std::vector<float>(200, 0.25f));

// The source lives in the world's engine, so world must be declared, and thereby built, before it.
// Extra sources from add() belong to the same engine and are heard by the same listener.
struct AudioSourceTest : ::testing::Test {
    AudioTestWorld world;
    AudioSource& source = *world.engine.CreateObject("Speaker").AddComponent<AudioSource>();
    AudioSource& add(const std::string& name) { return *world.engine.CreateObject(name).AddComponent<AudioSource>(); }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysItsClipOnceOrInALoop) {
    // The clip field takes a pointer to non-const, hence the cast. The clip itself is a constant
    // shared by the tests, so nothing may write through this pointer.
    source.clip = const_cast<AudioClip*>(&tenth);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playingClip(), &tenth);
    world.frames(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.08f, 1e-6f);
    world.frames(1);
    EXPECT_FALSE(source.isPlaying()) << "a 0.1 s clip ends after five frames of 0.02 s";
    EXPECT_EQ(source.playingClip(), nullptr);

    source.loop = true;
    source.Play();
    // Seven frames are 0.14 s; the loop wraps at 0.1 s and leaves the playhead at 0.04 s.
    world.frames(7);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.04f, 1e-6f) << "0.14 s into a 0.1 s loop";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipChangedWhilePlayingWaitsForTheNextPlay) {
    source.clip = const_cast<AudioClip*>(&tenth);
    source.loop = true;
    source.Play();
    world.frames(2);
    source.clip = const_cast<AudioClip*>(&fifth);
    EXPECT_EQ(source.playingClip(), &tenth);
    EXPECT_TRUE(source.isPlaying());
    // Play on a source that is already playing starts over: it picks up the newly assigned clip
    // and puts the playhead back to 0.
    source.Play();
    EXPECT_EQ(source.playingClip(), &fifth);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.Play();
    world.frames(2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // 20 frames are 0.4 s, twice the length of the clip, so a playhead that kept running would
    // have reached the end.
    world.frames(20);
    EXPECT_NEAR(source.time(), 0.04f, 1e-6f);
    source.UnPause();
    world.frames(1);
    EXPECT_NEAR(source.time(), 0.06f, 1e-6f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButTheExempt) {
    AudioSource& menuClick = add("Click");
    menuClick.ignoreListenerPause = true;
    for (AudioSource* s : {&source, &menuClick}) {
        s->clip = const_cast<AudioClip*>(&fifth);
        s->loop = true;
        s->Play();
    }
    world.frames(1);
    AudioListener::setPause(true);
    // The held source stays at the 0.02 s it had reached, while the exempt one goes on to four
    // frames, 0.08 s. Unlike after Pause(), isPlaying() remains true for the held source.
    world.frames(3);
    EXPECT_TRUE(source.isPlaying()) << "held by the listener, the source still counts as playing";
    EXPECT_TRUE(source.heldByListener());
    EXPECT_NEAR(source.time(), 0.02f, 1e-6f);
    EXPECT_FALSE(menuClick.heldByListener());
    EXPECT_NEAR(menuClick.time(), 0.08f, 1e-6f);

    // The mixer hears only the exempt source while the pause lasts.
    world.frames(1);
    auto out = world.audio.renderOffline(4);
    // Both sources play the 0.25 clip at full volume, so hearing the two together would give 0.5.
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);

    AudioListener::setPause(false);
    world.frames(1);
    EXPECT_NEAR(source.time(), 0.04f, 1e-6f);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesWhatReachesTheMixer) {
    struct Case {
        float listener, source;
        bool mute;
        float heard;
    };
    // Listener and source volume are each limited to 1 before they are multiplied: 2.0 x 0.5 is
    // heard as 0.5, not 1.0. A listener volume that is not a number counts as silence, and mute
    // wins over both volumes.
    const Case cases[] = {{1.0f, 1.0f, false, 1.0f}, {0.5f, 0.8f, false, 0.4f}, {2.0f, 0.5f, false, 0.5f},
                          {NAN, 1.0f, false, 0.0f},  {1.0f, 1.5f, false, 1.0f}, {0.9f, 1.0f, true, 0.0f}};
    source.clip = const_cast<AudioClip*>(&tenth);
    source.loop = true;
    source.Play();
    for (const Case& c : cases) {
        AudioListener::setVolume(c.listener);
        source.volume = c.source;
        source.mute = c.mute;
        // No frame runs inside this loop, so effectiveVolume() has to work from the current
        // settings each time it is called.
        EXPECT_NEAR(source.effectiveVolume(), c.heard, 1e-6f) << c.listener << " x " << c.source;
    }
    AudioListener::setVolume(0.5f);
    source.volume = 0.8f;
    source.mute = false;
    world.frames(1);
    world.audio.renderOffline(2048);  // the volume glides in over the first buffer
    auto out = world.audio.renderOffline(8);
    // The clip's level of 0.5 times the effective volume of 0.5 x 0.8 = 0.4 gives 0.2.
    for (float v : out) EXPECT_NEAR(v, 0.5f * 0.4f, 1e-6f);
}

TEST_F(AudioSourceTest, ListenerStateBelongsToItsEngine) {
    AudioListener::setVolume(0.3f);
    AudioListener::setPause(true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_TRUE(AudioListener::pause());
    // The static calls and the audio system's own listener must show the same state, since game
    // code uses the former and the mixer side belongs to the latter.
    EXPECT_FLOAT_EQ(world.audio.listener().volume, 0.3f);
}

// The test above leaves the volume at 0.3 and the pause on without resetting them. The fixture
// builds a new engine for this test, which must start at full volume and unpaused.
TEST_F(AudioSourceTest, ListenerStateStartsFreshWithEachEngine) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithIt) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.loop = true;
    source.Play();
    source.PlayOneShot(const_cast<AudioClip*>(&tenth), 0.5f);
    // A null clip is ignored, so the count below stays at one.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(source.oneShotsPlaying(), 1u);
    world.frames(1);
    auto out = world.audio.renderOffline(4);
    // The looping clip gives 0.25 at full volume, and the one-shot adds its 0.5 level at half
    // volume, another 0.25.
    EXPECT_NEAR(out[0], 0.25f + 0.25f, 1e-6f);
    // With the frame above this makes five, or 0.1 s, the whole length of the one-shot. It drops
    // out of the count while the loop carries on.
    world.frames(4);
    EXPECT_EQ(source.oneShotsPlaying(), 0u);
    EXPECT_TRUE(source.isPlaying());

    source.PlayOneShot(const_cast<AudioClip*>(&tenth));
    source.Stop();
    EXPECT_EQ(source.oneShotsPlaying(), 0u);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysOnAwake) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // The fixture's source is the only one in this world, so an empty list shows that an inactive
    // source is taken off the system's list and not merely silenced.
    EXPECT_TRUE(world.audio.sources().empty());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake is on by default";
    source.playOnAwake = false;
    source.gameObject().SetActive(false);
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaysInRealTimeWhileTheGameIsPaused) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.Play();
    Time::setTimeScale(0.0f);
    world.frames(3);
    // Three frames at time scale 0 still move the playhead by 0.06 s, because sources follow real
    // time and not game time.
    EXPECT_NEAR(source.time(), 0.06f, 1e-6f);
    Time::setTimeScale(1.0f);
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheMixer) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.loop = true;
    source.Play();
    world.frames(1);
    // Rendering before the count puts the voice in use, so that its disappearance after Destroy
    // means something.
    world.audio.renderOffline(4);
    EXPECT_EQ(world.audio.mixer().activeVoices(), 1u);
    Destroy(source.gameObject());
    world.frames(1);
    // From here on only the world is used, since the source reference may no longer point to a
    // live component.
    auto out = world.audio.renderOffline(4);
    EXPECT_EQ(world.audio.mixer().activeVoices(), 0u);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioContent, SourcesAndClipListsLoadByName) {
    AudioTestWorld world;
    world.write("Props/Radio", R"({"object": {"name": "Radio", "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/Jingle", "loop": true, "volume": 0.26}]},
        {"name": "Silent", "components": [{"type": "AudioSource", "clip": "NoSuchClip", "playOnAwake": false}]}]}})");
    Object* radio = world.engine.Instantiate("Props/Radio");
    ASSERT_NE(radio, nullptr);
    auto* music = radio->Find("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->playingClip(), AudioClip::Find("Music/Jingle"));
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.26f);
    // Only the unknown clip is reported, and it does not keep the rest of the prefab from being
    // created.
    ASSERT_EQ(world.engine.content().errors().size(), 1u);
    EXPECT_NE(world.engine.content().errors()[0].find("field \"clip\": no sound clip named \"NoSuchClip\""), std::string::npos)
        << world.engine.content().errors()[0];

    // The smallest context that lets the codec be called directly. A list of clip names refers to
    // no objects, so resolve() can return null for any path.
    struct NoPaths : FieldContext {
        ContentLibrary& lib;
        explicit NoPaths(ContentLibrary& l) : lib(l) {}
        Object* resolve(const std::string&) override { return nullptr; }
        ContentLibrary& library() override { return lib; }
    } ctx(world.engine.content());
    std::vector<AudioClip*> clips;
    std::string error;
    auto three = ContentDocument::parse(R"(["Win", "Lost", "Gift"])");
    ASSERT_TRUE(FieldCodec<std::vector<AudioClip*>>::read(three->root(), clips, ctx, error)) << error;
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "Win");
    EXPECT_EQ(clips[2]->name(), "Gift");
    auto bad = ContentDocument::parse(R"(["Win", 3])");
    EXPECT_FALSE(FieldCodec<std::vector<AudioClip*>>::read(bad->root(), clips, ctx, error));
    // Items are counted from 0, so the number 3 in second place is item 1.
    EXPECT_EQ(error, "item 1: expected the name of a sound clip");
}

TEST_F(AudioSourceTest, ASuspendedAppHoldsEverySourceWithoutTouchingTheGamesPause) {
    source.clip = const_cast<AudioClip*>(&fifth);
    source.loop = true;
    // Exempt from the listener's pause on purpose: suspension must hold even such a source.
    source.ignoreListenerPause = true;
    source.Play();
    world.audio.setSuspended(true);
    world.frames(5);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FALSE(AudioListener::pause());
    world.audio.setSuspended(false);
    world.frames(1);
    EXPECT_NEAR(source.time(), 0.02f, 1e-6f);
}

// What a player would have heard, for scripted checks: not a source held by the pause, not one
// at no volume, each clip once between two looks.
TEST_F(AudioSourceTest, TheClipsHeardAreThoseThatReachedTheMixerAudibly) {
    AudioSource& quiet = add("Quiet");
    quiet.clip = const_cast<AudioClip*>(&fifth);
    quiet.volume = 0.0f;
    quiet.Play();
    source.clip = const_cast<AudioClip*>(&tenth);
    source.loop = true;
    source.Play();
    // Paused before the first frame, so neither source has sounded by the time of the first look.
    AudioListener::setPause(true);
    world.frames(2);
    EXPECT_TRUE(world.audio.takeClipsHeard().empty());
    AudioListener::setPause(false);
    world.frames(3);
    // Three frames of the loop list the clip once. The quiet source was released from the pause
    // too, but at volume 0 its clip is left out.
    EXPECT_EQ(world.audio.takeClipsHeard(), std::vector<std::string>{"tenth"});
    // No frame has run since the last call, so an empty result shows that taking the list also
    // clears it.
    EXPECT_TRUE(world.audio.takeClipsHeard().empty());
}
