/*
 * Keeps the studio's own words in a table and finds them by the number of their Text value. Both
 * forms of Say read the same table, one in a given language and one in the language chosen now.
 */
#include "studio/studio_texts.h"

#include <iterator>

#include "base/local_texts.h"

namespace studio {

namespace {
// Rows must stand in the order of enum Text, since its value is the row index: Text::Step is 4 and
// picks the fifth row. Spaces at the edge of a row, as in "Released ", belong to the text.
constexpr TextRow kTexts[] = {
    {"Studio", "Студия", "Stüdyo", "Estudio"},
    {"New game", "Новая игра", "Yeni oyun", "Nuevo juego"},
    {"My games", "Мои игры", "Oyunlarım", "Mis juegos"},
    {"Level 30", "Уровень 30", "Seviye 30", "Nivel 30"},
    {"Step", "Шаг", "Adım", "Paso"},
    {"Platform", "Платформа", "Platform", "Plataforma"},
    {"Category", "Жанр", "Kategori", "Categoría"},
    {"Name", "Название", "İsim", "Nombre"},
    {"Focus", "Фокус", "Odak", "Enfoque"},
    {"Build", "Запуск", "Yapım", "Crear"},
    {"Type a name", "Введите название", "Bir isim yaz", "Escribe un nombre"},
    {"Cost : ", "Стоимость : ", "Maliyet : ", "Coste : "},
    {" Click Unit", " ед. кликов", " Tık Birimi", " unidades de clic"},
    {"Released ", "Вышла ", "Yayınlanalı ", "Publicado hace "},
    {" day ago", " дн. назад", " gün oldu", " días"},
    {"Out now!", "Уже вышла!", "Yayında!", "¡Ya disponible!"},
    {"Games released", "Выпущено игр", "Yayınlanan oyun", "Juegos publicados"},
    {"Ads", "Реклама", "Reklam", "Anuncios"},
    {"Rating", "Рейтинг", "Puan", "Valoración"},
    {"Tap the desk in the office to build it", "Нажимайте на стол в офисе, чтобы сделать её",
     "Ofiste masaya dokunarak geliştir", "Toca el escritorio en la oficina para crearlo"},
    {"No games yet: make your first one!", "Игр пока нет: создайте первую!", "Henüz oyun yok: ilkini yap!",
     "Aún no hay juegos: ¡crea el primero!"},
    {"Back", "Назад", "Geri", "Atrás"},
    {"Work bar", "Шкала работы", "İş çubuğu", "Barra de trabajo"},
};
// Stops the build when a row is missing or extra, but can't notice two rows that are swapped.
static_assert(std::size(kTexts) == static_cast<size_t>(Text::Count), "one row per studio text");
} // namespace

const std::string& Say(Text id, int language) { return LocalText<kTexts>(static_cast<size_t>(id), language); }
const std::string& Say(Text id) { return LocalText<kTexts>(static_cast<size_t>(id)); }

} // namespace studio
