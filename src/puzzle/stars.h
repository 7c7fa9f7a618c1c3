// The stars of the picture list: up to three per picture for the difficulties finished, and the
// total out of 36.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class ItemVeriTabani;

class Stars : public engine::ComponentOf<Stars> {
 public:
  static constexpr const char* kTotalSuffix = "/36";

  std::vector<engine::Ref<engine::GameObject>> YildizBase;  // per picture, three star children
  engine::Ref<engine::Text> YildizTxt;  // the total, "n/36"

  void Start() override;
  void GecGel();  // show each picture's stars
  void YildizlariSay();  // count the stars shown
  // Stars earned by a record: 3 for hard, 2 for medium, 1 for easy, else 0.
  static int Earned(bool bittiA, bool bittiB, bool bittiC);

 private:
  engine::Ref<ItemVeriTabani> Veritabanim;  // progress store
  int aktifYildiz = 0;  // stars shown
};
