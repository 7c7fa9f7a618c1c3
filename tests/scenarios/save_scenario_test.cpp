// The whole road of a colouring through the real binary, from the start-up screen to the answer
// to the save question: a yes photographs the picture into its album thumbnail and the gallery
// and comes back to the album once the photo is done; a no wipes the picture and writes nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/config.h"
#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Frame;
using testsupport::Pixel;

constexpr engine::Rgba32 kWhite{255, 255, 255, 255};
constexpr engine::Rgba32 kFirstColour{255, 59, 48, 255};  // the paint can's first colour
constexpr const char* kButtonPath = "Album Canvas/Groups Slider/Groups/Group-01/Shape-1";
// The cat's belly, as a share of its picture from the top left; tapped at (960, 718) of the
// colouring screen.
constexpr float kBellyU = 0.5f, kBellyV = 700.0f / 1024.0f;

struct ScenarioRun {
  fs::path dir;
  testsupport::AppResult result;
  nlohmann::json albumTree;
  nlohmann::json settings;
};

// From the start-up screen: the menu after five seconds, colouring mode, the album.
constexpr const char* kFromStartUp =
    "wait 4.9\nexpect-scene Logo\nwait 0.2\nexpect-scene Menu\n"
    "wait 0.6\ntap-object GateCancel\nframes 2\ntap-object ColouringMode\ntap-object PlayButton\nwait 1.2\n"
    "expect-scene Album\n";
// Started in the album, for the runs that are about the answer alone.
constexpr const char* kFromAlbum = "expect-scene Album\n";

// `start`, then the first picture, its belly filled with the paint can, Back, and `answer`
// tapped; then `afterAnswer` runs.
ScenarioRun ColourAndAnswer(const char* answer, const std::string& afterAnswer, const char* start = kFromStartUp) {
  ScenarioRun run{testsupport::FreshDir("run"), {}, nullptr, nullptr};
  const auto file = [&](const char* name) { return (run.dir / name).string(); };
  std::ostringstream s;
  s << start;
  s << "wait 0.3\ntap-object Shape-1\nwait 1.2\nexpect-scene Coloring\nwait 2\n";
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\ntap 960 718\nwait 0.5\n";
  s << "screenshot " << file("coloured.png") << "\n";
  s << "tap-object BackButton\nwait 0.3\nscreenshot " << file("question.png") << "\n";
  s << "tap-object " << answer << "\n" << afterAnswer;
  // Past the curtain's reveal, so the album is seen in its own colours.
  s << "wait 0.6\nscreenshot " << file("album.png") << "\ndump tree " << file("album.json") << "\n";
  s << "dump settings " << file("settings.json") << "\n";
  const std::string scene = start == kFromAlbum ? " --scene Album" : "";
  run.result = testsupport::RunApp(s.str(), "--seed 7" + scene, run.dir);
  if (fs::exists(run.dir / "album.json"))
    run.albumTree = nlohmann::json::parse(testsupport::ReadAll(run.dir / "album.json"));
  if (fs::exists(run.dir / "settings.json"))
    run.settings = nlohmann::json::parse(testsupport::ReadAll(run.dir / "settings.json"));
  return run;
}

const nlohmann::json* Find(const nlohmann::json& tree, const std::string& path) {
  for (const auto& e : tree)
    if (e["path"] == path) return &e;
  return nullptr;
}

// The belly of the picture drawn in the rectangle [x, y, width, height] of the frame.
engine::Rgba32 Belly(const engine::Texture& frame, const nlohmann::json& rect) {
  const float x = rect[0].get<float>(), y = rect[1].get<float>(), w = rect[2].get<float>(), h = rect[3].get<float>();
  return Pixel(frame, static_cast<int>(x + w * kBellyU), static_cast<int>(y + h * kBellyV));
}

std::vector<fs::path> GalleryFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  const fs::path album = dir / "pictures" / engine::Config{}.productName;
  if (fs::exists(album))
    for (const auto& entry : fs::directory_iterator(album)) files.push_back(entry.path());
  return files;
}

// A picture the child has coloured is on screen before the question is answered.
void ExpectColoured(const ScenarioRun& run) {
  const auto frame = Frame(run.dir / "coloured.png");
  ASSERT_TRUE(frame);
  EXPECT_EQ(Pixel(*frame, 1025, 735), kFirstColour);
}

const fs::path kThumbnail = "cache/0 - Images.png";
const std::string kStoredFills = "0 Shape -HistorySize";
const std::string kFirstFillColour = "0 Shape -Element0-newColor";

// What a yes keeps: the fill in the store, the photo as the thumbnail shown over the album's
// button, one picture in the gallery.
void ExpectKept(const ScenarioRun& run) {
  ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
  ExpectColoured(run);
  ASSERT_TRUE(run.settings.is_object());
  EXPECT_EQ(run.settings[kStoredFills]["value"], 1);
  EXPECT_EQ(run.settings[kFirstFillColour]["value"], "255,59,48,255");
  ASSERT_TRUE(fs::exists(run.dir / kThumbnail));
  const auto photo = Frame(run.dir / kThumbnail);
  ASSERT_TRUE(photo);
  EXPECT_EQ(Belly(*photo, {0, 0, photo->width(), photo->height()}), kFirstColour);
  EXPECT_EQ(GalleryFiles(run.dir).size(), 1u);
  const auto* overlay = Find(run.albumTree, std::string(kButtonPath) + "/Image(Clone)");
  ASSERT_TRUE(overlay);
  EXPECT_EQ((*overlay)["active"], true);
  const auto album = Frame(run.dir / "album.png");
  ASSERT_TRUE(album);
  EXPECT_EQ(Belly(*album, (*overlay)["screen_rect"]), kFirstColour);
}

// What a no leaves: nothing stored, no photo, and the album's button shows the live picture,
// white again.
void ExpectDropped(const ScenarioRun& run) {
  ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
  ExpectColoured(run);
  ASSERT_TRUE(run.settings.is_object());
  EXPECT_FALSE(run.settings.contains(kStoredFills) && run.settings[kStoredFills]["value"] != 0);
  EXPECT_FALSE(run.settings.contains(kFirstFillColour));
  EXPECT_FALSE(fs::exists(run.dir / kThumbnail));
  EXPECT_TRUE(GalleryFiles(run.dir).empty());
  EXPECT_EQ(Find(run.albumTree, std::string(kButtonPath) + "/Image(Clone)"), nullptr);
  const auto* button = Find(run.albumTree, kButtonPath);
  ASSERT_TRUE(button);
  const auto album = Frame(run.dir / "album.png");
  ASSERT_TRUE(album);
  EXPECT_EQ(Belly(*album, (*button)["screen_rect"]), kWhite);
}

TEST(SaveScenario, AYesPhotographsThePictureIntoTheAlbumAndTheGallery) {
  // The photo takes 0.5 s to the crop and 1.2 s more, then the curtain's second: the album
  // is there about 2.7 s after the answer, not before.
  const ScenarioRun run = ColourAndAnswer("SaveYes", "wait 2.6\nexpect-scene Coloring\nwait 0.2\nexpect-scene Album\n");
  ExpectKept(run);

  // The thumbnail: the coloured picture as a 24-bit PNG.
  const std::string png = testsupport::ReadAll(run.dir / kThumbnail);
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<int>(png[24]), 8) << "bits per channel";
  EXPECT_EQ(static_cast<int>(png[25]), 2) << "colour type: RGB, no alpha";

  // The question dims the whole screen behind it, the model picture in the corner too.
  const auto coloured = Frame(run.dir / "coloured.png");
  const auto question = Frame(run.dir / "question.png");
  ASSERT_TRUE(coloured && question);
  for (const auto& [x, y] : {std::pair{1720, 40}, std::pair{1790, 60}}) {
    const engine::Rgba32 bright = Pixel(*coloured, x, y), dimmed = Pixel(*question, x, y);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (bright.r + bright.g + bright.b) * 3 / 4) << x << "," << y;
  }

  // A JPEG in the product's gallery album, under the game's name with a number.
  const auto gallery = GalleryFiles(run.dir);
  ASSERT_EQ(gallery.size(), 1u);
  const std::string name = gallery[0].filename().string();
  EXPECT_TRUE(name.starts_with("Tavik & Morlen") && name.ends_with(".jpg")) << name;
  EXPECT_EQ(testsupport::ReadAll(gallery[0]).substr(0, 2), "\xFF\xD8");

  // The album lays the thumbnail over the picture's button, a little larger than it.
  const auto* button = Find(run.albumTree, kButtonPath);
  const auto* overlay = Find(run.albumTree, std::string(kButtonPath) + "/Image(Clone)");
  ASSERT_TRUE(button && overlay);
  const auto& rect = (*overlay)["screen_rect"];
  const auto& under = (*button)["screen_rect"];
  EXPECT_NEAR(rect[2].get<float>(), under[2].get<float>() * 1.025f, 1.0f);
  EXPECT_NEAR(rect[0].get<float>() + rect[2].get<float>() / 2, under[0].get<float>() + under[2].get<float>() / 2, 1.0f);
}

TEST(SaveScenario, ANoWipesThePictureAndWritesNothing) {
  ExpectDropped(ColourAndAnswer("SaveNo", "wait 1.2\nexpect-scene Album\n"));
}

// A second tap where an answer was: once just after the first answer, and,
// after a yes, again while the photo shows the panels round the question once more.
struct SecondAnswer {
  const char* first;
  const char* second;
};

void PrintTo(const SecondAnswer& answers, std::ostream* out) { *out << answers.first << " then " << answers.second; }

class SaveScenarioSecondAnswer : public ::testing::TestWithParam<SecondAnswer> {};

TEST_P(SaveScenarioSecondAnswer, KeepsWhatTheFirstAnswerSays) {
  // The buttons' centres on the question card.
  const std::map<std::string, std::string> at = {{"SaveYes", "760 670"}, {"SaveNo", "1160 670"}};
  const bool yes = std::string(GetParam().first) == "SaveYes";
  const std::string again = "tap " + at.at(GetParam().second) + "\n";
  std::string after = "wait 0.3\n" + again;
  after += yes ? "wait 1.5\n" + again + "wait 1.5\n" : "wait 1.2\n";
  after += "expect-scene Album\n";
  const ScenarioRun run = ColourAndAnswer(GetParam().first, after, kFromAlbum);
  if (yes) {
    ExpectKept(run);
  } else {
    ExpectDropped(run);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveScenarioSecondAnswer,
                         ::testing::Values(SecondAnswer{"SaveYes", "SaveYes"}, SecondAnswer{"SaveYes", "SaveNo"},
                                           SecondAnswer{"SaveNo", "SaveYes"}),
                         [](const auto& test) { return std::string(test.param.first) + "Then" + test.param.second; });

}  // namespace
