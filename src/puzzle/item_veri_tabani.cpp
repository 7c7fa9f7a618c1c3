// Loading, querying and rewriting the puzzle progress file.
#include "puzzle/item_veri_tabani.h"

#include "platform/app_services.h"
#include "platform/log.h"

namespace {

// ToJson writes with the same keys that Readable and VerileriOku look up, so a changed spelling no
// longer matches saved files; without a whole number under this one, the entire document is
// rejected.
constexpr const char* kId = "ID";
constexpr const char* kBittiA = "BittiA";
constexpr const char* kBittiB = "BittiB";
constexpr const char* kBittiC = "BittiC";

}  // namespace

ItemVeriTabani::ItemVeriTabani() {
  RegisterOperation("VeriGuncelle", &ItemVeriTabani::VeriGuncelle);
  RegisterOperation("YazVeri", &ItemVeriTabani::YazVeri);
}

std::string ItemVeriTabani::FilePath() { return engine::App::DataDir().string() + kFileName; }

void ItemVeriTabani::IlkAdim() {
  if (!engine::App::FileExists(FilePath())) WriteFirstRunFile();
  const auto text = engine::App::ReadFile(FilePath());
  // A failed read goes on as empty text, and `text` itself is kept to tell the two reasons apart
  // below.
  itemData = engine::ParseJson(text.value_or(std::string{}));
  if (!Readable(itemData)) {
    // Starting over from the defaults, with the damaged text kept where a parent can find it.
    engine::App::SetAsideDamaged(FilePath(), kWhat, text ? kUnreadable : kCannotRead);
    // Must follow the setting aside, since it writes to the same path. It also fills Bosdata,
    // which the next line uses instead of reading the file back.
    WriteFirstRunFile();
    itemData = ToJson(Bosdata);
  }
  VerileriOku();
}

// Appends without clearing database, so a second call would add each record twice.
void ItemVeriTabani::VerileriOku() {
  for (std::size_t i = 0; i < itemData.size(); ++i) {
    const engine::JsonValue& e = itemData[i];
    database.emplace_back(static_cast<int>(e[kId].asInt()), e[kBittiA].asBool(), e[kBittiB].asBool(),
                          e[kBittiC].asBool());
  }
}

Item* ItemVeriTabani::IdileSorgula(int id) {
  for (Item& item : database)
    if (item.ID == id) return &item;
  return nullptr;
}

void ItemVeriTabani::VerileriGir(const Item& GelenDeger, int deger) {
  // Adding may move the vector's elements, so the pointer is looked up again afterwards. Only the
  // ID of GelenDeger is used, not its flags.
  if (deger >= 1 && deger <= 3 && IdileSorgula(GelenDeger.ID) == nullptr) database.emplace_back(GelenDeger.ID, false, false, false);
  if (Item* item = IdileSorgula(GelenDeger.ID)) {
    // Flags are only ever set: a later easy game never clears a finished hard one.
    if (deger >= 1 && deger <= 3) item->BittiA = true;
    // With deger 2, a new record ends as true, true, false; 0 or 4 adds and sets nothing, yet the
    // file is still rewritten.
    if (deger >= 2 && deger <= 3) item->BittiB = true;
    if (deger == 3) item->BittiC = true;
  }
  VeriGuncelle();
}

void ItemVeriTabani::VeriGuncelle() {
  engine::App::WriteFile(FilePath(), engine::WriteJson(ToJson(database)));
  engine::Log::Line(kUpdatedLog);
}

void ItemVeriTabani::YazVeri() {
  // The write replaces the file as one step, so there is no empty file to create first.
  engine::App::WriteFile(FilePath(), engine::WriteJson(ToJson(database)));
  engine::Log::Line(kCreatedLog);
}

engine::JsonValue ItemVeriTabani::ToJson(const std::vector<Item>& items) {
  auto array = engine::JsonValue::Array();
  for (const Item& item : items)
    array.Add(engine::JsonValue::Object()
                  .Set(kId, item.ID)
                  .Set(kBittiA, item.BittiA)
                  .Set(kBittiB, item.BittiB)
                  .Set(kBittiC, item.BittiC));
  return array;
}

// One bad element rejects the whole list, while an empty array passes and leaves database empty.
// The flags are not checked here.
bool ItemVeriTabani::Readable(const engine::JsonValue& document) {
  if (!document.isArray()) return false;
  for (std::size_t i = 0; i < document.size(); ++i)
    if (!document[i].isObject() || !document[i][kId].isInteger()) return false;
  return true;
}

void ItemVeriTabani::WriteFirstRunFile() {
  // IlkAdim can come here twice in one run, so clearing keeps the IDs 1 to 12 single.
  Bosdata.clear();
  for (int i = 1; i <= kFirstRunPictures; ++i) Bosdata.emplace_back(i, false, false, false);
  engine::App::WriteFile(FilePath(), engine::WriteJson(ToJson(Bosdata)));
}

// Being static, it changes the file alone: a live store keeps its database, and its next
// VeriGuncelle writes that back.
void ItemVeriTabani::SifirdanYaz() {
  std::vector<Item> fresh;
  for (int i = 1; i <= kFirstRunPictures; ++i) fresh.emplace_back(i, false, false, false);
  engine::App::WriteFile(FilePath(), engine::WriteJson(ToJson(fresh)));
}
