/*
 * Keeps the screens' words in constant tables with one row per phrase and one column per language,
 * and picks a cell by row and current language. Title and Say look up one cell each, while
 * UpgradeLine joins three cells with a place name and a number. Row order is part of the contract,
 * since callers pass only a position.
 */
#include "invest/portfolio_texts.h"

#include "base/Lang.h"
#include "base/local_texts.h"

namespace portfolio {

namespace {
// Row k - 1 belongs to investment k, the same order as the pay table and the investments array.
// The columns are English, Russian, Turkish and Spanish.
constexpr TextRow kTitles[] = {
    {"Design Company", "Дизайн-студия", "Tasarım Şirketi", "Empresa de diseño"},
    {"Music Course", "Музыкальная школа", "Müzik Kursu", "Curso de música"},
    {"Language Course", "Языковые курсы", "Dil Kursu", "Curso de idiomas"},
    {"Startup Center", "Стартап-центр", "Girişim Merkezi", "Centro de startups"},
    {"Hospital", "Больница", "Hastane", "Hospital"},
    {"Coffe Shop", "Кофейня", "Kahve Dükkanı", "Cafetería"},
    {"Business Center", "Бизнес-центр", "İş Merkezi", "Centro de negocios"},
    {"Tourisim Agency", "Турагентство", "Turizm Acentesi", "Agencia de turismo"},
    {"Taxi Station", "Таксопарк", "Taksi Durağı", "Parada de taxis"},
    {"Gas Station", "Заправка", "Benzin İstasyonu", "Gasolinera"},
    {"Pizza Shop", "Пиццерия", "Pizzacı", "Pizzería"},
};
// The upgrade line in three parts: before the place, between place and number, after it.
constexpr TextRow kUpgradeParts[] = {
    {"Upgrade your ", "Улучшите ", "Yükselt: ", "Mejora tu "},
    {" Earn Daily ", " и получайте ", " — günde ", " y gana "},
    {"x", "x в день", "x kazanç", "x al día"},
};
// Rows follow the order of enum Text, because Say uses the enumerator as the row index. Adding or
// moving a phrase means changing both in the same place, or every later phrase shows the wrong
// words.
constexpr TextRow kTexts[] = {
    {"UPGRADE", "УЛУЧШИТЬ", "YÜKSELT", "MEJORAR"},
    {"Congrats", "Поздравляем", "Tebrikler", "¡Felicidades!"},
    {"Collected", "Собрано", "Toplandı", "Cobrado"},
    {"Buy", "Купить", "Satın al", "Comprar"},
    {"a day", "в день", "günde", "al día"},
    {"Investments", "Инвестиции", "Yatırımlar", "Inversiones"},
    {"Buy a business, then collect its cash every day.", "Купите бизнес и каждый день забирайте доход.",
     "Bir işletme al, her gün kazancını topla.", "Compra un negocio y cobra su dinero cada día."},
    {"City", "Город", "Şehir", "Ciudad"},
    {"Portfolio", "Портфель", "Portföy", "Cartera"},
    {"Daily income", "Доход в день", "Günlük gelir", "Ingreso diario"},
    {"My businesses", "Мои бизнесы", "İşletmelerim", "Mis negocios"},
    {"For sale", "Продаётся", "Satılık", "En venta"},
    {"Tap to collect", "Нажмите, чтобы забрать", "Toplamak için dokun", "Toca para cobrar"},
    {"Valley", "Долина", "Vadi", "Valle"},
    {"Silicon Valley", "Кремниевая долина", "Silikon Vadisi", "Valle del Silicio"},
    {"Tech buildings pay every day. The Silicon upgrade raises their pay.",
     "Технопарки платят каждый день. Улучшение «Кремний» повышает доход.",
     "Teknoloji binaları her gün öder. Silikon geliştirmesi kazancı artırır.",
     "Los edificios tecnológicos pagan cada día. La mejora de Silicio sube su pago."},
    {"Owned", "Куплено", "Sahipsin", "Tuyo"},
    {"Silicon level", "Уровень «Кремния»", "Silikon seviyesi", "Nivel de Silicio"},
};
} // namespace

const std::string& Title(int k) { return LocalText<kTitles>(k - 1); }

// The language is read once so that all three parts come from the same column. Nothing is inserted
// between the pieces: the spaces live inside the table cells, and the place must already be in the
// matching language. In Spanish, a multiplier of 3 ends the line with " y gana 3x al día".
std::string UpgradeLine(const std::string& place, int nextMultiplier) {
    const int l = Lang::Get().number();
    return LocalText<kUpgradeParts>(0, l) + place + LocalText<kUpgradeParts>(1, l) + std::to_string(nextMultiplier) +
           LocalText<kUpgradeParts>(2, l);
}

const std::string& Say(Text id) { return LocalText<kTexts>(id); }

} // namespace portfolio
