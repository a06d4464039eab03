/*
 * Submits lists of voices to a Mixer, renders a few frames and compares them with values worked
 * out by hand. A submitted list replaces the one before: a key that appears again keeps its place
 * in the clip, a new key starts at the beginning, and a key left out stops. The values of a voice
 * are its key, clip, volume, pitch, loop flag and paused flag. Low sample rates of 100 and 200
 * keep the positions on whole or half samples.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace {

std::vector<float> render(Mixer& m, int frames) {
    // The filler lies far outside the output range, so a frame that render leaves unwritten shows
    // up even where silence is expected.
    std::vector<float> out(size_t(frames), -99.0f);
    m.render(out.data(), frames, 1);
    return out;
}

// Clips hold 16-bit samples: each is within half a step of what it was made from, and a sum of two
// within a step.
void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    // Leaves this helper alone, not the calling test, and keeps the indexes below in range.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1.0f / 32768.0f) << "sample " << i;
}

const AudioClip ramp("ramp", 100, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
const AudioClip dc("dc", 100, std::vector<float>(3, 0.5f));

}  // namespace

TEST(Mixer, LoopWrapsAndVolumeScales) {
    Mixer m(100);
    m.submit({{1, &ramp, 0.5f, 1.0f, true, false}});
    expectSamples(render(m, 10), {0.05f, 0.1f, 0.15f, 0.2f, 0.05f, 0.1f, 0.15f, 0.2f, 0.05f, 0.1f});
    // The next buffer goes on where the last one stopped.
    expectSamples(render(m, 2), {0.15f, 0.2f});
}

TEST(Mixer, VoicesSumAndAClipWithoutLoopEnds) {
    Mixer m(100);
    m.submit({{2, &dc, 1.0f, 1.0f, false, false}, {1, &ramp, 1.0f, 1.0f, false, false}});
    // dc has three samples and ramp four: 0.5 + 0.1 = 0.6 at first, then 0.4 from ramp by itself,
    // then silence.
    expectSamples(render(m, 6), {0.6f, 0.7f, 0.8f, 0.4f, 0.0f, 0.0f});
    EXPECT_EQ(m.activeVoices(), 0u);
}

TEST(Mixer, LoudSumsAreClampedNotWrapped) {
    Mixer m(100);
    m.submit({{1, &dc, 1.0f, 1.0f, true, false}, {2, &dc, 1.0f, 1.0f, true, false}, {3, &dc, -4.0f, 1.0f, true, false}});
    // 0.5 + 0.5 - 2 = -1, exactly at the limit; dropping the negative voice leaves 1.0.
    expectSamples(render(m, 2), {-1.0f, -1.0f});
    m.submit({{1, &dc, 1.0f, 1.0f, true, false}, {2, &dc, 1.0f, 1.0f, true, false}, {4, &dc, 1.0f, 1.0f, true, false}});
    // Three voices of 0.5 make 1.5, which is held at 1.0.
    auto out = render(m, 2);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
}

TEST(Mixer, PausedVoiceHoldsItsPlaceAndAMissingVoiceStops) {
    Mixer m(100);
    m.submit({{1, &ramp, 1.0f, 1.0f, true, false}});
    expectSamples(render(m, 1), {0.1f});
    m.submit({{1, &ramp, 1.0f, 1.0f, true, true}});
    expectSamples(render(m, 3), {0.0f, 0.0f, 0.0f});
    m.submit({{1, &ramp, 1.0f, 1.0f, true, false}});
    // The three paused frames did not move the position, so the sample after 0.1 comes next.
    expectSamples(render(m, 2), {0.2f, 0.3f});
    m.submit({});
    expectSamples(render(m, 2), {0.0f, 0.0f});
}

TEST(Mixer, ANewKeyRestartsTheClip) {
    Mixer m(100);
    m.submit({{1, &ramp, 1.0f, 1.0f, true, false}});
    render(m, 3);
    m.submit({{5, &ramp, 1.0f, 1.0f, true, false}});
    expectSamples(render(m, 2), {0.1f, 0.2f});
}

TEST(Mixer, PitchAndRateConversionInterpolate) {
    Mixer m(200);  // output twice the clip's rate: half steps between samples
    m.submit({{1, &ramp, 1.0f, 1.0f, false, false}});
    // The position moves by half a sample a frame. The last value lies halfway between 0.4 and the
    // silence after the clip.
    expectSamples(render(m, 8), {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f});
    Mixer fast(100);
    fast.submit({{1, &ramp, 1.0f, 2.0f, true, false}});
    expectSamples(render(fast, 4), {0.1f, 0.3f, 0.1f, 0.3f});
}

TEST(Mixer, VolumeChangesGlideOverOneBuffer) {
    Mixer m(100);
    m.submit({{1, &dc, 0.0f, 1.0f, true, false}});
    render(m, 4);
    m.submit({{1, &dc, 1.0f, 1.0f, true, false}});
    // The volume climbs by a quarter each frame, 0.25 to 1, times the clip's 0.5. The next buffer
    // stays at the full volume.
    expectSamples(render(m, 4), {0.125f, 0.25f, 0.375f, 0.5f});
    expectSamples(render(m, 2), {0.5f, 0.5f});
}

TEST(Mixer, WritesEveryChannel) {
    Mixer m(100);
    m.submit({{1, &ramp, 1.0f, 1.0f, true, false}});
    std::vector<float> out(4);
    m.render(out.data(), 2, 2);
    // Channels are interleaved, and the position moves once a frame, not once a channel.
    expectSamples(out, {0.1f, 0.1f, 0.2f, 0.2f});
}
