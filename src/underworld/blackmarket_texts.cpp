/*
 * Holds the market's texts as one table and looks them up by MarketText. MarketWords returns the
 * text itself, while MarketWordsFn returns a function that a label can be bound to. Both index the
 * same table, so a new text needs an enum value and a row at the same place.
 */
#include "underworld/blackmarket_texts.h"

#include "base/local_texts.h"

namespace {
// Columns run English, Russian, Turkish, Spanish. Three rows spell out the 500 BTC fee, while the
// gate's badge prints BlackMarketAccess::kFee, so a new fee has to be changed in both.
constexpr TextRow kWords[] = {
    {"Black Market", "Чёрный рынок", "Karaborsa", "Mercado negro"},
    {"No receipts, no questions. Pay in BTC.", "Без чеков и вопросов. Оплата в BTC.", "Fiş yok, soru yok. Ödeme BTC ile.",
     "Sin recibos ni preguntas. Se paga en BTC."},
    {"Upgrades", "Улучшения", "Geliştirmeler", "Mejoras"},
    {"Goods", "Товары", "Mallar", "Mercancía"},
    {"Level", "Уровень", "Seviye", "Nivel"},
    {"PLACE AGAIN", "ПОСТАВИТЬ", "YENİDEN KOY", "COLOCAR"},
    {"For your office", "Для вашего офиса", "Ofisin için", "Para tu oficina"},
    {"In your office", "В вашем офисе", "Ofisinde", "En tu oficina"},
    {"The back door", "Чёрный ход", "Arka kapı", "La puerta trasera"},
    {"A market that sells what the shop never will: skills, protection, more mail and gear for your office.",
     "Рынок, где продают то, чего нет в магазине: навыки, защиту, больше писем и вещи для офиса.",
     "Mağazanın asla satmayacağı şeyler: yetenekler, koruma, daha çok mail ve ofisine eşyalar.",
     "Un mercado con lo que la tienda nunca venderá: habilidades, protección, más correo y equipo para tu oficina."},
    {"Enter for 500 BTC", "Войти за 500 BTC", "500 BTC ile gir", "Entrar por 500 BTC"},
    {"Pay the doorman?", "Заплатить охраннику?", "Kapıcıya ödensin mi?", "¿Pagar al portero?"},
    {"500 BTC opens the market for good.", "500 BTC открывают рынок навсегда.", "500 BTC pazarı kalıcı olarak açar.",
     "500 BTC abren el mercado para siempre."},
    {"Pay 500 BTC", "Заплатить 500 BTC", "500 BTC öde", "Pagar 500 BTC"},
    {"Not now", "Не сейчас", "Şimdi değil", "Ahora no"},
    {"PURCHASE", "КУПИТЬ", "SATIN AL", "COMPRAR"},
    {"Now : %#", "Сейчас: #%", "Şu an: %#", "Ahora: #%"},
};
// Catches a missing or extra row, but not two swapped ones: those compile and show the wrong
// words.
static_assert(std::size(kWords) == static_cast<size_t>(MarketText::Count), "one row per market text");
} // namespace

const std::string& MarketWords(MarketText id) { return LocalText<kWords>(id); }

std::function<std::string()> MarketWordsFn(MarketText id) { return LocalTextFn<kWords>(id); }
