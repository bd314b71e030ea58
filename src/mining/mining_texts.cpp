/*
 * Holds one row per MiningText value and looks words up by that value's position.
 */
#include "mining/mining_texts.h"

#include "base/local_texts.h"

namespace {
// Rows follow the enum's order; columns are English, Russian, Turkish and Spanish.
constexpr TextRow kTexts[] = {
    {"Buy machine", "Купить машину", "Makine al", "Comprar máquina"},
    {"Upgrade", "Улучшить", "Geliştir", "Mejorar"},
    {"Machines", "Машины", "Makineler", "Máquinas"},
    {"BTC a day", "BTC в день", "Günlük BTC", "BTC al día"},
    {"Mining today's BTC", "Добыча BTC за день", "Bugünün BTC'si kazılıyor", "Minando el BTC de hoy"},
    {"Finish", "Завершить", "Bitir", "Terminar"},
    {"Done", "Готово", "Tamam", "Listo"},
    {"Mined while you were away", "Добыто, пока вас не было", "Sen yokken kazıldı", "Minado mientras no estabas"},
    {"Your machines kept mining.", "Ваши машины продолжали добычу.", "Makinelerin kazmaya devam etti.",
     "Tus máquinas siguieron minando."},
    {"Collect", "Забрать", "Topla", "Recoger"},
    {"Back", "Назад", "Geri", "Volver"},
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kTexts) == static_cast<size_t>(MiningText::Count));
} // namespace

// Count has no row, so it is not an id to ask for.
const std::string& MiningWords(MiningText id) {
    return LocalText<kTexts>(id);
}
