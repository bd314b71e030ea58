// The category of a mail job, by the number stored under "MailType" (1 to 8). A hacker
// job is stored as network security work.
#pragma once

namespace kit {

enum class MailType : int {
    None = 0,            ///< no job taken yet
    GameDevelop = 1,
    Design2D = 2,        ///< "2D Design / Art"
    GameDesign = 3,
    Modelling = 4,
    Management = 5,
    Marketing = 6,
    NetworkSecurity = 7, ///< also every hacker job
    WebDesign = 8,
};

constexpr int kMailTypeCount = 8; ///< categories 1 to kMailTypeCount

constexpr int MailTypeNumber(MailType t) { return static_cast<int>(t); }

} // namespace kit
