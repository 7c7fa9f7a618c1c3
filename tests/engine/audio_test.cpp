// Audio: clip lengths from the bytes, the play log (volume, mute, master volume), one-shot
// objects that remove themselves, and devices that are absent or fail to open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"

using namespace engine;

namespace {

// Builds small WAV and Ogg streams byte by byte, turns them into clips and checks what AudioSource
// records in AudioLog, rather than what is heard. Game time moves only when a test calls
// RunSeconds or RunFrames on the fixture's World, so the end of a clip is reached without waiting
// for it. The log, the master volume and the device are shared by the whole process, so AudioTest
// puts them back after each test. Tests that want a device name an SDL driver in the environment
// before they call Audio::EnableDevice(true).
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Leaves out the closing NUL, because the tags in both formats are fixed-length and a further byte
// would shift every field after them.
void Put(std::vector<std::uint8_t>& out, const char* text) {
  for (; *text != '\0'; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// 16-bit mono PCM: a square wave of `seconds` at `rate`.
std::vector<std::uint8_t> Wav(float seconds, int rate = 8000) {
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  std::vector<std::uint8_t> w;
  Put(w, "RIFF");
  // Counts everything after this field: 36 header bytes plus two per sample, so 8036 for the 4000
  // samples of half a second at 8000.
  Put(w, 36 + samples * 2, 4);
  Put(w, "WAVEfmt ");
  Put(w, 16, 4);
  Put(w, 1, 2);  // PCM
  Put(w, 1, 2);  // mono
  Put(w, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
  // 16-bit mono.
  Put(w, static_cast<std::uint32_t>(rate) * 2, 4);
  Put(w, 2, 2);
  Put(w, 16, 2);
  Put(w, "data");
  Put(w, samples * 2, 4);
  // Twenty samples high, twenty low. As a signed 16-bit number 0xE000 is -0x2000, so the wave is
  // even around zero.
  for (std::uint32_t i = 0; i < samples; ++i) Put(w, (i / 20) % 2 == 0 ? 0x2000 : 0xE000, 2);
  return w;
}

// One Ogg page holding one packet (fewer than 255 bytes).
void OggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
  Put(out, "OggS");
  Put(out, 0, 1);  // version
  Put(out, 0, 1);  // flags
  // For Vorbis this is the number of samples up to the end of the page, so the last page tells the
  // length of the stream.
  Put(out, granule, 8);
  Put(out, 1, 4);  // stream
  Put(out, 0, 4);  // page number
  Put(out, 0, 4);  // checksum (not checked when reading the length)
  // One segment, followed by its size. A size of 255 would mean that the packet goes on in another
  // segment, hence the limit on the packet.
  Put(out, 1, 1);
  Put(out, packet.size(), 1);
  out.insert(out.end(), packet.begin(), packet.end());
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioLog::Clear(); }
  // Runs after a failed assertion too, so an open device, a driver name or a silenced listener
  // does not reach the next test.
  void TearDown() override {
    Audio::EnableDevice(false);
    unsetenv("SDL_AUDIODRIVER");
    AudioListener::SetVolume(1.0f);
    AudioLog::Clear();
  }
  World world;
  // Half a second long; the times in the tests below are chosen around that.
  std::shared_ptr<AudioClip> click = AudioClip::FromBytes("Click", Wav(0.5f));
};

TEST_F(AudioTest, ClipLengthComesFromTheBytes) {
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name(), "Click");
  EXPECT_FLOAT_EQ(click->length(), 0.5f);
  EXPECT_EQ(click->frequency(), 8000);

  // The Vorbis identification packet: type 1, the word "vorbis" and the version, then the fields
  // named below.
  std::vector<std::uint8_t> id{1};
  Put(id, "vorbis");
  Put(id, 0, 4);
  Put(id, 2, 1);      // channels
  Put(id, 44100, 4);  // rate
  for (int i = 0; i < 3; ++i) Put(id, 0, 4);  // bitrates
  Put(id, 0xB8, 1);   // block sizes
  Put(id, 1, 1);      // framing
  std::vector<std::uint8_t> ogg;
  OggPage(ogg, 0, id);
  // 66150 samples at 44100 per second make 1.5 s. The body is just zeros, since the length is
  // found without decoding it.
  OggPage(ogg, 66150, std::vector<std::uint8_t>(40, 0));
  auto song = AudioClip::FromBytes("Song", ogg);
  ASSERT_NE(song, nullptr);
  EXPECT_FLOAT_EQ(song->length(), 1.5f);
  EXPECT_EQ(song->channels(), 2);

  EXPECT_EQ(AudioClip::FromBytes("Noise", {1, 2, 3, 4}), nullptr);
  EXPECT_TRUE(Log::ContainsError("Audio clip \"Noise\" is not readable WAV or Ogg Vorbis data"));
}

TEST_F(AudioTest, PlaysAreLoggedWithVolumeMuteAndMasterVolume) {
  auto stamp = GameObject::Create("StampSound");
  auto* source = stamp->AddComponent<AudioSource>();
  source->clip = click;
  source->volume = 0.5f;
  source->Play();
  source->mute = true;
  // Volumes multiply, 0.5 x 0.5 = 0.25, and a muted play is still logged.
  source->PlayOneShot(click, 0.5f);
  // The master volume is logged in a field of its own, so the last play keeps volume 0.5 beside a
  // master volume of 0.
  AudioListener::SetVolume(0.0f);
  source->mute = false;
  source->loop = true;
  source->Play();
  source->PlayOneShot(nullptr);  // nothing to play: nothing logged

  const std::vector<AudioPlay> expected{
      {"Click", "StampSound", 0.5f, 1.0f, false, false, false},
      {"Click", "StampSound", 0.25f, 1.0f, true, true, false},
      {"Click", "StampSound", 0.5f, 0.0f, false, false, true},
  };
  EXPECT_EQ(AudioLog::Plays(), expected);
}

TEST_F(AudioTest, PlayOnAwakeAndInactiveSources) {
  std::shared_ptr<GameObject> held;
  {
    // Objects made inside the scope wake when it ends, which leaves time to set clip and
    // playOnAwake first.
    BuildScope build;
    auto music = GameObject::Create("AudioSources");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = click;
    auto quiet = GameObject::Create("Quiet");
    auto* off = quiet->AddComponent<AudioSource>();
    off->clip = click;
    off->playOnAwake = false;
  }
  // Only "AudioSources" played on waking; "Quiet" had it switched off.
  ASSERT_EQ(AudioLog::Plays().size(), 1u);
  EXPECT_EQ(AudioLog::Plays()[0].source, "AudioSources");

  auto* source = GameObject::Find("AudioSources")->GetComponent<AudioSource>();
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(click);
  EXPECT_EQ(AudioLog::Plays().size(), 1u) << "a disabled source stays silent and unrecorded";
  source->SetEnabled(true);  // becoming active again plays on awake
  EXPECT_EQ(AudioLog::Plays().size(), 2u);
}

TEST_F(AudioTest, IsPlayingFollowsTheClipUntilStopped) {
  auto o = GameObject::Create("Player");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = click;
  source->playOnAwake = false;
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  world.RunSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  // Now 0.6 s in all, past the 0.5 s clip.
  world.RunSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  // Four clip lengths, so only looping can keep it playing.
  world.RunSeconds(2.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotAtPointIsGoneAfterTheClipsLength) {
  auto shot = AudioSource::PlayClipAtPoint(click, {2, 3, 0}, 0.8f);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->name(), "one shot audio");
  EXPECT_EQ(shot->transform().position(), (Vec3{2, 3, 0}));
  ASSERT_EQ(AudioLog::Plays().size(), 1u);
  EXPECT_EQ(AudioLog::Plays()[0], (AudioPlay{"Click", "one shot audio", 0.8f, 1.0f, false, false, false}));

  // 0.45 s is just short of the clip's end and the next step reaches 0.55 s. The handle turns
  // false once its object is gone.
  world.RunSeconds(0.45);
  EXPECT_TRUE(shot);
  world.RunSeconds(0.1);
  EXPECT_FALSE(shot);
  // Without a clip no object is made and the handle is empty from the start.
  EXPECT_FALSE(AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f));
}

TEST_F(AudioTest, DeviceOpensOnlyWhenEnabledAndFailureIsSilent) {
  auto o = GameObject::Create("Music");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = click;  // set after the object woke: nothing played on awake
  source->Play();
  EXPECT_FALSE(Audio::DeviceOpen()) << "no device unless enabled";

  // A driver that does not exist: the open fails once, is said on a plain line, and plays stay
  // recorded.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::EnableDevice(true);
  source->Play();
  source->Play();
  EXPECT_FALSE(Audio::DeviceOpen());
  // One play before the device was enabled and two after the failed open.
  EXPECT_EQ(AudioLog::Plays().size(), 3u);
  int failures = 0;
  // Counts plain lines only. Two plays with one such line show that the open is not tried again
  // for each play.
  for (const auto& line : Log::Lines()) failures += !line.error && line.text.starts_with(Audio::kNoSoundLog) ? 1 : 0;
  EXPECT_EQ(failures, 1);

  // SDL's dummy driver opens without hardware and really mixes.
  Audio::EnableDevice(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::EnableDevice(true);
  source->Play();
  EXPECT_TRUE(Audio::DeviceOpen());
  source->volume = 0.2f;
  world.RunFrames(3);
  // Changing the volume of a sounding clip adds no play.
  EXPECT_EQ(AudioLog::Plays().size(), 4u);
  Audio::EnableDevice(false);
  EXPECT_FALSE(Audio::DeviceOpen());
}

TEST_F(AudioTest, ASoundCardThatIsNotThereIsOnePlainLineAndNothingOnStandardError) {
  auto o = GameObject::Create("Music");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = click;
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CARD", "PicturePlayNoSuchCard", 1);
  char pattern[] = "/tmp/audio-stderr-XXXXXX";
  const int capture = mkstemp(pattern);
  ASSERT_GE(capture, 0);
  // Text already buffered goes to the real standard error before the descriptor is swapped.
  std::fflush(stderr);
  const int saved = dup(2);
  // Redirects the descriptor itself, which also catches what the sound libraries print without
  // going through this program's streams.
  dup2(capture, 2);
  Audio::EnableDevice(true);
  source->Play();
  // Whatever is still buffered must reach the capture file before the old descriptor returns.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  unsetenv("ALSA_CARD");
  // The seek to the end gives the size; pread then reads from offset 0 whatever the file position.
  std::string noise(static_cast<std::size_t>(lseek(capture, 0, SEEK_END)), '\0');
  EXPECT_EQ(pread(capture, noise.data(), noise.size(), 0), static_cast<ssize_t>(noise.size()));
  close(capture);
  unlink(pattern);

  EXPECT_EQ(noise, "");
  if (Audio::DeviceOpen()) GTEST_SKIP() << "the sound system opened a device of its own";
  std::vector<std::string> lines;
  for (const auto& line : Log::Lines()) {
    EXPECT_FALSE(line.error) << line.text;
    lines.push_back(line.text);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with(Audio::kNoSoundLog)) << lines[0];
}

}  // namespace
