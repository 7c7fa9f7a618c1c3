// The interface texts of every screen in the five languages, and the one call that puts a text
// on a label with its translations. Screens take their phrases from here, so a wording is
// written once, however many screens show it.
#pragma once

#include "platform/scene.h"
#include "shell/dil_olay.h"

namespace shell::wording {

// Phrases are filled in by position, so the order of these fields is the order of the strings in
// every entry below. An entry that leaves off its last string still compiles and holds a null
// pointer there, so give all five. The entries are inline constexpr: including files share one
// object, whose address, as Ask takes for `about`, stays valid for the whole run.
struct Wording {
  // Also the fallback: InMenuLanguage returns it for any stored value that is not one of the other
  // four languages.
  const char* EN;
  const char* ES;
  const char* FR;
  // Greek. Its question mark looks like a semicolon, so a ";" inside these strings is punctuation
  // and must stay.
  const char* GR;
  const char* TR;
};

// French sets a no-break space (U+00A0) before "!" and "?", so they never start a line.

// --- menu ---
inline constexpr Wording kPlay{"Play", "Jugar", "Jouer", "Παίξε", "Oyna"};
// French uses the same word as English, and the string is still written out, since no field falls
// back to another when it is left empty.
inline constexpr Wording kPuzzle{"Puzzle", "Puzle", "Puzzle", "Παζλ", "Yapboz"};
inline constexpr Wording kColouring{"Colouring", "Colorear", "Coloriage", "Ζωγραφική", "Boyama"};
inline constexpr Wording kSettings{"Settings", "Ajustes", "Réglages", "Ρυθμίσεις", "Ayarlar"};
// Room on a label has to be judged by the longest translation: English takes 14 characters here,
// Greek 21.
inline constexpr Wording kTurningPieces{"Turning pieces", "Piezas que giran", "Pièces qui tournent",
                                        "Κομμάτια που γυρίζουν", "Dönen parçalar"};
// The strings hold bytes, not letters: in UTF-8 the four letters of the Greek word take eight
// bytes. Cutting or measuring a phrase by its byte count would go wrong.
inline constexpr Wording kSound{"Sound", "Sonido", "Son", "Ήχος", "Ses"};
inline constexpr Wording kLanguage{"Language", "Idioma", "Langue", "Γλώσσα", "Dil"};
inline constexpr Wording kBestPlayers{"Best players", "Mejores jugadores", "Meilleurs joueurs",
                                      "Καλύτεροι παίκτες", "En iyi oyuncular"};
inline constexpr Wording kPrivacy{"Privacy", "Privacidad", "Confidentialité", "Απόρρητο", "Gizlilik"};
// The Greek phrase has 21 characters against 10 in English, so a button fitted to the English text
// is too narrow for it unless the text can wrap or shrink.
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
// Spanish opens a question with "¿" as well as closing it, so both marks belong to the phrase.
// Code that shows it must not add punctuation of its own.
inline constexpr Wording kClearQuestion{"Wipe it all and start again?", "¿Lo borramos todo y empezamos otra vez?",
                                        "On efface tout et on recommence\u00A0?",
                                        "Να τα σβήσουμε όλα και να ξεκινήσουμε από την αρχή;",
                                        "Hepsini silip baştan başlayalım mı?"};
inline constexpr Wording kYes{"Yes", "Sí", "Oui", "Ναι", "Evet"};
// English and Spanish are the same here, so the language of a screen cannot be told from this
// label alone.
inline constexpr Wording kNo{"No", "No", "Non", "Όχι", "Hayır"};
inline constexpr Wording kMyPictures{"My pictures", "Mis dibujos", "Mes dessins", "Οι ζωγραφιές μου", "Resimlerim"};
// "Share!" as a child is asked to: the noun of the Greek menus runs past the screen's edge.
inline constexpr Wording kShare{"Share", "Compartir", "Partager", "Μοιράσου", "Paylaş"};

// --- puzzle ---
inline constexpr Wording kPickPicture{"Pick a picture", "Elige un dibujo", "Choisis une image", "Διάλεξε μια εικόνα",
                                      "Bir resim seç"};
inline constexpr Wording kEasy{"Easy", "Fácil", "Facile", "Εύκολο", "Kolay"};
// Spanish says "Normal" for the middle level; the three levels are worded to be read as a set, so
// change one with the other two in view.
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
    "For grown-ups: tap the numbers from the smallest to the largest.",
    "Para adultos: toque los números, del más pequeño al más grande.",
    "Pour les adultes\u00A0: touchez les nombres, du plus petit au plus grand.",
    "Για ενήλικες: πατήστε τους αριθμούς, από τον μικρότερο στον μεγαλύτερο.",
    "Yetişkinler için: sayılara en küçükten en büyüğe doğru dokunun."};
// Gives no exact time: the lock lasts 300 seconds, but the panel may be opened at any moment
// within it and the text is not updated. Spanish, French and Greek use the polite form, as the
// question does, because a grown-up reads it.
inline constexpr Wording kParentGateLocked{
    "Too many wrong answers. Please try again in a few minutes.",
    "Demasiadas respuestas erróneas. Vuelva a intentarlo en unos minutos.",
    "Trop de mauvaises réponses. Réessayez dans quelques minutes.",
    "Πάρα πολλές λάθος απαντήσεις. Δοκιμάστε ξανά σε λίγα λεπτά.",
    "Çok fazla yanlış cevap. Lütfen birkaç dakika sonra yeniden deneyin."};

// --- the parents' corner, behind the gate ---
inline constexpr Wording kParents{"Parents", "Padres", "Parents", "Γονείς", "Ebeveynler"};
// Kept apart from kParents, which is the bare noun: here each translation says whom the thing is
// for.
inline constexpr Wording kForParents{"For parents", "Para padres", "Pour les parents", "Για γονείς",
                                     "Ebeveynler için"};
inline constexpr Wording kMusic{"Music", "Música", "Musique", "Μουσική", "Müzik"};
inline constexpr Wording kAds{"Ads", "Anuncios", "Publicités", "Διαφημίσεις", "Reklamlar"};
inline constexpr Wording kParentGate{"Parent gate", "Control parental", "Contrôle parental", "Γονικός έλεγχος",
                                     "Ebeveyn kilidi"};
// The name of a setting, where kShare is what a button does: French has "Partage" against
// "Partager", and Greek uses a different word altogether. Spanish happens to have one word for
// both, so the two entries are not interchangeable.
inline constexpr Wording kSharing{"Sharing", "Compartir", "Partage", "Κοινοποίηση", "Paylaşım"};
inline constexpr Wording kWebSite{"Our web site", "Nuestra web", "Notre site", "Ο ιστότοπός μας", "Web sitemiz"};
inline constexpr Wording kStorePage{"Store page", "Tienda", "Boutique", "Κατάστημα", "Mağaza"};
// Turkish has a dotted capital "İ" and an undotted "I" as separate letters. Changing the case of a
// phrase in code by English rules would misspell it, so write the case wanted here.
inline constexpr Wording kResetProgress{"Reset progress", "Borrar progreso", "Effacer la progression",
                                        "Διαγραφή προόδου", "İlerlemeyi sil"};
// Neighbouring literals are joined by the compiler, and a comma is what ends a language. A piece
// that runs on must therefore end in a space, and a comma lost between two languages would merge
// them, move the later ones up a field and leave the last null. The text names what is lost and
// promises that colourings and photos stay, so a change in what the reset erases needs all five
// translations changed too.
inline constexpr Wording kResetQuestion{
    "Erase the progress? The stars of every puzzle, the level and its experience will be lost. "
    "Colourings and photos stay.",
    "¿Borrar el progreso? Se perderán las estrellas de todos los puzles, el nivel y su experiencia. "
    "Los dibujos y las fotos se quedan.",
    "Effacer la progression\u00A0? Les étoiles de tous les puzzles, le niveau et son expérience seront "
    "perdus. Les coloriages et les photos restent.",
    "Διαγραφή της προόδου; Θα χαθούν τα αστέρια όλων των παζλ, το επίπεδο και η εμπειρία του. "
    "Οι ζωγραφιές και οι φωτογραφίες μένουν.",
    "İlerleme silinsin mi? Tüm yapbozların yıldızları, seviye ve deneyim kaybolacak. "
    "Boyamalar ve fotoğraflar kalır."};

inline constexpr Wording kAdsQuestionAbout{"For parents: ads", "Para los padres: anuncios",
                                           "Pour les parents : publicités", "Για τους γονείς: διαφημίσεις",
                                           "Ebeveynler için: reklamlar"};

// --- notices: what did not happen, for a grown-up beside the picture ---
inline constexpr Wording kNoAdReady{"The help's ad is not ready yet. Try again in a moment.",
                                    "El anuncio de la ayuda aún no está listo. Prueba otra vez en un momento.",
                                    "La publicité de l'aide n'est pas encore prête. Réessaie dans un instant.",
                                    "Η διαφήμιση της βοήθειας δεν είναι ακόμα έτοιμη. Δοκίμασε ξανά σε λίγο.",
                                    "Yardımın reklamı henüz hazır değil. Birazdan yine dene."};
// States the cause as well as the outcome, so it fits only a share that failed for want of a
// connection; another failure needs its own phrase.
inline constexpr Wording kNothingShared{"Nothing was shared: there is no internet right now.",
                                        "No se ha compartido nada: ahora no hay internet.",
                                        "Rien n'a été partagé\u00A0: pas d'internet pour l'instant.",
                                        "Δεν κοινοποιήθηκε τίποτα: δεν υπάρχει ίντερνετ τώρα.",
                                        "Hiçbir şey paylaşılmadı: şu an internet yok."};
// Names no cause and no address, so it holds for any page and whatever the reason it did not open.
inline constexpr Wording kLinkFailed{"This page cannot be opened on this device.",
                                     "Esta página no se puede abrir en este dispositivo.",
                                     "Cette page ne peut pas s'ouvrir sur cet appareil.",
                                     "Αυτή η σελίδα δεν μπορεί να ανοίξει σε αυτή τη συσκευή.",
                                     "Bu sayfa bu cihazda açılamıyor."};
// What a share is about, after the product's name.
inline constexpr Wording kShareSubject{"picture games for young children", "juegos de dibujos para niños pequeños",
                                       "jeux d'images pour les tout-petits", "παιχνίδια με εικόνες για μικρά παιδιά",
                                       "küçük çocuklar için resim oyunları"};

// Gives the label's object a DilOlay with the five translations. The label starts with the
// English wording, which is also what it keeps for a stored language outside the five.
DilOlay& Translate(engine::GameObject& label, const Wording& wording);
// The phrase in the stored language (English outside the five), for texts that leave the
// screen, such as a share.
const char* InMenuLanguage(const Wording& wording);

}  // namespace shell::wording
