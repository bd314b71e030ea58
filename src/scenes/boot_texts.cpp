/*
 * Supplies the boot screens' words from fixed tables with one column for each language.
 * BootTextLanguage turns the stored choice into a column number from 0 to 3, and callers pass that
 * number to the other functions. These return references into the tables, so nothing is copied and
 * the references stay valid while the program runs.
 */
#include "scenes/boot_texts.h"

#include <array>

#include "base/stored_keys.h"

namespace {

using Texts = std::array<std::string, 4>; ///< English, Russian, Turkish, Spanish

// The size in the type also sets LoadingTipCount. Raise it together with a new row: a size larger
// than the rows would leave empty tips in the rotation.
const std::array<Texts, 5> kTips = {{
    {"Tap the work area to fill the bar and finish a job.",
     "Нажимайте на рабочую зону, чтобы заполнить шкалу и выполнить заказ.",
     "Çubuğu doldurup işi bitirmek için çalışma alanına dokun.",
     "Toca la zona de trabajo para llenar la barra y terminar el trabajo."},
    {"Courses and trainings raise your skills and speed up every job.",
     "Курсы и тренинги повышают навыки и ускоряют любую работу.",
     "Kurslar ve eğitimler becerilerini artırır, her işi hızlandırır.",
     "Los cursos y entrenamientos mejoran tus habilidades y aceleran cada trabajo."},
    {"Freelancers pay you every few seconds, whatever screen you are on.",
     "Фрилансеры приносят деньги каждые несколько секунд, где бы вы ни были.",
     "Serbest çalışanlar hangi ekranda olursan ol birkaç saniyede bir para kazandırır.",
     "Los freelancers te pagan cada pocos segundos, estés en la pantalla que estés."},
    {"Keep your security up: a hacker who wins takes half your money.",
     "Повышайте защиту: победивший хакер заберёт половину ваших денег.",
     "Güvenliğini yüksek tut: kazanan bir hacker paranın yarısını alır.",
     "Mantén alta tu seguridad: un hacker que gana se lleva la mitad de tu dinero."},
    {"Fly the balloon to a new country to turn your work into coupons.",
     "Летите на воздушном шаре в новую страну, чтобы превратить работу в купоны.",
     "Emeğini kupona çevirmek için balonla yeni bir ülkeye uç.",
     "Vuela en globo a un nuevo país para convertir tu trabajo en cupones."},
}};

const Texts kTagline = {"Your freelance business, one mail at a time", "Ваш фриланс-бизнес, письмо за письмом",
                        "Kendi serbest işin, her e-postayla büyür", "Tu negocio freelance, correo a correo"};

const Texts kLoading = {"Loading...", "Загрузка...", "Yükleniyor...", "Cargando..."};

const Texts kUpdateNotice = {
    "Your progress from the previous version has been moved over. Welcome back!",
    "Ваш прогресс из прошлой версии перенесён. С возвращением!",
    "Önceki sürümdeki ilerlemen aktarıldı. Tekrar hoş geldin!",
    "Tu progreso de la versión anterior se ha trasladado. ¡Bienvenido de nuevo!",
};

// Any number outside 0 to 3 becomes English. The lookups need this before their cast to size_t,
// where -1 would turn into a huge index.
int Clamp(int language) { return language >= 0 && language < 4 ? language : 0; }

} // namespace

int BootTextLanguage() {
    // Stored choices count from 1 and columns from 0, so 2, Russian, becomes column 1. Choice 1
    // and every unknown number end up as English.
    switch (keys::Dilimiz.Get()) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

int LoadingTipCount() { return static_cast<int>(kTips.size()); }

const std::string& LoadingTip(int index, int language) {
    int n = LoadingTipCount();
    // In C++ the remainder of a negative number is not positive, hence the second step. With five
    // tips, -1 gives -1, then 4, then 4, the last tip; 7 gives 2, then 7, then 2.
    int i = ((index % n) + n) % n;
    return kTips[static_cast<size_t>(i)][static_cast<size_t>(Clamp(language))];
}

const std::string& LoadingTagline(int language) { return kTagline[static_cast<size_t>(Clamp(language))]; }

const std::string& LoadingCaption(int language) { return kLoading[static_cast<size_t>(Clamp(language))]; }

// Takes the same column number as the other lookups, not the stored choice.
const std::string& UpdateNoticeText(int language) { return kUpdateNotice[static_cast<size_t>(Clamp(language))]; }
