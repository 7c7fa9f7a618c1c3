// The puzzle progress store: which difficulties of each picture are finished, kept in
// "/Veri.json" in the data folder as a compact JSON array of records.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/scene.h"

// One picture's record. A higher difficulty implies the lower ones.
class Item {
 public:
  Item(int id, bool bittia, bool bittib, bool bittic) : ID(id), BittiA(bittia), BittiB(bittib), BittiC(bittic) {}

  int ID;
  bool BittiA;  // easy finished
  bool BittiB;  // medium finished
  bool BittiC;  // hard finished

  friend bool operator==(const Item&, const Item&) = default;
};

class ItemVeriTabani : public engine::ComponentOf<ItemVeriTabani> {
 public:
  static constexpr const char* kFileName = "/Veri.json";  // appended to the data folder as it is
  static constexpr int kFirstRunPictures = 12;
  static constexpr const char* kUpdatedLog = "Veri Güncellendill";
  static constexpr const char* kCreatedLog = "Tamamlandı";
  // An unreadable file is set aside under this name (see App::SetAsideDamaged), never overwritten.
  static constexpr const char* kWhat = "the puzzle progress file";
  static constexpr const char* kUnreadable = "not a list of picture records";
  static constexpr const char* kCannotRead = "it cannot be read";

  std::vector<Item> database;
  engine::JsonValue itemData;

  ItemVeriTabani();
  void Awake() override { IlkAdim(); }

  static std::string FilePath();

  void IlkAdim();  // at creation: reads "/Veri.json"; a missing or damaged one starts afresh
  void VerileriOku();  // adds each record of itemData to database
  // The record of that picture, or none. Valid until the next change of database.
  Item* IdileSorgula(int id);
  // Records a finished game of difficulty `deger` (1..3) for GelenDeger.ID and rewrites the
  // file; a picture without a record gets one, so the completion is kept.
  void VerileriGir(const Item& GelenDeger, int deger);
  void VeriGuncelle();  // rewrites the file from database
  void YazVeri();  // the same write, logged as the file being made
  // Writes the file of a fresh installation, nothing finished (the parents' reset).
  static void SifirdanYaz();

 private:
  std::vector<Item> Bosdata;  // scratch list for the first-run file

  static engine::JsonValue ToJson(const std::vector<Item>& items);
  // A document whose every element is a record with a whole-number ID.
  static bool Readable(const engine::JsonValue& document);
  void WriteFirstRunFile();
};
