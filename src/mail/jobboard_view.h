// The job board panel "JobBoard" and the office button "JobBoardButton" that opens it. The
// panel holds the count label "BasvuruText" and the list "JobList" whose content node
// "ilanManager" has the adverts (prefab "ilan/ilan") as children.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}
class ilanManager;

// The advert template "ilan/ilan".
void RegisterJobBoardPrefabs(ie::Engine& engine);

// The panel, hidden, under scene (the office's panels slot). Registers the advert template
// when it is missing. Returns the board's controller.
ilanManager* BuildJobBoard(ie::Node& scene);

// The round button that opens the board, at x, y on parent; it hides itself while another
// panel dims the office (BackgroundAktif::Aktif).
ie::Node* BuildJobBoardButton(ie::Node& parent, float x, float y);

void OpenJobBoard();  ///< shows the panel and the dimmed background
void CloseJobBoard(); ///< hides both

// Texts of the board in the language chosen now (English, Russian, Turkish, Spanish).
enum class JobBoardText { Title, Button, CountPrefix, Hint, Apply, Applied, LevelPrefix, DaysSuffix, Count };
const std::string& JobBoardString(JobBoardText id);
const std::string& JobBoardString(JobBoardText id, int language); ///< "Dilimiz" 1 to 4
