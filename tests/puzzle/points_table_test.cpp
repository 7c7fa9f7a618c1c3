// The points a finished puzzle is worth: every cell of the difficulty-by-rotation table, and
// nothing for a difficulty the board does not have.
#include <gtest/gtest.h>

#include "puzzle/game_manager.h"

namespace {

TEST(PointsTableTest, EachDifficultyAndRotationGivesItsOwnPoints) {
  struct Case {
    int difficulty;
    bool rotation;
    float points;
  };
  const Case cases[] = {
      {1, false, 3.0f}, {1, true, 5.0f},  {2, false, 6.0f}, {2, true, 10.0f},
      {3, false, 10.0f}, {3, true, 18.0f}, {0, false, 0.0f}, {0, true, 0.0f},
      {4, false, 0.0f}, {4, true, 0.0f},  {-1, true, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameManager::Points(c.difficulty, c.rotation), c.points)
        << "difficulty " << c.difficulty << (c.rotation ? ", rotation on" : ", rotation off");
  }
}

}  // namespace
