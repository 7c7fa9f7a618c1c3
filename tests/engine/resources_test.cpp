// The resource registry: finding the asset folder, loading and sharing by path, refusing paths
// that leave the folder, listing; and the shipped art and sounds, checked where the game
// relies on them (every name it loads, icon sizes, the star tile, the sound format and level).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so a test can name a nested path in one call. Binary mode
// keeps PNG and WAV bytes from being changed by line-end translation. Opening truncates, so
// writing a path a second time replaces the file, which the cache test relies on.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Fills the whole picture with one colour, so a decoded result can be judged by its size and a
// single pixel.
std::string Png(int w, int h, Rgba32 colour) {
  Texture t(w, h);
  for (Rgba32& p : t.MutablePixels()) p = colour;
  return EncodePng(t);
}

// 16-bit mono PCM silence.
std::string Wav(int frames) {
  std::string w;
  // Appends the low n bytes of v, lowest byte first, as WAV files store numbers: 8000 is 0x1F40,
  // so put(8000, 4) adds 40 1F 00 00.
  const auto put = [&w](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  w += "RIFF";
  // The RIFF size leaves out the tag and the size field itself: 36 further header bytes plus two
  // per frame. For 800 frames that is 1636, in a file of 1644 bytes.
  put(36 + static_cast<std::uint32_t>(frames) * 2, 4);
  w += "WAVEfmt ";
  // In order: 16 bytes of format data, PCM, one channel, 8000 frames a second, 16000 bytes a
  // second, 2 bytes a frame, 16 bits a sample. The byte rate and frame size follow from the others
  // and must be changed along with them.
  put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
  w += "data";
  put(static_cast<std::uint32_t>(frames) * 2, 4);
  w.append(static_cast<std::size_t>(frames) * 2, '\0');
  return w;
}

// The asset-root variable as a test wants it, put back afterwards.
struct RootVariable : testsupport::ScopedEnv {
  // Null becomes nullopt, which asks for the variable to be absent; building a std::string from a
  // null pointer would be undefined.
  explicit RootVariable(const char* value)
      : ScopedEnv(Resources::kRootVariable, value ? std::optional<std::string>(value) : std::nullopt) {}
};

// Gives each test a small asset tree with one file per situation: pictures at two depths, a file
// of another type, a sound, a damaged picture, and a good picture just outside the root. The
// listing test names the exact contents, so a file added here must be added there too.
class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root sits one level below the fresh directory, which leaves room for a file beside it
    // that still belongs to this test.
    root_ = testsupport::FreshDir("resources") / "root";
    Write(root_ / Resources::kMarkerFile, "");
    Write(root_ / "Pics/a.png", Png(3, 2, {255, 0, 0, 255}));
    Write(root_ / "Pics/sub/b.png", Png(1, 1, {0, 0, 255, 255}));
    Write(root_ / "Pics/notes.txt", "not a resource");
    Write(root_ / "Sounds/beep.wav", Wav(800));
    // Has a picture's extension, so it is found by name and fails only once it is decoded.
    Write(root_ / "broken.png", "\x89PNG but not really");
    // Named "root-outside.png" next to "root", so its full path begins with the same text as the
    // root's. A containment check that compared plain strings instead of path components would let
    // it through.
    Write(root_.parent_path() / (root_.filename().string() + "-outside.png"), Png(1, 1, {0, 0, 0, 255}));
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    // An explicit root wins over the environment and the default search, so it has to be dropped
    // or later tests would go on using this folder.
    Resources::SetRoot({});
  }
  fs::path root_;
};

TEST_F(ResourceFolder, LoadsOnceAndSharesTheTextureAndSprite) {
  const auto a = Resources::LoadTexture("Pics/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 3);
  EXPECT_EQ(a->height(), 2);
  // Counting from 0, (2, 1) is the far corner of the 3 x 2 picture.
  EXPECT_EQ(a->GetPixel(2, 1), (Rgba32{255, 0, 0, 255}));
  // Compares pointers: the second load must give the same object, not an equal one.
  EXPECT_EQ(Resources::LoadTexture("Pics/a"), a);

  const auto sprite = Resources::LoadSprite("Pics/a");
  ASSERT_NE(sprite, nullptr);
  // The sprite wraps the texture already loaded instead of decoding the file a second time.
  EXPECT_EQ(sprite->texture, a);
  EXPECT_EQ(sprite->name, "a");
  EXPECT_EQ(sprite->rect.width, 3.0f);
  EXPECT_EQ(sprite->rect.height, 2.0f);
  EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(Resources::LoadSprite("Pics/a"), sprite);

  // The file changing under a loaded resource does not change it until the cache is dropped.
  Write(root_ / "Pics/a.png", Png(5, 5, {0, 255, 0, 255}));
  EXPECT_EQ(Resources::LoadTexture("Pics/a")->width(), 3);
  Resources::ClearCache();
  EXPECT_EQ(Resources::LoadTexture("Pics/a")->width(), 5);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourceFolder, AMadePictureIsMadeOnceAndGoesWithTheLoadedOnes) {
  // Counts real calls of the maker, so a count of 1 after two requests shows that the second was
  // answered from the cache.
  int made = 0;
  const auto make = [&made] {
    ++made;
    return Sprite::Create(std::make_shared<Texture>(1, 1), {0, 0, 1, 1});
  };
  const auto first = Resources::MadeSprite("painted", make);
  EXPECT_EQ(Resources::MadeSprite("painted", make), first);
  EXPECT_EQ(made, 1);
  // Keys are the maker's own: a resource path of the same name is another thing.
  EXPECT_NE(Resources::LoadSprite("Pics/a"), Resources::MadeSprite("Pics/a", make));
  EXPECT_EQ(made, 2);
  // What could not be made is tried again next time.
  int failed = 0;
  // The empty result must not be remembered: both requests reach the maker, so the count ends at
  // 2.
  const auto fail = [&failed] {
    ++failed;
    return std::shared_ptr<Sprite>();
  };
  EXPECT_EQ(Resources::MadeSprite("missing", fail), nullptr);
  EXPECT_EQ(Resources::MadeSprite("missing", fail), nullptr);
  EXPECT_EQ(failed, 2);

  Resources::ClearCache();
  // The test still holds the old sprite through first, so a new one cannot land at the same
  // address and the pointer comparison is reliable.
  EXPECT_NE(Resources::MadeSprite("painted", make), first);
  EXPECT_EQ(made, 3);
}

TEST_F(ResourceFolder, ACopyCanBePaintedWithoutTouchingTheSharedTexture) {
  const auto shared = Resources::LoadTexture("Pics/a");
  const auto copy = Resources::LoadTextureCopy("Pics/a");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, shared);
  // Compares the pixels themselves; the line before has already shown that the two are separate
  // objects.
  EXPECT_EQ(copy->GetPixels32(), shared->GetPixels32());
  copy->SetPixel(0, 0, {1, 2, 3, 4});
  EXPECT_EQ(shared->GetPixel(0, 0), (Rgba32{255, 0, 0, 255}));
  // Copies are not cached: asking again gives another object, not the one just painted.
  EXPECT_NE(Resources::LoadTextureCopy("Pics/a"), copy);
}

TEST_F(ResourceFolder, MissingOrForeignPathsGiveNoneAndAnErrorLine) {
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {"Pics/none", "no such file"},
      {"Pics/notes", "only .png is a picture"},
      {"Pics", "a folder"},
      {"", "empty"},
      {"../" + root_.filename().string() + "-outside", "leaves the asset folder, to a file that exists"},
      {"Pics/../../x", "leaves the asset folder"},
      {"/etc/hostname", "absolute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " (" + c.why + ")");
    // Emptied for each case, so that an error left by an earlier path cannot satisfy this one's
    // check.
    Log::Clear();
    EXPECT_EQ(Resources::LoadTexture(c.path), nullptr);
    EXPECT_EQ(Resources::LoadSprite(c.path), nullptr);
    EXPECT_EQ(Resources::LoadClip(c.path), nullptr);
    EXPECT_FALSE(Resources::Exists(c.path));
    EXPECT_TRUE(Log::ContainsError("Resource not found: " + c.path));
  }
  // A damaged file is refused by the decoder, which says why.
  Log::Clear();
  EXPECT_EQ(Resources::LoadTexture("broken"), nullptr);
  // Exactly one line: a file that exists but cannot be decoded must not be reported as missing as
  // well.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Lines()[0].error);
  EXPECT_NE(Log::Lines()[0].text.find("broken"), std::string::npos) << Log::Lines()[0].text;
}

TEST_F(ResourceFolder, ExistsAndListSeePicturesAndSoundsOnly) {
  EXPECT_TRUE(Resources::Exists("Pics/a"));
  EXPECT_TRUE(Resources::Exists("Pics/sub/b"));
  EXPECT_TRUE(Resources::Exists("Sounds/beep"));
  // Names come back relative to the root, not to the folder asked about, and without extension, so
  // they can be passed straight to the loaders. Subfolders are included and notes.txt is left out.
  EXPECT_EQ(Resources::List("Pics"), (std::vector<std::string>{"Pics/a", "Pics/sub/b"}));
  EXPECT_EQ(Resources::List("Pics/sub"), (std::vector<std::string>{"Pics/sub/b"}));
  // The order is by byte value, so capitals come before "broken". That damaged file is listed too:
  // listing goes by file name and does not decode.
  EXPECT_EQ(Resources::List(), (std::vector<std::string>{"Pics/a", "Pics/sub/b", "Sounds/beep", "broken"}));
  EXPECT_TRUE(Resources::List("Nothing").empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourceFolder, LoadsSoundsAsSharedClips) {
  const auto clip = Resources::LoadClip("Sounds/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "beep");
  // 800 frames at 8000 a second last 0.1 s.
  EXPECT_NEAR(clip->length(), 0.1f, 1e-3f);
  EXPECT_EQ(Resources::LoadClip("Sounds/beep"), clip);
}

TEST_F(ResourceFolder, TheEnvironmentVariableNamesTheFolderWhenNoneIsSet) {
  // From here the picture is "sub/b", while from root_ it would be "Pics/sub/b", so the load below
  // succeeds only if the variable was followed.
  const fs::path elsewhere = root_ / "Pics";
  Resources::SetRoot({});
  {
    RootVariable env(elsewhere.c_str());
    EXPECT_EQ(Resources::Root(), elsewhere);
    EXPECT_NE(Resources::LoadTexture("sub/b"), nullptr);
    // SetRoot wins over the variable.
    Resources::SetRoot(root_);
    EXPECT_EQ(Resources::Root(), root_);
    EXPECT_NE(Resources::LoadTexture("Pics/a"), nullptr);
  }
  // The root set inside the block would still win over the next variable, so it is dropped first.
  Resources::SetRoot({});
  {
    RootVariable env((root_ / "nowhere").c_str());
    Log::Clear();
    // A variable naming a folder that does not exist gives an empty root; the search does not
    // quietly settle on another folder. This call and the load after it must leave one log line
    // between them.
    EXPECT_TRUE(Resources::Root().empty());
    EXPECT_EQ(Resources::LoadTexture("Pics/a"), nullptr);
    ASSERT_EQ(Log::Lines().size(), 1u) << "the search failing is reported once, not per load";
    EXPECT_NE(Log::Lines()[0].text.find(Resources::kRootVariable), std::string::npos);
    Resources::SetRoot({});
  }
}

// --- the shipped assets, found the way the game finds them ---

class ShippedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot({});
    // Kept for the sound test, which opens the files directly as well as through the registry. If
    // the root is empty, the ASSERT below fails and the test body is not run.
    root_ = Resources::Root();
    ASSERT_FALSE(root_.empty()) << "the build makes the assets folder";
  }
  void TearDown() override { Resources::SetRoot({}); }
  fs::path root_;
};

TEST_F(ShippedAssets, AreFoundInTheBuildTreeWithoutConfiguration) {
  RootVariable env(nullptr);
  // SetUp has already looked for a root, possibly with the variable still set, so the search must
  // start afresh now that it is gone.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root().filename(), "assets");
  EXPECT_TRUE(fs::is_regular_file(Resources::Root() / Resources::kMarkerFile));
}

TEST_F(ShippedAssets, EveryPictureTheGameLoadsIsThere) {
  std::vector<std::string> paths;
  for (int n = 1; n <= 12; ++n) {
    // The middle form has no slash at its end, so the number joins the file name: for 1 the paths
    // are "Resimler/PNG/1", "Resimler/Resim1" and "Resimler/Line/1".
    for (const char* form : {"Resimler/PNG/", "Resimler/Resim", "Resimler/Line/"}) paths.push_back(form + std::to_string(n));
  }
  for (const char* name : {"crayon", "felt_pen", "brush", "rainbow_pen", "sparkle_pen", "eraser", "paint_can",
                           "animal_stamps", "shape_stamps", "hand", "chalk"})
    paths.push_back(std::string("Tools/") + name);
  for (const char* name : {"star", "soft_brush"}) paths.push_back(std::string("Textures/") + name);
  for (const char* name : {"cursor", "cursor_shadow", "undo", "redo", "trash", "next", "previous", "back", "home",
                           "camera", "yes", "no", "dot", "dot_active", "frame", "thickness_dot", "magnifier", "star",
                           "balloon_red", "balloon_blue", "balloon_green", "balloon_yellow"})
    paths.push_back(std::string("UI/") + name);
  for (const char* folder : {"Stamps/Animals", "Stamps/Shapes"}) {
    const auto stamps = Resources::List(folder);
    // The stamps are taken from whatever the folder holds, so without a minimum an empty folder
    // would pass with nothing checked.
    EXPECT_GE(stamps.size(), 12u) << folder;
    paths.insert(paths.end(), stamps.begin(), stamps.end());
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto sprite = Resources::LoadSprite(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->rect.width, 0.0f);
  }
  EXPECT_TRUE(Log::Lines().empty());
}

// Icons and stamps sit on buttons and on the picture: square, 256 px, clear around the art.
TEST_F(ShippedAssets, IconsAndStampsAreSquareWithClearCorners) {
  std::vector<std::string> paths = Resources::List("Tools");
  for (const char* folder : {"Stamps/Animals", "Stamps/Shapes"}) {
    const auto more = Resources::List(folder);
    paths.insert(paths.end(), more.begin(), more.end());
  }
  // 11 tools and at least 12 stamps in each of two folders make 35.
  ASSERT_GE(paths.size(), 35u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto t = Resources::LoadTexture(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 256);
    EXPECT_EQ(t->height(), 256);
    // The first pair fixes the element type, which lets the others be plain braces.
    for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) EXPECT_EQ(t->GetPixel(x, y).a, 0);
  }
}

// The sparkle pen repeats the star along its stroke: a tile whose edges are clear never shows
// a seam, and white art takes the pen's colours.
TEST_F(ShippedAssets, TheStarTileRepeatsWithoutASeamAndIsWhite) {
  const auto star = Resources::LoadTexture("Textures/star");
  ASSERT_NE(star, nullptr);
  int edge = 0, coloured = 0;
  // One index walks all four borders, so the tile is taken to be square. Corners are counted
  // twice, which does not matter when the sum must be 0.
  for (int i = 0; i < star->width(); ++i) {
    edge += star->GetPixel(i, 0).a + star->GetPixel(i, star->height() - 1).a;
    edge += star->GetPixel(0, i).a + star->GetPixel(star->width() - 1, i).a;
  }
  // Counts visible pixels whose three channels differ. Fully clear pixels may hold any colour, and
  // equal channels, grey included, count as uncoloured.
  for (const Rgba32 p : star->GetPixels32()) coloured += p.a > 0 && (p.r != p.g || p.g != p.b);
  EXPECT_EQ(edge, 0);
  EXPECT_EQ(coloured, 0);
}

struct Wave {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
};

// Reads n bytes, lowest first, by starting at the highest: 44 AC gives 0xAC44, or 44100. The cast
// to unsigned char keeps bytes of 0x80 and above from being sign-extended into the result. The
// caller must make sure that at + n lies within the string.
std::uint32_t Le(const std::string& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Reads the stored header and samples directly, so the tests see the file's own format and not
// what a decoder made of it. A missing file, wrong tags or a chunk running past the end gives
// nullopt.
std::optional<Wave> ReadWave(const fs::path& file) {
  const auto bytes = App::ReadFile(file);
  if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  Wave w;
  // Chunks start after the 12-byte file header, each with a 4-byte tag and a 4-byte size. Tags not
  // handled below are stepped over, so extra chunks do no harm.
  for (std::size_t at = 12; at + 8 <= bytes->size();) {
    const std::string id = bytes->substr(at, 4);
    const std::size_t size = Le(*bytes, at + 4, 4);
    if (at + 8 + size > bytes->size()) return std::nullopt;
    if (id == "fmt ") {
      w.format = static_cast<int>(Le(*bytes, at + 8, 2));
      w.channels = static_cast<int>(Le(*bytes, at + 10, 2));
      w.rate = static_cast<int>(Le(*bytes, at + 12, 4));
      w.bits = static_cast<int>(Le(*bytes, at + 22, 2));
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(Le(*bytes, at + 8 + i, 2)));
    }
    // Chunks are padded to an even length and the size does not count the pad byte: a chunk of 5
    // bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

// Full scale, 32768, is 0 dB, and a sample of about 8231 is -12 dB. A sample of 0 gives minus
// infinity, so a wholly silent file fails the peak check.
double Dbfs(int sample) { return 20.0 * std::log10(std::abs(sample) / 32768.0); }

// Children play with the volume up: every sound peaks near -12 dBFS and starts and ends in
// silence, so none clicks; the music loop joins its end to its start without a jump.
TEST_F(ShippedAssets, SoundsAreQuietMonoClipsThatNeverClick) {
  const char* sounds[] = {"click", "stamp_pop", "fill_splash", "camera_shutter", "balloon_pop", "success", "music_loop"};
  for (const char* name : sounds) {
    SCOPED_TRACE(name);
    const std::string path = std::string("Sounds/") + name;
    ASSERT_NE(Resources::LoadClip(path), nullptr);
    const auto wave = ReadWave(root_ / (path + ".wav"));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, 1);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->rate, 44100);
    EXPECT_EQ(wave->bits, 16);
    ASSERT_GT(wave->samples.size(), 1000u);
    int peak = 0;
    // Widened to int because -32768 has no positive counterpart in 16 bits.
    for (std::int16_t s : wave->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(Dbfs(peak), -12.0, 1.0);
    const double seconds = static_cast<double>(wave->samples.size()) / wave->rate;
    if (std::string(name) == "music_loop") {
      EXPECT_GE(seconds, 10.0);
      EXPECT_LE(seconds, 20.0);
      // The largest step between neighbouring samples inside the loop sets the limit for the join:
      // going from the last sample back to the first may not jump further than the music already
      // does.
      int step = 0;
      for (std::size_t i = 1; i < wave->samples.size(); ++i)
        step = std::max(step, std::abs(wave->samples[i] - wave->samples[i - 1]));
      EXPECT_LE(std::abs(wave->samples.front() - wave->samples.back()), step);
    } else {
      EXPECT_LE(seconds, 2.0);
      // 64 out of 32768 is about -54 dBFS, close enough to silence for a start or an end.
      EXPECT_LT(std::abs(static_cast<int>(wave->samples.front())), 64);
      EXPECT_LT(std::abs(static_cast<int>(wave->samples.back())), 64);
    }
  }
}

}  // namespace
