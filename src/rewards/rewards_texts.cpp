/*
 * Keeps the rewards' own wording in one table, a row for each RewardText value and a column for
 * each language. Both lookups work on that table: one hands out the text itself, the other a
 * function that fetches it when called. The enum value serves as the row number, so the enum and
 * the table have to change together.
 */
#include "rewards/rewards_texts.h"

#include <array>

#include "base/local_texts.h"

namespace {

// Rows stand in the order of RewardText and columns in the order English, Russian, Turkish,
// Spanish. RewardBtc, for example, has the value 9 and finds "200 BTC" in row 9, counted from 0.
// Too many rows fail to compile, but a forgotten one does not: the rows after the gap move up and
// the last is left empty.
constexpr std::array<TextRow, static_cast<size_t>(RewardText::Count)> kTexts{{
    {"mins", "мин", "dk", "min"},
    {"Not yet! Next gift in", "Ещё рано! Подарок через", "Henüz değil! Sonraki hediye:", "¡Aún no! Próximo regalo en"},
    {"Tap the llama!", "Нажимайте на ламу!", "Lamaya dokun!", "¡Toca la llama!"},
    {"reputation", "репутации", "itibar", "reputación"},
    {"coupons", "купонов", "kupon", "cupones"},
    {"Free reward", "Бесплатная награда", "Bedava ödül", "Recompensa gratis"},
    {"Watch video", "Смотреть видео", "Videoyu izle", "Ver vídeo"},
    {"Loading...", "Загрузка...", "Yükleniyor...", "Cargando..."},
    {"Maybe later", "Может, позже", "Belki sonra", "Quizás luego"},
    {"200 BTC", "200 BTC", "200 BTC", "200 BTC"},
    {"Taps x8 for 4 minutes", "Нажатия x8 на 4 минуты", "4 dakika boyunca dokunuşlar x8", "Toques x8 durante 4 minutos"},
    {"Double your money", "Удвойте свои деньги", "Paranı ikiye katla", "Duplica tu dinero"},
    {"City investments x30 for 3 days", "Городские инвестиции x30 на 3 дня", "3 gün boyunca şehir yatırımları x30",
     "Inversiones de la ciudad x30 durante 3 días"},
    {"Freelancers x40 for 60 seconds", "Фрилансеры x40 на 60 секунд", "60 saniye boyunca freelancerlar x40",
     "Freelancers x40 durante 60 segundos"},
    {"Inbox Empire", "Inbox Empire", "Inbox Empire", "Inbox Empire"},
    {"Answer mails, finish jobs, grow your business.", "Отвечайте на письма, выполняйте заказы, растите свой бизнес.",
     "Postaları yanıtla, işleri bitir, işini büyüt.", "Responde correos, termina trabajos, haz crecer tu negocio."},
    {"Hire freelancers and build your own games.", "Нанимайте фрилансеров и создавайте свои игры.",
     "Freelancer tut ve kendi oyunlarını yap.", "Contrata freelancers y crea tus propios juegos."},
    {"Travel the world by balloon!", "Путешествуйте по миру на воздушном шаре!", "Dünyayı balonla gez!",
     "¡Viaja por el mundo en globo!"},
    {"A tap stops the video, without a reward", "Нажатие остановит видео — без награды", "Dokunmak videoyu durdurur, ödül olmaz",
     "Un toque detiene el vídeo, sin recompensa"},
    {"Watch to the end for your reward", "Досмотрите до конца, чтобы получить награду", "Ödül için sonuna kadar izle",
     "Mira hasta el final para tu recompensa"},
}};

} // namespace

// Suits text that is read once, as for the video card; a copy keeps its language.
const std::string& RewardWords(RewardText id) { return LocalText<kTexts>(id); }

// Suits a label that stays on screen, since the text is looked up anew at each call.
std::function<std::string()> RewardWordsFn(RewardText id) { return LocalTextFn<kTexts>(id); }
