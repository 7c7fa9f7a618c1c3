// The interface texts of every screen in the five languages, and the one call that puts a text
// on a label with its translations. Screens take their phrases from here, so a wording is
// written once, however many screens show it.
#pragma once

#include "platform/scene.h"
#include "shell/dil_olay.h"

namespace shell::wording {

struct Wording {
  const char* EN;
  const char* ES;
  const char* FR;
  const char* GR;
  const char* TR;
};

// French sets a no-break space (U+00A0) before "!" and "?", so they never start a line.

// --- menu ---
inline constexpr Wording kPlay{"Play", "Jugar", "Jouer", "Παίξε", "Oyna"};
inline constexpr Wording kPuzzle{"Puzzle", "Puzle", "Puzzle", "Παζλ", "Yapboz"};
inline constexpr Wording kColouring{"Colouring", "Colorear", "Coloriage", "Ζωγραφική", "Boyama"};
inline constexpr Wording kSettings{"Settings", "Ajustes", "Réglages", "Ρυθμίσεις", "Ayarlar"};
inline constexpr Wording kTurningPieces{"Turning pieces", "Piezas que giran", "Pièces qui tournent",
                                        "Κομμάτια που γυρίζουν", "Dönen parçalar"};
inline constexpr Wording kSound{"Sound", "Sonido", "Son", "Ήχος", "Ses"};
inline constexpr Wording kLanguage{"Language", "Idioma", "Langue", "Γλώσσα", "Dil"};
inline constexpr Wording kBestPlayers{"Best players", "Mejores jugadores", "Meilleurs joueurs",
                                      "Καλύτεροι παίκτες", "En iyi oyuncular"};
inline constexpr Wording kPrivacy{"Privacy", "Privacidad", "Confidentialité", "Απόρρητο", "Gizlilik"};
inline constexpr Wording kMoreGames{"More games", "Más juegos", "Plus de jeux", "Περισσότερα παιχνίδια",
                                    "Daha fazla oyun"};
inline constexpr Wording kExit{"Exit", "Salir", "Quitter", "Έξοδος", "Çıkış"};
inline constexpr Wording kBack{"Back", "Volver", "Retour", "Πίσω", "Geri"};
inline constexpr Wording kNoInternet{"No internet right now. Try again later!",
                                     "Ahora no hay internet. ¡Prueba más tarde!",
                                     "Pas d'internet pour l'instant. Réessaie plus tard\u00A0!",
                                     "Δεν υπάρχει ίντερνετ τώρα. Δοκίμασε ξανά αργότερα!",
                                     "Şu an internet yok. Sonra yine dene!"};

// --- colouring ---
inline constexpr Wording kSaveQuestion{"Keep your picture?", "¿Guardamos tu dibujo?",
                                       "On garde ton dessin\u00A0?", "Να κρατήσουμε τη ζωγραφιά σου;",
                                       "Resmini saklayalım mı?"};
inline constexpr Wording kClearQuestion{"Wipe it all and start again?", "¿Lo borramos todo y empezamos otra vez?",
                                        "On efface tout et on recommence\u00A0?",
                                        "Να τα σβήσουμε όλα και να ξεκινήσουμε από την αρχή;",
                                        "Hepsini silip baştan başlayalım mı?"};
inline constexpr Wording kYes{"Yes", "Sí", "Oui", "Ναι", "Evet"};
inline constexpr Wording kNo{"No", "No", "Non", "Όχι", "Hayır"};
inline constexpr Wording kMyPictures{"My pictures", "Mis dibujos", "Mes dessins", "Οι ζωγραφιές μου", "Resimlerim"};
inline constexpr Wording kShare{"Share", "Compartir", "Partager", "Κοινοποίηση", "Paylaş"};

// --- puzzle ---
inline constexpr Wording kPickPicture{"Pick a picture", "Elige un dibujo", "Choisis une image", "Διάλεξε μια εικόνα",
                                      "Bir resim seç"};
inline constexpr Wording kEasy{"Easy", "Fácil", "Facile", "Εύκολο", "Kolay"};
inline constexpr Wording kMedium{"Medium", "Normal", "Moyen", "Μέτριο", "Orta"};
inline constexpr Wording kHard{"Hard", "Difícil", "Difficile", "Δύσκολο", "Zor"};
inline constexpr Wording kWellDone{"Well done!", "¡Muy bien!", "Bravo\u00A0!", "Μπράβο!", "Aferin sana!"};
inline constexpr Wording kTime{"Time", "Tiempo", "Temps", "Χρόνος", "Süre"};
inline constexpr Wording kHelp{"Help", "Ayuda", "Aide", "Βοήθεια", "Yardım"};
inline constexpr Wording kPlayAgain{"Play again", "Otra vez", "Rejouer", "Ξανά", "Tekrar oyna"};
inline constexpr Wording kNext{"Next", "Siguiente", "Suivant", "Επόμενο", "Sonraki"};

// --- level bar and scoreboard ---
inline constexpr Wording kLevel{"Level", "Nivel", "Niveau", "Επίπεδο", "Seviye"};
inline constexpr Wording kYourPlace{"Your place", "Tu puesto", "Ta place", "Η θέση σου", "Senin sıran"};

// --- the parent gate, read by a grown-up ---
inline constexpr Wording kParentGateQuestion{
    "For grown-ups: tap the three numbers from the smallest to the largest.",
    "Para adultos: toque los tres números, del más pequeño al más grande.",
    "Pour les adultes\u00A0: touchez les trois nombres, du plus petit au plus grand.",
    "Για ενήλικες: πατήστε τους τρεις αριθμούς, από τον μικρότερο στον μεγαλύτερο.",
    "Yetişkinler için: üç sayıya en küçükten en büyüğe doğru dokunun."};

// Gives the label's object a DilOlay with the five translations. The label starts with the
// English wording, which is also what it keeps for a stored language outside the five.
DilOlay& Translate(engine::GameObject& label, const Wording& wording);

}  // namespace shell::wording
