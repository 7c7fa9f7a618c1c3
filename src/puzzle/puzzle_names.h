// Names the puzzle's components look one another up by, and the stored keys they own.
#pragma once

namespace puzzle {

inline constexpr const char* kGameManagerObject = "GameManager";
inline constexpr const char* kImageAndMapObject = "Image and Map";  // parent of a held piece
inline constexpr const char* kResimParcaTag = "ResimParca";         // the holes of the board
inline constexpr const char* kStarsTag = "Stars";
inline constexpr const char* kBalloonState = "Ballons";

// Scene-object names carry the piece number: "Piece 7", "Cell 7", "Slot 7".
inline constexpr const char* kPiecePrefix = "Piece ";
inline constexpr const char* kCellPrefix = "Cell ";
inline constexpr const char* kSlotPrefix = "Slot ";

// Next layout per difficulty (0..3).
inline constexpr const char* kKolayKey = "KolayKaldigimNokta";
inline constexpr const char* kOrtaKey = "OrtaKaldigimNokta";
inline constexpr const char* kZorKey = "ZorKaldigimNokta";

// Resources: the whole picture, and the piece templates by difficulty folder, layout folder and
// piece number ("1/Pefab/Kolay/" "MapA/" "1").
inline constexpr const char* kPicturePrefix = "Resimler/Resim";
inline constexpr const char* kKolayFolder = "1/Pefab/Kolay/";
inline constexpr const char* kOrtaFolder = "1/Pefab/Orta/";
inline constexpr const char* kZorFolder = "1/Pefab/Zor/";
inline constexpr const char* kLayoutFolders[] = {"MapA/", "MapB/", "MapC/", "MapD/"};

// Reveal interval and lift scale by difficulty 1, 2, 3.
inline constexpr float kRevealSeconds[] = {0.2f, 0.1f, 0.05f};

}  // namespace puzzle
