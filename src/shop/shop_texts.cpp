/*
 * Keeps the words of the shop and coupon screens in two constant tables and finds them by enum
 * value. A row holds one text in English, Russian, Turkish and Spanish, in that order, and
 * LocalText picks among them.
 */
#include "shop/shop_texts.h"

#include "base/local_texts.h"

namespace {
// Rows stand in the order of ShopText: Selected has the value 9 and takes the tenth row. A new
// word goes to the same place in the enum and here.
constexpr TextRow kWords[] = {
    {"Level", "Уровень", "Seviye", "Nivel"},
    {"Coupons", "Купоны", "Kuponlar", "Cupones"},
    {"Close", "Закрыть", "Kapat", "Cerrar"},
    {"Boosts", "Бусты", "Güçlendir", "Mejoras"},
    {"Programs", "Программы", "Programlar", "Programas"},
    {"Items", "Вещи", "Eşyalar", "Objetos"},
    {"Machines", "Машины", "Makineler", "Máquinas"},
    {"Skins", "Облики", "Görünüm", "Aspectos"},
    {"Purchased!", "Куплено!", "Satın alındı!", "¡Comprado!"},
    {"Selected", "Выбрано", "Seçildi", "Elegido"},
    {"BUY", "КУПИТЬ", "SATIN AL", "COMPRAR"},
    {"Faster days", "Быстрее дни", "Daha hızlı günler", "Días más rápidos"},
    {"Mail booster", "Ускоритель писем", "Mail hızlandırıcı", "Acelerador de correo"},
    {"Every tap on a mail job counts more for a while.", "Каждое нажатие в работе с письмом весит больше.",
     "Bir süre mail işindeki her dokunuş daha çok sayılır.", "Por un tiempo cada toque en un correo cuenta más."},
};
// Catches a missing or extra row at compile time, but not two rows in the wrong order, which would
// compile and show each other's words.
static_assert(std::size(kWords) == static_cast<size_t>(ShopText::Count));

// Rows follow CouponKind, the same order as the coupon rows' names in the content reader.
constexpr TextRow kCouponKinds[] = {
    {"Increase Mail earnings %", "Доход с писем +%", "Mail kazancını artır %", "Aumenta ganancias de correo %"},
    {"Increase Freelancer earnings %", "Доход фрилансеров +%", "Serbest çalışan kazancını artır %",
     "Aumenta ganancias de freelancers %"},
    {"Increase Invest earnings %", "Доход инвестиций +%", "Yatırım kazancını artır %", "Aumenta ganancias de inversión %"},
    {"Increase Reputation earnings %", "Рост репутации +%", "İtibar kazancını artır %", "Aumenta la reputación ganada %"},
    {"Increase Coupon earnings %", "Получение купонов +%", "Kupon kazancını artır %", "Aumenta los cupones ganados %"},
    {"Increase Game earnings %", "Доход с игр +%", "Oyun kazancını artır %", "Aumenta ganancias de juegos %"},
};
static_assert(std::size(kCouponKinds) == static_cast<size_t>(CouponKind::Count));
} // namespace

const std::string& ShopWords(ShopText id) { return LocalText<kWords>(id); }

const std::string& CouponDescription(CouponKind kind) {
    return LocalText<kCouponKinds>(kind);
}
