/*
 * Keeps the senders and the inbox's own wording in constant tables and hands out references to
 * their entries. Senders are looked up by a number counted from 1, with a fallback for numbers
 * outside the range; texts are looked up by MailText value and language through LocalText,
 * instantiated on the table here. Assertions tie each table's length to the constant its callers
 * rely on, so a row and its count have to change together.
 */
#include "mail/mail_texts.h"

#include <iterator>

#include "base/Lang.h"
#include "base/local_texts.h"

namespace mail {

namespace {

// Invented companies on reserved example domains.
constexpr Sender kJobSenders[] = {
    {"jobs@pixelforge.example", "man-office-worker"},       // 1
    {"hello@bluefinch-games.example", "woman-technologist"}, // 2
    {"hr@nimbus-apps.example", "office-worker"},            // 3
    {"team@lumenworks.example", "man-technologist"},        // 4
    {"contact@orbitcraft.example", "woman-office-worker"},  // 5
    {"studio@quillberry.example", "artist"},                // 6
    {"projects@tidalbyte.example", "technologist"},         // 7
    {"boss@copperkite.example", "man-beard"},               // 8
    {"work@mossgate-media.example", "woman-curly-hair"},    // 9
    {"office@brightvale.example", "scientist"},             // 10
    {"info@redpine-soft.example", "woman-blonde-hair"},     // 11
};
// The array takes its length from its rows, while JobSender checks n against kSenderCount. Without
// this assertion, a removed row would let n = 11 read past the end.
static_assert(std::size(kJobSenders) == kSenderCount);

// Prize-themed senders for spam; the pictures promise luck.
constexpr Sender kSpamSenders[] = {
    {"winner@mega-prize-draw.example", "slot-machine"},  // 1
    {"claim@lucky-jackpot.example", "money-bag"},        // 2
    {"noreply@free-gift-club.example", "wrapped-gift"},  // 3
    {"promo@golden-ticket.example", "ticket"},           // 4
    {"bonus@cash-rain.example", "money-with-wings"},     // 5
    {"lottery@win-big-now.example", "admission-tickets"}, // 6
    {"prize@super-spin.example", "slot-machine"},        // 7
    {"reward@instant-riches.example", "gem-stone"},      // 8
    {"gift@treasure-box.example", "wrapped-gift"},       // 9
    {"vip@million-club.example", "crown"},               // 10
    {"luck@fortune-wheel.example", "four-leaf-clover"},  // 11
};
// SpamSender uses the same limit as JobSender, so both tables must stay equally long.
static_assert(std::size(kSpamSenders) == kSenderCount);

// Rows stand in the order of the MailText enumerators, each with its columns in the order English,
// Russian, Turkish, Spanish. A new word needs its enumerator and its row at the same position.
constexpr TextRow kTexts[] = {
    {"Inbox", "Входящие", "Gelen Kutusu", "Bandeja de entrada"},                                      // InboxTitle
    {"to me", "мне", "bana", "para mí"},                                                              // ToMe
    {"Accept", "Принять", "Kabul Et", "Aceptar"},                                                      // Accept
    {"Decline", "Отклонить", "Reddet", "Rechazar"},                                                    // Decline
    {"Claim prize", "Забрать приз", "Ödülü Al", "Reclamar premio"},                                    // ClaimPrize
    {"Delete", "Удалить", "Sil", "Eliminar"},                                                          // Delete
    {"Payment", "Оплата", "Ödeme", "Pago"},                                                            // Payment
    {"Prize", "Приз", "Ödül", "Premio"},                                                               // Prize
    {"This message looks suspicious.", "Это письмо выглядит подозрительно.", "Bu mesaj şüpheli görünüyor.",
     "Este mensaje parece sospechoso."},                                                               // SpamWarning
    {"Answering gambles with your money.", "Ответ — это игра на ваши деньги.",
     "Cevap vermek paranla kumar oynamak demek.", "Responder es apostar tu dinero."},                  // SpamGamble
    {"Illegal job: take too many and you go to jail.", "Незаконный заказ: за такие можно сесть в тюрьму.",
     "Yasa dışı iş: fazlası seni hapse götürür.", "Trabajo ilegal: si haces muchos, irás a la cárcel."}, // HackerWarning
    {"Finish your current task first.", "Сначала закончите текущую задачу.", "Önce şu anki işini bitir.",
     "Primero termina tu tarea actual."},                                                              // BusyHint
    {"Level needed:", "Требуется уровень:", "Gereken seviye:", "Nivel necesario:"},                       // LevelHint
};
// Count comes last in the enum, so its value is the number of texts before it. This catches a
// missing or extra row, but two swapped rows still compile.
static_assert(std::size(kTexts) == static_cast<size_t>(MailText::Count), "one row per mail text");

} // namespace

// n = 11 reads index 10, while 0 or 12 falls back to index 0. The reference points into a static
// table, so callers may keep it.
const Sender& JobSender(int n) { return kJobSenders[(n >= 1 && n <= kSenderCount) ? n - 1 : 0]; }
const Sender& SpamSender(int n) { return kSpamSenders[(n >= 1 && n <= kSenderCount) ? n - 1 : 0]; }

const std::string& MailString(MailText id, int languageNumber) {
    return LocalText<kTexts>(id, languageNumber);
}

// The mail panels call this from a text binder callback, so a label's words are looked up through
// the binder instead of being fixed when the panel is built.
const std::string& MailString(MailText id) { return LocalText<kTexts>(id); }

} // namespace mail
